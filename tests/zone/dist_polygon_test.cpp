// Distribution polygons scatter grass, trees, floor marks and anchors over their area, clear of paths.
#include "main/zone/map_nodes/dist_polygon/dist_polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/render/line_2d.h"
#include "engine/render/multimesh_instance_2d.h"
#include "engine/scene/tool_mode.h"
#include "main/game_types.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/map_nodes/dist_polygon/dist_sampling.h"
#include "main/zone/map_nodes/dist_polygon/prop_modulate_area.h"
#include "main/zone/map_nodes/map_path/path_segment.h"
#include "tests/support/resource_overlay.h"

namespace quib::test {
namespace {

using eng::Vector2;
using Types = DistPolygon::Types;

// 400 by 400 px, an area of 160000, which the expected figures below are worked from.
const eng::geom::Polygon FIELD{{0, 0}, {400, 0}, {400, 400}, {0, 400}};

// Compares each pair once. With fewer than two points it returns infinity, which would pass any
// lower bound, so a caller should check the number of points first.
double closest_pair(const std::vector<Vector2>& points) {
    double best = INFINITY;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            best = std::min(best, points[i].distance_to(points[j]));
    return best;
}

TEST(DistSampling, PointsFillTheAreaNoCloserThanTheSpacingAndClusteringWidensItsRange) {
    DistArea area;
    area.build(FIELD, {}, 0.0);
    EXPECT_NEAR(area.areas_total, 160000.0, 1e-6);
    // For 40 points on 160000 square px this comes to about 50.5 px.
    const double r = spacing_radius(area.areas_total, 40);
    EXPECT_NEAR(r, std::sqrt(2 * 160000.0 / (40 * M_PI)), 1e-9);
    // A count of zero can't go into the formula, where it would be a divisor, so a fixed 50 px
    // takes over.
    EXPECT_EQ(spacing_radius(area.areas_total, 0), 50.0) << "no count: the fixed spacing";

    struct Case {
        double bias, nearest_allowed;
    };
    // Without clustering no pair may be closer than r. With full clustering the spacing may shrink
    // to 0.6 r, about 30 px here.
    for (const Case& c : {Case{0.0, 1.0}, Case{1.0, 0.6}}) {
        SCOPED_TRACE(c.bias);
        // Seeded anew for each case, so that neither result depends on how many numbers the other
        // one drew.
        eng::global_rng().set_seed(11);
        const std::vector<Vector2> points = poisson_points(area, r, c.bias, eng::global_rng());
        ASSERT_GT(points.size(), 25u);
        for (const Vector2& p : points) EXPECT_TRUE(area.contains(p));
        EXPECT_GE(closest_pair(points), c.nearest_allowed * r - 1e-9);
        // A filled disc packing leaves no gap wider than twice the largest spacing.
        for (Vector2 probe : {Vector2(200, 200), Vector2(50, 350), Vector2(350, 60)}) {
            double nearest = INFINITY;
            for (const Vector2& p : points) nearest = std::min(nearest, p.distance_to(probe));
            // 1.4 r is the widest spacing that clustering allows, so the limit is about 141 px.
            // The unclustered case is held to the same, looser limit.
            EXPECT_LT(nearest, 2 * 1.4 * r + 1e-9);
        }
    }
}

TEST(DistSampling, PathsCutTheAreaAwayAndACutterInsideLeavesAHoleThatStaysEmpty) {
    DistArea swallowed;
    // The cutter reaches 10 px past the field on each side, so nothing is left. The sampler then
    // has to return an empty list rather than look for a first point.
    swallowed.build(FIELD, {{{-10, -10}, {410, -10}, {410, 410}, {-10, 410}}}, 0.0);
    EXPECT_TRUE(swallowed.pieces.empty());
    EXPECT_EQ(swallowed.areas_total, 0.0);
    EXPECT_TRUE(poisson_points(swallowed, 20, 0, eng::global_rng()).empty());

    DistArea pond;
    const eng::geom::Polygon hole{{150, 150}, {250, 150}, {250, 250}, {150, 250}};
    // The cutter lies wholly inside, so the outline stays whole and the 100 by 100 hole has to be
    // taken off both the area and what contains() accepts.
    pond.build(FIELD, {hole}, 0.0);
    EXPECT_NEAR(pond.areas_total, 160000.0 - 10000.0, 1e-3);
    EXPECT_FALSE(pond.contains({200, 200}));
    eng::global_rng().set_seed(3);
    // At 15 px the spacing is far smaller than the hole, so a sampler that ignored the hole would
    // almost surely put points in it.
    for (const Vector2& p : poisson_points(pond, 15, 0, eng::global_rng()))
        EXPECT_FALSE(eng::geom::point_in_polygon(p, hole)) << p.x << ", " << p.y;

    DistArea edged;
    // The third argument pulls the outline in by 20 px on each side, which leaves 360 by 360.
    edged.build(FIELD, {}, 20.0);
    EXPECT_NEAR(edged.areas_total, 360.0 * 360.0, 1e-3) << "the edge clearance keeps 20 px inside";
}

// A map being edited in the map maker, saved at maps/meadow/meadow.scene.json.
class DistPolygonEditing : public ::testing::Test {
protected:
    DistPolygonEditing() {
        register_game_types();
        eng::ToolMode::set_active(true);
        map = tree.get_root()->create_child<eng::Node2D>();
        map->set_name("Meadow");
        // The path given here decides where baked props are written: a props folder beside the
        // map's scene file, with one file named after each polygon.
        eng::ToolMode::set_edited_scene(map, "maps/meadow/meadow.scene.json");
    }
    // Tool mode and the edited scene are static state that outlives the fixture, so both are put
    // back here, or later tests would run as if in the map maker. This body runs before the
    // members are destroyed, so the map is still alive while it is let go.
    ~DistPolygonEditing() override {
        eng::ToolMode::set_edited_scene(nullptr, "");
        eng::ToolMode::set_active(false);
    }
    // The polygon stays at the map's origin, so its own coordinates and the map's are the same in
    // these tests. Its name matters too, since the output file is called after it.
    DistPolygon* polygon(Types type, const char* name = "Grass") {
        auto* p = map->create_child<DistPolygon>();
        p->set_name(name);
        p->set_owner(map);
        p->set_distribution_type(type);
        p->set_polygon(FIELD);
        return p;
    }
    // A path across the middle of the field, 20 wide.
    void path_across() {
        // The line runs 50 px past the field on both sides, so it cuts the field fully in two.
        // With its width of 20 it covers y 190 to 210.
        auto* segment = map->create_child<PathSegment>();
        auto* line = segment->create_child<eng::Line2D>();
        line->set_name("Line2D");
        line->set_points({{-50, 200}, {450, 200}});
        line->set_width(20);
    }

    // Declared before the tree, so it is destroyed after it and is still in place while the nodes
    // go.
    ResourceOverlay files;
    eng::SceneTree tree;
    // Owned by the tree through its root; this is only a pointer to it.
    eng::Node2D* map = nullptr;
};

TEST_F(DistPolygonEditing, BatchedGrassIsSavedBesideTheMapClearOfThePathAndEveryMarkerInsideCounts) {
    path_across();
    DistPolygon* grass = polygon(Types::GRASS_MULTIMESH);
    // Added to the path's half width of 10, this keeps grass 18 px away from the centre line at y
    // 200.
    grass->path_clearance = 8;
    auto* kept = grass->create_child<eng::Node2D>();
    kept->set_name("MarkerKept");
    kept->set_position({30, 30});
    auto* on_path = grass->create_child<eng::Node2D>();
    on_path->set_name("MarkerOnPath");
    // Only 5 px from the centre line, so this marker falls in the cleared band and must not become
    // a blade.
    on_path->set_position({100, 205});
    eng::global_rng().set_seed(2);
    ASSERT_TRUE(eng::ToolMode::run_action(*grass, "calculate"));

    EXPECT_TRUE(grass->did_calculate);
    // Holds the accepted markers alone, neither the one on the path nor the sampled points.
    EXPECT_EQ(grass->position_array, std::vector<Vector2>{Vector2(30, 30)});
    const std::string file = "maps/meadow/props/Grass.scene.json";
    EXPECT_TRUE(std::filesystem::exists(eng::res_path(file)));
    ASSERT_TRUE(grass->prop_scene);
    auto* props = grass->get_node_as<eng::Node2D>("Props");
    ASSERT_NE(props, nullptr);
    // Owned by the map rather than by the polygon, though it hangs below the polygon.
    EXPECT_EQ(props->get_owner(), map);
    EXPECT_FALSE(props->get_scene_file_path().empty()) << "the map keeps a reference, not the blades";
    auto* blades = props->get_node_as<eng::MultiMeshInstance2D>("MultiMeshGrass");
    ASSERT_NE(blades, nullptr);
    const eng::MultiMesh& mesh = *blades->get_multimesh();
    EXPECT_EQ(mesh.get_instance_transform(0).origin, Vector2(30, 30)) << "markers come first";
    // Makes sure that sampled blades exist beside the marker, so that the loop below tests more
    // than one point.
    ASSERT_GT(mesh.get_instance_count(), 30);
    for (int i = 0; i < mesh.get_instance_count(); ++i)
        EXPECT_GE(std::abs(mesh.get_instance_transform(i).origin.y - 200), 18.0 - 1e-3)
            << "clear of the path";
    EXPECT_TRUE(grass->has_node("MarkerKept"));

    // Recalculating keeps the markers and writes the same file again; clearing removes it.
    ASSERT_TRUE(eng::ToolMode::run_action(*grass, "calculate"));
    // Two markers, the factory and one Props. A fifth child would mean that the second run had
    // added its result beside the old one instead of replacing it.
    EXPECT_EQ(grass->get_children().size(), 4u) << "markers, the factory and one Props";
    // Clearing has to undo the flag, the scene reference, the node and the file together, while
    // the markers placed by hand stay.
    ASSERT_TRUE(eng::ToolMode::run_action(*grass, "clear_calculation"));
    EXPECT_FALSE(grass->did_calculate);
    EXPECT_FALSE(grass->prop_scene);
    EXPECT_FALSE(grass->has_node("Props"));
    EXPECT_FALSE(std::filesystem::exists(eng::res_path(file)));
    EXPECT_TRUE(grass->has_node("MarkerKept"));
}

TEST_F(DistPolygonEditing, AnchorsNumberExactlyTheTargetCount) {
    DistPolygon* wide = polygon(Types::NODE2D_ANCHORS, "Wander");
    wide->target_count = 5;
    ASSERT_TRUE(eng::ToolMode::run_action(*wide, "calculate"));
    // An exact count, unlike the grass, where the number of blades follows from the spacing and is
    // only checked against a minimum.
    ASSERT_EQ(wide->anchor_points.size(), 5u);
    // Anchor names count from 1, so the fifth is Anchor5.
    EXPECT_TRUE(wide->has_node("Anchor1"));
    EXPECT_TRUE(wide->has_node("Anchor5"));
    EXPECT_EQ(wide->get_node("Anchor3")->get_owner(), map);

    DistPolygon* tiny = polygon(Types::NODE2D_ANCHORS, "Corner");
    // Only 900 square px, to show that a small polygon still gives the one anchor asked for.
    tiny->set_polygon({{0, 0}, {30, 0}, {30, 30}, {0, 30}});
    tiny->target_count = 1;
    ASSERT_TRUE(eng::ToolMode::run_action(*tiny, "calculate"));
    ASSERT_EQ(tiny->anchor_points.size(), 1u);
    // The anchor's position and the outline are both in the polygon's own coordinates, so they can
    // be compared directly.
    EXPECT_TRUE(
        eng::geom::point_in_polygon(tiny->anchor_points[0].get()->get_position(), tiny->get_polygon()));
}

TEST_F(DistPolygonEditing, PropsGetFadeAreasWhenAskedAndAnUnsavedMapReceivesNothing) {
    DistPolygon* plain = polygon(Types::GRASS_MULTIMESH, "Faded");
    plain->should_add_modulator = true;
    plain->radius_override = 33;
    ASSERT_TRUE(eng::ToolMode::run_action(*plain, "calculate"));
    auto* props = plain->get_node("Props");
    ASSERT_NE(props, nullptr);
    // All blades share one batched node, so that node carries the fade area.
    auto* fade = props->get_node("MultiMeshGrass")->get_node_as<PropModulateArea>("PropModulateArea");
    EXPECT_NE(fade, nullptr) << "each baked prop carries its fade area";

    // Trees are instances of their own scene: their fade areas are saved all the same.
    DistPolygon* grove = polygon(Types::TREES, "Grove");
    grove->should_add_modulator = true;
    ASSERT_TRUE(eng::ToolMode::run_action(*grove, "calculate"));
    auto* trees = grove->get_node("Props");
    ASSERT_NE(trees, nullptr);
    // With no trees the loop below would check nothing and still pass.
    ASSERT_GT(trees->get_child_count(), 0);
    for (eng::Node* tree_prop : trees->get_children()) {
        auto* area = tree_prop->get_node_as<PropModulateArea>("PropModulateArea");
        ASSERT_NE(area, nullptr) << tree_prop->get_name();
        EXPECT_EQ(area->get_child_count(), 1) << "with its circle";
    }

    // The scene stays set but has no path, as with a map that was never saved, so there is no
    // folder to write to.
    eng::ToolMode::set_edited_scene(map, "");
    eng::LogCapture log;
    DistPolygon* lost = polygon(Types::GRASS_MULTIMESH, "Lost");
    // The action still reports true although nothing is saved. The failure shows in the log and in
    // the missing Props node and scene.
    ASSERT_TRUE(eng::ToolMode::run_action(*lost, "calculate"));
    EXPECT_TRUE(log.contains("DistPolygon: cannot derive output path; props NOT saved."));
    EXPECT_FALSE(lost->has_node("Props"));
    EXPECT_FALSE(lost->prop_scene);
}

class DistPolygonInTheGame : public ::testing::Test {
protected:
    // Tool mode stays off here, so the polygons behave as they do in play instead of waiting for
    // an editor action.
    DistPolygonInTheGame() {
        register_game_types();
        map = tree.get_root()->create_child<eng::Node2D>();
    }
    eng::SceneTree tree;
    eng::Node2D* map = nullptr;
};

TEST_F(DistPolygonInTheGame, GrassMovesUnderItsParentAndThePolygonGoesWhileFloorMarksAndAnchorsStay) {
    // Built and set up before it joins the map, so its type and flag are already in place when it
    // enters the tree.
    auto grass = std::make_unique<DistPolygon>();
    grass->set_distribution_type(Types::GRASS_MULTIMESH);
    grass->did_calculate = true;
    grass->set_position({10, 0});
    auto* props = grass->create_child<eng::Node2D>();
    props->set_name("Props");
    // Relative to the polygon at (10, 0), so on the map it stands at (15, 5). The node has to land
    // there once the polygon's offset no longer applies.
    props->set_position({5, 5});
    map->add_child(std::move(grass));

    auto decals = std::make_unique<DistPolygon>();
    decals->set_distribution_type(Types::FLOOR_DECALS);
    decals->did_calculate = true;
    DistPolygon* floor = static_cast<DistPolygon*>(map->add_child(std::move(decals)));
    auto anchors = std::make_unique<DistPolygon>();
    anchors->set_distribution_type(Types::NODE2D_ANCHORS);
    anchors->did_calculate = true;
    DistPolygon* wander = static_cast<DistPolygon*>(map->add_child(std::move(anchors)));

    // Two frames leave time for both the move to the new parent and the removal of the polygon.
    tree.step(1.0 / 60);
    tree.step(1.0 / 60);
    ASSERT_EQ(props->get_parent(), map);
    EXPECT_EQ(props->get_position(), Vector2(15, 5)) << "where it stood on the map";
    // What remains is the moved Props, the floor marks and the anchors.
    EXPECT_EQ(map->get_child_count(), 3) << "the grass polygon is gone";
    EXPECT_TRUE(floor->is_visible());
    // The anchors polygon stays in the tree but is hidden, while the floor marks must remain in
    // view.
    EXPECT_FALSE(wander->is_visible());
}

TEST_F(DistPolygonInTheGame, TreesInAMapSpaceEachJoinItsSortingAmongTheUnits) {
    // Under a MapSpace the trees are split up: each becomes a direct child of the space, where
    // plain grass keeps its Props container.
    auto* space = map->create_child<MapSpace>();
    auto trees = std::make_unique<DistPolygon>();
    trees->set_distribution_type(Types::TREES);
    trees->did_calculate = true;
    trees->set_position({10, 0});
    auto* props = trees->create_child<eng::Node2D>();
    props->set_name("Props");
    auto* near = props->create_child<eng::Node2D>();
    near->set_position({0, 300});
    auto* far = props->create_child<eng::Node2D>();
    far->set_position({40, 100});
    space->add_child(std::move(trees));

    tree.step(1.0 / 60);
    tree.step(1.0 / 60);
    EXPECT_EQ(near->get_parent(), space);
    EXPECT_EQ(far->get_parent(), space);
    // The polygon's offset of 10 in x is added to each tree: (0, 300) becomes (10, 300) and (40,
    // 100) becomes (50, 100).
    EXPECT_EQ(near->get_position(), Vector2(10, 300)) << "where it stood on the map";
    EXPECT_EQ(far->get_position(), Vector2(50, 100));
    // Just the two trees are left.
    EXPECT_EQ(space->get_child_count(), 2) << "the polygon went with its emptied container";
}

TEST_F(DistPolygonInTheGame, AnUncalculatedGrassPolygonWarnsAndLeavesNothing) {
    eng::LogCapture log;
    // The flag is never set and the type stays at its default. The polygon has nothing baked to
    // hand over, so it logs a warning and removes itself.
    DistPolygon* grass = map->create_child<DistPolygon>();
    grass->set_name("Tufts");
    tree.step(1.0 / 60);
    tree.step(1.0 / 60);
    EXPECT_TRUE(log.contains("loaded without did_calculate"));
    EXPECT_EQ(map->get_child_count(), 0);
}

}  // namespace
}  // namespace quib::test
