/*
 * Feeds the scene loader faulty files and checks how it refuses them. Small helpers assemble scene
 * JSON as text, and the tests write it under the fixture's resource folder before loading it by
 * path. Problems visible in the files must stop the load, while bad connections and node
 * references must stop only the later instantiate; both have to log the file and the problem. Many
 * cases reuse the path maps/a, so what the loader's cache holds between cases matters throughout.
 * The last test damages a good file at random and asks only that loading and building return.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/resource_loader.h"
#include "tests/scene/scene_test_support.h"

namespace {

using scene_test::SceneFiles;

// The Hinge child gives the edit cases a node that does exist inside the instance, so "Knob" fails
// for its name alone.
const char* DOOR =
    R"({"scene": 1, "root": {"name": "Door", "type": "Lever", "children": [{"name": "Hinge", "type": "Node2D"}]}})";

// Splices the child's JSON in unchanged below a root called Map, which is why the expected
// messages name nodes as 'Map/X'.
std::string scene_with_child(const std::string& child) {
    return R"({"scene": 1, "root": {"name": "Map", "type": "Node2D", "children": [)" + child + "]}}";
}

// Scenes that each hold `fan` instances of the one below: "nest/l0" is one tuft of grass and level n
// builds 1 + fan x (level n - 1) nodes. `top` instances the highest level.
std::map<std::string, std::string> nested_scenes(int levels, int fan, const std::string& top) {
    std::map<std::string, std::string> files;
    files["nest/l0.scene.json"] = R"({"scene": 1, "root": {"name": "Tuft", "type": "Node2D"}})";
    // With a fan of 8 the levels build 1, 9, 73, 585, 4,681, 37,449 and 299,593 nodes, so level
    // five fits under the cap of 200,000 and level six does not. The files themselves stay tiny,
    // since each names the level below only eight times.
    for (int level = 1; level <= levels; ++level) {
        std::string kids;
        for (int k = 0; k < fan; ++k)
            kids += (k ? ", " : "") + std::string(R"({"name": "C)") + std::to_string(k) +
                    R"(", "instance": "nest/l)" + std::to_string(level - 1) + R"("})";
        files["nest/l" + std::to_string(level) + ".scene.json"] =
            R"({"scene": 1, "root": {"name": "Patch", "type": "Node2D", "children": [)" + kids + "]}}";
    }
    // The instanced root becomes the Meadow node itself, so the top scene builds one node more
    // than the highest level: its own Map root.
    files[top] =
        scene_with_child(R"({"name": "Meadow", "instance": "nest/l)" + std::to_string(levels) + R"("})");
    return files;
}

// A chain of scenes, each instancing the next once; `top` instances the first.
std::map<std::string, std::string> chained_scenes(int length, const std::string& top) {
    std::map<std::string, std::string> files;
    // The files run from d0 to d(length - 1). The last one holds a plain node instead of an
    // instance, which ends the chain; with the top file the nest is length + 1 scenes deep.
    for (int i = 0; i < length; ++i) {
        std::string root = i + 1 < length
                               ? R"({"name": "Link", "instance": "deep/d)" + std::to_string(i + 1) + R"("})"
                               : R"({"name": "End", "type": "Node2D"})";
        files["deep/d" + std::to_string(i) + ".scene.json"] =
            R"({"scene": 1, "root": {"name": "Link", "type": "Node2D", "children": [)" + root + "]}}";
    }
    files[top] = scene_with_child(R"({"name": "Way", "instance": "deep/d0"})");
    return files;
}

// Broken or hostile files: a logged error that names the file and the problem, and no scene.
TEST_F(SceneFiles, BrokenFilesGiveANamedErrorAndNoScene) {
    // The loop below loads maps/a whatever the case holds, so each case needs a file of that name;
    // further entries are the scenes it instances. The problem text is only part of the expected
    // log line, so it can leave out the file name that is checked separately.
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;  // the first one is loaded
        const char* problem;
    };
    // A vector and not a fixed array, because the cases with generated files are appended after
    // the literal ones.
    std::vector<Case> cases = {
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
        {"list of node references holding a number",
         {{"maps/a.scene.json",
           scene_with_child(
               R"({"name": "X", "type": "Lever", "properties": {"links": [{"node": ".."}, 3]}})")}},
         "property 'links' expects a node reference"},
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
        {"edit of a name that only begins like a nested instance",
         {{"maps/a.scene.json",
           scene_with_child(
               R"({"name": "C", "instance": "props/crate", "editable": true, "edits": [{"path": "Boxy"}]})")},
          {"props/crate.scene.json",
           R"({"scene": 1, "root": {"name": "Crate", "type": "Node2D", "children": [{"name": "Box", "instance": "props/door"}]}})"},
          {"props/door.scene.json", DOOR}},
         "the instanced scene has no node 'Boxy'"},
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
    // Eight instances of eight instances of ... : six levels would build 299,593 nodes.
    cases.push_back({"instances nested to build too many nodes", nested_scenes(6, 8, "maps/a.scene.json"),
                     "the scene would build more than 200000 nodes"});
    // Seventy links and the map above them make 71 scenes, past the limit of 64, while the node
    // count stays far below its own cap.
    cases.push_back({"instances nested too deep", chained_scenes(70, "maps/a.scene.json"),
                     "instances nest more than 64 scenes deep"});
    // Edits count as the nodes do: five cached patches of 37,449 nodes and 13,000 edits pass the cap.
    {
        // Five patches of 37,449 nodes and the Map root come to 187,246, still under the cap. The
        // 13,000 edits bring it to 200,246, so this case fails only if edits are counted too. They
        // all name the same child, C0, so repeats must count one by one.
        std::map<std::string, std::string> files = nested_scenes(5, 8, "unused.scene.json");
        std::string kids, edits;
        for (int i = 0; i < 13000; ++i) edits += i ? R"(,{"path":"C0"})" : R"({"path":"C0"})";
        for (int k = 0; k < 5; ++k)
            kids += std::string(k ? ", " : "") + R"({"name": "P)" + std::to_string(k) +
                    R"(", "instance": "nest/l5")" +
                    (k == 4 ? R"(, "editable": true, "edits": [)" + edits + "]" : std::string()) + "}";
        files["maps/a.scene.json"] =
            R"({"scene": 1, "root": {"name": "Map", "type": "Node2D", "children": [)" + kids + "]}}";
        // The helper's own top scene is not wanted here, as maps/a takes its place with five
        // patches instead of one.
        files.erase("unused.scene.json");
        cases.push_back({"edits past the node cap", files, "more than 200000 nodes and edits"});
    }
    std::string groups;
    // Makes g0 to g64, which is 65 names and so exactly one past the limit.
    for (int i = 0; i < 65; ++i) groups += (i ? ",\"g" : "\"g") + std::to_string(i) + "\"";
    cases.push_back({"a node in too many groups",
                     {{"maps/a.scene.json",
                       scene_with_child(R"({"name": "X", "type": "Node2D", "groups": [)" + groups + "]}")}},
                     "node 'Map/X' is in more than 64 groups"});
    // A node added inside an edited instance is named by its whole place in messages.
    cases.push_back(
        {"a node added inside an instance",
         {{"maps/a.scene.json",
           scene_with_child(
               R"({"name": "D", "instance": "props/door", "editable": true, "edits": [{"path": "Hinge",
               "children": [{"name": "Pin", "type": "Node2D", "children": [{"name": "Tip", "type": "Dragon"}]}]}]})")},
          {"props/door.scene.json", DOOR}},
         "node 'Map/D/Hinge/Pin/Tip' has an unknown type 'Dragon'"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case wrote, so a scene that should be missing cannot be found
        // among leftovers.
        std::filesystem::remove_all(dir_);
        for (const auto& [rel, text] : c.files) write(rel, text);
        // A fresh capture for each case keeps an earlier case's error from satisfying the checks
        // below.
        eng::LogCapture log;
        EXPECT_FALSE(eng::ResourceLoader::load("maps/a"));
        EXPECT_TRUE(log.contains("[Scene] maps/a.scene.json: ", eng::LogLevel::ERROR));
        // On a mismatch the last captured line is printed to show what was logged instead; the
        // empty check is needed because back() on an empty list is undefined.
        EXPECT_TRUE(log.contains(c.problem, eng::LogLevel::ERROR))
            << (log.lines().empty() ? "" : log.lines().back().text);
        // A refused scene must leave nothing in the cache. The next case loads the same path with
        // load, not reload, and would otherwise be handed this one.
        EXPECT_FALSE(eng::ResourceLoader::is_cached("maps/a"));
    }
}

// The caps count the whole tree a scene builds, so they hold when the scenes it instances were
// loaded before and come from the cache; a nest within the caps builds exactly what it counts.
TEST_F(SceneFiles, NestingCapsHoldForScenesAlreadyLoaded) {
    for (const auto& [rel, text] : nested_scenes(5, 8, "maps/a.scene.json")) write(rel, text);
    // Held until the test ends, so the later files that instance nest/l5 meet a scene that is
    // already loaded.
    auto five = eng::ResourceLoader::load_scene("nest/l5");
    ASSERT_TRUE(five);
    EXPECT_EQ(five->get_built_node_count(), 37449u);
    // Depth counts scenes, not steps between them: l0 alone is 1, so l5 is 6.
    EXPECT_EQ(five->get_instance_depth(), 6u);
    // Level three builds 1 + 8 x 73 = 585 nodes, enough to compare the predicted count with a real
    // tree without building the 37,449 of level five.
    auto three = eng::ResourceLoader::load_scene("nest/l3");
    ASSERT_TRUE(three);
    std::unique_ptr<eng::Node> patch = three->instantiate();
    ASSERT_TRUE(patch);
    size_t nodes = 0;
    // A std::function, because the lambda has to call itself by name through its capture.
    std::function<void(eng::Node&)> count = [&](eng::Node& n) {
        ++nodes;
        for (eng::Node* c : n.get_children()) count(*c);
    };
    count(*patch);
    EXPECT_EQ(nodes, three->get_built_node_count());

    // Six of the cached level five in one file: past the cap, refused before anything is built.
    std::string kids;
    // P0 to P4 and the root reach 187,246 nodes; P5 would take the total to 224,695, which is why
    // the error below names Map/P5 and not an earlier patch.
    for (int k = 0; k < 6; ++k)
        kids += std::string(k ? ", " : "") + R"({"name": "P)" + std::to_string(k) +
                R"(", "instance": "nest/l5"})";
    write("maps/b.scene.json",
          R"({"scene": 1, "root": {"name": "Map", "type": "Node2D", "children": [)" + kids + "]}}");
    {
        eng::LogCapture log;
        EXPECT_FALSE(eng::ResourceLoader::load("maps/b"));
        EXPECT_TRUE(log.contains(
            "[Scene] maps/b.scene.json: node 'Map/P5': the scene would build more than 200000 nodes",
            eng::LogLevel::ERROR));
    }

    // A chain of 64 scenes is as deep as instances go; one more file above the cached chain is refused.
    for (const auto& [rel, text] : chained_scenes(63, "maps/c.scene.json")) write(rel, text);
    // Here 63 links and maps/c itself make 64 scenes, exactly the limit, so this must still load.
    // The counterpart, maps/d, adds one scene above it and must fail.
    auto deepest = eng::ResourceLoader::load_scene("maps/c");
    ASSERT_TRUE(deepest);
    EXPECT_EQ(deepest->get_instance_depth(), 64u);
    write("maps/d.scene.json", scene_with_child(R"({"name": "Cellar", "instance": "maps/c"})"));
    eng::LogCapture log;
    EXPECT_FALSE(eng::ResourceLoader::load("maps/d"));
    EXPECT_TRUE(
        log.contains("[Scene] maps/d.scene.json: node 'Map/Cellar': instances nest more than 64 scenes deep",
                     eng::LogLevel::ERROR));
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
        {"a listed reference to a missing node",
         R"({"scene": 1, "root": {"name": "M", "type": "Lever", "properties": {"links": [{"node": "."}, {"node": "Lost"}]}}})",
         "names no node at 'Lost'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("maps/a.scene.json", c.scene);
        // Unlike in the broken file test, these scenes load and may stay cached, so load could
        // return the previous case's scene. A reload reads the text just written.
        auto scene = eng::ResourceLoader::reload("maps/a");
        ASSERT_TRUE(scene);
        eng::LogCapture log;
        // Counted after the load, so that objects belonging to the scene resource are in the
        // baseline and only nodes left over from the failed build would show as a difference.
        size_t objects = eng::live_object_count();
        // The cast is unchecked and relies on maps/a being a scene file in every case here.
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
    // Takes in resources, groups, a unique name, a node reference, an edited instance and a
    // connection with binds, so that random damage can land in many parts of the parser and the
    // build.
    const std::string good = R"({"scene": 1,
  "resources": {"glow": {"type": "Gradient", "properties": {"offsets": [0, 1], "colors": [[1, 0, 0, 1], "#00ff00"]}}},
  "root": {"name": "Map", "type": "Node2D", "properties": {"position": [10, 20]}, "children": [
    {"name": "Gate", "type": "Lever", "unique": true, "groups": ["a"], "properties": {"pulls": 3, "codes": [4, 2],
     "target": {"node": "../Door"}, "glow": {"res": "glow"}}},
    {"name": "Door", "instance": "props/door", "editable": true, "edits": [{"path": "Hinge", "properties": {"position": [5, 5]}}]}]},
  "connections": [{"from": "Gate", "signal": "moved", "to": "Door", "method": "note_move", "binds": ["x"]}]})";
    write("props/door.scene.json", DOOR);
    const char alphabet[] = "{}[]\",:0123456789.-eE /%abcnulltrue";
    // The fixed seed makes the damage the same on each run, so a failing round can be repeated.
    eng::RandomNumberGenerator rng(1234);
    eng::LogCapture log;
    int loaded = 0;
    for (int round = 0; round < 400; ++round) {
        std::string text = good;
        int edits = static_cast<int>(rng.randi_range(1, 4));
        for (int e = 0; e < edits; ++e) {
            size_t at = static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(text.size()) - 1));
            switch (rng.randi_range(0, 3)) {
                // The range includes both ends and sizeof counts the closing zero byte, so minus 2
                // gives the index of the last real character.
                case 0: text[at] = alphabet[rng.randi_range(0, sizeof(alphabet) - 2)]; break;
                // Up to 12 characters go; erase stops at the end of the text when fewer remain.
                case 1: text.erase(at, static_cast<size_t>(rng.randi_range(1, 12))); break;
                case 2: text.insert(at, 1, alphabet[rng.randi_range(0, sizeof(alphabet) - 2)]); break;
                // Drops everything from this position on, like a file that was only partly
                // written.
                default: text.resize(at); break;
            }
        }
        write("maps/m.scene.json", text);
        // The path stays the same in all rounds, so only a reload sees the new text. The checked
        // cast also turns a resource that is not a scene into null, which is skipped like a
        // refusal.
        auto scene = std::dynamic_pointer_cast<eng::PackedScene>(eng::ResourceLoader::reload("maps/m"));
        if (!scene) continue;
        ++loaded;
        // The result is left unchecked on purpose: a loaded scene may still give no tree, for
        // instance when the damage hit a node path or a method name.
        std::unique_ptr<eng::Node> built = scene->instantiate();
    }
    // The two bounds keep the test from passing without doing its work: at least one round must
    // get as far as the build, and at least one must be refused.
    EXPECT_GT(loaded, 0) << "some harmless changes still load";
    EXPECT_LT(loaded, 400);
}

}  // namespace
