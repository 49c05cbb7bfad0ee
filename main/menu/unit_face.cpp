/*
 * Tries a scene first and falls back to text. The skeleton's scene path gives a folder, and the
 * folder gives the portrait path. A null unit, a missing skeleton or resource, or a scene root
 * that is not a Control drops through to the label, whose text is empty for a null unit.
 */
#include "main/menu/unit_face.h"

#include "engine/scene/packed_scene.h"
#include "engine/scene/resource_loader.h"
#include "main/ui/quib_text_label.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

std::unique_ptr<eng::Node> unit_face(UnitRoot* unit, eng::Vector2 name_size) {
    const UnitSkeleton* skeleton = unit ? unit->get_skeleton() : nullptr;
    const std::string& figure = skeleton ? skeleton->get_scene_file_path() : std::string();
    const size_t slash = figure.rfind('/');
    // The slash is kept: "figures/imp/body" becomes "figures/imp/portrait". A path without a slash
    // gives an empty path and so the label.
    const std::string path =
        slash == std::string::npos ? std::string() : figure.substr(0, slash + 1) + "portrait";
    if (!path.empty() && eng::ResourceLoader::exists(path)) {
        std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(path);
        std::unique_ptr<eng::Node> face = scene ? scene->instantiate() : nullptr;
        if (auto* control = dynamic_cast<eng::Control*>(face.get())) {
            control->set_mouse_filter(eng::MouseFilter::IGNORE);
            control->set_position({5, 5});
            return face;
        }
    }
    auto name = std::make_unique<QuibTextLabel>(unit ? unit->get_name() : std::string());
    name->set_font_size_id(FontGlob::X_SMALL);
    name->set_autowrap(true);
    name->set_mouse_filter(eng::MouseFilter::IGNORE);
    name->set_size(name_size);
    return name;
}

}  // namespace quib
