#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/resource_loader.h"
#include "tests/scene/scene_test_support.h"

namespace {

using scene_test::SceneFiles;

const char* DOOR =
    R"({"scene": 1, "root": {"name": "Door", "type": "Lever", "children": [{"name": "Hinge", "type": "Node2D"}]}})";

std::string scene_with_child(const std::string& child) {
    return R"({"scene": 1, "root": {"name": "Map", "type": "Node2D", "children": [)" + child + "]}}";
}

// Broken or hostile files: a logged error that names the file and the problem, and no scene.
TEST_F(SceneFiles, BrokenFilesGiveANamedErrorAndNoScene) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;  // the first one is loaded
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"bad JSON", {{"maps/a.scene.json", R"({"scene": 1, "root": )"}}, "bad JSON: line 1"},
        {"not a scene", {{"maps/a.scene.json", R"({"nodes": []})"}}, "not a scene file"},
        {"unknown format version",
         {{"maps/a.scene.json", R"({"scene": 7, "root": {}})"}},
         "format version 7"},
        {"unknown type",
         {{"maps/a.scene.json", scene_with_child(R"({"name": "X", "type": "Dragon"})")}},
         "node 'Map/X' has an unknown type 'Dragon'"},
        {"unknown property",
         {{"maps/a.scene.json",
           scene_with_child(R"({"name": "X", "type": "Node2D", "properties": {"colour": 1}})")}},
         "node 'Map/X' (Node2D) has no property 'colour'"},
        {"property of the wrong kind",
         {{"maps/a.scene.json",
           scene_with_child(R"({"name": "X", "type": "Node2D", "properties": {"position": "left"}})")}},
         "property 'position' expects Vector2, not a text"},
        {"integer field given a real",
         {{"maps/a.scene.json",
           scene_with_child(R"({"name": "X", "type": "Lever", "properties": {"pulls": 1.5}})")}},
         "property 'pulls' expects int"},
        {"missing instanced scene",
         {{"maps/a.scene.json", scene_with_child(R"({"name": "D", "instance": "props/gone"})")}},
         "the instanced scene 'props/gone' did not load"},
        {"scene instancing itself",
         {{"maps/a.scene.json", scene_with_child(R"({"name": "D", "instance": "maps/a"})")}},
         "instances itself"},
        {"loop through another scene",
         {{"maps/a.scene.json", scene_with_child(R"({"name": "B", "instance": "maps/b"})")},
          {"maps/b.scene.json", R"({"scene": 1, "root": {"name": "B", "instance": "maps/a"}})"}},
         "maps/a.scene.json -> maps/b.scene.json -> maps/a.scene.json"},
        {"instance path leaving the resources",
         {{"maps/a.scene.json", scene_with_child(R"({"name": "D", "instance": "../../../etc/passwd"})")}},
         "leaves the packaged resources"},
        {"edits of a closed instance",
         {{"maps/a.scene.json",
           scene_with_child(R"({"name": "D", "instance": "props/door", "edits": [{"path": "Hinge"}]})")},
          {"props/door.scene.json", DOOR}},
         "without \"editable\": true"},
        {"edit of a node the instance lacks",
         {{"maps/a.scene.json",
           scene_with_child(
               R"({"name": "D", "instance": "props/door", "editable": true, "edits": [{"path": "Knob"}]})")},
          {"props/door.scene.json", DOOR}},
         "has no node 'Knob'"},
        {"name with a slash",
         {{"maps/a.scene.json", scene_with_child(R"({"name": "a/b", "type": "Node2D"})")}},
         "no usable name"},
        {"instance without a name",
         {{"maps/a.scene.json", scene_with_child(R"({"instance": "props/door"})")},
          {"props/door.scene.json", DOOR}},
         "no usable name"},
        {"unknown entry",
         {{"maps/a.scene.json", scene_with_child(R"({"name": "X", "type": "Node2D", "colour": 1})")}},
         "unknown entry 'colour'"},
        {"undefined resource",
         {{"maps/a.scene.json",
           scene_with_child(R"({"name": "X", "type": "Lever", "properties": {"glow": {"res": "nope"}}})")}},
         "names a resource 'nope' that the file does not define"},
        {"resource of the wrong type",
         {{"maps/a.scene.json",
           R"({"scene": 1, "resources": {"g": {"type": "Curve", "path": "skins/g"}}, "root": {"name": "M", "type": "Lever", "properties": {"glow": {"res": "g"}}}})"},
          {"skins/g.res.json", R"({"resource": 1, "type": "Gradient"})"}},
         "is a Gradient, not a Curve"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir_);
        for (const auto& [rel, text] : c.files) write(rel, text);
        eng::LogCapture log;
        EXPECT_FALSE(eng::ResourceLoader::load("maps/a"));
        EXPECT_TRUE(log.contains("[Scene] maps/a.scene.json: ", eng::LogLevel::ERROR));
        EXPECT_TRUE(log.contains(c.problem, eng::LogLevel::ERROR))
            << (log.lines().empty() ? "" : log.lines().back().text);
        EXPECT_FALSE(eng::ResourceLoader::is_cached("maps/a"));
    }
}

// Problems that only show once the nodes exist: the build gives no tree and names the file.
TEST_F(SceneFiles, BrokenConnectionsAndReferencesGiveNoTree) {
    struct Case {
        const char* what;
        std::string scene;
        const char* problem;
    };
    const Case cases[] = {
        {"connection to a missing method",
         R"({"scene": 1, "root": {"name": "M", "type": "Lever"}, "connections": [{"from": ".", "signal": "pulled", "to": ".", "method": "fly"}]})",
         "has no method 'fly'"},
        {"connection of a missing signal",
         R"({"scene": 1, "root": {"name": "M", "type": "Lever"}, "connections": [{"from": ".", "signal": "sung", "to": ".", "method": "count_pull"}]})",
         "has no signal 'sung'"},
        {"connection from a missing node",
         R"({"scene": 1, "root": {"name": "M", "type": "Lever"}, "connections": [{"from": "Ghost", "signal": "pulled", "to": ".", "method": "count_pull"}]})",
         "names no node at 'Ghost'"},
        {"reference to a missing node",
         R"({"scene": 1, "root": {"name": "M", "type": "Lever", "properties": {"target": {"node": "Nowhere"}}}})",
         "names no node at 'Nowhere'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("maps/a.scene.json", c.scene);
        auto scene = eng::ResourceLoader::reload("maps/a");
        ASSERT_TRUE(scene);
        eng::LogCapture log;
        size_t objects = eng::live_object_count();
        EXPECT_FALSE(std::static_pointer_cast<eng::PackedScene>(scene)->instantiate());
        EXPECT_EQ(eng::live_object_count(), objects) << "the half-built tree is freed";
        EXPECT_TRUE(log.contains("[Scene] maps/a.scene.json: ", eng::LogLevel::ERROR));
        EXPECT_TRUE(log.contains(c.problem, eng::LogLevel::ERROR))
            << (log.lines().empty() ? "" : log.lines().back().text);
    }
}

}  // namespace

namespace {

// Mangled copies of a good map file load or are refused, but never bring the game down.
TEST_F(SceneFiles, MangledFilesNeverCrashTheLoader) {
    const std::string good = R"({"scene": 1,
  "resources": {"glow": {"type": "Gradient", "properties": {"offsets": [0, 1], "colors": [[1, 0, 0, 1], "#00ff00"]}}},
  "root": {"name": "Map", "type": "Node2D", "properties": {"position": [10, 20]}, "children": [
    {"name": "Gate", "type": "Lever", "unique": true, "groups": ["a"], "properties": {"pulls": 3, "codes": [4, 2],
     "target": {"node": "../Door"}, "glow": {"res": "glow"}}},
    {"name": "Door", "instance": "props/door", "editable": true, "edits": [{"path": "Hinge", "properties": {"position": [5, 5]}}]}]},
  "connections": [{"from": "Gate", "signal": "moved", "to": "Door", "method": "note_move", "binds": ["x"]}]})";
    write("props/door.scene.json", DOOR);
    const char alphabet[] = "{}[]\",:0123456789.-eE /%abcnulltrue";
    eng::RandomNumberGenerator rng(1234);
    eng::LogCapture log;
    int loaded = 0;
    for (int round = 0; round < 400; ++round) {
        std::string text = good;
        int edits = static_cast<int>(rng.randi_range(1, 4));
        for (int e = 0; e < edits; ++e) {
            size_t at = static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(text.size()) - 1));
            switch (rng.randi_range(0, 3)) {
                case 0: text[at] = alphabet[rng.randi_range(0, sizeof(alphabet) - 2)]; break;
                case 1: text.erase(at, static_cast<size_t>(rng.randi_range(1, 12))); break;
                case 2: text.insert(at, 1, alphabet[rng.randi_range(0, sizeof(alphabet) - 2)]); break;
                default: text.resize(at); break;
            }
        }
        write("maps/m.scene.json", text);
        auto scene = std::dynamic_pointer_cast<eng::PackedScene>(eng::ResourceLoader::reload("maps/m"));
        if (!scene) continue;
        ++loaded;
        std::unique_ptr<eng::Node> built = scene->instantiate();
    }
    EXPECT_GT(loaded, 0) << "some harmless changes still load";
    EXPECT_LT(loaded, 400);
}

}  // namespace
