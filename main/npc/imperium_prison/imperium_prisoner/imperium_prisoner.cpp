#include "main/npc/imperium_prison/imperium_prisoner/imperium_prisoner.h"

#include "engine/anim/skin.h"
#include "engine/core/random.h"
#include "main/helper/marrow_glob.h"

namespace quib {

ImperiumPrisoner::ImperiumPrisoner() {
    set_figure_path(FigurePath);
    model_height = ModelHeight;
}

void ImperiumPrisoner::_ready() {
    UnitSkeleton::_ready();
    // Looks are cosmetic, so they draw from the engine's global generator.
    eng::RandomNumberGenerator& rng = eng::global_rng();
    const int count = static_cast<int>(FacePartSkins.size());
    const int first = static_cast<int>(rng.randi_range(0, count - 1));
    int second = static_cast<int>(rng.randi_range(0, count - 2));
    if (second >= first) ++second;
    face_parts = {FacePartSkins[static_cast<size_t>(first)], FacePartSkins[static_cast<size_t>(second)]};
    skin_name = SkinName;
    eng::SkeletonDataRef data = get_skeleton_data();
    if (!data) return;
    // The two face parts over the figure's own look.
    auto skin = std::make_shared<eng::Skin>(SkinName);
    for (const eng::SkinRef& part : MarrowGlob::get_skins_from_array(*data, face_parts))
        if (part) skin->add_skin(*part);
    set_skin(skin);
    set_to_setup_pose();
}

}  // namespace quib
