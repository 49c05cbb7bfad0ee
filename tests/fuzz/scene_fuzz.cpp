// The scene reader against hostile text: the JSON reader, the scene parser with its caps, and the
// build of every scene it accepts, instances of a small packaged door included. A developer check
// reached from a file is a finding.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/node2d.h"
#include "engine/scene/node_registry.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/scene_parser.h"

namespace eng {

// Stands in for the engine's full type list, whose drawing, sound and physics types are not linked:
// the inputs build plain and 2D nodes and instance scene files.
void register_engine_types(NodeRegistry& r) {
    r.add<Node>("Node").signal("ready", &Node::ready).signal("renamed", &Node::renamed);
    r.add<Node2D>("Node2D");
    r.add_resource<PackedScene>("PackedScene").create = nullptr;
}

}  // namespace eng

namespace {

// A resource root of its own holding the one scene the inputs may instance and edit.
void set_up() {
    eng::set_log_to_stderr(false);
    // Beside the run's corpus, so nothing is left elsewhere.
    const std::filesystem::path root = std::filesystem::current_path() / "resources";
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "props");
    std::ofstream(root / "props" / "door.scene.json")
        << R"({"scene": 1, "root": {"name": "Door", "type": "Node2D", "children": [{"name": "Hinge", "type": "Node2D", "children": [{"name": "Pin", "type": "Node"}]}]}})";
    eng::set_resource_root(root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        set_up();
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::JsonParseResult parsed = eng::parse_json(text);
    if (!parsed.ok || parsed.value.get_type() != eng::Variant::DICTIONARY) return 0;
    std::string error;
    std::shared_ptr<eng::PackedScene> scene =
        eng::scene_detail::parse_scene(parsed.value.as_dictionary(), "maps/fuzz.scene.json", error);
    if (scene) scene->instantiate();
    return 0;
}
