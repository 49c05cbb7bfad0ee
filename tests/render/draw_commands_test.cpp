/*
 * Exercises the drawing calls of a canvas and checks the geometry they leave behind, then what a
 * backend receives once a renderer has drawn it. Tests of pure geometry paint a bare Canvas and
 * read its commands, whose first_vertex and first_index locate each command's slice of the shared
 * arrays. Tests of placement, text sharpness, particles in a tree and materials hang nodes under a
 * HeadlessScene root, draw a frame and read the backend's records or a Spy's copy of the vertices.
 * triangle_area and text_span reduce a command to a few numbers, so the checks do not depend on
 * how a shape is cut up. The text raster scale is shared by all canvases, so a test that changes
 * it must put it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/render/camera_2d.h"
#include "engine/render/multimesh_instance_2d.h"
#include "engine/render/particles_2d.h"
#include "tests/render/render_fixture.h"

namespace eng::test {
namespace {

// Adds half the absolute cross product of two edges for each index triple, so winding does not
// matter and nothing cancels out. Overlapping triangles are counted twice, which lets an area
// check catch overlaps as well as gaps. For (0,0), (10,0), (10,10) the cross product is 100 and
// the area 50. A command without indices gives 0.
double triangle_area(const Canvas& c, const DrawCommand& cmd) {
    double area = 0;
    for (uint32_t i = 0; i + 2 < cmd.index_count; i += 3) {
        // Index values count from the command's own first vertex, so the vertex pointer is moved
        // by first_vertex before they are used. Without that shift a second command in the same
        // canvas would be measured with the first one's points.
        const Vertex* v = c.vertices().data() + cmd.first_vertex;
        const uint32_t* idx = c.indices().data() + cmd.first_index + i;
        Vector2 a(v[idx[0]].x, v[idx[0]].y), b(v[idx[1]].x, v[idx[1]].y), d(v[idx[2]].x, v[idx[2]].y);
        area += std::abs((b - a).cross(d - a)) * 0.5;
    }
    return area;
}

// Builds an opaque texture of one-pixel checks, black at (0, 0) because the sum 0 is even. Tests
// below divide by its size to get texture coordinates, so the default of 8 and the 12 used for
// nine-patches are part of their expected numbers.
TextureRef checker(int w = 8, int h = 8) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.set_pixel(x, y, (x + y) % 2 ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1));
    return Texture::from_image(std::move(img));
}

// Every draw command fills the canvas with triangles of its kind, and the renderer hands each to the
// backend with the same kind.
TEST(DrawCommands, EveryCommandMakesTrianglesOfItsKindThroughTheRenderer) {
    TextureRef tex = checker();
    FontRef font = Font::get_default();
    ASSERT_TRUE(font) << "DejaVu Sans is needed (fonts-dejavu-core)";
    auto mesh = std::make_shared<MultiMesh>();
    mesh->set_quad_mesh({4, 4});
    mesh->set_instance_count(3);
    struct Case {
        const char* name;
        DrawKind kind;
        std::function<void(Canvas&)> paint;
    };
    const std::vector<Vector2> zigzag = {{0, 0}, {20, 10}, {40, 0}, {60, 10}};
    const std::vector<Vector2> quad = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
    // Many of the lambdas capture tex, font, mesh and the point lists by reference. That holds
    // because those locals are declared first and outlive both the table and the loop that paints
    // with it.
    std::vector<Case> cases = {
        {"line", DrawKind::LINE,
         [](Canvas& c) {
             c.draw_line({0, 0}, {10, 0}, Color(), 2);
         }},
        {"antialiased line", DrawKind::LINE,
         [](Canvas& c) {
             c.draw_line({0, 0}, {10, 5}, Color(), 2, true);
         }},
        {"polyline", DrawKind::POLYLINE, [&](Canvas& c) { c.draw_polyline(zigzag, Color(), 3); }},
        {"polyline with colours", DrawKind::POLYLINE,
         [&](Canvas& c) {
             // Two colours for four points: a colour list shorter than the outline must still give
             // whole triangles. The polygon case below does the same with its quad.
             c.draw_polyline_colors(zigzag, {Color(1, 0, 0), Color(0, 1, 0)}, 2);
         }},
        {"textured polyline", DrawKind::POLYLINE,
         [&](Canvas& c) { c.draw_textured_polyline(zigzag, tex, 6, Color(), 8); }},
        {"polygon", DrawKind::POLYGON,
         [&](Canvas& c) {
             c.draw_polygon(quad, {Color(1, 0, 0), Color(0, 1, 0)});
         }},
        {"textured polygon", DrawKind::POLYGON,
         [&](Canvas& c) {
             c.draw_colored_polygon(quad, Color(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, tex);
         }},
        {"repeating polygon", DrawKind::POLYGON,
         [&](Canvas& c) { c.draw_repeating_textured_polygon(quad, tex); }},
        {"filled rect", DrawKind::RECT, [](Canvas& c) { c.draw_rect(Rect2(0, 0, 5, 5), Color()); }},
        {"outlined rect", DrawKind::RECT,
         [](Canvas& c) { c.draw_rect(Rect2(0, 0, 5, 5), Color(), false, 1); }},
        {"rounded rect", DrawKind::ROUNDED_RECT,
         [](Canvas& c) { c.draw_rounded_rect(Rect2(0, 0, 40, 20), Color(), 6, true, 1, true); }},
        {"outlined rounded rect", DrawKind::ROUNDED_RECT,
         [](Canvas& c) { c.draw_rounded_rect(Rect2(0, 0, 40, 20), Color(), 6, false, 2); }},
        {"circle", DrawKind::CIRCLE,
         [](Canvas& c) {
             c.draw_circle({0, 0}, 10, Color(), true, 1, true);
         }},
        {"ring", DrawKind::CIRCLE,
         [](Canvas& c) {
             c.draw_circle({0, 0}, 10, Color(), false, 2, true);
         }},
        {"arc", DrawKind::ARC,
         [](Canvas& c) {
             c.draw_arc({0, 0}, 10, 0, PI, 16, Color(), 2, true);
         }},
        {"filled arc", DrawKind::ARC,
         [](Canvas& c) {
             c.draw_filled_arc({0, 0}, 10, 0, PI, 16, Color(), true);
         }},
        {"texture", DrawKind::TEXTURE,
         [&](Canvas& c) {
             c.draw_texture(tex, {1, 2});
         }},
        {"tiled texture rect", DrawKind::TEXTURE,
         [&](Canvas& c) { c.draw_texture_rect(tex, Rect2(0, 0, 32, 32), true); }},
        {"texture region", DrawKind::TEXTURE,
         [&](Canvas& c) { c.draw_texture_rect_region(tex, Rect2(0, 0, 8, 8), Rect2(2, 2, 4, 4)); }},
        {"nine-patch", DrawKind::NINE_PATCH,
         [&](Canvas& c) {
             c.draw_nine_patch(tex, Rect2(0, 0, 64, 32), Rect2(), {2, 2, 2, 2});
         }},
        {"text", DrawKind::TEXT,
         [&](Canvas& c) {
             c.draw_string(font, {0, 20}, "Quib ✓", 16);
         }},
        {"wrapped text", DrawKind::TEXT,
         [&](Canvas& c) {
             c.draw_multiline_string(font, {0, 20}, "one two three", 16, 40, Color(), TextAlign::CENTER);
         }},
        {"multi-mesh", DrawKind::MULTIMESH, [&](Canvas& c) { c.draw_multimesh(mesh, tex); }},
        {"particles", DrawKind::PARTICLES, [&](Canvas& c) { c.draw_particles(mesh, nullptr); }},
    };
    for (const Case& k : cases) {
        // A new scene for each case keeps the records to what this one paint function drew, so a
        // stray kind cannot come from an earlier row.
        HeadlessScene s;
        s.root()->create_child<Drawn>(k.paint);
        s.frame();
        // This has to stop the test, because with no draws the loop below would run zero times and
        // its checks would pass without having looked at anything.
        ASSERT_GE(s.backend.total_draws(), 1) << k.name;
        for (const auto& r : s.backend.records()) {
            EXPECT_EQ(r.kind, k.kind) << k.name;
            EXPECT_GT(r.index_count, 0u) << k.name;
            EXPECT_EQ(r.index_count % 3, 0u) << k.name;
        }
        EXPECT_EQ(s.backend.count(k.kind), s.backend.total_draws()) << k.name;
    }
}

TEST(DrawCommands, TilingCommandsAskForRepeatingTextures) {
    TextureRef tex = checker();
    Canvas c;
    c.draw_texture_rect(tex, Rect2(0, 0, 32, 16), true);
    c.draw_repeating_textured_polygon({{0, 0}, {16, 0}, {16, 16}}, tex);
    c.draw_textured_polyline({{0, 0}, {40, 0}}, tex, 4, Color(), 8);
    // The plain texture draw is the control: it comes after three tiling calls on the same canvas
    // and must not inherit their repeat flag.
    c.draw_texture(tex, {});
    ASSERT_EQ(c.commands().size(), 4u);
    EXPECT_TRUE(c.commands()[0].repeat);
    EXPECT_TRUE(c.commands()[1].repeat);
    EXPECT_TRUE(c.commands()[2].repeat);
    EXPECT_FALSE(c.commands()[3].repeat);
    // 32 pixels over an 8-pixel texture: four repeats across, two down.
    const Vertex& far = c.vertices()[c.commands()[0].first_vertex + 2];
    // Vertex 2 is the corner diagonally opposite the first, so it carries the full repeat count on
    // both axes. Coordinates above 1 tile the picture only when the sampler repeats, which is why
    // the flag and the numbers are checked together.
    EXPECT_FLOAT_EQ(far.u, 4.0f);
    EXPECT_FLOAT_EQ(far.v, 2.0f);
    // The polyline's texture repeats every 8 pixels along its 40.
    const DrawCommand& line = c.commands()[2];
    // Takes the largest u over the whole command instead of reading one vertex, so the check does
    // not depend on the order in which the strip's vertices are written.
    float last_u = 0;
    for (uint32_t i = 0; i < line.vertex_count; ++i)
        last_u = std::max(last_u, c.vertices()[line.first_vertex + i].u);
    EXPECT_FLOAT_EQ(last_u, 5.0f);
}

TEST(DrawCommands, PolygonsCoverTheirAreaWhetherConcaveOrOfEitherWinding) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        double area;
    };
    // The L is a 20 by 20 square less a 10 by 10 bite: 400 - 100 = 300. The arrow head is a
    // triangle of area 50 less the notch reaching in to (4, 5), of area 20, which leaves 30. A
    // triangulation that filled across the notch would come out too large.
    std::vector<Case> cases = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        {"square, other winding", {{0, 10}, {10, 10}, {10, 0}, {0, 0}}, 100},
        {"L shape", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 300},
        {"arrow head", {{0, 0}, {10, 5}, {0, 10}, {4, 5}}, 30},
    };
    for (const Case& k : cases) {
        Canvas c;
        c.draw_polygon(k.points, {Color()});
        ASSERT_EQ(c.commands().size(), 1u);
        EXPECT_NEAR(triangle_area(c, c.commands()[0]), k.area, 1e-6) << k.name;
    }
}

// An outline with no inside to fill draws nothing, and says so once per outline, not every redraw.
TEST(DrawCommands, OutlinesThatCrossOrTouchThemselvesAreNotFilled) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
    };
    // The bow tie's two diagonals cross at (5, 5). The pinched outline visits (10, 10) twice
    // without crossing. The last one has three distinct points but encloses no area.
    const Case cases[] = {
        {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}},
        {"two squares pinched at a corner",
         {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}, {0, 10}}},
        {"points in a line", {{0, 0}, {5, 5}, {10, 10}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // One capture spans all three redraws of an outline, so the count of 1 below covers the
        // first warning and the silence after it.
        LogCapture log;
        for (int redraw = 0; redraw < 3; ++redraw) {
            // The canvas is new in each round, so whatever remembers that this outline was already
            // reported has to outlive a canvas.
            Canvas c;
            c.draw_colored_polygon(k.points, Color());
            // An outline that cannot be filled still leaves its command in the list, with zero
            // vertices and indices. Code that walks the commands must therefore accept empty ones.
            ASSERT_EQ(c.commands().size(), 1u);
            EXPECT_EQ(c.commands()[0].index_count, 0u);
            EXPECT_EQ(c.commands()[0].vertex_count, 0u);
        }
        EXPECT_EQ(log.count(LogLevel::WARNING), 1u);
        EXPECT_TRUE(log.contains("[Canvas] a polygon of ", LogLevel::WARNING));
    }
}

TEST(DrawCommands, PolygonsWithIndexListsUseThemAndDropIndicesOutOfRange) {
    Canvas c;
    // The nine indices form three triangles. The first is valid, the second names point 9 of a
    // four-point outline and the third names -1, so both are dropped whole. Three indices remain,
    // covering 10 * 10 / 2 = 50. Removing just the two bad indices would leave seven and shift the
    // later corners into wrong triangles.
    c.draw_polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {Color()}, {}, nullptr,
                   {0, 1, 2, 0, 2, 9, -1, 1, 2});
    const DrawCommand& cmd = c.commands().at(0);
    EXPECT_EQ(cmd.index_count, 3u);
    EXPECT_NEAR(triangle_area(c, cmd), 50, 1e-9);

    Canvas empty;
    // Two points cannot make a triangle. As with the crossing outlines, the command is still there
    // to be read, but it has no indices.
    empty.draw_polygon({{0, 0}, {1, 1}}, {Color()});
    EXPECT_EQ(empty.commands().at(0).index_count, 0u);
}

TEST(DrawCommands, PerPointColoursAndUvsLandOnTheirVertices) {
    Canvas c;
    std::vector<Vector2> pts = {{0, 0}, {10, 0}, {10, 10}};
    c.draw_polygon(pts, {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)}, {{0, 0}, {1, 0}, {1, 1}},
                   checker());
    // Three points give exactly three vertices in the order they were passed, which is what lets
    // the checks below address a point by its index.
    ASSERT_EQ(c.vertices().size(), 3u);
    EXPECT_FLOAT_EQ(c.vertices()[1].g, 1.0f);
    EXPECT_FLOAT_EQ(c.vertices()[2].b, 1.0f);
    EXPECT_FLOAT_EQ(c.vertices()[2].v, 1.0f);
}

TEST(DrawCommands, NinePatchKeepsItsCornersAndCanLeaveOutTheCentre) {
    TextureRef tex = checker(12, 12);
    Canvas c;
    // The empty source rectangle selects the whole texture here, as the u of 3 / 12 further down
    // shows. Three columns by three rows make nine pieces of two triangles, so 54 indices, or 48
    // when the last argument leaves out the centre.
    c.draw_nine_patch(tex, Rect2(0, 0, 100, 50), Rect2(), {3, 4, 3, 4});
    c.draw_nine_patch(tex, Rect2(0, 0, 100, 50), Rect2(), {3, 4, 3, 4}, false);
    EXPECT_EQ(c.commands()[0].index_count, 9u * 6u);
    EXPECT_EQ(c.commands()[1].index_count, 8u * 6u);
    // The second grid column starts one left margin in, both on screen and in the texture.
    const Vertex& v = c.vertices()[c.commands()[0].first_vertex + 1];
    EXPECT_FLOAT_EQ(v.x, 3.0f);
    EXPECT_FLOAT_EQ(v.u, 3.0f / 12.0f);
    // Margins wider than a tiny target squeeze instead of crossing over.
    Canvas tiny;
    // The side margins need 3 + 3 = 6 units but the target is 3 wide, and the upper and lower ones
    // need 8 of the 4 available. Vertices run four to a row, so g[1] and g[2] are the inner column
    // edges of the first row. They may meet but not swap, and g[3] must stay on the right edge.
    tiny.draw_nine_patch(tex, Rect2(0, 0, 3, 4), Rect2(), {3, 4, 3, 4});
    const Vertex* g = tiny.vertices().data();
    EXPECT_LE(g[1].x, g[2].x);
    EXPECT_FLOAT_EQ(g[3].x, 3.0f);
}

// A bar framed only at its ends, or not at all, spends no triangles on margins it lacks and still
// covers its whole rectangle.
TEST(DrawCommands, NinePatchPiecesWithoutAreaAreLeftOut) {
    TextureRef tex = checker(12, 12);
    struct Case {
        NinePatchMargins margins;
        bool centre;
        uint32_t pieces, corners;
        double area;
    };
    // Margins of 4 at both ends give columns of 4, 92 and 4 in a single row: three pieces on 4 * 2
    // = 8 corners. Margins of 3 above and below without the centre leave two strips of 100 by 3,
    // area 600. With all four margins and no centre, the 92 by 44 middle is missing from 5000,
    // which leaves 952.
    const Case cases[] = {
        {{0, 0, 0, 0}, true, 1, 4, 100 * 50},
        {{4, 0, 4, 0}, true, 3, 8, 100 * 50},
        {{0, 3, 0, 3}, false, 2, 8, 100 * 6},
        {{4, 3, 4, 3}, false, 8, 16, 100 * 50 - 92 * 44},
    };
    for (const Case& k : cases) {
        // The piece count differs in each row of the table, so it is enough to tell which case
        // failed.
        SCOPED_TRACE(k.pieces);
        Canvas c;
        c.draw_nine_patch(tex, Rect2(0, 0, 100, 50), Rect2(), k.margins, k.centre);
        ASSERT_EQ(c.commands().size(), 1u);
        EXPECT_EQ(c.commands()[0].index_count, k.pieces * 6u);
        EXPECT_EQ(c.commands()[0].vertex_count, k.corners);
        EXPECT_NEAR(triangle_area(c, c.commands()[0]), k.area, 1e-6);
    }
}

TEST(DrawCommands, CirclesAndRoundedRectsStayInsideTheirShape) {
    Canvas c;
    c.draw_circle({50, 50}, 20, Color());
    c.draw_rounded_rect(Rect2(0, 0, 40, 20), Color(), 100);  // radius clamps to half the short side
    const DrawCommand& circle = c.commands()[0];
    // Segments are fine enough that the rim strays well under a pixel from the true circle.
    EXPECT_NEAR(triangle_area(c, circle), PI * 400, PI * 400 * 0.04);
    // The area check alone could miss a vertex that sticks out while others fall short. This one
    // holds each vertex to the radius, with 0.001 to spare for float rounding.
    for (uint32_t i = 0; i < circle.vertex_count; ++i) {
        const Vertex& v = c.vertices()[circle.first_vertex + i];
        EXPECT_LE(Vector2(v.x - 50, v.y - 50).length(), 20.001);
    }
    const DrawCommand& pill = c.commands()[1];
    // The requested radius of 100 clamps to 10, half of the 20-unit height. That leaves a 20 by 20
    // middle and two half discs which together make a full disc of radius 10: 400 + 314 is about
    // 714.
    EXPECT_NEAR(triangle_area(c, pill), 20 * 20 + PI * 100, 15);
}

TEST(DrawCommands, AFilledArcCoversItsSliceOfTheDisc) {
    struct Case {
        const char* name;
        double start, end;
        double area;
    };
    for (Case k :
         {Case{"quarter", 0, PI / 2, PI * 400 / 4}, Case{"three quarters", -PI / 2, PI, PI * 400 * 3 / 4},
          Case{"full turn", 0, TAU, PI * 400}}) {
        Canvas c;
        c.draw_filled_arc({50, 50}, 20, k.start, k.end, 48, Color());
        // Its rim strays at most a quarter pixel inside the true arc.
        const double rim = 20 * std::abs(k.end - k.start);
        EXPECT_NEAR(triangle_area(c, c.commands()[0]), k.area, rim * 0.25) << k.name;
    }
}

TEST(DrawCommands, UnscaledTextLandsOnWholePixelsAndScaledTextIsLeftAlone) {
    FontRef font = Font::get_default();
    ASSERT_TRUE(font);
    HeadlessScene s;
    // The offsets are chosen to fall between pixels: at the item's x of 10.3 the text would start
    // from 10.55. An item already on whole pixels could not show whether any snapping took place.
    auto paint = [font](Canvas& c) { c.draw_string(font, {0.25, 16.4}, "Quib", 16); };
    Drawn* plain = s.root()->create_child<Drawn>(paint);
    plain->set_position({10.3, 20.6});
    Drawn* scaled = s.root()->create_child<Drawn>(paint);
    scaled->set_position({10.3, 20.6});
    scaled->set_scale({1.5, 1.5});
    s.frame();
    Rect2 at = s.of(plain).at(0).bounds;
    EXPECT_DOUBLE_EQ(at.position.x, std::round(at.position.x));
    EXPECT_DOUBLE_EQ(at.position.y, std::round(at.position.y));
    // Painting into a bare canvas gives the first glyph corner in the item's own coordinates.
    // Adding the item's position yields the place before snapping, and rounding to the nearest
    // pixel can move it by half a pixel at most.
    Canvas local;
    paint(local);
    Vector2 first(local.vertices()[0].x, local.vertices()[0].y);
    EXPECT_NEAR(s.of(plain).at(0).bounds.position.x, 10.3 + first.x, 0.5);
    // Here the corner is scaled by 1.5 before the position is added, and the tight tolerance would
    // expose any rounding to a pixel.
    Rect2 big = s.of(scaled).at(0).bounds;
    EXPECT_NEAR(big.position.x, 10.3 + first.x * 1.5, 1e-3) << "scaled text keeps its exact place";
}

// The horizontal extent of a text command and the width of its glyphs in atlas texels.
struct TextSpan {
    // The extremes start reversed so that the first glyph replaces both. With no glyphs they stay
    // reversed and texels / units is 0 / 0, so callers need text that draws something.
    double left = 1e9, right = -1e9, texels = 0, units = 0;
};
// Reads glyphs as groups of four vertices, the first two being the left and right ends of one
// edge. The difference in x is the width in canvas units, and the difference in u times the atlas
// width is the width in texels. A glyph spanning u 0.10 to 0.12 of a 1000-texel atlas has 20
// texels; over 10 units that is a density of 2.
TextSpan text_span(const Canvas& c) {
    TextSpan span;
    for (const DrawCommand& cmd : c.commands()) {
        const Vertex* v = c.vertices().data() + cmd.first_vertex;
        for (uint32_t q = 0; q + 3 < cmd.vertex_count; q += 4) {
            span.left = std::min(span.left, double(v[q].x));
            span.right = std::max(span.right, double(v[q + 1].x));
            span.units += v[q + 1].x - v[q].x;
            span.texels += (v[q + 1].u - v[q].u) * cmd.texture->get_width();
        }
    }
    return span;
}

TEST(DrawCommands, TextInAStretchedWindowGetsSharperGlyphsButKeepsItsLayout) {
    FontRef font = Font::get_default();
    ASSERT_TRUE(font);
    const std::string text = "Hero hits ★ 42";
    Canvas plain;
    plain.draw_string(font, {10, 30}, text, 16);
    // The scale is static and applies to strings drawn while it is set. It goes back to 1 right
    // after the sharp draw, before any check, because the renderer part below expects to find 1.
    Canvas::set_text_raster_scale(2.0);
    Canvas sharp;
    sharp.draw_string(font, {10, 30}, text, 16);
    Canvas::set_text_raster_scale(1.0);
    TextSpan a = text_span(plain), b = text_span(sharp);
    EXPECT_NEAR(a.texels / a.units, 1.0, 0.01) << "one texel per unit at the design's size";
    EXPECT_NEAR(b.texels / b.units, 2.0, 0.01) << "two texels per unit when the window is twice as large";
    EXPECT_NEAR(b.left, a.left, 1.0);
    EXPECT_NEAR(b.right, a.right, 1.5) << "the same layout as measured";
    EXPECT_NEAR(a.right - 10, font->get_string_width(text, 16), 2.0);

    // The renderer rasterises for the window it draws into, and redraws every item when that changes.
    HeadlessScene s;
    Drawn* label = s.root()->create_child<Drawn>([font, text](Canvas& c) {
        c.draw_string(font, {0, 20}, text, 16);
    });
    s.frame();
    int draws = label->draws;
    // The window is twice the 1408 by 792 design area in both directions, so text needs glyphs of
    // twice the size. The label's own content has not changed, and the extra draw comes from the
    // new scale alone.
    s.renderer.set_window_size({2816, 1584});
    s.frame();
    EXPECT_EQ(label->draws, draws + 1);
    EXPECT_EQ(Canvas::get_text_raster_scale(), 1.0) << "only while the renderer draws";
    s.frame();
    EXPECT_EQ(label->draws, draws + 1) << "kept once drawn for the new size";
}

TEST(DrawCommands, WorldTextIsRasterisedForTheCameraZoomAndOnlyTextRedrawsWhenItChanges) {
    FontRef font = Font::get_default();
    ASSERT_TRUE(font);
    HeadlessScene s;
    auto* cam = s.root()->create_child<Camera2D>();
    cam->set_zoom({2, 2});
    // The paint functions write these two when they run, so they show the scale of the last real
    // redraw. Had the world text been skipped after the zoom change, world_scale would still read
    // 2.
    double world_scale = 0, hud_scale = 0;
    Drawn* world = s.root()->create_child<Drawn>([&](Canvas& c) {
        world_scale = Canvas::get_text_raster_scale();
        c.draw_string(font, {0, 20}, "12", 16);
    });
    Drawn* shape = s.root()->create_child<Drawn>(square());
    auto* hud = s.root()->create_child<CanvasLayer>();
    hud->create_child<Drawn>([&](Canvas& c) {
        hud_scale = Canvas::get_text_raster_scale();
        c.draw_string(font, {0, 20}, "HUD", 16);
    });
    s.frame();
    EXPECT_EQ(world_scale, 2.0);
    EXPECT_EQ(hud_scale, 1.0) << "a layer on screen ignores the camera";
    int world_draws = world->draws, shape_draws = shape->draws;
    cam->set_zoom({1, 1});
    s.frame();
    EXPECT_EQ(world_scale, 1.0);
    EXPECT_EQ(world->draws, world_draws + 1);
    EXPECT_EQ(shape->draws, shape_draws) << "shapes without text keep their commands";
}

TEST(DrawCommands, SetTransformPlacesLaterCommands) {
    Canvas c;
    // The scale applies before the offset: the corner (5, 5) becomes (10, 10) and then (110, 10).
    // Vertex 2 is that far corner of the rectangle.
    c.draw_set_transform({100, 0}, 0, {2, 2});
    c.draw_rect(Rect2(0, 0, 5, 5), Color());
    EXPECT_FLOAT_EQ(c.vertices()[2].x, 110.0f);
    EXPECT_FLOAT_EQ(c.vertices()[2].y, 10.0f);
    // Clearing has to reset the transform along with the geometry. Otherwise the next rectangle's
    // corner would again land at 110 instead of 5.
    c.clear();
    c.draw_rect(Rect2(0, 0, 5, 5), Color());
    EXPECT_FLOAT_EQ(c.vertices()[2].x, 5.0f);
}

TEST(MultiMesh, EveryVisibleInstanceDrawsWithItsTransformAndColourTimesTheModulate) {
    HeadlessScene s;
    auto mesh = std::make_shared<MultiMesh>();
    mesh->set_quad_mesh({2, 2});
    mesh->set_instance_count(4);
    for (int i = 0; i < 4; ++i)
        mesh->set_instance_transform(i, Transform2D::from_parts({i * 10.0, 0}, 0, {1, 1}));
    mesh->set_instance_color(3, Color(1, 0, 0, 1));
    // Shows instances 0 to 2, at x 0, 10 and 20. The red fourth one stays out until the count is
    // lifted below.
    mesh->set_visible_instance_count(3);
    auto* node = s.root()->create_child<MultiMeshInstance2D>();
    node->set_multimesh(mesh);
    node->set_position({100, 100});
    node->set_modulate(Color(0.5, 0.5, 0.5, 1));
    struct Spy : NullBackend {
        std::vector<Vertex> seen;
        // Passes the batch on first, so the counts and records of the base class keep working,
        // then copies the vertices out. Each call replaces the copy, so seen holds the last batch
        // drawn.
        void draw(const DrawBatch& b) override {
            NullBackend::draw(b);
            seen.assign(b.vertices, b.vertices + b.vertex_count);
        }
    } spy;
    Renderer r(spy);
    r.draw_frame(s.root());
    ASSERT_EQ(spy.count(DrawKind::MULTIMESH), 1);
    ASSERT_EQ(spy.seen.size(), 12u);
    EXPECT_EQ(spy.records()[0].index_count, 18u);
    // Vertex 8 is the first corner of the third instance: the node's 100, plus the instance's 20,
    // minus half of the 2-unit quad, gives 119. The bounds run from 99 to 121 for the same reason,
    // hence the width of 22.
    EXPECT_FLOAT_EQ(spy.seen[8].x, 100 + 20 - 1);
    EXPECT_FLOAT_EQ(spy.seen[8].r, 0.5f);
    EXPECT_EQ(spy.records()[0].bounds, Rect2(99, 99, 22, 2));

    // A count of -1 lifts the limit, so all four instances draw with four vertices each. The
    // fourth starts at vertex 12.
    mesh->set_visible_instance_count(-1);
    r.draw_frame(s.root());
    ASSERT_EQ(spy.seen.size(), 16u);
    EXPECT_FLOAT_EQ(spy.seen[12].g, 0.0f);  // the fourth instance's own red
}

TEST(Particles, AOneShotBurstEmitsAllAtOnceFadesAndAnnouncesTheEnd) {
    HeadlessScene s;
    auto* p = s.root()->create_child<Particles2D>();
    p->set_one_shot(true);
    p->set_explosiveness(1.0);
    p->set_amount(12);
    p->set_lifetime(0.5);
    p->set_color(Color(1, 0.5, 0, 1));
    p->set_end_color(Color(1, 0.5, 0, 0));
    p->set_seed(7);
    int finished = 0;
    p->finished.connect([&] { ++finished; });
    struct Spy : NullBackend {
        std::vector<Vertex> seen;
        void draw(const DrawBatch& b) override {
            NullBackend::draw(b);
            seen.assign(b.vertices, b.vertices + b.vertex_count);
        }
    } spy;
    Renderer r(spy);
    // Once the renderer is attached, stepping the tree also draws into the spy, so no frame is
    // drawn by hand in this test.
    r.attach(s.tree);
    s.tree.step(1.0 / 60);
    EXPECT_EQ(p->get_alive_count(), 12);
    ASSERT_EQ(spy.count(DrawKind::PARTICLES), 1);
    EXPECT_EQ(spy.seen.size(), 12u * 4u);
    float early_alpha = spy.seen[0].a;
    // Sixteen steps in all are about 0.27 s, just past half of the 0.5 s lifetime. The particles
    // are still alive but partly faded. Green is 0.5 in both the start and end colours, so it must
    // not move.
    for (int i = 0; i < 15; ++i) s.tree.step(1.0 / 60);
    ASSERT_FALSE(spy.seen.empty());
    EXPECT_LT(spy.seen[0].a, early_alpha);  // fading toward the end colour
    EXPECT_FLOAT_EQ(spy.seen[0].g, 0.5f);
    // Thirty more steps bring the time to about 0.77 s, past the end of the burst. The signal must
    // have fired once, not again on each later step.
    for (int i = 0; i < 30; ++i) s.tree.step(1.0 / 60);
    EXPECT_EQ(p->get_alive_count(), 0);
    EXPECT_FALSE(p->is_emitting());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(spy.count(DrawKind::PARTICLES), 0);

    // The burst has switched its own emission off, so restart has to turn it on again as well as
    // rewind it.
    p->restart();
    s.tree.step(1.0 / 60);
    EXPECT_EQ(p->get_alive_count(), 12);
}

TEST(Particles, AContinuousEmitterSpreadsItsAmountOverALifetime) {
    Particles2D p;
    p.set_amount(10);
    p.set_lifetime(1.0);
    p.set_gravity({0, 0});
    p.set_direction({0, -1});
    p.set_spread(0);
    p.set_initial_velocity(100, 100);
    // Ten particles over one second is one every 0.1 s. After 0.05 s one or two may exist,
    // depending on when the first is released. The emitter is in no tree, so time passes only
    // through these calls.
    p.advance(0.05);
    int early = p.get_alive_count();
    EXPECT_GE(early, 1);
    EXPECT_LE(early, 2);
    // Nineteen steps add up to 0.95 s, still inside the first lifetime, so nothing has died and at
    // least nine are out. The forty steps after that reach 2.95 s, where the amount must act as a
    // ceiling.
    for (int i = 0; i < 18; ++i) p.advance(0.05);
    EXPECT_GE(p.get_alive_count(), 9);
    for (int i = 0; i < 40; ++i) p.advance(0.05);
    EXPECT_LE(p.get_alive_count(), 10);  // old particles die as new ones come
    EXPECT_TRUE(p.is_emitting());
}

TEST(Materials, ItemsAndCommandsCarryTheirMaterialToTheBackend) {
    HeadlessScene s;
    auto flash = std::make_shared<ShaderMaterial>(Shader::tint());
    flash->set_shader_parameter("tint", Color(2, 2, 2, 1));
    Drawn* item = s.root()->create_child<Drawn>([&](Canvas& c) {
        c.draw_rect(Rect2(0, 0, 4, 4), Color());
        // The material stays in force for the commands that follow, until it is set again; null
        // returns to none. The three rectangles are otherwise identical, so the records can differ
        // in nothing but the material.
        c.draw_set_material(flash);
        c.draw_rect(Rect2(0, 0, 4, 4), Color());
        c.draw_set_material(nullptr);
        c.draw_rect(Rect2(0, 0, 4, 4), Color());
    });
    s.frame();
    auto recs = s.of(item);
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(recs[0].material, nullptr);
    EXPECT_EQ(recs[1].material, flash.get());
    EXPECT_EQ(recs[2].material, nullptr);
    const ShaderParam* tint = flash->get_shader_parameter("tint");
    ASSERT_TRUE(tint);
    // The pointer is tested first because an unknown name yields null, as the next check shows.
    // Asking for a Color also verifies the stored type.
    EXPECT_EQ(std::get<Color>(*tint), Color(2, 2, 2, 1));
    EXPECT_EQ(flash->get_shader_parameter("missing"), nullptr);
    EXPECT_EQ(Shader::tint()->get_default_parameters().count("flash_amount"), 1u);
    EXPECT_EQ(Shader::outline()->get_default_parameters().count("outline_color"), 1u);
    EXPECT_EQ(Shader::wind()->get_default_parameters().count("strength"), 1u);
}

}  // namespace
}  // namespace eng::test
