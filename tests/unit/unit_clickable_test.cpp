/*
 * Feeds mouse button events straight to the physics world and counts how often a unit's `clicked`
 * signal fires, which must be once for a left press on an enabled figure and not at all in the
 * other cases. An accepted press must also be marked as handled in the tree.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_events.h"
#include "engine/physics/physics_world.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_clickable.h"
#include "tests/unit/unit_test_support.h"

namespace quib::test {
namespace {

TEST(UnitClickablePicking, OnlyALeftPressOnAnEnabledFigureIsAClick) {
    struct Case {
        const char* name;
        bool enabled;
        eng::MouseButton button;
        bool pressed;
        eng::Vector2 at;
        bool clicked;
    };
    const Case cases[] = {
        {"a left press on the figure", true, eng::MouseButton::LEFT, true, {100, 80}, true},
        {"a left press beside it", true, eng::MouseButton::LEFT, true, {140, 80}, false},
        {"a right press", true, eng::MouseButton::RIGHT, true, {100, 80}, false},
        {"a release", true, eng::MouseButton::LEFT, false, {100, 80}, false},
        {"a press on a disabled figure", false, eng::MouseButton::LEFT, true, {100, 80}, false},
    };
    for (const Case& c : cases) {
        // A new world per row keeps one case's handled flag and signal connection out of the next.
        UnitWorld world;
        UnitRoot* unit = world.spawn(UnitWorld::record(), "Target");
        // The body stands at (100, 100), so a press at (100, 80) is 20 above that point and hits
        // the figure, while (140, 80) is 40 to the side and misses.
        unit->get_unit_body()->set_position({100, 100});
        UnitClickable* clickable = unit->unit_clickable.get();
        clickable->set_enabled(c.enabled);
        std::vector<UnitRoot*> clicks;
        clickable->clicked.connect([&clicks](UnitRoot* u) { clicks.push_back(u); });
        world.tree.step(1.0 / 60);
        eng::InputEventMouseButton press(c.button, c.pressed, c.at);
        eng::PhysicsWorld::of(world.tree)->handle_pointer_input(press, c.at);
        EXPECT_EQ(clicks.size(), c.clicked ? 1u : 0u) << c.name;
        if (c.clicked && !clicks.empty()) {
            EXPECT_EQ(clicks[0], unit) << c.name;
            EXPECT_TRUE(world.tree.is_input_handled()) << c.name << ": nothing else receives the press";
        }
    }
}

}  // namespace
}  // namespace quib::test
