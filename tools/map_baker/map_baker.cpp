// Bakes the decals of every wall, cliff and path and the props of every scattering polygon of the
// game's maps, and saves each beside its map scene, so the game only loads them:
//   map_baker <resource root> <maps folder> [<save folder>]     (. main/zone/zones)
// Each generator's draws come from a seed of its own (the map and the node's path), so a bake gives the
// same files every time. With a save folder the baked files go below it instead, for a check to
// compare with the committed ones.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/tool_mode.h"
#include "main/game_types.h"
#include "main/zone/map_nodes/dist_polygon/dist_polygon.h"
#include "main/zone/map_nodes/map_cliff/cliff_segment.h"
#include "main/zone/map_nodes/map_path/path_segment.h"
#include "main/zone/map_nodes/map_wall/wall_segment.h"

namespace fs = std::filesystem;

namespace {

uint64_t fnv1a(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The scenes a map instances from its own folder: what earlier bakes saved.
void baked_instances(const eng::Variant& node, const std::string& folder, std::vector<std::string>& out) {
    if (node.get_type() == eng::Variant::DICTIONARY) {
        const eng::Dictionary& d = node.as_dictionary();
        for (const eng::KeyValue& kv : d) {
            if (kv.key.as_string() == "instance" && kv.value.get_type() == eng::Variant::STRING &&
                kv.value.as_string().starts_with(folder))
                out.push_back(kv.value.as_string());
            else
                baked_instances(kv.value, folder, out);
        }
    } else if (node.get_type() == eng::Variant::ARRAY) {
        const eng::Array& a = node.as_array();
        for (size_t i = 0; i < a.size(); ++i) baked_instances(a[i], folder, out);
    }
}

struct Generator {
    eng::Node* node;
    const char* action;
};

void gather(eng::Node& node, std::vector<Generator>& out) {
    if (dynamic_cast<quib::WallSegment*>(&node) || dynamic_cast<quib::CliffSegment*>(&node) ||
        dynamic_cast<quib::PathSegment*>(&node))
        out.push_back({&node, "bake_decals"});
    // Anchor polygons are scattered by the map maker itself.
    if (auto* poly = dynamic_cast<quib::DistPolygon*>(&node);
        poly && poly->get_distribution_type() != quib::DistPolygon::Types::NODE2D_ANCHORS)
        out.push_back({&node, "calculate"});
    for (eng::Node* child : node.get_children()) gather(*child, out);
}

std::string node_path(const eng::Node& root, const eng::Node& node) {
    std::string path;
    for (const eng::Node* n = &node; n && n != &root; n = n->get_parent())
        path = path.empty() ? n->get_name() : n->get_name() + "/" + path;
    return path;
}

// Bakes one map; false when it cannot be loaded or a bake failed.
bool bake_map(const std::string& scene_path, bool checking) {
    const std::string folder = fs::path(scene_path).parent_path().generic_string() + "/";
    std::optional<std::string> text = eng::read_file_text(eng::res_path(scene_path));
    eng::JsonParseResult parsed = text ? eng::parse_json(*text) : eng::JsonParseResult{};
    if (!parsed.ok) {
        std::fprintf(stderr, "%s: cannot be read\n", scene_path.c_str());
        return false;
    }
    std::vector<std::string> instances;
    baked_instances(parsed.value, folder, instances);
    for (const std::string& path : instances) {
        if (eng::ResourceLoader::exists(path)) continue;
        if (checking) {
            std::fprintf(stderr,
                         "%s: the baked scene %s is missing\nrun: cmake --build build --target maps\n",
                         scene_path.c_str(), path.c_str());
            return false;
        }
        // A first bake: an empty container stands in so the map loads, and the bake replaces it.
        const fs::path file = eng::res_path(path + ".scene.json");
        eng::make_dirs(file.parent_path());
        eng::write_file_atomic(file,
                               "{\"scene\": 1, \"root\": {\"name\": \"Baked\", \"type\": \"Node2D\"}}\n");
    }
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(scene_path);
    std::unique_ptr<eng::Node> made = scene ? scene->instantiate() : nullptr;
    if (!made) {
        std::fprintf(stderr, "%s: does not load\n", scene_path.c_str());
        return false;
    }
    eng::SceneTree tree;
    eng::Node* map = tree.get_root()->add_child(std::move(made));
    eng::ToolMode::set_edited_scene(map, scene_path);
    std::vector<Generator> generators;
    gather(*map, generators);
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    for (const Generator& g : generators) {
        const std::string path = node_path(*map, *g.node);
        eng::global_rng().set_seed(fnv1a(scene_path + ":" + path));
        if (!eng::ToolMode::run_action(*g.node, g.action)) {
            std::fprintf(stderr, "%s: %s did not bake\n", scene_path.c_str(), path.c_str());
            ok = false;
        }
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %zu generators baked in %.1f ms\n", scene_path.c_str(), generators.size(), ms);
    eng::ToolMode::set_edited_scene(nullptr, "");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: map_baker <resource root> <maps folder> [<save folder>]\n");
        return 2;
    }
    eng::set_resource_root(fs::absolute(argv[1]));
    const std::string maps = fs::path(argv[2]).lexically_normal().generic_string();
    const bool checking = argc == 4;
    if (checking) eng::ToolMode::set_save_folder(fs::absolute(argv[3]).string());
    quib::register_game_types();
    eng::ToolMode::set_active(true);
    std::vector<std::string> scenes;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(eng::res_path(maps), ec))
        if (entry.is_regular_file() && entry.path().filename() == "map.scene.json")
            scenes.push_back(fs::relative(entry.path(), eng::resource_root()).generic_string());
    std::sort(scenes.begin(), scenes.end());
    if (scenes.empty()) {
        std::fprintf(stderr, "%s: no map scenes\n", maps.c_str());
        return 1;
    }
    int failures = 0;
    for (const std::string& scene : scenes) failures += bake_map(scene, checking) ? 0 : 1;
    eng::ToolMode::set_active(false);
    return failures ? 1 : 0;
}
