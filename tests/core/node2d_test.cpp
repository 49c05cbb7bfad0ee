#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/node2d.h"

namespace {

using eng::PI;
using eng::Transform2D;
using eng::Vector2;

eng::Node2D* add_2d(eng::Node* parent, const char* name) {
    auto* n = parent->create_child<eng::Node2D>();
    n->set_name(name);
    return n;
}

// A transform built from position, rotation, scale and skew reads back the same parts.
TEST(Node2D, TransformPartsReadBackAsSet) {
    struct Case {
        Vector2 position;
        double rotation;
        Vector2 scale;
        double skew;
    };
    const Case cases[] = {
        {{0, 0}, 0.0, {1, 1}, 0.0},          {{12, -7}, PI / 3, {2, 0.5}, 0.0},
        {{-4, 9}, -PI / 4, {1.5, 1.5}, 0.3}, {{3, 3}, 0.2, {1, -2}, 0.0},
        {{0, 5}, 2.5, {0.25, 3}, -0.4},
    };
    for (const Case& c : cases) {
        eng::Node2D n;
        n.set_position(c.position);
        n.set_rotation(c.rotation);
        n.set_scale(c.scale);
        n.set_skew(c.skew);
        Transform2D t = n.get_transform();
        SCOPED_TRACE(testing::Message() << c.rotation << " " << c.skew);
        EXPECT_TRUE(t.get_origin().is_equal_approx(c.position));
        EXPECT_NEAR(t.get_rotation(), c.rotation, 1e-9);
        EXPECT_TRUE(t.get_scale().is_equal_approx(c.scale));
        EXPECT_NEAR(t.get_skew(), c.skew, 1e-9);

        eng::Node2D copy;
        copy.set_transform(t);
        EXPECT_TRUE(copy.get_transform().is_equal_approx(t));
    }
}

TEST(Node2D, GlobalTransformComposesThroughCanvasItemParentsOnly) {
    eng::Node root("root");
    auto* map = add_2d(&root, "Map");
    map->set_position({100, 50});
    map->set_scale({2, 2});
    auto* unit = add_2d(map, "Unit");
    unit->set_position({10, 0});
    unit->set_rotation(PI / 2);
    auto* weapon = add_2d(unit, "Weapon");
    weapon->set_position({5, 0});

    // (5, 0) turned a quarter, moved by (10, 0), doubled, moved by (100, 50).
    EXPECT_TRUE(weapon->get_global_position().is_equal_approx({120, 60}));
    EXPECT_NEAR(weapon->get_global_rotation(), PI / 2, 1e-9);
    EXPECT_TRUE(weapon->get_global_scale().is_equal_approx({2, 2}));
    EXPECT_TRUE(weapon->to_global({1, 0}).is_equal_approx({120, 62}));
    EXPECT_TRUE(weapon->to_local(weapon->to_global({3, -4})).is_equal_approx({3, -4}));

    // Setting a global position places the node there whatever its parents do.
    weapon->set_global_position({0, 0});
    EXPECT_TRUE(weapon->get_global_position().is_equal_approx({0, 0}));
    weapon->set_global_rotation(0.0);
    EXPECT_NEAR(weapon->get_global_rotation(), 0.0, 1e-9);

    // A top-level item ignores its parents' transforms; so does one under a plain node.
    auto* cursor = add_2d(unit, "Cursor");
    cursor->set_position({7, 7});
    cursor->set_as_top_level(true);
    EXPECT_TRUE(cursor->get_global_position().is_equal_approx({7, 7}));
    auto* holder = unit->create_child<eng::Node>("Holder");
    auto* loose = add_2d(holder, "Loose");
    loose->set_position({1, 2});
    EXPECT_TRUE(loose->get_global_position().is_equal_approx({1, 2}));
}

}  // namespace
