/*
 * Tests that scene and resource files can build collision shapes, areas, bodies, navigation and
 * state machines. A large map is loaded, placed in a tree and stepped, while a small log node,
 * connected by signals in the map itself, records what happens. Physics, path finding and the
 * state machine are checked in turn on that one tree, so the later checks rest on the steps
 * already taken. Two further tests rewrite one file per case and reload it, to check shape
 * geometry and the refusal of wrong values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/ai/bt_task_registry.h"
#include "engine/ai/state_machine.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/nav/nav_map.h"
#include "engine/nav/navigation_link_2d.h"
#include "engine/nav/navigation_region_2d.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/character_body_2d.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/scene/resource_loader.h"
#include "tests/scene/scene_test_support.h"

namespace {

using eng::Vector2;
using scene_test::SceneFiles;

// A map's log book: which bodies walked into which areas and which states were entered.
class Tally : public eng::Node, public eng::Reflected {
    ENG_CLASS(Tally)
public:
    std::vector<std::string> lines;
    // The body comes from the signal and the area from the bind in the map's connection, in that
    // order. The reference is turned back into a node through its id; if that gives no node, a
    // question mark stands in for the name. The walker entering the pond yields "pond <- Walker".
    void note_body(eng::ObjectRef body, std::string area) {
        auto* node = dynamic_cast<eng::Node*>(eng::object_from_id(body.id));
        lines.push_back(area + " <- " + (node ? node->get_name() : "?"));
    }
    void note_state(std::string state) { lines.push_back("state " + state); }
};

// Makes both methods callable by name, which the connections in a map file need. The map refers to
// the type as Tally, the key given to the node registry, and not by the class name set here.
ENG_DEFINE_CLASS(Tally, "TestTally") {
    c.method("note_body", &Tally::note_body, {"body", "area"})
        .method("note_state", &Tally::note_state, {"state"});
}

// A patrol leg that is over at once.
class PatrolLeg : public eng::BtTask {
protected:
    // Succeeds on its first tick, so a sequence with this one child ends at once and the state can
    // send its success event.
    eng::BtStatus tick(double) override { return eng::BtStatus::SUCCESS; }
};

// The registries are shared by the whole process, so the flag keeps a second call from adding the
// types twice.
void register_glade_types() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::node_registry().add<Tally>("Tally");
    eng::BtTaskRegistry::global().add<PatrolLeg>("test_patrol_leg");
}

const char* PATROL_TREE = R"({"format": "quib_behavior_tree", "version": 1,
  "root": {"task": "sequence", "children": [{"task": "test_patrol_leg"}]}})";

// Placed at (400, 200) with a width of 20, the wall has its left face at x 390, the figure the
// stop check builds on.
const char* WALL_SHAPE = R"({"resource": 1, "type": "RectangleShape2D", "properties": {"size": [20, 400]}})";

// Two meadows split by a river, a ford across it, a pond on the walker's way and a wall beyond it.
const char* GLADE = R"({
  "scene": 1,
  "resources": {
    "pond": {"type": "CircleShape2D", "properties": {"radius": 30}},
    "hero": {"type": "CircleShape2D", "properties": {"radius": 8}},
    "wall": {"type": "RectangleShape2D", "path": "shapes/wall"},
    "stone": {"type": "ConvexPolygonShape2D", "properties": {"points": [[0, 0], [40, 0], [20, 30]]}}
  },
  "root": {"name": "Glade", "type": "Node2D", "children": [
    {"name": "Pond", "type": "Area2D", "properties": {"position": [300, 200], "collision_mask": 1},
     "children": [{"name": "Shape", "type": "CollisionShape2D", "properties": {"shape": {"res": "pond"}}}]},
    {"name": "Stone", "type": "Area2D", "properties": {"position": [100, 20], "rotation": 0.5, "monitoring": false},
     "children": [{"name": "Shape", "type": "CollisionShape2D", "properties": {"shape": {"res": "stone"}}}]},
    {"name": "Wall", "type": "StaticBody2D", "properties": {"position": [400, 200]},
     "children": [{"name": "Shape", "type": "CollisionShape2D", "properties": {"shape": {"res": "wall"}}}]},
    {"name": "Walker", "type": "CharacterBody2D", "properties": {"position": [200, 200]},
     "children": [{"name": "Shape", "type": "CollisionShape2D", "properties": {"shape": {"res": "hero"}}}]},
    {"name": "West", "type": "NavigationRegion2D",
     "properties": {"vertices": [[0, 0], [350, 0], [350, 400], [0, 400]], "polygons": [[0, 1, 2, 3]]}},
    {"name": "East", "type": "NavigationRegion2D", "properties": {"position": [450, 0],
     "vertices": [[0, 0], [350, 0], [350, 400], [0, 400]], "polygons": [[0, 1, 2, 3]], "navigation_layers": 3}},
    {"name": "Ford", "type": "NavigationLink2D", "properties": {"start_position": [340, 100], "end_position": [460, 100]}},
    {"name": "Brain", "type": "StateMachine", "properties": {"initial_state": "Patrol"}, "children": [
      {"name": "Idle", "type": "State"},
      {"name": "Patrol", "type": "BehaviorTreeState",
       "properties": {"tree_path": "trees/patrol.json", "success_event": "patrolled"}}
    ]},
    {"name": "Tally", "type": "Tally"}
  ]},
  "connections": [
    {"from": "Pond", "signal": "body_entered", "to": "Tally", "method": "note_body", "binds": ["pond"]},
    {"from": "Brain/Idle", "signal": "entered", "to": "Tally", "method": "note_state", "binds": ["idle"]}
  ]
})";

// A map file holds areas with shapes, walls, navigation and a state machine, and once in a stepped
// tree the pond reports the walker, the wall stops it, paths cross the ford and the patrol ends.
TEST_F(SceneFiles, AGladeMapFileHoldsAreasWallsNavigationAndABrain) {
    register_glade_types();
    write("shapes/wall.res.json", WALL_SHAPE);
    write("trees/patrol.json", PATROL_TREE);
    write("maps/glade.scene.json", GLADE);
    auto scene = eng::ResourceLoader::load_scene("maps/glade");
    ASSERT_TRUE(scene);
    eng::SceneTree tree;
    std::unique_ptr<eng::Node> built = scene->instantiate();
    ASSERT_TRUE(built);
    eng::Node* glade = built.get();
    tree.get_root()->add_child(std::move(built));

    auto* pond = glade->get_node_as<eng::Area2D>("Pond");
    auto* walker = glade->get_node_as<eng::CharacterBody2D>("Walker");
    auto* tally = glade->get_node_as<Tally>("Tally");
    ASSERT_TRUE(pond && walker && tally);
    EXPECT_EQ(pond->get_position(), Vector2(300, 200));
    auto pond_shape = std::dynamic_pointer_cast<eng::CircleShape2D>(
        glade->get_node_as<eng::CollisionShape2D>("Pond/Shape")->get_shape());
    ASSERT_TRUE(pond_shape);
    EXPECT_DOUBLE_EQ(pond_shape->get_radius(), 30.0);
    auto wall_shape = std::dynamic_pointer_cast<eng::RectangleShape2D>(
        glade->get_node_as<eng::CollisionShape2D>("Wall/Shape")->get_shape());
    ASSERT_TRUE(wall_shape);
    EXPECT_EQ(wall_shape->get_size(), Vector2(20, 400));
    EXPECT_EQ(wall_shape->get_path(), "shapes/wall.res.json");
    auto* stone = glade->get_node_as<eng::Area2D>("Stone");
    EXPECT_DOUBLE_EQ(stone->get_rotation(), 0.5);
    EXPECT_FALSE(stone->is_monitoring());
    auto stone_shape = std::dynamic_pointer_cast<eng::ConvexPolygonShape2D>(
        glade->get_node_as<eng::CollisionShape2D>("Stone/Shape")->get_shape());
    ASSERT_TRUE(stone_shape);
    EXPECT_EQ(stone_shape->get_points().size(), 3u);

    // The walker heads east through the pond and into the wall.
    for (int frame = 0; frame < 180; ++frame) {
        // Set again every frame, so the walker keeps pressing east after it meets the wall. At 120
        // units a second, 180 frames are 3 seconds and 360 units: without the wall it would get
        // from x 200 to 560.
        walker->set_velocity({120, 0});
        walker->move_and_slide();
        tree.step(1.0 / 60);
    }
    // One entry for the whole walk: being inside the pond for many frames adds no more lines, and
    // the wall and the stone add none.
    EXPECT_EQ(tally->lines, (std::vector<std::string>{"pond <- Walker"}));
    // The wall's face at 390 less the walker's radius of 8 is 382, and 0.5 is allowed for contact,
    // so the limit is 382.5. The lower bound of 370 shows that the walker got past the pond, which
    // ends at x 330, and did not stop early.
    EXPECT_LE(walker->get_position().x, 390.0 - 8.0 + 0.5) << "the wall's box comes from its shape file";
    EXPECT_GT(walker->get_position().x, 370.0);

    // Paths run from meadow to meadow over the ford; the east meadow's layers come from the file.
    eng::NavMap& nav = *eng::NavMap::of(tree);
    EXPECT_GT(nav.get_iteration_id(), 0u);
    // The west meadow ends at x 350 and the east one starts at 450, so the ford is the sole way
    // across the gap.
    std::vector<Vector2> path = nav.get_path({100, 300}, {700, 300});
    ASSERT_GE(path.size(), 3u);
    EXPECT_TRUE(path.back().is_equal_approx({700, 300}));
    auto near = [&path](Vector2 p) {
        return std::any_of(path.begin(), path.end(), [p](Vector2 q) { return q.distance_to(p) < 1.0; });
    };
    EXPECT_TRUE(near({340, 100}) && near({460, 100})) << "the path crosses at the ford";
    // The east meadow has layers 3, the two lowest bits. A query for 2 shares a bit with it (3 & 2
    // is 2) and finds it; a query for 4 shares none (3 & 4 is 0), so no region answers.
    EXPECT_EQ(nav.get_closest_point_owner({600, 200}, 2), glade->get_node("East"));
    EXPECT_EQ(nav.get_closest_point_owner({600, 200}, 4), nullptr);

    // The brain starts on patrol; the patrol's tree ends at once and the machine goes idle.
    auto* brain = glade->get_node_as<eng::StateMachine>("Brain");
    ASSERT_TRUE(brain);
    // The map holds the states but not the way between them, so the transition is added here. Its
    // event must be the text given as success_event in the map, or the machine stays on patrol.
    brain->add_transition(brain->get_state("Patrol"), brain->get_state("Idle"), "patrolled");
    brain->initialize(walker);
    brain->set_active(true);
    EXPECT_EQ(brain->get_active_state(), brain->get_state("Patrol"));
    // Leaves room for the patrol tree to finish and for the machine to act on its event.
    tree.step(1.0 / 60);
    tree.step(1.0 / 60);
    EXPECT_EQ(brain->get_active_state(), brain->get_state("Idle"));
    EXPECT_EQ(tally->lines.back(), "state idle");
}

// Every shape kind's geometry is written in a file and reads back as given.
TEST_F(SceneFiles, ShapeFilesSetEveryShapesGeometry) {
    struct Case {
        const char* file;
        // The checks cast to a reference, so a shape of the wrong type throws std::bad_cast and
        // does not merely return false.
        std::function<bool(const eng::Shape2D&)> check;
    };
    const Case cases[] = {
        {R"({"resource": 1, "type": "CircleShape2D", "properties": {"radius": 12.5}})",
         [](const eng::Shape2D& s) {
             return dynamic_cast<const eng::CircleShape2D&>(s).get_radius() == 12.5;
         }},
        {R"({"resource": 1, "type": "RectangleShape2D", "properties": {"size": [64, 16]}})",
         [](const eng::Shape2D& s) {
             return dynamic_cast<const eng::RectangleShape2D&>(s).get_size() == Vector2(64, 16);
         }},
        {R"({"resource": 1, "type": "CapsuleShape2D", "properties": {"radius": 6, "height": 40}})",
         [](const eng::Shape2D& s) {
             auto& c = dynamic_cast<const eng::CapsuleShape2D&>(s);
             return c.get_radius() == 6 && c.get_height() == 40;
         }},
        {R"({"resource": 1, "type": "ConvexPolygonShape2D", "properties": {"points": [[0, 0], [10, 0], [10, 10], [0, 10]]}})",
         [](const eng::Shape2D& s) {
             return dynamic_cast<const eng::ConvexPolygonShape2D&>(s).get_points().size() == 4;
         }},
        {R"({"resource": 1, "type": "ConcavePolygonShape2D", "properties": {"segments": [[0, 0], [50, 0], [50, 0], [50, 50]]}})",
         [](const eng::Shape2D& s) {
             // The points are taken in pairs, one pair to a segment: (0, 0) to (50, 0), then (50,
             // 0) to (50, 50). The shared corner therefore appears twice and must not be merged.
             return dynamic_cast<const eng::ConcavePolygonShape2D&>(s).get_segments() ==
                    std::vector<Vector2>{{0, 0}, {50, 0}, {50, 0}, {50, 50}};
         }},
        {R"({"resource": 1, "type": "SegmentShape2D", "properties": {"a": [1, 2], "b": [30, 4]}})",
         [](const eng::Shape2D& s) {
             auto& g = dynamic_cast<const eng::SegmentShape2D&>(s);
             return g.get_a() == Vector2(1, 2) && g.get_b() == Vector2(30, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write("shapes/s.res.json", c.file);
        // Every case writes the same path, so the shape is read with reload; a shape kept from the
        // case before would make the check meaningless.
        auto shape = std::dynamic_pointer_cast<eng::Shape2D>(eng::ResourceLoader::reload("shapes/s"));
        ASSERT_TRUE(shape);
        EXPECT_TRUE(c.check(*shape));
    }
}

// A shape slot given something that is not a shape, or a shape given a value of the wrong kind,
// builds nothing and says why.
TEST_F(SceneFiles, AShapeSlotTakesOnlyShapes) {
    struct Case {
        const char* what;
        const char* scene;
        const char* problem;
    };
    // The first case puts a resource of the wrong type in a shape slot; the second has the right
    // type of shape with a bad value inside it, so the refusal comes from the resource and not
    // from the node.
    const Case cases[] = {
        {"a gradient for a shape",
         R"({"scene": 1, "resources": {"g": {"type": "Gradient"}}, "root": {"name": "A", "type": "Area2D",
            "children": [{"name": "S", "type": "CollisionShape2D", "properties": {"shape": {"res": "g"}}}]}})",
         "property 'shape' refused its value <Gradient>"},
        {"a radius in words",
         R"({"scene": 1, "resources": {"c": {"type": "CircleShape2D", "properties": {"radius": "wide"}}},
            "root": {"name": "A", "type": "Area2D",
            "children": [{"name": "S", "type": "CollisionShape2D", "properties": {"shape": {"res": "c"}}}]}})",
         "property 'radius' expects float, not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("maps/a.scene.json", c.scene);
        // Made anew for each case, so a message from the case before cannot satisfy the checks.
        eng::LogCapture log;
        auto scene = std::dynamic_pointer_cast<eng::PackedScene>(eng::ResourceLoader::reload("maps/a"));
        EXPECT_FALSE(scene && scene->instantiate());
        EXPECT_TRUE(log.contains("[Scene] maps/a.scene.json: ", eng::LogLevel::ERROR));
        EXPECT_TRUE(log.contains(c.problem, eng::LogLevel::ERROR))
            << (log.lines().empty() ? "" : log.lines().back().text);
    }
}

}  // namespace
