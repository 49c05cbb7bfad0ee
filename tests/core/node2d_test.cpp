/*
 * Checks how a Node2D turns position, rotation, scale and skew into a transform, and how
 * transforms combine from parent to child. The first tests compare within a tolerance, as they
 * take matrices apart or go through several nodes. The later ones demand exact equality between
 * what a node returns and what Transform2D::from_parts gives for the same parts, including after a
 * transform has been read and a part then changed.
 */
#include "engine/core/node2d.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/node.h"

namespace {

using eng::PI;
using eng::Transform2D;
using eng::Vector2;

// The child is created by its parent, so tests keep only a plain pointer and don't delete it.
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
    // Angles stay between -PI and PI, because a matrix can't tell an angle from the same angle
    // plus a full turn. The mirrored case has its minus on y, and it must read back there.
    const Case cases[] = {
        {{0, 0}, 0.0, {1, 1}, 0.0},  {{12, -7}, PI / 3, {2, 0.5}, 0.0}, {{-4, 9}, -PI / 4, {1.5, 1.5}, 0.3},
        {{3, 3}, 0.2, {1, -2}, 0.0}, {{0, 5}, 2.5, {0.25, 3}, -0.4},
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
        // Goes the other way: the whole transform is taken apart by set_transform and must give
        // the same transform again.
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
    // The point is (6, 0) in the unit's space: turned (0, 6), moved (10, 6), doubled (20, 12),
    // moved (120, 62).
    EXPECT_TRUE(weapon->to_global({1, 0}).is_equal_approx({120, 62}));
    EXPECT_TRUE(weapon->to_local(weapon->to_global({3, -4})).is_equal_approx({3, -4}));

    // Setting a global position places the node there whatever its parents do.
    weapon->set_global_position({0, 0});
    EXPECT_TRUE(weapon->get_global_position().is_equal_approx({0, 0}));
    // The parent is turned by PI / 2, so the weapon's own rotation has to become -PI / 2 for the
    // sum to be 0.
    weapon->set_global_rotation(0.0);
    EXPECT_NEAR(weapon->get_global_rotation(), 0.0, 1e-9);

    // A top-level item ignores its parents' transforms; so does one under a plain node.
    auto* cursor = add_2d(unit, "Cursor");
    cursor->set_position({7, 7});
    // The local position is now the global one. With its parents applied, the cursor would be at
    // (106, 64).
    cursor->set_as_top_level(true);
    EXPECT_TRUE(cursor->get_global_position().is_equal_approx({7, 7}));
    // A plain Node has no transform, and the chain ends there instead of skipping to the unit,
    // which would put the loose node at (116, 52).
    auto* holder = unit->create_child<eng::Node>("Holder");
    auto* loose = add_2d(holder, "Loose");
    loose->set_position({1, 2});
    EXPECT_TRUE(loose->get_global_position().is_equal_approx({1, 2}));
}

// A unit read every frame and then moved, turned, scaled or skewed shows the change at once, to
// the last bit of what its parts give.
TEST(Node2D, ATransformReadBeforeAChangeFollowsTheChange) {
    eng::Node root("root");
    auto* map = add_2d(&root, "Map");
    map->set_position({40, 10});
    map->set_rotation(0.3);
    auto* unit = add_2d(map, "Unit");
    unit->set_position({5, 5});
    unit->set_rotation(0.7);
    struct Step {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(eng::Node2D&);
    };
    // The steps run in order on one unit and build on each other: "turned by" adds 0.25 to the
    // -1.1 set before it, giving -0.85.
    const Step steps[] = {
        {"moved",
         [](eng::Node2D& n) {
             n.set_position({12, -3});
         }},
        {"turned", [](eng::Node2D& n) { n.set_rotation(-1.1); }},
        {"turned by", [](eng::Node2D& n) { n.rotate(0.25); }},
        {"scaled",
         [](eng::Node2D& n) {
             n.set_scale({2, 0.5});
         }},
        {"skewed", [](eng::Node2D& n) { n.set_skew(0.2); }},
        {"straightened",
         [](eng::Node2D& n) {
             n.set_rotation(0.0);
             n.set_skew(0.0);
         }},
        {"given a whole transform",
         [](eng::Node2D& n) {
             // The expected value is still composed from the parts read back afterwards, so the
             // node must return that composition to the last bit, even here.
             n.set_transform(Transform2D::from_parts({3, 4}, 0.9, {1.5, 1.5}));
         }},
        {"placed globally",
         [](eng::Node2D& n) {
             n.set_global_position({100, 100});
         }},
        {"turned globally", [](eng::Node2D& n) { n.set_global_rotation(1.0); }},
        {"pointed",
         [](eng::Node2D& n) {
             n.look_at({0, 0});
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        (void)unit->get_transform();
        (void)unit->get_global_transform();
        // Both transforms were read just before this, so a stored result that the change failed to
        // renew would show up below.
        step.change(*unit);
        Transform2D expected = Transform2D::from_parts(unit->get_position(), unit->get_rotation(),
                                                       unit->get_scale(), unit->get_skew());
        Transform2D t = unit->get_transform();
        EXPECT_EQ(t.x, expected.x);
        EXPECT_EQ(t.y, expected.y);
        EXPECT_EQ(t.origin, expected.origin);
        // The parent's transform goes on the left. The map's own transform is already global,
        // since the root above it is a plain node.
        Transform2D g = unit->get_global_transform(), expected_global = map->get_transform() * expected;
        EXPECT_EQ(g.x, expected_global.x);
        EXPECT_EQ(g.origin, expected_global.origin);
    }
}

// A turned node's transform has the very bits that composing its parts gives, for every kind of turn
// and skew: battle logs and drawn pixels follow from them.
TEST(Node2D, ATurnedTransformHasTheBitsOfItsParts) {
    // Covers no rotation with a skew, an angle near zero, exact half and quarter turns, and
    // 250.75, almost 40 full turns.
    const struct {
        double rotation, skew;
    } turns[] = {{0.001, 0.0},  {-1.1, 0.0}, {PI, 0.0},  {-PI * 0.5, 0.0}, {1e-300, 0.0},
                 {250.75, 0.0}, {0.7, 0.2},  {0.0, 0.4}, {0.3, -0.3},      {-2.5, -0.0001}};
    // Compares raw bits, which is stricter than ==: 0.0 and -0.0 are equal as numbers but differ
    // here.
    auto bits = [](Vector2 v) {
        return std::pair{std::bit_cast<uint64_t>(v.x), std::bit_cast<uint64_t>(v.y)};
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(testing::Message() << "rotation " << turn.rotation << ", skew " << turn.skew);
        eng::Node2D node;
        node.set_position({3.5, -2});
        node.set_scale({1.25, -0.75});
        node.set_rotation(turn.rotation);
        node.set_skew(turn.skew);
        // Composed from what the getters return, so rotation and skew must be stored without
        // rounding or wrapping that the transform doesn't share.
        const Transform2D expected = Transform2D::from_parts(node.get_position(), node.get_rotation(),
                                                             node.get_scale(), node.get_skew());
        const Transform2D t = node.get_transform();
        EXPECT_EQ(bits(t.x), bits(expected.x));
        EXPECT_EQ(bits(t.y), bits(expected.y));
    }
}

}  // namespace
