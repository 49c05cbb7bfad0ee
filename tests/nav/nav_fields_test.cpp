/*
 * Sets properties of a region, a link and an agent by name through FieldAccess with Variant
 * values, then checks each result through the typed getters or a map query. The region starts
 * empty and gets its vertices before the index lists that refer to them.
 */
#include <gtest/gtest.h>

#include "engine/core/class_info.h"
#include "tests/nav/nav_fixture.h"

namespace eng::test {
namespace {

TEST(NavFields, AMapSceneSetsRegionsLinksAndAgentsThroughTheirFieldTables) {
    NavWorld w;
    NavigationRegion2D* r = w.region({});
    FieldAccess fr = FieldAccess::of(*r);
    EXPECT_TRUE(fr.set("vertices", Variant(PackedVector2Array{{0, 0}, {100, 0}, {100, 100}, {0, 100}})));
    Array polygon;
    for (int64_t i : {0, 1, 2, 3}) polygon.push_back(Variant(i));
    Array polygons;
    polygons.push_back(Variant(polygon));
    EXPECT_TRUE(fr.set("polygons", Variant(polygons)));
    // Mask 6 is binary 110, so a query on layer 2 shares a bit and finds the region, while layer 1
    // shares none.
    EXPECT_TRUE(fr.set("navigation_layers", Variant(int64_t(6))));
    EXPECT_EQ(r->get_navigation_layers(), 6u);
    EXPECT_EQ(w.nav().get_closest_point_owner({50, 50}, 2), r);
    EXPECT_EQ(w.nav().get_closest_point_owner({50, 50}, 1), nullptr);

    NavigationLink2D* l = w.link({}, {});
    FieldAccess fl = FieldAccess::of(*l);
    EXPECT_TRUE(fl.set("end_position", Variant(Vector2(40, 0))));
    EXPECT_TRUE(fl.set("bidirectional", Variant(false)));
    EXPECT_EQ(l->get_end_position(), Vector2(40, 0));
    EXPECT_FALSE(l->is_bidirectional());

    auto* agent = w.map->create_child<NavigationAgent2D>();
    FieldAccess fa = FieldAccess::of(*agent);
    EXPECT_TRUE(fa.set("avoidance_enabled", Variant(true)));
    // An integer goes in and 25.0 comes out, so the field table has to accept whole numbers for
    // this distance.
    EXPECT_TRUE(fa.set("target_desired_distance", Variant(int64_t(25))));
    EXPECT_TRUE(agent->is_avoidance_enabled());
    EXPECT_EQ(agent->get_target_desired_distance(), 25.0);
}

}  // namespace
}  // namespace eng::test
