/*
 * Groups decals by texture into multimesh draws and writes a generator's finished container to a
 * scene file beside the edited map. bake builds the container in memory; save_and_instance asks
 * output_path for the file, packs and saves the container, then places a fresh instance of the
 * saved scene under the given parent. Nodes need an owner before saving, and bake sets it for the
 * draws it makes. No state is kept between calls.
 */
#include "main/zone/map_nodes/decal_multimesh_baker.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/node2d.h"
#include "engine/render/multimesh_instance_2d.h"
#include "engine/scene/scene_saver.h"
#include "engine/scene/tool_mode.h"
#include "main/zone/zone_glob.h"

namespace quib {

std::unique_ptr<eng::Node2D> DecalMultiMeshBaker::bake(const std::vector<eng::TextureRef>& textures,
                                                       const std::vector<eng::Transform2D>& transforms,
                                                       std::string_view container_name) {
    ENG_DEV_CHECK(textures.size() == transforms.size(), "DecalMultiMeshBaker: one transform per texture");
    std::vector<eng::TextureRef> order;
    std::vector<std::vector<eng::Transform2D>> groups;
    // The shorter list sets the limit, so a mismatch that gets past the check cannot read beyond
    // either list.
    const size_t n = std::min(textures.size(), transforms.size());
    for (size_t i = 0; i < n; ++i) {
        if (!textures[i]) continue;
        // The two lists run in parallel: textures A, B, A give order [A, B], with transforms 0 and
        // 2 in the first group and 1 in the second.
        auto it = std::find(order.begin(), order.end(), textures[i]);
        if (it == order.end()) {
            order.push_back(textures[i]);
            groups.emplace_back();
            it = order.end() - 1;
        }
        groups[size_t(it - order.begin())].push_back(transforms[i]);
    }
    auto container = std::make_unique<eng::Node2D>();
    container->set_name(container_name);
    for (size_t g = 0; g < order.size(); ++g) {
        eng::Node* draw = container->add_child(_make_decal_mmi(order[g], groups[g]));
        draw->set_owner(container.get());
    }
    return container;
}

std::unique_ptr<eng::MultiMeshInstance2D> DecalMultiMeshBaker::_make_decal_mmi(
    const eng::TextureRef& texture, const std::vector<eng::Transform2D>& transforms) {
    // The quad takes the texture's own size, so a transform without scale draws the decal at its
    // natural size. The texture must not be null here; bake has already skipped such entries.
    eng::MultiMeshRef mesh = _make_centered_quad_mesh(texture->get_size());
    mesh->set_instance_count(static_cast<int>(transforms.size()));
    for (size_t i = 0; i < transforms.size(); ++i)
        mesh->set_instance_transform(static_cast<int>(i), transforms[i]);
    auto draw = std::make_unique<eng::MultiMeshInstance2D>();
    draw->set_multimesh(std::move(mesh));
    draw->set_texture(texture);
    return draw;
}

eng::MultiMeshRef DecalMultiMeshBaker::_make_centered_quad_mesh(eng::Vector2 size) {
    auto mesh = std::make_shared<eng::MultiMesh>();
    mesh->set_quad_mesh(size);
    return mesh;
}

std::string DecalMultiMeshBaker::output_path(const eng::Node& generator, std::string_view kind_folder) {
    const eng::Node* root = eng::ToolMode::get_edited_scene_root();
    const std::string& scene = eng::ToolMode::get_edited_scene_path();
    if (!eng::ToolMode::is_active() || !root || scene.empty() || !generator.is_inside_tree()) return {};
    if (root != &generator && !root->is_ancestor_of(&generator)) return {};
    std::string name;
    // Walks up to the root and leaves the root's name out: a generator Grass under Area gives
    // Area_Grass. When the generator is the root, the name stays empty and the root's own is used
    // below.
    for (const eng::Node* n = &generator; n && n != root; n = n->get_parent())
        name = name.empty() ? n->get_name() : n->get_name() + "_" + name;
    if (name.empty()) name = root->get_name();
    const std::filesystem::path folder =
        std::filesystem::path(scene).parent_path() / std::string(kind_folder);
    return (folder / (name + ".scene.json")).generic_string();
}

std::shared_ptr<eng::PackedScene> DecalMultiMeshBaker::save_and_instance(
    eng::Node& generator, const Target& target, std::unique_ptr<eng::Node2D> container, eng::Node& parent,
    bool own_all) {
    const std::string prefix = std::string(target.generator_class) + ": ";
    const std::string path = output_path(generator, target.kind_folder);
    if (path.empty()) {
        ZoneGlob::Log.warning(prefix + std::string(target.empty_path_warning));
        return nullptr;
    }
    eng::make_dirs(eng::res_path(std::filesystem::path(path).parent_path().generic_string()));
    if (own_all) eng::ToolMode::own_subtree(*container, *container);
    if (!eng::SceneSaver::pack(*container)) {
        ZoneGlob::Log.warning(prefix + eng::strf("PackedScene.pack failed (err %d)", 1));
        return nullptr;
    }
    std::shared_ptr<eng::PackedScene> saved = eng::ToolMode::save_subtree(*container, path);
    // From here on the file is the source: the map shows an instance of the saved scene, not the
    // nodes that were built.
    container.reset();
    if (!saved) {
        ZoneGlob::Log.warning(prefix + eng::strf("failed to save %s (err %d)", path.c_str(), 1));
        return nullptr;
    }
    std::unique_ptr<eng::Node> instance = saved->instantiate();
    if (!instance) return nullptr;
    instance->set_name(target.instance_name);
    eng::Node* placed = parent.add_child(std::move(instance));
    // Ownership by the edited scene's root makes the instance part of the map when that is saved,
    // so it is set after the instance has joined the tree.
    placed->set_owner(eng::ToolMode::get_edited_scene_root());
    return saved;
}

}  // namespace quib
