// What shapes spend their triangles on: pieces that would paint nothing are left out, and curves get
// the segments their size on screen needs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/camera_2d.h"
#include "tests/render/render_fixture.h"

namespace eng::test {
namespace {

// A 12 × 12 frame: an opaque rim three texels wide around a clear middle.
TextureRef open_frame() {
    Image img(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool rim = x < 3 || x >= 9 || y < 3 || y >= 9;
            img.set_pixel(x, y, rim ? Color(0.8, 0.6, 0.2, 1) : Color(0, 0, 0, 0));
        }
    return Texture::from_image(std::move(img));
}

TEST(ShapeDetail, ATextureTellsWhichBoxesHoldOnlyClearTexels) {
    Image img(8, 8);
    img.set_pixel(5, 2, Color(1, 1, 1, 0.01));
    TextureRef tex = Texture::from_image(std::move(img));
    struct Case {
        const char* name;
        int x0, y0, x1, y1;
        bool clear;
    };
    const Case cases[] = {
        {"the whole image", 0, 0, 8, 8, false},   {"beside the faint texel", 0, 0, 5, 8, true},
        {"below it", 0, 3, 8, 8, true},           {"just reaching it", 5, 2, 6, 3, false},
        {"leaving the image", 0, 3, 9, 8, false}, {"an empty box", 2, 2, 2, 4, false},
    };
    for (const Case& k : cases) EXPECT_EQ(tex->is_clear(k.x0, k.y0, k.x1, k.y1), k.clear) << k.name;
    // A texel pasted later counts at once.
    Image dot(1, 1, Color(0, 0, 0, 1));
    tex->blit(dot, 1, 6);
    EXPECT_FALSE(tex->is_clear(0, 3, 8, 8));
}

TEST(ShapeDetail, ANinePatchLeavesOutPiecesWhoseTexelsAreAllClear) {
    struct Case {
        const char* name;
        double margin;
        bool material;
        uint32_t pieces;
    };
    const Case cases[] = {
        {"margins inside the rim's edge: the open middle is left out", 4, false, 8},
        // Smooth filtering blends in the rim's texel next to the middle: it would tint its edge.
        {"margins on the rim's edge: the middle touches the rim", 3, false, 9},
        {"a shader may paint clear texels", 4, true, 9},
    };
    for (const Case& k : cases) {
        Canvas c;
        if (k.material) c.draw_set_material(std::make_shared<ShaderMaterial>());
        c.draw_nine_patch(open_frame(), Rect2(0, 0, 100, 50), Rect2(),
                          {k.margin, k.margin, k.margin, k.margin});
        ASSERT_EQ(c.commands().size(), 1u) << k.name;
        EXPECT_EQ(c.commands()[0].index_count, k.pieces * 6) << k.name;
    }
    // Pieces at the image's edge stay, clear or not: filtering there may blend in what lies beyond it.
    Canvas c;
    c.draw_nine_patch(Texture::from_image(Image(12, 12)), Rect2(0, 0, 100, 50), Rect2(), {4, 4, 4, 4});
    EXPECT_EQ(c.commands()[0].index_count, 8u * 6u);
}

TEST(ShapeDetail, ACurveGetsTheSegmentsItsSizeOnScreenNeeds) {
    struct Case {
        double radius, scale;
        int minimum, maximum;
    };
    const Case cases[] = {
        {11, 1, 8, 96},   {11, 3, 8, 96}, {100, 1, 8, 96}, {40, 0.5, 8, 96},  // by the size on screen
        {1, 1, 12, 96},                                                       // small circles stay round
        {2000, 1, 8, 64},                                                     // and huge ones are capped
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << k.radius << " at scale " << k.scale);
        Canvas::set_text_raster_scale(k.scale);
        Canvas c;
        EXPECT_FALSE(c.is_sized_for_scale());
        const int n = c.curve_segments(k.radius, k.minimum, k.maximum);
        Canvas::set_text_raster_scale(1.0);
        EXPECT_TRUE(c.is_sized_for_scale());
        const double r = k.radius * k.scale;
        auto strays = [r](int segments) { return r * (1 - std::cos(PI / segments)); };
        EXPECT_GE(n, k.minimum);
        EXPECT_LE(n, k.maximum);
        if (n > k.minimum && n < k.maximum) {
            EXPECT_LE(strays(n), 0.25) << "the polygon stays within a quarter pixel of the curve";
            EXPECT_GT(strays(n - 1), 0.25) << "with no segment more than that needs";
        }
        if (n == k.maximum) EXPECT_GT(strays(n), 0.25);
        c.clear();
        EXPECT_FALSE(c.is_sized_for_scale());
    }
}

// Circles, arcs and rounded corners small on screen spend fewer segments than zoomed in, where they get
// all that their size asks for.
TEST(ShapeDetail, CirclesArcsAndCornersAreNoFinerThanTheirSizeOnScreenNeeds) {
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
    };
    const Case cases[] = {
        {"a disc",
         [](Canvas& c) {
             c.draw_circle({0, 0}, 100, Color());
         }},
        {"a ring",
         [](Canvas& c) {
             c.draw_circle({0, 0}, 100, Color(), false, 2, true);
         }},
        {"a crosshair's arc",
         [](Canvas& c) {
             c.draw_arc({0, 0}, 10, 0, TAU, 48, Color(), 2);
         }},
        {"a cooldown's sweep",
         [](Canvas& c) {
             c.draw_filled_arc({0, 0}, 10, 0, PI, 48, Color());
         }},
        {"a rounded box", [](Canvas& c) { c.draw_rounded_rect(Rect2(0, 0, 100, 80), Color(), 32); }},
    };
    for (const Case& k : cases) {
        auto points_at = [&k](double scale) {
            Canvas::set_text_raster_scale(scale);
            Canvas c;
            k.draw(c);
            Canvas::set_text_raster_scale(1.0);
            EXPECT_TRUE(c.is_sized_for_scale()) << k.name;
            return c.vertices().size();
        };
        EXPECT_LT(points_at(1.0), points_at(4.0)) << k.name;
    }
    // A disc of a hundred pixels stays within a quarter pixel of its circle.
    Canvas c;
    c.draw_circle({0, 0}, 100, Color());
    const size_t rim = c.vertices().size() - 1;
    EXPECT_LT(rim, 75u) << "fewer than the segments it was given before";
    EXPECT_LE(100 * (1 - std::cos(PI / double(rim))), 0.25);
}

TEST(ShapeDetail, ACurveSizedForTheCameraZoomIsDrawnAgainWhenItChanges) {
    HeadlessScene s;
    auto* cam = s.root()->create_child<Camera2D>();
    cam->set_zoom({2, 2});
    int segments = 0;
    Drawn* ring = s.root()->create_child<Drawn>([&](Canvas& c) {
        segments = c.curve_segments(30, 8, 96);
        c.draw_rect(Rect2(0, 0, 4, 4), Color());
    });
    Drawn* square_item = s.root()->create_child<Drawn>(square());
    s.frame();
    const int zoomed = segments, ring_draws = ring->draws, square_draws = square_item->draws;
    cam->set_zoom({1, 1});
    s.frame();
    EXPECT_EQ(ring->draws, ring_draws + 1);
    EXPECT_LT(segments, zoomed);
    EXPECT_EQ(square_item->draws, square_draws) << "shapes without curves keep their commands";
}

}  // namespace
}  // namespace eng::test
