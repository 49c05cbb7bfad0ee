#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/multimesh.h"
#include "engine/render/texture.h"
#include "engine/scene/packed_scene.h"

namespace eng {
class Node;
class Node2D;
class MultiMeshInstance2D;
}  // namespace eng

namespace quib {

// Turns scattered marks into one batched draw per texture, and saves a baked container beside the map
// scene being edited so the game loads it with the map and never computes it.
class DecalMultiMeshBaker {
public:
    // One draw node per distinct texture, in the order each first appears; marks without a texture are
    // dropped. The lists must be as long as each other.
    static std::unique_ptr<eng::Node2D> bake(const std::vector<eng::TextureRef>& textures,
                                             const std::vector<eng::Transform2D>& transforms,
                                             std::string_view container_name = "Decals");

    static std::unique_ptr<eng::MultiMeshInstance2D> _make_decal_mmi(
        const eng::TextureRef& texture, const std::vector<eng::Transform2D>& transforms);
    static eng::MultiMeshRef _make_centered_quad_mesh(eng::Vector2 size);

    // "<map folder>/<kind>/<node path with '_' for '/'>.scene.json"; empty outside tool mode, when the
    // generator is not in the edited scene, or when that scene has no file yet.
    static std::string output_path(const eng::Node& generator, std::string_view kind_folder);

    // Where a generator keeps its baked result.
    struct Target {
        std::string_view generator_class;  // begins every warning
        std::string_view kind_folder;
        std::string_view instance_name;
        std::string_view empty_path_warning;
    };
    static constexpr std::string_view DecalsPathWarning =
        "cannot derive decal output path; decals NOT saved.";
    static constexpr std::string_view PropsPathWarning = "cannot derive output path; props NOT saved.";

    // Saves the container as the generator's scene file and puts an instance of it under `parent`, part
    // of the edited scene. Null, with a warning, when the path is empty or saving fails; the container is
    // freed either way. Without `own_all` the caller has given the container's nodes their owner.
    static std::shared_ptr<eng::PackedScene> save_and_instance(eng::Node& generator, const Target& target,
                                                               std::unique_ptr<eng::Node2D> container,
                                                               eng::Node& parent, bool own_all = true);
};

}  // namespace quib
