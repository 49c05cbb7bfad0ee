// Walls, archways, vertical walls, cliffs and paths build their drawing from the curves on the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/geom/curve_2d.h"
#include "engine/geom/path_2d.h"
#include "engine/render/image.h"
#include "engine/render/line_2d.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/resource_loader.h"
#include "main/game_types.h"
#include "main/zone/map_nodes/map_cliff/cliff_segment.h"
#include "main/zone/map_nodes/map_path/path_segment.h"
#include "main/zone/map_nodes/map_wall/archway.h"
#include "main/zone/map_nodes/map_wall/vertical_wall.h"
#include "main/zone/map_nodes/map_wall/wall_segment.h"

namespace quib::test {
namespace {

using eng::Vector2;

// Compares each axis on its own within 1e-6, since many of the expected points come from square
// roots and cosines and need not match to the last bit.
void expect_near(Vector2 got, Vector2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-6) << what;
    EXPECT_NEAR(got.y, want.y, 1e-6) << what;
}

// The packaged look of a kind, swapped for one test's own and put back after.
template <class Skin>
struct SkinInCache {
    // The cached resource is fetched before it is replaced; in the other order kept would hold the
    // test's own skin and the destructor would restore nothing. Whatever reads the skin has to be
    // built while this object is alive.
    SkinInCache(const char* path, std::shared_ptr<Skin> skin)
        : path(path), kept(eng::ResourceLoader::load(path)) {
        eng::ResourceLoader::set_cached(path, skin);
    }
    // Runs on an early return from a failed ASSERT as well, so the swapped skin does not leak into
    // later tests of the same process.
    ~SkinInCache() { eng::ResourceLoader::set_cached(path, kept); }
    std::string path;
    std::shared_ptr<eng::Resource> kept;
};

std::shared_ptr<eng::Curve2D> curve_of(const std::vector<Vector2>& points) {
    auto curve = std::make_shared<eng::Curve2D>();
    for (Vector2 p : points) curve->add_point(p);
    return curve;
}

class WallShapesTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each starts with an empty tree. The game
    // types are registered before the first node is made.
    WallShapesTest() {
        register_game_types();
        root = tree.get_root()->create_child<eng::Node2D>();
    }

    // The child gets its name only after it has joined the parent. Map nodes find their parts by
    // name, so a parent already in the tree cannot have used the part when it entered, and the
    // builders below ask for a redraw once all parts exist.
    template <class T>
    T* named(eng::Node* parent, const char* name) {
        auto* node = parent->create_child<T>();
        node->set_name(name);
        return node;
    }
    // The wall joins the tree bare and gets its curve and layers one by one, so the closing
    // rebake() is what draws it for the first time.
    WallSegment* wall(const std::vector<Vector2>& points) {
        auto* w = root->create_child<WallSegment>();
        named<eng::Path2D>(w, "Curve")->set_curve(curve_of(points));
        for (const char* layer : {"WallBacking", "WallFace", "WallCap"}) named<eng::Polygon2D>(w, layer);
        w->rebake();
        return w;
    }
    // The left anchor stays at the archway's own origin and the right one lies width to the right.
    // In the wall's x the doorway therefore runs from at.x to at.x + width.
    Archway* archway(Vector2 at, double width) {
        auto* a = root->create_child<Archway>();
        a->set_position(at);
        for (const char* part : {"ArchwayBacking", "ArchwayFace", "ArchwayCap"})
            named<eng::Polygon2D>(a, part);
        named<eng::Node2D>(a, "LeftAnchor");
        named<eng::Node2D>(a, "RightAnchor")->set_position({width, 0});
        return a;
    }
    // Gives the live node and not a copy, so a later call after a rebake shows the new polygon.
    // The layer must exist under that name, because the pointer is dereferenced without a check.
    static const eng::Polygon2D& layer(const WallSegment* w, const char* name) {
        return *w->get_node_as<eng::Polygon2D>(name);
    }

    eng::SceneTree tree;
    eng::Node2D* root = nullptr;
};

TEST_F(WallShapesTest, AStraightWallHangsItsCapFaceAndBackingFromTheLineWithTexelsAlongIt) {
    auto skin = std::make_shared<WallSkin>();
    skin->cap_depth = 6;
    skin->cap_outline_padding = 30;  // clamped to the cap's 24
    skin->face_outline_padding = 8;
    // Must come before wall(), whose rebake picks up the skin.
    SkinInCache<WallSkin> cached(WallStyle::skin_path(WallStyle::Style::DEFAULT), skin);
    WallSegment* w = wall({{0, 100}, {200, 100}});

    // The line lies at y 100. The cap's lower edge is cap_depth above it, 100 - 6 = 94, and its
    // upper edge another 24 higher, at 70.
    const eng::Polygon2D& cap = layer(w, "WallCap");
    ASSERT_EQ(cap.get_polygon().size(), 4u);
    // Top points along the line, then the bottom points back.
    expect_near(cap.get_polygon()[0], {0, 70}, "cap top left");
    expect_near(cap.get_polygon()[1], {200, 70}, "cap top right");
    expect_near(cap.get_polygon()[2], {200, 94}, "cap bottom right");
    expect_near(cap.get_polygon()[3], {0, 94}, "cap bottom left");
    expect_near(cap.get_uv()[1], {200, 0}, "u is arc length");
    expect_near(cap.get_uv()[2], {200, 24}, "v runs down the cap");
    EXPECT_EQ(cap.get_quads(), (std::vector<std::vector<int32_t>>{{0, 1, 2, 3}}));

    // The face begins on the line itself, whatever the cap depth, and hangs 64 px down to 164. Its
    // v starts again from 0 there.
    const eng::Polygon2D& face = layer(w, "WallFace");
    expect_near(face.get_polygon()[0], {0, 100}, "face top");
    expect_near(face.get_polygon()[2], {200, 164}, "face bottom");
    expect_near(face.get_uv()[2], {200, 64}, "face v");

    // The backing reaches from the cap's lower edge up by the clamped padding, 94 - 24 = 70; the
    // unclamped 30 would have given 64 and stuck out above the cap. Downwards it ends at 100 + 8 =
    // 108, so v covers 6 + 24 + 8 = 38.
    const eng::Polygon2D& backing = layer(w, "WallBacking");
    expect_near(backing.get_polygon()[0], {0, 70}, "backing reaches up the whole clamped cap");
    expect_near(backing.get_polygon()[2], {200, 108}, "and down into the face");
    expect_near(backing.get_uv()[0], {0, 0}, "its v counts from the cap's top");
    expect_near(backing.get_uv()[2], {200, 38}, "down to cap depth + cap height + face padding");
    EXPECT_FALSE(cap.get_triangles().empty());
}

TEST_F(WallShapesTest, ALineOfFewerThanTwoPointsEmptiesEveryLayer) {
    WallSegment* w = wall({{0, 0}, {100, 0}});
    // Makes sure that something was drawn first. Otherwise the empty layers below would prove
    // nothing about clearing old shapes.
    ASSERT_FALSE(layer(w, "WallFace").get_polygon().empty());
    w->get_node_as<eng::Path2D>("Curve")->set_curve(curve_of({{0, 0}}));
    w->rebake();
    for (const char* name : {"WallBacking", "WallFace", "WallCap"}) {
        EXPECT_TRUE(layer(w, name).get_polygon().empty()) << name;
        EXPECT_TRUE(layer(w, name).get_quads().empty()) << name;
    }
}

TEST(WallOffsets, PerpendicularWallsLengthenOnBendsUpToTheMiterLimitAndHangStraightAtCorners) {
    WallSkin skin;
    skin.offset_mode = WallSkin::OffsetMode::PERPENDICULAR;
    // Builds a line that comes in from the left, turns by the given angle at the origin and goes
    // on for 100 px, then returns the offset at that middle point only.
    auto dir_at_turn = [&](double turn_deg) {
        const double t = turn_deg * M_PI / 180;
        return wall_offset_dirs({{-100, 0}, {0, 0}, {100 * std::cos(t), 100 * std::sin(t)}}, &skin)[1];
    };
    // On a bend the offset follows the middle between the two normals. It is stretched by 1 /
    // cos(half the turn) so that the wall keeps its thickness on both sides: half of 19.9 degrees
    // gives about 1.015. The skin's own threshold lies between 19.9 and 20.5.
    const Vector2 gentle = dir_at_turn(19.9);
    EXPECT_NEAR(gentle.length(), 1.0 / std::cos(19.9 / 2 * M_PI / 180), 1e-9) << "about 1.5 % longer";
    EXPECT_GT(gentle.y, 0) << "it points down the screen";
    expect_near(dir_at_turn(20.5), {0, 1}, "a turn past the threshold is a corner");

    // A line running down and then back up turns through the vertical: the downward normals point apart.
    skin.corner_angle_threshold_deg = 179;
    // The line turns by about 169 degrees, so the threshold was raised to 179 to have it treated
    // as a bend. The stretch would be 1 / cos(84.3 degrees), about 10, which would throw a long
    // spike; the limit holds it at 4.
    const std::vector<Vector2> dirs = wall_offset_dirs({{0, 0}, {10, 100}, {20, 0}}, &skin);
    EXPECT_NEAR(dirs[1].length(), 4.0, 1e-9) << "capped at the miter limit";
    expect_near(dirs[0], {0, 1}, "ends hang straight down");
    expect_near(dirs[2], {0, 1}, "ends hang straight down");

    // A null skin is allowed and still gives one direction for each point. The bend in the middle
    // leaves no trace.
    for (const Vector2 d : wall_offset_dirs({{0, 0}, {50, 20}, {100, 0}}, nullptr))
        expect_near(d, {0, 1}, "without a skin a wall hangs straight down the screen");
}

TEST_F(WallShapesTest, ArchwaysCutTheirXRangeOutOfTheWallWithStraightDownCutEdges) {
    struct Case {
        const char* what;
        std::vector<Vector2> line;
        Vector2 arch_at;
        double arch_width;
        std::vector<std::vector<double>> runs_x;  // the x of each remaining run's top points
    };
    // Only the doorway's x range matters, not its y: the last case has its archway at y -30 and
    // still cuts both passes of the wall. There the range 100 to 150 splits a line running to 300
    // and back into three runs, the middle one keeping the turning point.
    const std::vector<Case> cases = {
        {"a doorway in the middle", {{0, 0}, {300, 0}}, {100, 0}, 50, {{0, 100}, {150, 300}}},
        {"a doorway over the first point", {{0, 0}, {300, 0}}, {-20, 0}, 70, {{50, 300}}},
        {"a doorway under 1 px", {{0, 0}, {300, 0}}, {100, 0}, 0.5, {{0, 300}}},
        {"a wall doubling back under the doorway loses both passes",
         {{0, 0}, {300, 0}, {0, 40}},
         {100, -30},
         50,
         {{0, 100}, {150, 300, 150}, {100, 0}}},
    };
    for (const Case& c : cases) {
        WallSegment* w = wall(c.line);
        // add_hole() redraws the wall by itself, so the face can be read right after it.
        w->add_hole(archway(c.arch_at, c.arch_width));
        const eng::Polygon2D& face = layer(w, "WallFace");
        // A run of n points is its n top points, its n bottom points back, and n - 1 quads, the
        // first of which spans from the run's first point to its last.
        std::vector<std::vector<double>> runs;
        // Finds where each run starts. Neighbouring quads share an edge, so a quad whose first
        // index is another quad's second one lies inside a run and is skipped.
        for (const auto& q : face.get_quads()) {
            if (std::any_of(face.get_quads().begin(), face.get_quads().end(),
                            [&](const auto& o) { return o[1] == q[0]; }))
                continue;
            // In a run of three points the first quad is 0, 1, 4, 5, which gives (5 - 0 + 1) / 2 =
            // 3 points. The quad 1, 2, 3, 4 after it was skipped above.
            const int32_t n = (q[3] - q[0] + 1) / 2;
            std::vector<double> xs;
            // Cut points are interpolated along the line, so their x is rounded before the exact
            // comparison.
            for (int32_t i = 0; i < n; ++i) xs.push_back(std::round(face.get_polygon()[q[0] + i].x));
            runs.push_back(xs);
        }
        EXPECT_EQ(runs, c.runs_x) << c.what;
        // A null doorway must neither crash nor be stored, so the list stays at one entry.
        w->add_hole(nullptr);
        EXPECT_EQ(w->get_holes().size(), 1u) << c.what << ": a doorway is listed once, none is ignored";
        w->queue_free();
    }
}

TEST_F(WallShapesTest, AligningAnArchwayToASlopedWallSetsItOnTheLineAndCutsItsDoorway) {
    // The wall falls 200 px over 400, a slope of 0.5. At x 150 its line is at 100 + 150 * 0.5 =
    // 175, and that replaces the archway's own y of 20.
    WallSegment* w = wall({{0, 100}, {400, 300}});
    Archway* a = archway({150, 20}, 10);
    auto* face = a->get_node_as<eng::Polygon2D>("ArchwayFace");
    // Starts from a tilted angle on purpose: aligning has to reset it to FLAT, as the slope alone
    // now carries the tilt.
    a->set_angle(Archway::Angle::NEG_45);
    a->wall_segment = eng::WeakRef<WallSegment>(w);
    a->align_to_wall();
    if (!face->get_texture()) GTEST_SKIP() << "the archway art is not packaged here";
    // The doorway's width comes from the face texture and not from the 10 px given above, so
    // without the art there is nothing to compare with.
    const double width = face->get_texture()->get_size().x;
    EXPECT_EQ(a->get_angle(), Archway::Angle::FLAT);
    EXPECT_NEAR(a->get_wall_slope(), 0.5, 1e-9);
    expect_near(a->get_node_as<eng::Node2D>("LeftAnchor")->get_global_position(), {150, 175}, "on the line");
    expect_near(a->get_node_as<eng::Node2D>("RightAnchor")->get_position(), {width, width * 0.5},
                "the art's width");
    // Aligning also registers the archway with the wall. The hole spans the two anchors in x,
    // starting at the 150 where the archway stands.
    ASSERT_EQ(w->get_holes().size(), 1u);
    EXPECT_EQ(w->hole_ranges()[0].from, 150);
    EXPECT_EQ(w->hole_ranges()[0].to, 150 + width);

    // The wall covers x from 0 to 400. Outside that the line is not extended along its slope; the
    // end point itself is returned.
    expect_near(sample_wall_at_global_x(*w, 900), {400, 300}, "past its end the nearer end answers");
    expect_near(sample_wall_at_global_x(*w, -50), {0, 100}, "before its start too");
}

TEST_F(WallShapesTest, AnArchwayDrawsItsCapAndFaceSlopedAndNothingWhenItsAnchorsMeet) {
    Archway* a = archway({0, 0}, 80);
    // Setting the slope redraws the archway at once. Over 80 px a slope of 0.25 lowers the right
    // end by 20, and the face's 64 px below that gives 84.
    a->set_wall_slope(0.25);
    const auto& face = a->get_node_as<eng::Polygon2D>("ArchwayFace")->get_polygon();
    ASSERT_EQ(face.size(), 4u);
    expect_near(face[1], {80, 20}, "the top edge rises with the slope");
    expect_near(face[2], {80, 84}, "the face hangs its depth below");
    expect_near(a->get_node_as<eng::Polygon2D>("ArchwayCap")->get_position(), {0, -24},
                "the cap over the face");
    // Half a pixel between the anchors is too narrow to draw. The call to apply_skin() follows
    // because the shape is built from the anchors' positions, and all three layers have to be
    // emptied, not left as they were.
    a->get_node_as<eng::Node2D>("RightAnchor")->set_position({0.5, 0});
    a->apply_skin();
    for (const char* part : {"ArchwayBacking", "ArchwayFace", "ArchwayCap"})
        EXPECT_TRUE(a->get_node_as<eng::Polygon2D>(part)->get_polygon().empty()) << part;
}

TEST_F(WallShapesTest, AVerticalWallIsTwoCapStripsWithTheBackingBetween) {
    auto skin = std::make_shared<WallSkin>();
    SkinInCache<WallSkin> cached(WallStyle::skin_path(WallStyle::Style::DEFAULT), skin);
    auto* v = root->create_child<VerticalWall>();
    for (const char* part : {"Backing", "LeftCap", "RightCap"}) named<eng::Polygon2D>(v, part);
    // The parts were added after the wall had joined the tree, so it is built by hand here. With
    // width 0 the two caps of 24 px touch, which makes 48 and leaves no gap to back.
    v->rebuild();
    const auto& right = v->get_node_as<eng::Polygon2D>("RightCap")->get_polygon();
    expect_near(right[1], {48, 0}, "48 px wide with width 0");
    EXPECT_TRUE(v->get_node_as<eng::Polygon2D>("Backing")->get_polygon().empty()) << "no room for a backing";
    // This is the same skin object that sits in the cache, so the change is seen at the next
    // rebuild, which set_shape() triggers.
    skin->cap_outline_padding = 4;
    VerticalWall::Shape shape;
    shape.top_left_shift = -10;
    shape.backing_bottom_right_shift = 5;
    v->set_shape(shape);
    const auto& backing = v->get_node_as<eng::Polygon2D>("Backing")->get_polygon();
    ASSERT_EQ(backing.size(), 4u);
    // The caps meet at x 24 and the backing reaches 4 px under each of them, from 20 to 28. That
    // gives a width of 8 even though the gap itself is 0.
    EXPECT_DOUBLE_EQ(backing[1].x - backing[0].x, 8.0);
    expect_near(backing[2], {28, 205}, "backing shifts move only the backing");
    const auto& left = v->get_node_as<eng::Polygon2D>("LeftCap");
    // Moving the top left corner up by 10 lengthens the left cap from 200 to 210 px, and the
    // texture's u follows: it runs down the wall, while v goes across the 24 px.
    expect_near(left->get_polygon()[0], {0, -10}, "a corner shift tilts the cap's end");
    expect_near(left->get_uv()[2], {210, 24}, "the cap texture runs along the wall");
}

TEST_F(WallShapesTest, ACliffThatDoublesBackStillDrawsItsFaceSpanBySpan) {
    auto* cliff = root->create_child<CliffSegment>();
    // The third point lies left of the second, so the hanging face overlaps itself. Filling it by
    // its outline would not work on such a shape, which is why the spans are triangulated one at a
    // time.
    named<eng::Path2D>(cliff, "Curve")->set_curve(curve_of({{0, 0}, {200, 0}, {100, 30}, {300, 40}}));
    auto* face = named<eng::Polygon2D>(cliff, "Face");
    cliff->rebake();
    // Four points give four top and four bottom vertices, with the bottom row stored in reverse:
    // index 7 hangs below point 0. The three spans make two triangles each, 3 * 2 * 3 = 18
    // indices.
    ASSERT_EQ(face->get_polygon().size(), 8u);
    expect_near(face->get_polygon()[7], {0, 64}, "the face hangs 64 px straight down");
    EXPECT_EQ(face->get_quads().size(), 3u);
    EXPECT_EQ(face->get_triangles().size(), 18u) << "a self-overlapping outline is still filled";
    // The u value adds up the length walked, 200 plus the slanted second span. It keeps growing
    // although x goes back, so the texture does not reverse.
    expect_near(face->get_uv()[2], {200 + std::hypot(100, 30), 0}, "texels follow the arc");

    named<eng::Path2D>(cliff, "Curve")->set_curve(curve_of({{0, 0}}));
    cliff->get_node_as<eng::Path2D>("Curve")->set_curve(curve_of({{0, 0}}));
    cliff->rebake();
    EXPECT_TRUE(face->get_polygon().empty());
}

TEST_F(WallShapesTest, WallsCliffsAndPathsRedrawWhenTheirCurveChangesAndLetGoOfItWhenFreed) {
    // One curve is shared by a wall, a cliff and a path, so a single edit has to reach all three.
    auto curve = curve_of({{0, 100}, {200, 100}});
    // Built whole, then brought in, as a map scene brings them.
    auto with_curve = [&](std::unique_ptr<eng::Node2D> node, std::vector<const char*> polygons, bool line) {
        named<eng::Path2D>(node.get(), "Curve")->set_curve(curve);
        for (const char* name : polygons) named<eng::Polygon2D>(node.get(), name);
        if (line) named<eng::Line2D>(node.get(), "Line2D");
        return static_cast<eng::Node2D*>(root->add_child(std::move(node)));
    };
    eng::Node2D* wall =
        with_curve(std::make_unique<WallSegment>(), {"WallBacking", "WallFace", "WallCap"}, false);
    eng::Node2D* cliff = with_curve(std::make_unique<CliffSegment>(), {"Face"}, false);
    eng::Node2D* path = with_curve(std::make_unique<PathSegment>(), {}, true);
    // Each entry fetches its points anew when called, so the same table serves before and after
    // the curve is edited.
    const struct {
        const char* what;
        std::function<std::vector<Vector2>()> drawn;
    } cases[] = {
        {"wall face", [&] { return wall->get_node_as<eng::Polygon2D>("WallFace")->get_polygon(); }},
        {"cliff face", [&] { return cliff->get_node_as<eng::Polygon2D>("Face")->get_polygon(); }},
        {"path line", [&] { return path->get_node_as<eng::Line2D>("Line2D")->get_points(); }},
    };
    // True when a drawn point lies on p. This works for the polygons too, because the top edge of
    // a wall face or cliff face is the curve itself.
    auto draws = [](const std::vector<Vector2>& points, Vector2 p) {
        return std::any_of(points.begin(), points.end(), [&](Vector2 q) { return q.distance_to(p) < 1e-6; });
    };
    for (const auto& c : cases) EXPECT_TRUE(draws(c.drawn(), {200, 100})) << c.what;

    // Nothing is rebaked or stepped by hand from here on: the curve's change signal alone must
    // bring the redraw, before the call returns.
    curve->set_point_position(1, {200, 160});
    for (const auto& c : cases) {
        EXPECT_TRUE(draws(c.drawn(), {200, 160})) << c.what << " follows the moved point";
        EXPECT_FALSE(draws(c.drawn(), {200, 100})) << c.what;
    }
    curve->add_point({300, 160});
    for (const auto& c : cases)
        EXPECT_TRUE(draws(c.drawn(), {300, 160})) << c.what << " grows with the curve";

    // free() works at once, unlike queue_free(), so the connections can be counted on the next
    // line.
    for (eng::Node2D* node : {wall, cliff, path}) node->free();
    EXPECT_EQ(curve->changed.get_connection_count(), 0u);
    // The curve outlives the nodes because the test holds it. Editing it now would call into freed
    // nodes if one of them were still connected.
    curve->set_point_position(0, {10, 100});
}

TEST(PathSnapping, APathLosesThePointsInsideItsJunctionAndEndsJustInsideTheAnchor) {
    // A junction at (0, 0) with its anchor 64 px south: the path leaves it downward.
    const Vector2 centre{0, 0}, anchor{0, 64};
    // The points at 0, 20 and 50 lie nearer to the centre than the anchor's 64 and are dropped.
    // The path then starts 4 px inside the anchor, at 64 - 4 = 60, so that it tucks under the
    // junction's edge.
    std::vector<Vector2> deep{{0, 0}, {0, 20}, {0, 50}, {0, 100}, {0, 200}};
    snap_path_start(deep, anchor, centre, 4);
    EXPECT_EQ(deep, (std::vector<Vector2>{{0, 60}, {0, 100}, {0, 200}}));

    // Both points lie inside the anchor here, yet only the first is moved. Dropping the second
    // would leave no line to draw.
    std::vector<Vector2> two{{0, 10}, {0, 30}};
    snap_path_start(two, anchor, centre, 4);
    EXPECT_EQ(two, (std::vector<Vector2>{{0, 60}, {0, 30}})) << "a two-point path is never shortened";

    // Passing the centre as the anchor means that there is no direction to shift the end in, so
    // the 4 px have no effect and the path ends exactly on the centre. The points between the far
    // end and the centre are removed.
    std::vector<Vector2> to_centre{{0, 300}, {0, 200}, {0, 100}, {0, 10}};
    snap_path_end(to_centre, centre, centre, 4);
    EXPECT_EQ(to_centre, (std::vector<Vector2>{{0, 300}, {0, 0}})) << "no marker: cut to the centre";
}

TEST_F(WallShapesTest, PathsFollowTheirJunctionsAndAJunctionShowsItsShape) {
    auto skin = std::make_shared<PathSkin>();
    // Two separate textures of equal size: the checks compare pointers, so the sprite must show
    // the right object and not merely a similar one.
    skin->crossroads = eng::Texture::from_image(eng::Image(2, 2));
    skin->l_bend = eng::Texture::from_image(eng::Image(2, 2));
    SkinInCache<PathSkin> cached(PathStyle::skin_path(PathStyle::Style::DEFAULT), skin);
    auto owned = std::make_unique<PathJunction>();
    auto* sprite = named<eng::Sprite2D>(owned.get(), "Sprite");
    named<eng::Node2D>(owned.get(), "East")->set_position({64, 0});
    // The sprite and the marker are already attached when the junction enters the tree, so it can
    // show its starting shape, the crossroads, without a further call.
    auto* junction = static_cast<PathJunction*>(root->add_child(std::move(owned)));
    EXPECT_EQ(sprite->get_texture(), skin->crossroads);
    junction->set_shape(PathStyle::JunctionShape::L);
    EXPECT_EQ(sprite->get_texture(), skin->l_bend) << "the sprite swaps at once";

    auto* path = root->create_child<PathSegment>();
    named<eng::Path2D>(path, "Curve")->set_curve(curve_of({{0, 0}, {300, 0}}));
    auto* line = named<eng::Line2D>(path, "Line2D");
    // The anchor is named before the junction is set. The marker "East" lies 64 px out, and 4 px
    // back towards the centre gives the start at x 60.
    path->set_start_anchor("East");
    path->set_start_junction(junction);
    EXPECT_EQ(line->get_points().front(), Vector2(60, 0));
    // The path's own curve is not touched. The start is worked out from the junction's new place:
    // the marker is now at (64, 100), so the line begins at (60, 100).
    junction->set_position({0, 100});
    EXPECT_EQ(line->get_points().front(), Vector2(60, 100)) << "moving the junction redraws the path";
    // Letting go brings back the curve's own first point. Snapping therefore changes only the
    // drawn line and leaves the curve as it was laid.
    path->set_start_junction(nullptr);
    junction->set_position({0, 200});
    EXPECT_EQ(line->get_points().front(), Vector2(0, 0)) << "a path let go no longer follows";
}

}  // namespace
}  // namespace quib::test
