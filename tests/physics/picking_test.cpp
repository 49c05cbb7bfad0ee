/*
 * Builds small scenes with PhysicsMap and checks what the physics world finds in them: the order
 * of areas under a point, which area gets a pointer event, when hover starts and ends, and what
 * queries return. Scenes are ticked after objects are placed or moved and before the world is
 * asked, while a changed z index counts at once. The last test sends its presses through the
 * tree's input instead of calling the world.
 */
#include <gtest/gtest.h>

#include "engine/core/input_event.h"
#include "engine/input/input_events.h"
#include "engine/physics/pointer_picker.h"
#include "tests/physics/physics_fixture.h"

namespace eng::test {
namespace {

// Joined with single spaces in the order given, so one string comparison checks both which areas
// were found and their order; an empty list gives an empty string.
std::string names(const std::vector<Area2D*>& areas) {
    std::string s;
    for (auto* a : areas) s += (s.empty() ? "" : " ") + a->get_name();
    return s;
}

TEST(Picking, StackedAreasArePickedTopMostFirst) {
    PhysicsMap m;
    Area2D* first = m.area({0, 0}, circle(20), "First");
    m.area({5, 0}, circle(20), "Second");
    // The circles reach 20 px from x = 0, 5 and -5, so they all cover the origin. At equal z the
    // later child is on top, which is why Second comes before First.
    Area2D* raised = m.area({-5, 0}, circle(20), "Raised");
    raised->set_z_index(2);
    Area2D* off = m.area({0, 0}, circle(20), "Off");
    off->set_pickable(false);
    m.tick();
    EXPECT_EQ(names(m.world().pick({0, 0})), "Raised Second First");
    first->set_z_index(5);
    EXPECT_EQ(names(m.world().pick({0, 0})), "First Raised Second");
    EXPECT_EQ(names(m.world().pick({300, 0})), "");
}

TEST(Picking, InAYSortedSpaceTheUnitLowerOnScreenIsOnTop) {
    PhysicsMap m;
    auto* space = add<Node2D>(m.map, "Space");
    space->set_y_sort_enabled(true);
    // The front body is added first, so child order alone would put Back on top; y 10 against y
    // -10 decides instead. The areas take their place in the order from their bodies, and radius
    // 30 keeps both over the origin.
    auto* front = add<CharacterBody2D>(space, "FrontBody");
    front->set_position({0, 10});
    add<Area2D>(front, "Front")->create_child<CollisionShape2D>(circle(30));
    auto* back = add<CharacterBody2D>(space, "BackBody");
    back->set_position({0, -10});
    add<Area2D>(back, "Back")->create_child<CollisionShape2D>(circle(30));
    m.tick();
    EXPECT_EQ(names(m.world().pick({0, 0})), "Front Back");
    back->set_position({0, 20});
    m.tick();
    EXPECT_EQ(names(m.world().pick({0, 0})), "Back Front");
}

TEST(Picking, APointerEventStopsAtTheFirstAreaThatTakesIt) {
    PhysicsMap m;
    Area2D* under = m.area({0, 0}, circle(20), "Under");
    Area2D* top = m.area({0, 0}, circle(20), "Top");
    m.tick();
    std::vector<std::string> got;
    under->input_event.connect([&](InputEvent&) { got.push_back("Under"); });
    // Top is the later child at the same spot and is asked first; marking the input as handled
    // keeps the event from Under.
    top->input_event.connect([&](InputEvent&) {
        got.push_back("Top");
        m.tree.set_input_as_handled();
    });
    InputEvent click;
    m.world().handle_pointer_input(click, {0, 0});
    EXPECT_EQ(got, std::vector<std::string>{"Top"});
}

TEST(Picking, HoverEntersAndExitsAsThePointerOrTheAreaMoves) {
    PhysicsMap m;
    CharacterBody2D* foe = m.body({0, 0}, 10, "Foe");
    Area2D* clickable = add<Area2D>(foe, "Clickable");
    clickable->create_child<CollisionShape2D>(circle(15));
    std::vector<std::string> log;
    clickable->mouse_entered.connect([&] { log.push_back("enter"); });
    clickable->mouse_exited.connect([&] { log.push_back("exit"); });
    m.tick();
    m.world().set_pointer_position({5, 0});
    m.world().set_pointer_position({6, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"enter"}));
    // The pointer stays at x = 6 while the area now spans 85 to 115, so the tick itself has to
    // notice the exit.
    foe->set_position({100, 0});
    m.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}))
        << "the unit walked away from a still pointer";
    m.world().set_pointer_position({100, 0});
    // Freed while hovered: clearing the pointer afterwards must cope with the area being gone, and
    // logs no exit.
    clickable->free();
    m.world().clear_pointer();
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit", "enter"}));
}

TEST(Queries, PointAndShapeQueriesFilterByLayerAndKind) {
    PhysicsMap m;
    StaticBody2D* wall =
        m.wall({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, CollisionPolygon2D::BuildMode::SOLIDS);
    Area2D* zone = m.area({50, 50}, circle(20), "Zone");
    zone->set_collision_layer(1u << 3);
    m.tick();
    auto& w = m.world();
    EXPECT_EQ(w.intersect_point({50, 50}), std::vector<CollisionObject2D*>{wall});
    EXPECT_EQ(w.intersect_point({50, 50}, 1u << 3, true, false), std::vector<CollisionObject2D*>{zone});
    EXPECT_TRUE(w.intersect_point({150, 50}, PhysicsWorld::ALL_LAYERS, true).empty());
    EXPECT_EQ(w.intersect_point({100, 100}).size(), 1u) << "a corner belongs to the shape";
    CircleShape2D probe(10);
    // At x = 105 the probe reaches back to 95 and overlaps the wall, but not the zone, which ends
    // at 70. At 111 it reaches back to 101 and misses.
    auto hits = w.intersect_shape(probe, Transform2D::from_parts({105, 50}, 0, {1, 1}),
                                  PhysicsWorld::ALL_LAYERS, true);
    EXPECT_EQ(hits, std::vector<CollisionObject2D*>{wall});
    EXPECT_TRUE(w.intersect_shape(probe, Transform2D::from_parts({111, 50}, 0, {1, 1})).empty());
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST(Picking, ALeftClickOnAUnitReachesItsClickableThroughTheTreesInput) {
    PhysicsMap m;
    add<PointerPicker>(m.tree.get_root(), "Picker");
    m.tree.get_root()->move_child(m.tree.get_root()->get_node("Picker"), 0);
    CharacterBody2D* foe = m.body({200, 200}, 10, "Foe");
    Area2D* clickable = add<Area2D>(foe, "Clickable");
    clickable->create_child<CollisionShape2D>(circle(20));
    int clicks = 0, hovers = 0;
    clickable->mouse_entered.connect([&] { ++hovers; });
    clickable->input_event.connect([&](InputEvent& e) {
        auto* b = dynamic_cast<InputEventMouseButton*>(&e);
        if (b && b->button_index == MouseButton::LEFT && b->is_pressed()) {
            ++clicks;
            m.tree.set_input_as_handled();
        }
    });
    m.tick();
    // The press is about 7 px from the foe's centre, inside the radius of 20. No motion event
    // comes before it, so the press itself must also start the hover.
    auto press = std::make_shared<InputEventMouseButton>(MouseButton::LEFT, true, Vector2(205, 195));
    press->global_position = {205, 195};
    m.tree.push_input(press);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hovers, 1);
    auto elsewhere = std::make_shared<InputEventMouseButton>(MouseButton::LEFT, true, Vector2(400, 400));
    elsewhere->global_position = {400, 400};
    m.tree.push_input(elsewhere);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace eng::test
