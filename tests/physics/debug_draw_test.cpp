/*
 * Checks the debug overlays for physics shapes and navigation polygons on one shared sample map.
 * The first test needs no window: it looks for the overlay nodes under the tree's root and counts
 * the commands they draw into a canvas. The second renders the map through the app and compares
 * pixels of a screenshot.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/nav/nav_map.h"
#include "engine/nav/navigation_link_2d.h"
#include "engine/nav/navigation_region_2d.h"
#include "engine/platform/app.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "tests/physics/physics_fixture.h"
#include "tests/support/hidden_window.h"
#include "tests/support/shot_path.h"

namespace eng::test {
namespace {

using Mode = CollisionPolygon2D::BuildMode;

// A small map: two rooms joined by a corridor and a link, walls, a trigger area with a unit in it,
// an empty area switched off, and a capsule-shaped unit.
void build_map(Node* root) {
    auto* map = add<Node2D>(root, "Map");
    auto* nav = add<NavigationRegion2D>(map, "Nav");
    // The corridor shares the edges x 500 and x 800 with the rooms, so the three polygons meet
    // without overlapping.
    nav->set_polygons({{{100, 100}, {500, 100}, {500, 500}, {100, 500}},
                       {{500, 250}, {800, 250}, {800, 350}, {500, 350}},
                       {{800, 100}, {1200, 100}, {1200, 500}, {800, 500}}});
    auto* link = add<NavigationLink2D>(map, "Ladder");
    link->set_start_position({300, 480});
    link->set_end_position({1000, 480});
    auto* wall = add<StaticBody2D>(map, "Wall");
    wall->create_child<CollisionPolygon2D>(
        std::vector<Vector2>{
            {80, 80}, {520, 80}, {520, 240}, {500, 240}, {500, 100}, {100, 100}, {100, 520}, {80, 520}},
        Mode::SOLIDS);
    auto* rail = add<StaticBody2D>(map, "Rail");
    // Built as line segments along the outline, unlike the wall, so both build modes pass through
    // the overlay.
    rail->create_child<CollisionPolygon2D>(std::vector<Vector2>{{820, 520}, {1220, 520}, {1220, 80}},
                                           Mode::SEGMENTS);
    auto* trigger = add<Area2D>(map, "Trigger");
    // Covers x 220 to 380 and y 240 to 360, with the hero at its centre. The pixel checks in the
    // window test rely on these bounds.
    trigger->set_position({300, 300});
    trigger->create_child<CollisionShape2D>(std::make_shared<RectangleShape2D>(Vector2(160, 120)));
    auto* hero = add<CharacterBody2D>(map, "Hero");
    hero->set_position({300, 300});
    hero->create_child<CollisionShape2D>(std::make_shared<CircleShape2D>(14));
    auto* off = add<Area2D>(map, "Off");
    off->set_position({1000, 300});
    off->create_child<CollisionShape2D>(std::make_shared<CircleShape2D>(80));
    off->set_monitoring(false);
    auto* foe = add<CharacterBody2D>(map, "Foe");
    foe->set_position({650, 300});
    foe->create_child<CollisionShape2D>(std::make_shared<CapsuleShape2D>(12, 44));
}

TEST(DebugDrawing, IsSwitchedOnPerTreeAndDrawsEveryShapeAndPolygon) {
    // Two trees with the same map, only one switched on, show that the setting does not leak from
    // one tree to another.
    SceneTree on, off;
    build_map(on.get_root());
    build_map(off.get_root());
    PhysicsWorld::of(on)->set_debug_draw(true);
    NavMap::of(on)->set_debug_draw(true);
    on.step(1.0 / 60);
    off.step(1.0 / 60);
    auto* shapes = dynamic_cast<CanvasItem*>(on.get_root()->get_node_or_null("PhysicsDebugDraw"));
    auto* polygons = dynamic_cast<CanvasItem*>(on.get_root()->get_node_or_null("NavDebugDraw"));
    // Fatal, because both nodes are drawn through below; a missing node or one that is not a
    // canvas item gives null.
    ASSERT_TRUE(shapes && polygons);
    EXPECT_EQ(off.get_root()->get_node_or_null("PhysicsDebugDraw"), nullptr);
    Canvas a, b;
    shapes->_draw(a);
    polygons->_draw(b);
    EXPECT_GE(a.commands().size(), 8u);
    EXPECT_GE(b.commands().size(), 6u) << "three polygons filled and outlined";
    PhysicsWorld::of(on)->set_debug_draw(false);
    // The overlay node is expected to be gone after the next step.
    on.step(1.0 / 60);
    EXPECT_EQ(on.get_root()->get_node_or_null("PhysicsDebugDraw"), nullptr);
}

TEST(DebugDrawing, ShowsInTheWindow) {
    App app(test_support::hidden_window_settings());
    if (!app.init()) GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    // A black background means that colour in the sampled pixels comes from what was drawn.
    app.get_renderer().set_clear_color(Color(0, 0, 0, 1));
    build_map(app.get_tree().get_root());
    PhysicsWorld::of(app.get_tree())->set_debug_draw(true);
    NavMap::of(app.get_tree())->set_debug_draw(true);
    ASSERT_TRUE(app.iterate());
    const std::string path = test_support::shot_path("quib_physics_debug_draw.png");
    // The request is met by the next iteration, so the image can be loaded only after that.
    app.request_screenshot(path);
    ASSERT_TRUE(app.iterate());
    Image shot = Image::load(path);
    ASSERT_FALSE(shot.is_empty());
    Rect2 vp = app.get_renderer().get_viewport_rect();
    // Maps map units to screenshot pixels. For a viewport 704 wide the scale is 0.5, so x 150 lies
    // 75 pixels from its left edge.
    double scale = vp.size.x / 1408.0;
    auto at = [&](double x, double y) {
        return shot.get_pixel(int(vp.position.x + x * scale), int(vp.position.y + y * scale));
    };
    // The first point is in the left room but outside the trigger, the second is inside the
    // trigger but clear of the hero's circle, and the third is beyond all the geometry.
    Color nav_only = at(150, 450), trigger = at(250, 330), empty = at(1300, 700);
    EXPECT_GT(nav_only.b, 0.05) << "the navigation is tinted";
    EXPECT_GT(trigger.g, nav_only.g) << "the area with a unit inside is drawn over it";
    EXPECT_LT(empty.r + empty.g + empty.b, 0.05) << "nothing off the map";
}

}  // namespace
}  // namespace eng::test
