/*
 * Builds node trees in code or from JSON, saves them through SceneSaver or ToolMode, loads them
 * back and checks that the result matches. The two ToolMode round trips share bake_container,
 * whose tree holds many kinds of values and an instance of the door scene, so that file has to be
 * written first. The first walks both trees with expect_same_tree, and both compare what
 * SceneSaver::pack gives. Tests that switch tool mode on switch it off before their ASSERTs, since
 * a failed ASSERT returns at once. Other tests cover refusals, editor actions and kept
 * connections, and the last works on the node registry alone.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/multimesh.h"
#include "engine/render/multimesh_instance_2d.h"
#include "engine/scene/node_registry.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_saver.h"
#include "engine/scene/tool_mode.h"
#include "tests/scene/scene_test_support.h"

namespace {

using eng::Vector2;
using scene_test::Lever;
using scene_test::SceneFiles;

// Walks up from n and puts each name in front of the path so far, so Knob in Hinge in Door gives
// "Door/Hinge/Knob". The base's own name is left out, so the base itself gives an empty string, as
// does a null n. If base is not an ancestor, the walk ends above the topmost node and the path
// starts with that node's name.
std::string path_from(const eng::Node* base, const eng::Node* n) {
    std::string out;
    for (; n && n != base; n = n->get_parent()) out = out.empty() ? n->get_name() : n->get_name() + "/" + out;
    return out;
}

// Values that hold resources or nodes compare by what they are, not by which object they are.
eng::Variant comparable(const eng::Variant& v, const eng::Node* root) {
    // Object ids differ between two trees, so a node reference becomes its path below its own
    // root: a lever aimed at Decals gives "Decals" in both. An id that leads to no node becomes an
    // empty Variant.
    if (v.get_type() == eng::Variant::OBJECT) {
        auto* n = dynamic_cast<eng::Node*>(eng::object_from_id(v.as_object_id()));
        return n ? eng::Variant(path_from(root, n)) : eng::Variant();
    }
    // A resource with a path is judged by that path; one made in code without a path is judged by
    // the values of all its fields.
    if (auto res = std::dynamic_pointer_cast<eng::Resource>(v.as_record())) {
        if (!res->get_path().empty()) return res->get_path();
        return eng::FieldAccess::of(*res).get_all();
    }
    return v;
}

// Goes down both trees in step by child index, so the order of children counts too. The two roots
// are handed on unchanged because node references and trace paths are measured from them. A failed
// ASSERT ends just the current call, so the siblings of a differing node are still compared.
void expect_same_tree(const eng::Node& a, const eng::Node& b, const eng::Node& root_a,
                      const eng::Node& root_b) {
    SCOPED_TRACE(path_from(&root_a, &a));
    EXPECT_EQ(a.get_name(), b.get_name());
    const eng::NodeTypeInfo* type = eng::node_registry().find_for(a);
    ASSERT_TRUE(type);
    // The loop below reads both nodes through one type's field list, so the types must match
    // first.
    ASSERT_EQ(type, eng::node_registry().find_for(b));
    for (const eng::FieldRef& f : type->fields()) {
        EXPECT_EQ(comparable(f.get(const_cast<eng::Node*>(&a)), &root_a),
                  comparable(f.get(const_cast<eng::Node*>(&b)), &root_b))
            << "property " << f.field->name.c_str();
    }
    EXPECT_EQ(a.get_groups(), b.get_groups());
    EXPECT_EQ(a.is_unique_name_in_owner(), b.is_unique_name_in_owner());
    // The loaded root comes from a scene file and the baked one does not, so scene file paths are
    // compared only below the roots.
    if (&a != &root_a) {
        EXPECT_EQ(a.get_scene_file_path(), b.get_scene_file_path());
    }
    // The loop uses a's count to index b's children, so unequal counts must stop here.
    ASSERT_EQ(a.get_child_count(), b.get_child_count());
    for (int i = 0; i < a.get_child_count(); ++i)
        expect_same_tree(*a.get_child(i), *b.get_child(i), root_a, root_b);
}

// bake_container changes this label to "cellar" and the hinge's position to (7, 7), so a save that
// lost changes made to an instance would bring back the values written here.
const char* SAVED_DOOR =
    R"({"scene": 1, "root": {"name": "Door", "type": "Lever", "properties": {"label": "door"},
  "children": [{"name": "Hinge", "type": "Node2D", "properties": {"position": [1, 1]}}]}})";

// A baked prop container: decals batched per texture, a lever, a door instance with a changed hinge.
std::unique_ptr<eng::Node> bake_container() {
    auto root = std::make_unique<eng::Node2D>();
    root->set_name("Props");
    auto* lever = root->create_child<Lever>();
    lever->set_name("Switch");
    lever->pulls = 4;
    // The inner quotes need escaping in JSON, so this label also tests that text comes back as it
    // was.
    lever->label = "west \"switch\"";
    lever->codes = {3, 1, 2};
    lever->set_position({12.5, -3});
    lever->set_modulate(eng::Color(1, 0.5, 0.25, 0.8));
    lever->add_to_group("switches");
    lever->set_unique_name_in_owner(true);
    lever->glow = std::make_shared<eng::Gradient>();
    lever->glow->set_colors({eng::Color(0, 0, 1, 1), eng::Color(1, 1, 0, 1)});
    auto* batch = root->create_child<eng::MultiMeshInstance2D>();
    batch->set_name("Decals");
    auto mesh = std::make_shared<eng::MultiMesh>();
    mesh->set_quad_mesh({16, 8});
    mesh->set_instance_count(3);
    // The first and second arguments grow with i, giving (0, 2), (10, 2), (20, 2) and 0, 0.3, 0.6,
    // so no two instances share a transform.
    for (int i = 0; i < 3; ++i)
        mesh->set_instance_transform(i, eng::Transform2D::from_parts({i * 10.0, 2}, 0.3 * i, {1, 1.5}));
    batch->set_multimesh(mesh);
    // The id belongs to this one object. After loading, the reference has to lead to the new
    // tree's Decals node instead.
    lever->target = eng::ObjectRef{batch->get_instance_id()};

    // Callers write props/door.scene.json before they call this, because the loaded scene is used
    // straight away.
    auto door = eng::ResourceLoader::load_scene("props/door")->instantiate();
    auto* door_node = static_cast<Lever*>(root->add_child(std::move(door)));
    door_node->set_name("Door");
    door_node->label = "cellar";
    // The label sits on the instance's root, but the moved Hinge and the added Knob lie inside the
    // instance, which is marked editable for such changes.
    door_node->set_editable_instance(true);
    door_node->get_node_as<eng::Node2D>("Hinge")->set_position({7, 7});
    auto* knob = door_node->get_node("Hinge")->create_child<eng::Node2D>();
    knob->set_name("Knob");
    knob->set_rotation(0.5);

    // A helper node made in code and never given to the scene is not saved.
    auto* scratch = root->create_child<eng::Node>();
    scratch->set_name("Scratch");
    // Owners decide what gets saved, so this call comes first and the next two lines adjust its
    // result. Scratch loses its owner and drops out of the save; Knob is given to the container's
    // root, because it belongs to this scene and not to the door's file.
    eng::ToolMode::own_subtree(*root, *root);
    scratch->set_owner(nullptr);
    knob->set_owner(root.get());
    return root;
}

// A subtree saved in tool mode loads back to the same tree, property by property.
TEST_F(SceneFiles, SavedSubtreeLoadsBackToTheSameTree) {
    write("props/door.scene.json", SAVED_DOOR);
    eng::ToolMode::set_active(true);
    std::unique_ptr<eng::Node> container = bake_container();
    auto saved = eng::ToolMode::save_subtree(*container, "maps/cave/props/Floor_Grass.scene.json");
    eng::ToolMode::set_active(false);
    ASSERT_TRUE(saved);
    // Saving also fills the loader's cache: loading the path gives the same scene object that
    // save_subtree returned.
    EXPECT_TRUE(eng::ResourceLoader::is_cached("maps/cave/props/Floor_Grass"));
    EXPECT_EQ(eng::ResourceLoader::load_scene("maps/cave/props/Floor_Grass"), saved);

    std::unique_ptr<eng::Node> loaded = saved->instantiate();
    ASSERT_TRUE(loaded);
    // Scratch was not saved, so it has to go before the comparison; otherwise the container would
    // have four children against three.
    container->get_node("Scratch")->free();
    expect_same_tree(*container, *loaded, *container, *loaded);
    EXPECT_EQ(loaded->get_node("Door")->get_scene_file_path(), "props/door.scene.json");
    // expect_same_tree does not look at owners, so Knob's owner is checked here. It must be the
    // new root, although Knob sits inside the door instance.
    EXPECT_EQ(loaded->get_node("Door/Hinge/Knob")->get_owner(), loaded.get());

    // Saving what was loaded writes the same file again.
    EXPECT_EQ(eng::SceneSaver::pack(*loaded), eng::SceneSaver::pack(*container));
}

// A check bakes below a folder of its own: the packaged file stays as it was, and the bake is still
// the scene its path loads.
TEST_F(SceneFiles, ASubtreeSavedBelowASaveFolderLeavesThePackagedFileAlone) {
    write("props/door.scene.json", SAVED_DOOR);
    // A scene already stands at the target path. Its root name "Old" shows at the end whether the
    // save touched it.
    write("maps/cave/props/Floor_Grass.scene.json",
          R"({"scene": 1, "root": {"name": "Old", "type": "Node2D"}})");
    const std::filesystem::path check = dir_ / "check";
    eng::ToolMode::set_active(true);
    eng::ToolMode::set_save_folder(check.string());
    std::unique_ptr<eng::Node> container = bake_container();
    auto saved = eng::ToolMode::save_subtree(*container, "maps/cave/props/Floor_Grass.scene.json");
    // The capture starts after the good save, so the error checked below belongs to the path that
    // climbs out with "../".
    eng::LogCapture log;
    auto outside = eng::ToolMode::save_subtree(*container, "../elsewhere.scene.json");
    // Both settings go back before the first ASSERT, so a failure there cannot leave them set for
    // the next test.
    eng::ToolMode::set_save_folder("");
    eng::ToolMode::set_active(false);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(outside);
    EXPECT_TRUE(log.contains("leaves the packaged resources", eng::LogLevel::ERROR));

    EXPECT_EQ(eng::read_file_text(check / "maps/cave/props/Floor_Grass.scene.json"),
              eng::SceneSaver::pack(*container));
    EXPECT_NE(eng::read_file_text(dir_ / "maps/cave/props/Floor_Grass.scene.json")->find("\"Old\""),
              std::string::npos);
    // The file in the resource root still says "Old", so this holds only if the loader hands out
    // the new bake for that path.
    EXPECT_EQ(eng::ResourceLoader::load_scene("maps/cave/props/Floor_Grass"), saved);
    EXPECT_EQ(saved->get_path(), "maps/cave/props/Floor_Grass.scene.json");
}

// An empty container still saves a scene: a bake with nothing to place.
TEST_F(SceneFiles, EmptyContainerSavesAndLoads) {
    eng::Node2D empty;
    empty.set_name("Decals");
    // The fixture's folder starts empty, so saving also has to create maps/x/decals.
    ASSERT_TRUE(eng::SceneSaver::save(empty, "maps/x/decals/Wall.scene.json"));
    auto loaded = eng::ResourceLoader::load_scene("maps/x/decals/Wall")->instantiate();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->get_name(), "Decals");
    EXPECT_EQ(loaded->get_child_count(), 0);
}

TEST_F(SceneFiles, SavingRefusesPathsOutsideAndUnregisteredTypes) {
    eng::Node2D root;
    eng::LogCapture log;
    EXPECT_FALSE(eng::SceneSaver::save(root, "../elsewhere.scene.json"));
    EXPECT_TRUE(log.contains("leaves the packaged resources", eng::LogLevel::ERROR));
    // Stray derives from a registered type but is not registered itself. Packing must refuse it,
    // since writing it as a plain Node2D would lose its type on loading.
    struct Stray : eng::Node2D {};
    auto* stray = root.create_child<Stray>();
    // Nodes without an owner are left out of a save, so without this line pack would have no Stray
    // to refuse.
    stray->set_owner(&root);
    EXPECT_FALSE(eng::SceneSaver::pack(root));
    EXPECT_TRUE(log.contains("not registered", eng::LogLevel::ERROR));
}

// Editor actions run by name in tool mode only.
TEST_F(SceneFiles, EditorActionsRunByNameInToolMode) {
    Lever lever;
    lever.pulls = 5;
    eng::LogCapture log;
    // The same call is refused outside tool mode, leaving pulls at 5, and sets it to 0 once tool
    // mode is on. An unknown name fails even in tool mode and logs an error.
    EXPECT_FALSE(eng::ToolMode::run_action(lever, "reset_pulls"));
    EXPECT_EQ(lever.pulls, 5);
    eng::ToolMode::set_active(true);
    EXPECT_TRUE(eng::ToolMode::run_action(lever, "reset_pulls"));
    EXPECT_EQ(lever.pulls, 0);
    EXPECT_FALSE(eng::ToolMode::run_action(lever, "bake_everything"));
    eng::ToolMode::set_active(false);
    EXPECT_TRUE(log.contains("no editor action 'bake_everything'", eng::LogLevel::ERROR));
}

// A map re-saved by a tool keeps the connections its file made, and drops one whose end is gone.
TEST_F(SceneFiles, ResavedSceneKeepsItsFileConnections) {
    // Gate has two connections, one to Bell and one to Horn. Freeing Horn removes the end of the
    // second, so exactly one must survive the save.
    write("maps/yard.scene.json", R"({"scene": 1, "root": {"name": "Yard", "type": "Node2D", "children": [
        {"name": "Gate", "type": "Lever"}, {"name": "Bell", "type": "Lever", "unique": true}, {"name": "Horn", "type": "Lever"}]},
      "connections": [{"from": "Gate", "signal": "moved", "to": "%Bell", "method": "note_move", "binds": ["rang"]},
                      {"from": "Gate", "signal": "pulled", "to": "Horn", "method": "count_pull"}]})");
    auto yard = eng::ResourceLoader::load_scene("maps/yard")->instantiate();
    yard->get_node("Horn")->free();
    ASSERT_TRUE(eng::SceneSaver::save(*yard, "maps/yard.scene.json"));
    // A reload reads the file just saved; the path was loaded above, so a plain load could answer
    // with the older scene.
    auto again = eng::ResourceLoader::reload("maps/yard");
    ASSERT_TRUE(again);
    auto rebuilt = std::static_pointer_cast<eng::PackedScene>(again)->instantiate();
    ASSERT_TRUE(rebuilt);
    // The emitted value comes first and the bound text after it, so Bell runs note_move(3, "rang")
    // and notes "rang 3". This also shows that the "%Bell" address and the binds were saved.
    rebuilt->get_node_as<Lever>("Gate")->moved.emit(3);
    EXPECT_EQ(rebuilt->get_node_as<Lever>("%Bell")->notes, (std::vector<std::string>{"rang 3"}));
    EXPECT_EQ(std::static_pointer_cast<eng::PackedScene>(again)->connections_.size(), 1u);
}

// Every engine node type builds by its name, and each of its fields takes back what it gives.
TEST(NodeRegistry, EngineTypesBuildByNameAndKeepTheirFields) {
    const char* names[] = {"Node",           "CanvasItem",   "Node2D",
                           "CanvasLayer",    "Timer",        "Camera2D",
                           "CanvasModulate", "PointLight2D", "MultiMeshInstance2D",
                           "Particles2D",    "RenderTarget", "AudioStreamPlayer"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const eng::NodeTypeInfo* type = eng::node_registry().find(name);
        ASSERT_TRUE(type);
        std::unique_ptr<eng::Node> node = type->create();
        ASSERT_TRUE(node);
        node->set_name("Placed");
        EXPECT_EQ(eng::node_registry().find_for(*node), type);
        EXPECT_TRUE(type->find_field("name"));
        // Each field of a new node is read, set to that same value and read again. A setter that
        // refuses or alters what its own getter returned fails here, with the field's name in the
        // message.
        for (const eng::FieldRef& f : type->fields()) {
            eng::Variant v = f.get(node.get());
            EXPECT_TRUE(f.set(node.get(), v)) << f.field->name.c_str();
            EXPECT_EQ(f.get(node.get()), v) << f.field->name.c_str();
        }
    }
    for (const char* res : {"Texture", "Font", "AudioStream", "MultiMesh", "Curve2D", "Curve", "Gradient"})
        EXPECT_TRUE(eng::node_registry().find_resource(res)) << res;
    EXPECT_TRUE(eng::node_registry().find("Node2D")->find_signal("visibility_changed"));
    EXPECT_EQ(eng::node_registry().find("Dragon"), nullptr);
}

}  // namespace
