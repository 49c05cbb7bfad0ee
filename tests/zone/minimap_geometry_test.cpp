/*
 * Builds small maps out of wall, archway and navigation nodes and checks the lines, archways and
 * walkable areas gathered from them for the minimap. The fixture's helpers hang nodes under one
 * root, and collect() then gathers from that root with the shared settings. Nodes stay in the tree
 * until the test ends, so a later collect() in the same test also returns the earlier walls, and
 * the expected counts and indexes add up. The last two tests need no tree: they pass plain points
 * to the outline and bounds functions.
 */
#include "main/ui/minimap/minimap_geometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/geom/curve_2d.h"
#include "engine/geom/path_2d.h"
#include "engine/render/polygon_2d.h"
#include "engine/scene/resource_loader.h"
#include "main/zone/map/map_navigation.h"
#include "main/zone/map/minimap_resource.h"
#include "main/zone/map_nodes/map_wall/archway.h"
#include "main/zone/map_nodes/map_wall/vertical_wall.h"
#include "main/zone/map_nodes/map_wall/wall_segment.h"

namespace quib::test {
namespace {

using eng::Vector2;

// A small map in a tree, so world positions follow the parents.
class MinimapGeometryTest : public ::testing::Test {
protected:
    // Corner ticks are extra entries in the same line list, so they are off here to keep the line
    // counts equal to walls and outlines.
    MinimapGeometryTest() {
        root = tree.get_root()->create_child<eng::Node2D>();
        settings.draw_wall_corner_ticks = false;
    }

    // The default wall look replaced for one test.
    struct SkinInCache {
        // The present skin is loaded into kept before the cache entry is replaced; in the other
        // order the destructor would put the test skin back.
        explicit SkinInCache(std::shared_ptr<WallSkin> skin)
            : path(WallStyle::skin_path(WallStyle::Style::DEFAULT)), kept(eng::ResourceLoader::load(path)) {
            eng::ResourceLoader::set_cached(path, skin);
        }
        ~SkinInCache() { eng::ResourceLoader::set_cached(path, kept); }
        // Must stay declared before kept, whose initializer reads it; members are built in
        // declaration order.
        std::string path;
        std::shared_ptr<eng::Resource> kept;
    };

    // Points are local to the wall and `at` shifts them, so {100, 0} in a wall at {10, 20} is
    // (110, 20) on the map.
    WallSegment* wall(const std::vector<Vector2>& points, Vector2 at = {}) {
        auto* w = root->create_child<WallSegment>();
        w->set_position(at);
        auto curve = std::make_shared<eng::Curve2D>();
        for (Vector2 p : points) curve->add_point(p);
        auto* path = w->create_child<eng::Path2D>();
        path->set_name("Curve");
        path->set_curve(curve);
        return w;
    }
    // The archway itself stays at the origin, so its anchors' local positions are also their world
    // positions.
    Archway* archway(Vector2 left, Vector2 right) {
        auto* a = root->create_child<Archway>();
        auto* l = a->create_child<eng::Node2D>();
        l->set_name("LeftAnchor");
        l->set_position(left);
        auto* r = a->create_child<eng::Node2D>();
        r->set_name("RightAnchor");
        r->set_position(right);
        return a;
    }
    MapNavigation* navigation(std::vector<std::vector<Vector2>> polygons) {
        auto* nav = root->create_child<MapNavigation>();
        nav->set_polygons(std::move(polygons));
        return nav;
    }
    // The source stays in the settings after the call, along with whatever else a test has changed
    // there.
    MinimapGeometry collect(int source) {
        settings.source = source;
        return collect_minimap_geometry(*root, settings);
    }

    eng::SceneTree tree;
    eng::Node2D* root = nullptr;
    MinimapResource settings;
};

TEST_F(MinimapGeometryTest, TheSourceFlagsPickWallsNavigationOrBoth) {
    wall({{0, 0}, {100, 0}}, {10, 20});
    archway({40, 0}, {60, 0});
    navigation({{{0, 0}, {100, 0}, {100, 100}, {0, 100}}});
    struct Case {
        const char* what;
        int source;
        size_t lines, archways, walkable;
    };
    // Navigation alone still gives one line, the outline of its square; with both flags the wall's
    // line and that outline make two.
    for (const Case& c :
         {Case{"walls", MinimapResource::SOURCE_WALLS, 1, 1, 0},
          Case{"navigation", MinimapResource::SOURCE_NAVIGATION, 1, 0, 1},
          Case{"both", MinimapResource::SOURCE_WALLS | MinimapResource::SOURCE_NAVIGATION, 2, 1, 1}}) {
        SCOPED_TRACE(c.what);
        MinimapGeometry g = collect(c.source);
        EXPECT_EQ(g.lines.size(), c.lines);
        EXPECT_EQ(g.archways.size(), c.archways);
        EXPECT_EQ(g.walkable.size(), c.walkable);
    }
    MinimapGeometry walls = collect(MinimapResource::SOURCE_WALLS);
    ASSERT_EQ(walls.lines[0].size(), 2u);
    EXPECT_EQ(walls.lines[0][0], Vector2(10, 20)) << "wall points are in world coordinates";
    EXPECT_EQ(walls.lines[0][1], Vector2(110, 20));
}

// A wall point inside a doorway is dropped and the line splits there; a piece needs at least two
// points to be kept.
TEST_F(MinimapGeometryTest, AnArchwayHoleBreaksTheWallOnlyWherePointsFallInsideIt) {
    WallSegment* straight = wall({{0, 0}, {200, 0}});
    straight->add_hole(archway({80, 0}, {120, 0}));
    MinimapGeometry g = collect(MinimapResource::SOURCE_WALLS);
    ASSERT_EQ(g.lines.size(), 1u) << "both ends lie outside the doorway";
    EXPECT_EQ(g.archways.size(), 1u);

    // The doorway from 90 to 210 takes the points at 100 and 200, leaving 0 and 300 alone on their
    // sides. The one line counted is still the straight wall's.
    WallSegment* long_wall = wall({{0, 100}, {100, 100}, {200, 100}, {300, 100}});
    long_wall->add_hole(archway({90, 100}, {210, 100}));
    g = collect(MinimapResource::SOURCE_WALLS);
    EXPECT_EQ(g.lines.size(), 1u) << "each side of that doorway is a single point, too short to draw";

    // Only the point at 150 lies between 140 and 160, so two pairs remain. Index 0 is the straight
    // wall, hence the pieces at 1 and 2.
    wall({{0, 200}, {100, 200}, {150, 200}, {300, 200}, {400, 200}})
        ->add_hole(archway({140, 200}, {160, 200}));
    g = collect(MinimapResource::SOURCE_WALLS);
    ASSERT_EQ(g.lines.size(), 3u);
    EXPECT_EQ(g.lines[1], (std::vector<Vector2>{{0, 200}, {100, 200}}));
    EXPECT_EQ(g.lines[2], (std::vector<Vector2>{{300, 200}, {400, 200}}));

    // The newest wall comes last in the list, so back() is this one.
    wall({{0, 300}, {100, 300}})->add_hole(archway({50, 300}, {50.5, 300}));
    EXPECT_EQ(collect(MinimapResource::SOURCE_WALLS).lines.back().size(), 2u)
        << "a doorway under 1 px cuts nothing";
}

TEST_F(MinimapGeometryTest, CornerTicksStandAtTheEndsAndAtSharpTurnsOfAStyledWall) {
    WallSegment* w = wall({{0, 0}, {100, 0}, {100, 100}, {110, 103}});
    auto skin = std::make_shared<WallSkin>();
    skin->cap_height = 24;
    skin->cap_depth = 6;
    skin->face_depth = 64;
    // The cache must hold the skin before collect() runs, and this object has to outlive the later
    // collect() calls too.
    SkinInCache cached(skin);
    settings.draw_wall_corner_ticks = true;
    MinimapGeometry g = collect(MinimapResource::SOURCE_WALLS);
    // The wall, then ticks at the start, the end, the right-angle turn and the 73-degree turn.
    ASSERT_EQ(g.lines.size(), 1u + 4u);
    // A tick reaches cap_height + cap_depth = 30 above its point and face_depth = 64 below it; at
    // (110, 103) that gives 73 to 167.
    EXPECT_EQ(g.lines[1], (std::vector<Vector2>{{0, -30}, {0, 64}}));
    EXPECT_EQ(g.lines[2], (std::vector<Vector2>{{110, 73}, {110, 167}}));
    EXPECT_EQ(g.lines[3], (std::vector<Vector2>{{100, -30}, {100, 64}}));

    // The cache shares this very skin, so editing it in place is enough. The 73-degree turn now
    // falls under the threshold, and the start tick is switched off on the wall.
    skin->corner_angle_threshold_deg = 80;
    w->corner_decal_at_start = false;
    EXPECT_EQ(collect(MinimapResource::SOURCE_WALLS).lines.size(), 1u + 2u) << "the end and the right angle";
    settings.draw_wall_corner_ticks = false;
    EXPECT_EQ(collect(MinimapResource::SOURCE_WALLS).lines.size(), 1u);
}

TEST_F(MinimapGeometryTest, AVerticalWallIsAClosedLoopOfItsBacking) {
    auto* vertical = root->create_child<VerticalWall>();
    vertical->set_position({5, 5});
    auto* backing = vertical->create_child<eng::Polygon2D>();
    backing->set_name("Backing");
    backing->set_polygon({{0, 0}, {10, 0}, {10, 10}});
    MinimapGeometry g = collect(MinimapResource::SOURCE_WALLS);
    ASSERT_EQ(g.lines.size(), 1u);
    // Three corners give four points: the first is repeated to close the loop, and all are moved
    // by the wall's (5, 5).
    EXPECT_EQ(g.lines[0], (std::vector<Vector2>{{5, 5}, {15, 5}, {15, 15}, {5, 5}}));
}

// Both squares run along their common edge in the same direction, from (10, 0) to (10, 10), so
// removing it can't depend on opposite directions. Its two end points stay as corners although
// they lie on straight sides: six corners plus the closing point make seven.
TEST(MinimapOutlines, NeighbouringWalkablePolygonsShareOneOutline) {
    // Two squares side by side, wound opposite ways, and a lone triangle apart.
    auto loops = walkable_outlines({{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                    {{10, 0}, {10, 10}, {20, 10}, {20, 0}},
                                    {{50, 50}, {60, 50}, {55, 60}}});
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_EQ(loops[0].size(), 7u) << "six corners, closed";
    EXPECT_EQ(loops[0].front(), loops[0].back());
    EXPECT_EQ(loops[1].size(), 4u);
}

// The lines span x -20 to 100 and y 0 to 50; with 32 on each side the size is 120 + 64 by 50 + 64.
TEST(MinimapBounds, TheLinesBoundsGrowByThePaddingOrFallBackToAUnitSquare) {
    EXPECT_EQ(minimap_full_bounds({{{0, 0}, {100, 50}}, {{-20, 10}, {0, 0}}}, 32),
              eng::Rect2(-52, -32, 184, 114));
    EXPECT_EQ(minimap_full_bounds({}, 32), eng::Rect2(0, 0, 1, 1));
    // The flatness is judged before padding, which would otherwise have made the bounds 64 high.
    EXPECT_EQ(minimap_full_bounds({{{0, 5}, {100, 5}}}, 32), eng::Rect2(0, 0, 1, 1)) << "no height";
}

}  // namespace
}  // namespace quib::test
