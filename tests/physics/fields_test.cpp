/*
 * Sets physics properties by field name, as variants, and reads them back through the ordinary
 * getters, which ties each name to the member it should change.
 */
#include <gtest/gtest.h>

#include "engine/core/class_info.h"
#include "tests/physics/physics_fixture.h"

namespace eng::test {
namespace {

TEST(PhysicsFields, ASceneSetsAreasBodiesAndShapesThroughTheirFieldTables) {
    PhysicsMap m;
    Area2D* area = m.area({0, 0}, circle(5), "Trigger");
    FieldAccess fa = FieldAccess::of(*area);
    EXPECT_EQ(fa.info()->name().str(), "Area2D");
    // Integer fields take a 64-bit variant even where the getter returns an unsigned mask; 6 sets
    // two bits.
    EXPECT_TRUE(fa.set("collision_mask", Variant(int64_t(6))));
    EXPECT_TRUE(fa.set("monitorable", Variant(false)));
    EXPECT_TRUE(fa.set("input_pickable", Variant(false)));
    EXPECT_EQ(area->get_collision_mask(), 6u);
    EXPECT_FALSE(area->is_monitorable());
    EXPECT_FALSE(area->is_pickable());
    EXPECT_TRUE(fa.has_field("collision_layer")) << "the base class's fields follow";

    CharacterBody2D* body = m.body({0, 0});
    EXPECT_TRUE(FieldAccess::of(*body).set("max_slides", Variant(int64_t(2))));
    EXPECT_EQ(body->get_max_slides(), 2);

    auto* poly = m.map->create_child<CollisionPolygon2D>();
    FieldAccess fp = FieldAccess::of(*poly);
    EXPECT_TRUE(fp.set("polygon", Variant(PackedVector2Array{{0, 0}, {10, 0}, {0, 10}})));
    // The mode travels as a plain number, so reordering the enum would change what a stored 1
    // means.
    EXPECT_TRUE(fp.set("build_mode", Variant(int64_t(1))));
    EXPECT_EQ(poly->get_polygon().size(), 3u);
    EXPECT_EQ(poly->get_build_mode(), CollisionPolygon2D::BuildMode::SEGMENTS);

    CapsuleShape2D capsule;
    EXPECT_TRUE(FieldAccess::of(capsule).set("height", Variant(40.0)));
    EXPECT_EQ(capsule.get_height(), 40.0);
    // Refusal shows only in the returned false, so callers have to check the result.
    EXPECT_FALSE(FieldAccess::of(capsule).set("height", Variant("tall")))
        << "a value of the wrong kind is refused";
}

}  // namespace
}  // namespace eng::test
