#include <gtest/gtest.h>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/timer.h"
#include "engine/render/camera_2d.h"
#include "engine/scene/resource_loader.h"
#include "tests/scene/scene_test_support.h"

namespace {

using eng::Vector2;
using scene_test::Lever;
using scene_test::SceneFiles;

const char* MAP_SCENE = R"({
  "scene": 1,
  "resources": {"glow": {"type": "Gradient", "properties": {"offsets": [0, 1], "colors": [[1, 0, 0, 1], "#00ff00"]}}},
  "root": {"name": "Map", "type": "Node2D", "properties": {"position": [10, 20]}, "children": [
    {"name": "Gate", "type": "Lever", "unique": true, "groups": ["switches", "north"],
     "properties": {"pulls": 3, "label": "north gate", "codes": [4, 2], "target": {"node": "../Camera"},
                    "links": [{"node": "../Ui/Bell"}, {"node": "."}],
                    "glow": {"res": "glow"}, "rotation": 1.5, "z_index": 2}},
    {"name": "Camera", "type": "Camera2D", "properties": {"zoom": [2, 2], "process_priority": 5}},
    {"name": "Ui", "type": "CanvasLayer", "properties": {"layer": 3}, "children": [
      {"name": "Clock", "type": "Timer", "properties": {"wait_time": 2.5, "one_shot": true}},
      {"name": "Bell", "type": "Lever", "unique": true}
    ]}
  ]},
  "connections": [
    {"from": "Gate", "signal": "pulled", "to": "Ui/Bell", "method": "count_pull"},
    {"from": "%Gate", "signal": "moved", "to": "%Bell", "method": "note_move", "binds": ["shoved"]}
  ]
})";

// A map scene builds every node with the properties, groups and unique names its file gives.
TEST_F(SceneFiles, MapSceneBuildsItsNodesAsWritten) {
    write("maps/field.scene.json", MAP_SCENE);
    auto scene = eng::ResourceLoader::load_scene("maps/field");
    ASSERT_TRUE(scene);
    std::unique_ptr<eng::Node> map = scene->instantiate();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->get_scene_file_path(), "maps/field.scene.json");
    EXPECT_EQ(static_cast<eng::Node2D*>(map.get())->get_position(), Vector2(10, 20));

    auto* gate = map->get_node_as<Lever>("%Gate");
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->get_name(), "Gate");
    EXPECT_EQ(gate->pulls, 3);
    EXPECT_EQ(gate->label, "north gate");
    EXPECT_EQ(gate->codes, (std::vector<int64_t>{4, 2}));
    EXPECT_DOUBLE_EQ(gate->get_rotation(), 1.5);
    EXPECT_EQ(gate->get_z_index(), 2);
    EXPECT_TRUE(gate->is_in_group("switches") && gate->is_in_group("north"));
    auto* camera = map->get_node_as<eng::Camera2D>("Camera");
    ASSERT_TRUE(camera);
    EXPECT_EQ(gate->target.id, camera->get_instance_id());
    auto* bell = map->get_node_as<Lever>("%Bell");
    ASSERT_EQ(gate->links.size(), 2u) << "a list of node references resolves each, in order";
    EXPECT_EQ(gate->links[0].id, bell->get_instance_id());
    EXPECT_EQ(gate->links[1].id, gate->get_instance_id());
    EXPECT_EQ(camera->get_zoom(), Vector2(2, 2));
    EXPECT_EQ(camera->get_process_priority(), 5);
    ASSERT_TRUE(gate->glow);
    EXPECT_TRUE(gate->glow->sample(1.0).is_equal_approx(eng::Color(0, 1, 0, 1)));
    EXPECT_EQ(map->get_node_as<eng::CanvasLayer>("Ui")->get_layer(), 3);
    auto* clock = map->get_node_as<eng::Timer>("Ui/Clock");
    ASSERT_TRUE(clock);
    EXPECT_DOUBLE_EQ(clock->get_wait_time(), 2.5);
    EXPECT_TRUE(clock->is_one_shot());

    // Every node belongs to the map's scene, so unique names resolve from anywhere in it.
    EXPECT_EQ(clock->get_owner(), map.get());
    EXPECT_EQ(clock->get_node_or_null("%Gate"), gate);

    // A second build is a separate tree sharing the file's resources.
    std::unique_ptr<eng::Node> again = scene->instantiate();
    auto* gate2 = again->get_node_as<Lever>("%Gate");
    EXPECT_NE(gate2, gate);
    EXPECT_EQ(gate2->glow, gate->glow);
}

// A node of a type may leave its name out: it is named after its type, and unique under that name.
TEST_F(SceneFiles, ANodeWithoutANameIsNamedAfterItsType) {
    write("maps/plain.scene.json", R"({"scene": 1, "root": {"type": "Node2D", "children": [
        {"type": "Lever", "unique": true, "properties": {"pulls": 2}},
        {"name": "Spare", "type": "Lever"}]}})");
    auto scene = eng::ResourceLoader::load_scene("maps/plain");
    ASSERT_TRUE(scene);
    std::unique_ptr<eng::Node> map = scene->instantiate();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->get_name(), "Node2D");
    auto* lever = map->get_node_as<Lever>("%Lever");
    ASSERT_TRUE(lever);
    EXPECT_EQ(lever->get_name(), "Lever");
    EXPECT_EQ(lever->pulls, 2);
    EXPECT_TRUE(map->get_node_as<Lever>("Spare"));
}

// Signals named in the file reach the methods named in the file, with bound values after the signal's.
TEST_F(SceneFiles, ConnectionsFromTheFileDeliver) {
    write("maps/field.scene.json", MAP_SCENE);
    auto map = eng::ResourceLoader::load_scene("maps/field")->instantiate();
    auto* gate = map->get_node_as<Lever>("%Gate");
    auto* bell = map->get_node_as<Lever>("%Bell");
    gate->pulled.emit();
    gate->pulled.emit();
    gate->moved.emit(7);
    EXPECT_EQ(bell->pulls, 2);
    EXPECT_EQ(bell->notes, (std::vector<std::string>{"shoved 7"}));
    // The connection goes with its receiver.
    bell->free();
    gate->pulled.emit();
}

const char* DOOR_SCENE = R"({
  "scene": 1,
  "root": {"name": "Door", "type": "Lever", "groups": ["doors"], "properties": {"label": "door", "pulls": 1}, "children": [
    {"name": "Hinge", "type": "Node2D", "properties": {"position": [1, 1]}, "children": [
      {"name": "Pin", "type": "Lever", "unique": true}
    ]}
  ]}
})";

const char* HOUSE_SCENE = R"({
  "scene": 1,
  "root": {"name": "House", "type": "Node2D", "children": [
    {"name": "Front", "instance": "props/door", "properties": {"label": "front", "position": [100, 0]}},
    {"name": "Back", "instance": "props/door.scene.json", "editable": true,
     "edits": [{"path": "Hinge", "properties": {"position": [5, 5]}, "children": [
        {"name": "Knocker", "type": "Lever", "properties": {"label": "knock"}}]},
      {"path": "Hinge/Pin", "properties": {"pulls": 9}}],
     "children": [{"name": "Sign", "type": "Node2D"}]}
  ]}
})";

// Instances take the overrides of the outer scene; editable children take its edits and its nodes.
TEST_F(SceneFiles, InstancesTakeOverridesAndEditsOfTheirChildren) {
    write("props/door.scene.json", DOOR_SCENE);
    write("houses/house.scene.json", HOUSE_SCENE);
    auto house = eng::ResourceLoader::load_scene("houses/house")->instantiate();
    ASSERT_TRUE(house);
    auto* front = house->get_node_as<Lever>("Front");
    auto* back = house->get_node_as<Lever>("Back");
    ASSERT_TRUE(front && back);
    EXPECT_EQ(front->label, "front");
    EXPECT_EQ(front->pulls, 1) << "what the outer scene leaves alone stays as the door's file has it";
    EXPECT_EQ(front->get_position(), Vector2(100, 0));
    EXPECT_TRUE(front->is_in_group("doors"));
    EXPECT_EQ(front->get_node_as<eng::Node2D>("Hinge")->get_position(), Vector2(1, 1));
    EXPECT_EQ(back->label, "door");
    EXPECT_EQ(back->get_node_as<eng::Node2D>("Hinge")->get_position(), Vector2(5, 5));
    EXPECT_EQ(back->get_node_as<Lever>("Hinge/Pin")->pulls, 9);
    EXPECT_EQ(front->get_node_as<Lever>("Hinge/Pin")->pulls, 0);

    EXPECT_EQ(front->get_scene_file_path(), "props/door.scene.json");
    EXPECT_FALSE(front->is_editable_instance());
    EXPECT_TRUE(back->is_editable_instance());
    // The door's own nodes belong to the door; the house's additions to the house.
    EXPECT_EQ(front->get_owner(), house.get());
    EXPECT_EQ(front->get_node("Hinge")->get_owner(), front);
    EXPECT_EQ(back->get_node("Hinge/Knocker")->get_owner(), house.get());
    EXPECT_EQ(back->get_node("Sign")->get_owner(), house.get());
    // Unique names stay inside their own scene: the door's pin is found from the door.
    EXPECT_EQ(front->get_node("Hinge")->get_node_or_null("%Pin"), front->get_node("Hinge/Pin"));
    EXPECT_EQ(house->get_node_or_null("%Pin"), nullptr);
}

// All nodes of an instanced scene enter the tree before any of them becomes ready.
TEST_F(SceneFiles, InstancedSceneEntersWholeBeforeAnyNodeIsReady) {
    write("props/door.scene.json", DOOR_SCENE);
    write("houses/house.scene.json", HOUSE_SCENE);
    auto house = eng::ResourceLoader::load_scene("houses/house")->instantiate();
    EXPECT_TRUE(scene_test::journal().empty()) << "nothing enters before the scene joins the tree";
    eng::SceneTree tree;
    tree.get_root()->add_child(std::move(house));
    const auto& lines = scene_test::journal();
    ASSERT_EQ(lines.size(), 10u) << "five levers: two doors, their pins and the knocker";
    size_t first_ready = lines.size();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("ready", 0) == 0) first_ready = std::min(first_ready, i);
    EXPECT_EQ(first_ready, 5u);
    EXPECT_EQ(lines[0], "enter Front");
    // Children become ready before their parents.
    EXPECT_EQ(lines[5], "ready Pin");
    EXPECT_EQ(lines.back(), "ready Back");
}

// One shared scene per path while it is in use. Let go, a scene stays held as it was read: the next
// battle's units build without reading their files anew. A reload reads the file whatever is held,
// another resource root finds its own files, the bound lets the oldest go, and other resources go
// with their last user.
TEST_F(SceneFiles, CacheSharesOneInstancePerPathAndKeepsScenesLetGo) {
    write("props/door.scene.json", DOOR_SCENE);
    write("houses/house.scene.json", HOUSE_SCENE);
    write("props/lamp.res.json", R"({"resource": 1, "type": "Gradient"})");
    std::weak_ptr<eng::PackedScene> door_seen;
    std::weak_ptr<eng::Resource> lamp_seen;
    {
        auto a = eng::ResourceLoader::load_scene("houses/house");
        auto b = eng::ResourceLoader::load_scene("houses/house.scene.json");
        EXPECT_EQ(a, b);
        // The house's two doors share the one door scene.
        auto door = eng::ResourceLoader::load_scene("props/door");
        EXPECT_EQ(a->nodes_[1].scene, door);
        EXPECT_EQ(a->nodes_[2].scene, door);
        door_seen = door;
        lamp_seen = eng::ResourceLoader::load("props/lamp");
        EXPECT_TRUE(eng::ResourceLoader::is_cached("props/door"));
    }
    EXPECT_TRUE(lamp_seen.expired()) << "a resource file is freed with its last user";
    EXPECT_TRUE(eng::ResourceLoader::is_cached("houses/house"));
    EXPECT_EQ(eng::ResourceLoader::load_scene("props/door"), door_seen.lock()) << "read once";

    std::string renamed = DOOR_SCENE;
    renamed.replace(renamed.find("\"label\": \"door\""), 15, "\"label\": \"gate\"");
    write("props/door.scene.json", renamed);
    auto reloaded = eng::ResourceLoader::reload("props/door");
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloaded, door_seen.lock());
    EXPECT_EQ(eng::ResourceLoader::load_scene("props/door"), reloaded) << "the reloaded one is given out";
    EXPECT_TRUE(door_seen.expired()) << "a reload lets the held scenes go";
    reloaded.reset();

    const std::filesystem::path first_root = dir_;
    dir_ = dir_ / "other";
    write("props/door.scene.json", DOOR_SCENE);
    eng::set_resource_root(dir_);
    auto other = eng::ResourceLoader::load_scene("props/door");
    ASSERT_TRUE(other);
    auto lever = other->instantiate();
    ASSERT_TRUE(lever);
    EXPECT_EQ(static_cast<Lever*>(lever.get())->label, "door") << "another root reads its own file";
    other.reset();
    dir_ = first_root;
    eng::set_resource_root(dir_);

    // Big scenes past the bound push the oldest out; the newest stays.
    constexpr size_t Padding = 300 * 1024;
    const int count = static_cast<int>(eng::ResourceLoader::KEPT_SCENE_BYTES / Padding) + 2;
    std::vector<std::weak_ptr<eng::PackedScene>> loaded;
    for (int i = 0; i < count; ++i) {
        const std::string name = "big/b" + std::to_string(i) + ".scene.json";
        write(name, std::string(DOOR_SCENE) + std::string(Padding, ' '));
        loaded.push_back(eng::ResourceLoader::load_scene(name));
        ASSERT_FALSE(loaded.back().expired());
    }
    EXPECT_TRUE(loaded.front().expired()) << "the oldest was let go";
    EXPECT_FALSE(loaded.back().expired());
}

TEST_F(SceneFiles, ExistenceAndFolderListings) {
    write("props/door.scene.json", DOOR_SCENE);
    write("props/lamp.res.json", R"({"resource": 1, "type": "Gradient"})");
    write("props/broken/x.txt", "x");
    EXPECT_TRUE(eng::ResourceLoader::exists("props/door"));
    EXPECT_TRUE(eng::ResourceLoader::exists("props/door.scene.json"));
    EXPECT_TRUE(eng::ResourceLoader::exists("props/lamp"));
    EXPECT_FALSE(eng::ResourceLoader::exists("props/window"));
    EXPECT_FALSE(eng::ResourceLoader::exists("../props/door"));
    // Every spelling of one file finds that file; none finds one outside the resources.
    for (const char* same :
         {"props/door", "./props/door", "props//door", "props/./door", "props/broken/../door"})
        EXPECT_EQ(eng::ResourceLoader::resolve(same), "props/door.scene.json") << same;
    for (const char* outside :
         {"/props/door", "props/../../props/door", "props/door/../../..", "props/door/"})
        EXPECT_FALSE(eng::ResourceLoader::exists(outside)) << outside;
    EXPECT_EQ(eng::ResourceLoader::list_folder("props"),
              (std::vector<std::string>{"broken", "door.scene.json", "lamp.res.json"}));
    EXPECT_EQ(eng::ResourceLoader::list_folder("props", eng::ListFilter::DIRS),
              (std::vector<std::string>{"broken"}));
    EXPECT_TRUE(eng::ResourceLoader::list_folder("/etc").empty());
}

// The quest graph reads a map's exits from its root without building the map or its instances.
TEST_F(SceneFiles, RootPropertiesReadWithoutBuilding) {
    write("props/door.scene.json", DOOR_SCENE);
    write("maps/base.scene.json", R"({"scene": 1, "root": {"name": "Map", "type": "Lever",
        "properties": {"label": "base", "codes": [1], "pulls": 2},
        "children": [{"name": "D", "instance": "props/door"}]}})");
    write("maps/cave.scene.json", R"({"scene": 1, "root": {"name": "Cave", "instance": "maps/base",
        "properties": {"label": "cave", "position": [3, 4]}}})");
    size_t objects = eng::live_object_count();
    auto props = eng::ResourceLoader::read_root_properties("maps/cave");
    ASSERT_TRUE(props);
    EXPECT_EQ(props->get("label"), eng::Variant("cave"));
    EXPECT_EQ(props->get("pulls"), eng::Variant(2));
    EXPECT_EQ(props->get("position"), eng::Variant(Vector2(3, 4)));
    EXPECT_EQ(eng::live_object_count(), objects);
    EXPECT_FALSE(eng::ResourceLoader::is_cached("props/door"));
    EXPECT_FALSE(eng::ResourceLoader::is_cached("maps/base"));
    eng::LogCapture log;
    EXPECT_FALSE(eng::ResourceLoader::read_root_properties("maps/none"));
    EXPECT_TRUE(log.contains("maps/none", eng::LogLevel::ERROR));
}

// A resource file is one shared resource, whether loaded directly or through a scene.
TEST_F(SceneFiles, ResourceFilesLoadAndShare) {
    write("skins/ember.res.json", R"({"resource": 1, "type": "Gradient",
        "properties": {"offsets": [0.0, 0.5, 1.0], "colors": [[0, 0, 0, 1], [1, 0.5, 0, 1], [1, 1, 1, 1]]}})");
    write("maps/forge.scene.json",
          R"({"scene": 1, "resources": {"ember": {"type": "Gradient", "path": "skins/ember"}},
        "root": {"name": "Forge", "type": "Lever", "properties": {"glow": {"res": "ember"}}}})");
    auto ember = eng::ResourceLoader::load_as<eng::Gradient>("skins/ember");
    ASSERT_TRUE(ember);
    EXPECT_TRUE(ember->sample(0.5).is_equal_approx(eng::Color(1, 0.5, 0, 1)));
    auto forge = eng::ResourceLoader::load_scene("maps/forge")->instantiate();
    EXPECT_EQ(static_cast<Lever*>(forge.get())->glow, ember);
}

}  // namespace
