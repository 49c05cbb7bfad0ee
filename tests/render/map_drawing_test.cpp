// The nodes a map is drawn with: textured grounds with holes, bands along lines, pictures, and the
// switch that puts far-off things to sleep.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/geom/polygon.h"
#include "engine/render/camera_2d.h"
#include "engine/render/line_2d.h"
#include "engine/render/on_screen_enabler_2d.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture_atlas.h"
#include "tests/render/render_fixture.h"

namespace eng::test {
namespace {

Color from_bytes(int r, int g, int b) { return Color(r / 255.0, g / 255.0, b / 255.0, 1); }

double triangles_area(const std::vector<Vector2>& points, const std::vector<int32_t>& tris) {
    double area = 0;
    for (size_t t = 0; t + 2 < tris.size(); t += 3)
        area += geom::polygon_area({points[tris[t]], points[tris[t + 1]], points[tris[t + 2]]});
    return area;
}

// A courtyard with a well in the middle: outer outline, then the well's points.
Polygon2D* courtyard(Node* parent) {
    auto* ground = parent->create_child<Polygon2D>();
    ground->set_polygon({{0, 0}, {100, 0}, {100, 60}, {0, 60}, {40, 20}, {60, 20}, {60, 40}, {40, 40}});
    ground->set_outlines({{0, 1, 2, 3}, {4, 5, 6, 7}});
    return ground;
}

TEST(MapDrawing, AGroundWithAHoleFillsAroundItAndOnlyAroundIt) {
    Node root;
    Polygon2D* ground = courtyard(&root);
    const auto& tris = ground->get_triangles();
    ASSERT_FALSE(tris.empty());
    EXPECT_NEAR(triangles_area(ground->get_polygon(), tris), 100 * 60 - 20 * 20, 1e-6);
    // No triangle covers the well's middle.
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const auto& p = ground->get_polygon();
        EXPECT_FALSE(geom::point_in_polygon({50, 30}, {p[tris[t]], p[tris[t + 1]], p[tris[t + 2]]}));
    }
    // Without outlines every point is the outer outline: a bow tie has no inside and draws nothing.
    auto* bow = root.create_child<Polygon2D>();
    bow->set_polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
    EXPECT_TRUE(bow->get_triangles().empty());
    Canvas canvas;
    bow->_draw(canvas);
    EXPECT_TRUE(canvas.commands().empty());
    // An outline naming a point the polygon lacks fills nothing rather than reading past the points.
    ground->set_outlines({{0, 1, 2, 9}});
    EXPECT_TRUE(ground->get_triangles().empty());
}

TEST(MapDrawing, QuadStripsFillEvenWhereTheyFoldOverThemselves) {
    Node root;
    // A band that runs right and then doubles back under itself: as one outline it would cross.
    auto* band = root.create_child<Polygon2D>();
    band->set_polygon({{0, 0}, {100, 0}, {50, 10}, {50, 30}, {100, 20}, {0, 20}});
    EXPECT_TRUE(band->get_triangles().empty());
    band->set_quads({{0, 1, 4, 5}, {1, 2, 3, 4}});
    EXPECT_EQ(band->get_triangles(), (std::vector<int32_t>{0, 1, 4, 0, 4, 5, 1, 2, 3, 1, 3, 4}));
    Canvas canvas;
    band->_draw(canvas);
    EXPECT_EQ(canvas.commands().size(), 1u);
    // A quad naming a point the polygon lacks, or with the wrong count, is left out.
    band->set_quads({{0, 1, 4, 9}, {0, 1, 4}, {1, 2, 3, 4}});
    EXPECT_EQ(band->get_triangles(), (std::vector<int32_t>{1, 2, 3, 1, 3, 4}));
}

TEST(MapDrawing, AGroundTextureRepeatsFromTheMapsOwnCoordinates) {
    Node root;
    Polygon2D* ground = courtyard(&root);
    ground->set_texture(Texture::from_image(Image(16, 8, Color(1, 1, 1, 1))));
    ground->set_texture_repeat(true);
    ground->set_texture_scale({0.5, 0.5});
    ground->set_texture_offset({4, 0});
    Canvas canvas;
    ground->_draw(canvas);
    ASSERT_EQ(canvas.commands().size(), 1u);
    EXPECT_TRUE(canvas.commands()[0].repeat);
    // The point (100, 60) is texel (54, 30): 54 / 16 across, 30 / 8 down.
    const Vertex& corner = canvas.vertices()[2];
    EXPECT_NEAR(corner.u, 54.0 / 16, 1e-6);
    EXPECT_NEAR(corner.v, 30.0 / 8, 1e-6);
}

TEST(MapDrawing, ABandsCapsAndJointsGiveItTheAreaTheyShouldAndOneLayerOfColour) {
    struct Case {
        const char* what;
        std::vector<Vector2> points;
        bool closed;
        Line2D::JointMode joint;
        Line2D::CapMode begin, end;
        double area;
        double tolerance;
    };
    const double w = 8;
    const Case cases[] = {
        {"a flat-ended straight band",
         {{0, 0}, {100, 0}},
         false,
         Line2D::JointMode::SHARP,
         Line2D::CapMode::NONE,
         Line2D::CapMode::NONE,
         100 * w,
         0.01},
        {"boxed ends add half a width each",
         {{0, 0}, {100, 0}},
         false,
         Line2D::JointMode::SHARP,
         Line2D::CapMode::BOX,
         Line2D::CapMode::BOX,
         (100 + w) * w,
         0.01},
        {"one round end adds half a disc",
         {{0, 0}, {100, 0}},
         false,
         Line2D::JointMode::SHARP,
         Line2D::CapMode::ROUND,
         Line2D::CapMode::NONE,
         100 * w + M_PI * 16 / 2,
         1.0},
        {"a sharp corner squares off",
         {{0, 0}, {50, 0}, {50, 50}},
         false,
         Line2D::JointMode::SHARP,
         Line2D::CapMode::NONE,
         Line2D::CapMode::NONE,
         100 * w,
         0.01},
        {"a closed square ring has a hole",
         {{0, 0}, {50, 0}, {50, 50}, {0, 50}},
         true,
         Line2D::JointMode::SHARP,
         Line2D::CapMode::ROUND,
         Line2D::CapMode::ROUND,
         58 * 58 - 42 * 42,
         0.01},
        // The sharp turn squares off half a width past it; the way back lies on the way out.
        {"a doubled-back band counts its overlap once",
         {{0, 0}, {100, 0}, {40, 0}},
         false,
         Line2D::JointMode::SHARP,
         Line2D::CapMode::NONE,
         Line2D::CapMode::NONE,
         (100 + w / 2) * w,
         0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Line2D line;
        line.set_points(c.points);
        line.set_closed(c.closed);
        line.set_width(w);
        line.set_joint_mode(c.joint);
        line.set_begin_cap_mode(c.begin);
        line.set_end_cap_mode(c.end);
        const auto& band = line.get_band();
        ASSERT_FALSE(band.triangles.empty());
        EXPECT_NEAR(triangles_area(band.points, band.triangles), c.area, c.tolerance);
    }
    Line2D lone;
    lone.set_points({{5, 5}});
    EXPECT_TRUE(lone.get_band().triangles.empty());
}

TEST(MapDrawing, ATextureRunsAlongTheBandTiledAtItsAspectOrStretchedOnce) {
    Line2D path;
    path.set_points({{0, 0}, {60, 0}, {60, 30}});
    path.set_width(10);
    // 20 × 10 texels: at width 10 one tile covers 20 pixels of length.
    path.set_texture(Texture::from_image(Image(20, 10, Color(1, 1, 1, 1))));
    path.set_texture_mode(Line2D::TextureMode::TILE);
    auto u_at = [&](Vector2 p) {
        const auto& band = path.get_band();
        for (size_t i = 0; i < band.points.size(); ++i)
            if (band.points[i].distance_to(p) < 1e-3) return band.uvs[i];
        ADD_FAILURE() << "no band point at " << p.x << ", " << p.y;
        return Vector2();
    };
    EXPECT_NEAR(u_at({0, -5}).x, 0.0, 1e-6);
    EXPECT_NEAR(u_at(Vector2(65, 30)).x, 90.0 / 20, 1e-3);
    // Across the band v runs 0 on the left of travel to 1 on the right.
    EXPECT_NEAR(u_at({0, 5}).y, 0.0, 1e-6);
    EXPECT_NEAR(u_at({0, -5}).y, 1.0, 1e-6);
    Canvas tiled;
    path._draw(tiled);
    ASSERT_EQ(tiled.commands().size(), 1u);
    EXPECT_TRUE(tiled.commands()[0].repeat);
    path.set_texture_mode(Line2D::TextureMode::STRETCH);
    EXPECT_NEAR(u_at(Vector2(65, 30)).x, 1.0, 1e-3);
    Canvas stretched;
    path._draw(stretched);
    EXPECT_FALSE(stretched.commands()[0].repeat);
}

// A long, gently curving path keeps its texture along every bend: each triangle of the band lies
// along one stretch, so the texture read inside it is the one for that place on the path.
// A meadow path's bends: clipping one span against the earlier ones leaves a sliver beside it,
// which must not be taken for a hole that leaves the whole span undrawn.
TEST(MapDrawing, AWindingPathDrawsEverySpanWhereItsBendsClipToSlivers) {
    const std::vector<Vector2> meadow{{30, 380},         {115.3125, 373.75},      {274.6875, 346.25},
                                      {360, 340},        {401.390625, 341.71875}, {436.875, 346.25},
                                      {559.125, 373.75}, {594.609375, 378.28125}, {640, 380}};
    Line2D path;
    path.set_points(meadow);
    path.set_width(64);
    double length = 0;
    for (size_t i = 1; i < meadow.size(); ++i) length += meadow[i - 1].distance_to(meadow[i]);
    const auto& band = path.get_band();
    EXPECT_NEAR(triangles_area(band.points, band.triangles) / (length * 64), 1.0, 0.03);
}

TEST(MapDrawing, ALongGentleCurveKeepsItsTextureAlongTheBends) {
    std::vector<Vector2> arc;
    for (int i = 0; i <= 60; ++i) {
        const double a = M_PI / 2 * i / 60;
        arc.push_back(Vector2(std::cos(a), std::sin(a)) * 600.0);
    }
    Line2D path;
    path.set_points(arc);
    path.set_width(20);
    path.set_texture(Texture::from_image(Image(20, 20, Color(1, 1, 1, 1))));
    path.set_texture_mode(Line2D::TextureMode::TILE);
    const auto& band = path.get_band();
    ASSERT_FALSE(band.triangles.empty());
    // Where a point lies along the path and across it (0 on the left of travel to 1 on the right).
    auto place = [&](Vector2 p) {
        double best = INFINITY, at = 0.0, across = 0.0, walked = 0.0;
        for (size_t i = 0; i + 1 < arc.size(); ++i) {
            const Vector2 q = geom::closest_point_on_segment(p, arc[i], arc[i + 1]);
            if (p.distance_to(q) < best) {
                best = p.distance_to(q);
                at = walked + arc[i].distance_to(q);
                const Vector2 dir = (arc[i + 1] - arc[i]).normalized();
                const double side = dir.x * (p - arc[i]).y - dir.y * (p - arc[i]).x;
                across = 0.5 - (side >= 0 ? best : -best) / 20;
            }
            walked += arc[i].distance_to(arc[i + 1]);
        }
        return Vector2(at, across);
    };
    // One tile covers 20 px of length at width 20; the texture read anywhere inside a triangle is
    // the one for that place on the path.
    for (size_t t = 0; t + 2 < band.triangles.size(); t += 3) {
        const int32_t i = band.triangles[t], j = band.triangles[t + 1], k = band.triangles[t + 2];
        for (double a : {0.2, 0.4, 0.6})
            for (double b : {0.2, 0.4}) {
                const double c = 1.0 - a - b;
                if (c < 0) continue;
                const Vector2 p = band.points[i] * a + band.points[j] * b + band.points[k] * c;
                const Vector2 uv = band.uvs[i] * a + band.uvs[j] * b + band.uvs[k] * c;
                const Vector2 want = place(p);
                ASSERT_NEAR(uv.x * 20, want.x, 2.0) << "along, triangle " << t / 3;
                ASSERT_NEAR(uv.y, want.y, 0.03) << "across, triangle " << t / 3;
            }
    }
}

TEST(MapDrawing, APictureSitsCentredOrAtItsCornerAndMirrorsItsTexels) {
    Sprite2D sign;
    EXPECT_EQ(sign.get_rect(), Rect2());
    sign.set_texture(Texture::from_image(Image(20, 10, Color(1, 1, 1, 1))));
    EXPECT_EQ(sign.get_rect(), Rect2(-10, -5, 20, 10));
    sign.set_centered(false);
    sign.set_offset({3, 4});
    sign.set_region_rect(Rect2(5, 0, 10, 10));
    EXPECT_EQ(sign.get_rect(), Rect2(3, 4, 10, 10));
    sign.set_flip_h(true);
    Canvas canvas;
    sign._draw(canvas);
    ASSERT_EQ(canvas.vertices().size(), 4u);
    // The left edge shows the region's right texels.
    EXPECT_NEAR(canvas.vertices()[0].u, 15.0 / 20, 1e-6);
    EXPECT_NEAR(canvas.vertices()[1].u, 5.0 / 20, 1e-6);
}

// A node that counts the frames it is run.
class Ticker : public Node2D {
public:
    int ticks = 0;
    void _process(double) override { ++ticks; }
};

TEST(MapDrawing, APropOffScreenSleepsUntilTheCameraComesBackAndKeepsItsOwnMode) {
    SceneTree tree;
    auto* camera = tree.get_root()->create_child<Camera2D>();
    auto* brazier = tree.get_root()->create_child<Ticker>();
    brazier->set_position({100, 100});
    auto* watcher = brazier->create_child<OnScreenEnabler2D>();
    auto* beacon = tree.get_root()->create_child<Ticker>();
    beacon->set_process_mode(Node::ProcessMode::ALWAYS);
    beacon->set_position({200, 0});
    auto* beacon_watcher = tree.get_root()->create_child<OnScreenEnabler2D>();
    beacon_watcher->set_position({200, 0});
    beacon_watcher->set_target(ObjectRef{beacon->get_instance_id()});
    // Listened to after the first check, which found the brazier in view.
    std::vector<std::string> said;
    watcher->screen_entered.connect([&] { said.push_back("entered"); });
    watcher->screen_exited.connect([&] { said.push_back("exited"); });
    tree.step(1.0 / 60);
    EXPECT_TRUE(watcher->is_on_screen());
    int ticks = brazier->ticks;
    EXPECT_GT(ticks, 0);

    // The view is 1408 × 792 round the camera: 3000 pixels away both are out of it.
    camera->set_position({3000, 0});
    tree.step(1.0 / 60);
    tree.step(1.0 / 60);
    EXPECT_FALSE(watcher->is_on_screen());
    EXPECT_EQ(brazier->get_process_mode(), Node::ProcessMode::DISABLED);
    EXPECT_LE(brazier->ticks, ticks + 1);
    ticks = brazier->ticks;
    tree.step(1.0 / 60);
    EXPECT_EQ(brazier->ticks, ticks);

    // Back in view the brazier runs again and the beacon is back to running always.
    camera->set_position({0, 0});
    tree.step(1.0 / 60);
    tree.step(1.0 / 60);
    EXPECT_GT(brazier->ticks, ticks);
    EXPECT_EQ(brazier->get_process_mode(), Node::ProcessMode::INHERIT);
    EXPECT_EQ(beacon->get_process_mode(), Node::ProcessMode::ALWAYS);
    EXPECT_EQ(said, (std::vector<std::string>{"exited", "entered"}));

    // Its rectangle counts, not its position: a wide one reaches into the view from far off.
    camera->set_position({3000, 0});
    watcher->set_rect(Rect2(-10, -10, 2600, 20));
    tree.step(1.0 / 60);
    EXPECT_TRUE(watcher->is_on_screen());
}

// What each item shows at a pixel centre, painted one after the other in tree order.
using Paint = std::function<bool(Vector2 p, Color& out)>;

Image painted(Vector2i size, const std::vector<Paint>& items) {
    Image img(size.x, size.y, Color(0, 0, 0, 1));
    for (const Paint& paint : items)
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                Color c;
                if (paint({x + 0.5, y + 0.5}, c)) img.set_pixel(x, y, c);
            }
    return img;
}

// A patterned image whose every texel differs from its neighbours'.
Image pattern(int w, int h, int seed) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set_pixel(
                x, y,
                from_bytes((x * 40 + seed * 70) % 256, (y * 50 + seed * 30) % 256, (x + y) % 2 ? 200 : 60));
    return img;
}

TextureRef crisp(const Image& img) {
    TextureRef t = Texture::from_image(img);
    t->set_filter_nearest(true);
    return t;
}

// A map corner: a tiled ground with a well, paths over it, signs and posts of a shared page and one
// picture of its own on top, and a second ground piece over a path. Drawn grouped by texture it
// looks as painted item by item.
TEST(MapDrawing, AMapCornerOfGroundsPathsAndPicturesLooksAsPaintedOneByOne) {
    REQUIRE_GL();
    const Vector2i size(160, 100);
    Node root;
    auto* view = root.create_child<RenderTarget>(size);
    view->set_clear_color(Color(0, 0, 0, 1));
    std::vector<Paint> paints;

    Image stone = pattern(8, 8, 1);
    auto* ground = view->create_child<Polygon2D>();
    ground->set_polygon({{4, 4},
                         {150, 4},
                         {150, 90},
                         {80, 90},
                         {80, 60},
                         {4, 60},  // an L
                         {30, 20},
                         {50, 20},
                         {50, 40},
                         {30, 40}});  // the well
    ground->set_outlines({{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9}});
    ground->set_texture(crisp(stone));
    ground->set_texture_repeat(true);
    ground->set_texture_offset({3, 0});
    paints.push_back([&stone](Vector2 p, Color& c) {
        geom::Polygon outer{{4, 4}, {150, 4}, {150, 90}, {80, 90}, {80, 60}, {4, 60}};
        geom::Polygon well{{30, 20}, {50, 20}, {50, 40}, {30, 40}};
        if (!geom::point_in_polygon(p, outer) || geom::point_in_polygon(p, well)) return false;
        c = stone.get_pixel((static_cast<int>(std::floor(p.x)) + 3) % 8,
                            static_cast<int>(std::floor(p.y)) % 8);
        return true;
    });

    std::vector<TextureRef> pictures = {crisp(pattern(6, 6, 2)), crisp(pattern(6, 6, 3))};
    auto add_line = [&](std::vector<Vector2> points, Color colour) {
        auto* line = view->create_child<Line2D>();
        line->set_points(points);
        line->set_width(6);
        line->set_default_color(colour);
        paints.push_back([line, colour](Vector2 p, Color& c) {
            const auto& band = line->get_band();
            for (size_t t = 0; t + 2 < band.triangles.size(); t += 3)
                if (geom::point_in_polygon(
                        p, {band.points[band.triangles[t]], band.points[band.triangles[t + 1]],
                            band.points[band.triangles[t + 2]]})) {
                    c = colour;
                    return true;
                }
            return false;
        });
    };
    auto add_sprite = [&](const TextureRef& tex, Vector2 at, bool flip) {
        auto* sprite = view->create_child<Sprite2D>();
        sprite->set_texture(tex);
        sprite->set_centered(false);
        sprite->set_position(at);
        sprite->set_flip_h(flip);
        const Image& img = tex->get_image();
        paints.push_back([img, at, flip](Vector2 p, Color& c) {
            Vector2 local = p - at;
            if (local.x < 0 || local.y < 0 || local.x >= img.get_width() || local.y >= img.get_height())
                return false;
            int tx = static_cast<int>(local.x), ty = static_cast<int>(local.y);
            c = img.get_pixel(flip ? img.get_width() - 1 - tx : tx, ty);
            return true;
        });
    };
    for (int i = 0; i < 12; ++i)
        add_sprite(pictures[static_cast<size_t>(i % 2)], {8.0 + i * 11, 8.0 + (i % 3) * 14}, i % 4 == 1);
    add_line({{10, 70}, {70, 70}, {70, 30}, {120, 30}}, from_bytes(200, 180, 90));
    for (int i = 0; i < 6; ++i) add_sprite(pictures[static_cast<size_t>(i % 2)], {20.0 + i * 20, 66}, false);
    add_line({{100, 10}, {100, 80}}, from_bytes(90, 120, 200));
    add_sprite(crisp(pattern(TextureAtlas::MAX_IMAGE_SIDE + 2, 12, 4)), {96, 40}, false);
    auto* patch = view->create_child<Polygon2D>();
    patch->set_polygon({{90, 70}, {140, 70}, {140, 96}, {90, 96}});
    patch->set_color(from_bytes(40, 160, 70));
    paints.push_back([](Vector2 p, Color& c) {
        if (!geom::point_in_polygon(p, {{90, 70}, {140, 70}, {140, 96}, {90, 96}})) return false;
        c = from_bytes(40, 160, 70);
        return true;
    });

    Renderer renderer(*gl->backend);
    renderer.draw_frame(&root);
    int calls = gl->backend->get_draw_calls();
    EXPECT_EQ(first_difference(view->get_image(), painted(size, paints)), "");
    EXPECT_LT(calls, static_cast<int>(paints.size()) / 2)
        << calls << " draw calls for " << paints.size() << " items";
}

}  // namespace
}  // namespace eng::test
