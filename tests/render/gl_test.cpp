/*
 * Draws small scenes through the real GL backend, reads the pixels back and compares them with
 * colours worked out by hand. A test puts Drawn items under an off-screen view or a plain root, a
 * Renderer draws the tree one frame at a time, and the result comes from the view's get_image() or
 * the backend's read_screen(). REQUIRE_GL() opens each test, before `gl` is touched. The sample
 * count set by set_msaa() belongs to the backend and not to a test's Renderer, so the tests that
 * change it put it back to 0 when they finish.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/canvas_layer.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/platform/app.h"
#include "engine/platform/window.h"
#include "engine/render/light_2d.h"
#include "engine/render/render_target.h"
#include "tests/render/render_fixture.h"
#include "tests/support/hidden_window.h"

namespace eng::test {
namespace {

// Pixels as bytes: a little slack for rounding in the GPU.
::testing::AssertionResult near(const Image& img, int x, int y, int r, int g, int b, int a = 255,
                                int slack = 3) {
    // Adding 0.5 before the cut to int rounds to the nearest byte: a channel of 0.5 gives 127.5 +
    // 0.5 = 128, which is why half-bright colours are expected as 128 below.
    Color c = img.get_pixel(x, y);
    int got[4] = {int(c.r * 255 + 0.5), int(c.g * 255 + 0.5), int(c.b * 255 + 0.5), int(c.a * 255 + 0.5)};
    int want[4] = {r, g, b, a};
    // The slack counts on both sides and includes its limit: with 3, an expected 128 accepts 125
    // to 131. A slack of 0 asks for the exact byte. Alpha is compared like the colours, and as 255
    // unless the caller says otherwise.
    for (int i = 0; i < 4; ++i)
        if (std::abs(got[i] - want[i]) > slack)
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is " << got[0] << " " << got[1] << " " << got[2]
                   << " " << got[3] << ", expected " << r << " " << g << " " << b << " " << a;
    return ::testing::AssertionSuccess();
}

// An off-screen view under a plain root, drawn by the GL backend.
struct TargetScene {
    // Members are built in this order, and `target` is created as a child of `root`, so `root` has
    // to stay first. `target` is a plain pointer into that tree; nothing here deletes it.
    Node root;
    RenderTarget* target;
    Renderer renderer;
    explicit TargetScene(GlBackend& backend, Vector2i size)
        : target(root.create_child<RenderTarget>(size)), renderer(backend) {}
    // Each call draws one whole frame of the tree and then reads the view, so calling it twice
    // counts as two frames. Changes made to items or textures between two calls show in the second
    // picture.
    Image draw() {
        renderer.draw_frame(&root);
        return target->get_image();
    }
};

TEST(GlRenderTarget, ReadsBackAsRgbaWithTheTopRowFirst) {
    REQUIRE_GL();
    TargetScene s(*gl->backend, {32, 16});
    s.target->set_clear_color(Color(0, 0, 0, 0));
    // This has to come before s.draw(), while the view has still drawn no frame.
    EXPECT_TRUE(s.target->get_image().is_empty()) << "nothing to read before the first draw";
    s.target->create_child<Drawn>([](Canvas& c) {
        // Red fills rows 0 to 5 and blue rows 10 to 15 of the left half. Read bottom row first,
        // pixel (3, 1) would come out blue; with red and blue swapped in the format, the same
        // pixel would fail too.
        c.draw_rect(Rect2(0, 0, 32, 6), Color(1, 0, 0, 1));
        c.draw_rect(Rect2(0, 10, 16, 6), Color(0, 0, 1, 1));
    });
    Image img = s.draw();
    ASSERT_EQ(img.get_size(), Vector2i(32, 16));
    EXPECT_TRUE(near(img, 3, 1, 255, 0, 0));
    EXPECT_TRUE(near(img, 30, 5, 255, 0, 0));
    EXPECT_TRUE(near(img, 3, 14, 0, 0, 255));
    EXPECT_TRUE(near(img, 20, 14, 0, 0, 0, 0));  // the clear colour shows where nothing drew
    EXPECT_EQ(s.target->get_frames_drawn(), 1u);
}

TEST(GlRenderTarget, AViewsPictureCanBeDrawnByAnotherAndOnceModeDrawsOnce) {
    REQUIRE_GL();
    Node root;
    auto* first = root.create_child<RenderTarget>(Vector2i{8, 8});
    first->create_child<Drawn>([](Canvas& c) { c.draw_rect(Rect2(0, 0, 8, 8), Color(0, 1, 0, 1)); });
    auto* second = root.create_child<RenderTarget>(Vector2i{16, 16});
    second->set_clear_color(Color(0, 0, 0, 1));
    // The texture is taken before either view has drawn, and the item below keeps its own
    // reference. `second` draws a single time, so `first` must be drawn earlier in that same
    // frame; otherwise the black at (8, 8) would stay for good.
    TextureRef picture = first->get_texture();
    second->create_child<Drawn>([picture](Canvas& c) { c.draw_texture_rect(picture, Rect2(4, 4, 8, 8)); });
    second->set_update_mode(RenderTarget::UpdateMode::ONCE);
    Renderer r(*gl->backend);
    r.draw_frame(&root);
    Image img = second->get_image();
    EXPECT_TRUE(near(img, 8, 8, 0, 255, 0));
    EXPECT_TRUE(near(img, 1, 1, 0, 0, 0));
    // The second frame tells the modes apart: `second` stays at one drawn frame under ONCE, while
    // `first`, left in its default mode, goes on to two.
    r.draw_frame(&root);
    EXPECT_EQ(second->get_frames_drawn(), 1u);
    EXPECT_EQ(first->get_frames_drawn(), 2u);
}

TEST(GlRenderTarget, AViewsPictureShowsNothingBeforeItsFirstDrawAndAfterTheViewIsFreed) {
    REQUIRE_GL();
    Node root;
    auto* view = root.create_child<RenderTarget>(Vector2i{8, 8});
    view->create_child<Drawn>([](Canvas& c) { c.draw_rect(Rect2(0, 0, 8, 8), Color(0, 1, 0, 1)); });
    // Disabled before any frame, the view has a texture that can be handed out but no picture
    // behind it. The item in `shown` must then draw nothing and leave the black clear colour at
    // (8, 8).
    view->set_update_mode(RenderTarget::UpdateMode::DISABLED);
    auto* shown = root.create_child<RenderTarget>(Vector2i{16, 16});
    shown->set_clear_color(Color(0, 0, 0, 1));
    TextureRef picture = view->get_texture();
    shown->create_child<Drawn>([picture](Canvas& c) { c.draw_texture_rect(picture, Rect2(4, 4, 8, 8)); });
    Renderer r(*gl->backend);
    r.draw_frame(&root);
    EXPECT_TRUE(near(shown->get_image(), 8, 8, 0, 0, 0)) << "not drawn yet";
    view->set_update_mode(RenderTarget::UpdateMode::ALWAYS);
    r.draw_frame(&root);
    EXPECT_TRUE(near(shown->get_image(), 8, 8, 0, 255, 0));
    // The item in `shown` still holds `picture` after this, so the next frame draws with a
    // reference whose view is gone. `view` itself must not be used from here on.
    view->free();
    r.draw_frame(&root);
    EXPECT_TRUE(near(shown->get_image(), 8, 8, 0, 0, 0)) << "the freed view's picture is gone";
}

TEST(GlTexture, AnImageBuiltPixelByPixelDrawsExactlyAndShowsItsEdits) {
    REQUIRE_GL();
    Image img(4, 4);
    // Each pixel gets a colour of its own, so a flip or swapped axes would show: (2, 1) is 120,
    // 60, 200, while (1, 2) is 60, 120, 200.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) img.set_pixel(x, y, Color::from_rgba8(x * 60, y * 60, 200, 255));
    auto tex = Texture::from_image(img);
    tex->set_filter_nearest(true);
    TargetScene s(*gl->backend, {4, 4});
    s.target->create_child<Drawn>([tex](Canvas& c) { c.draw_texture(tex, {0, 0}); });
    Image back = s.draw();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_TRUE(near(back, x, y, x * 60, y * 60, 200, 255, 1));

    img.set_pixel(2, 1, Color(1, 1, 1, 1));
    tex->update(img);
    back = s.draw();  // the item keeps its commands; the new pixels upload by themselves
    EXPECT_TRUE(near(back, 2, 1, 255, 255, 255, 255, 1));
}

TEST(GlTexture, PastedPixelsShowWhileTheRestOfTheTextureStays) {
    REQUIRE_GL();
    Image img(8, 8, Color(0, 0, 1, 1));
    auto tex = Texture::from_image(img);
    tex->set_filter_nearest(true);
    TargetScene s(*gl->backend, {8, 8});
    s.target->create_child<Drawn>([tex](Canvas& c) { c.draw_texture(tex, {0, 0}); });
    // This frame puts the whole blue texture on the GPU first, so that the pastes that follow are
    // changes to a texture already in use.
    s.draw();
    // The pastes cover columns 5 to 6 of rows 1 to 2, and the single pixel (0, 6). One box round
    // both would span columns 0 to 6 and rows 1 to 6, with (3, 4) inside it, so that pixel checks
    // that the area between them keeps its blue.
    tex->blit(Image(2, 2, Color(1, 0, 0, 1)), 5, 1);
    tex->blit(Image(1, 1, Color(0, 1, 0, 1)), 0, 6);
    Image back = s.draw();
    EXPECT_TRUE(near(back, 5, 1, 255, 0, 0, 255, 1));
    EXPECT_TRUE(near(back, 6, 2, 255, 0, 0, 255, 1));
    EXPECT_TRUE(near(back, 0, 6, 0, 255, 0, 255, 1));
    EXPECT_TRUE(near(back, 3, 4, 0, 0, 255, 255, 1)) << "between the pastes";
    EXPECT_TRUE(near(back, 7, 7, 0, 0, 255, 255, 1));
}

TEST(GlShaders, ColoursAboveOneBrightenThroughModulateAndTheTintShader) {
    REQUIRE_GL();
    auto tint = std::make_shared<ShaderMaterial>(Shader::tint());
    // A factor of 2 turns 0.25 into 0.5, read back as 128. If factors were cut to 1 on the way to
    // the shader, the result would be 64, so the dark grey makes a lost factor visible. The self
    // modulate below is checked by the same sum.
    tint->set_shader_parameter("tint", Color(2, 2, 2, 1));
    auto flash = std::make_shared<ShaderMaterial>(Shader::tint());
    flash->set_shader_parameter("flash_color", Color(1, 0, 0, 1));
    // At an amount of 1 the flash colour replaces the grey altogether, hence pure red and no
    // mixture.
    flash->set_shader_parameter("flash_amount", 1.0);
    TargetScene s(*gl->backend, {30, 10});
    Drawn* grey = s.target->create_child<Drawn>(
        [](Canvas& c) { c.draw_rect(Rect2(0, 0, 10, 10), Color(0.25, 0.25, 0.25, 1)); });
    grey->set_self_modulate(Color(2, 2, 2, 1));
    s.target->create_child<Drawn>([tint](Canvas& c) {
        c.draw_set_material(tint);
        c.draw_rect(Rect2(10, 0, 10, 10), Color(0.25, 0.25, 0.25, 1));
    });
    s.target->create_child<Drawn>([flash](Canvas& c) {
        c.draw_set_material(flash);
        c.draw_rect(Rect2(20, 0, 10, 10), Color(0.25, 0.25, 0.25, 1));
    });
    Image img = s.draw();
    EXPECT_TRUE(near(img, 5, 5, 128, 128, 128));
    EXPECT_TRUE(near(img, 15, 5, 128, 128, 128));
    EXPECT_TRUE(near(img, 25, 5, 255, 0, 0));
}

TEST(GlShaders, TheWindSwaysEachBladeByItsOwnPhase) {
    REQUIRE_GL();
    auto wind = std::make_shared<ShaderMaterial>(Shader::wind());
    wind->set_shader_parameter("strength", 6.0);
    // The speed is close to zero so that the time at which the test runs hardly moves the blades;
    // the lean then comes from the phase in the custom data alone.
    wind->set_shader_parameter("speed", 0.0001);
    auto mesh = std::make_shared<MultiMesh>();
    // A blade is one quad, 4 wide and 10 high, with its tip at y 0 and its root at y 10. Only its
    // corners can move, so the lean falls off evenly down the quad: a tip shifted by 6 takes the
    // second blade's top edge from 20–24 to 26–30, while row 9 shifts by about 0.3 and still
    // covers column 21.
    mesh->vertices = {{0, 0}, {4, 0}, {4, 10}, {0, 10}};
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->set_instance_count(2);
    mesh->set_instance_transform(0, Transform2D::from_parts({2, 0}, 0, {1, 1}));
    mesh->set_instance_transform(1, Transform2D::from_parts({20, 0}, 0, {1, 1}));
    // A still blade and one a quarter turn on: only the second leans, by the whole strength at its tip.
    mesh->set_instance_custom_data(0, Color(0, 0, 0, 0));
    mesh->set_instance_custom_data(1, Color(0.25, 0, 0, 0));
    TargetScene s(*gl->backend, {40, 10});
    s.target->set_clear_color(Color(0, 0, 0, 1));
    s.target->create_child<Drawn>([wind, mesh](Canvas& c) {
        c.draw_set_material(wind);
        c.draw_multimesh(mesh, nullptr);
    });
    Image img = s.draw();
    EXPECT_TRUE(near(img, 3, 0, 255, 255, 255)) << "the still blade's tip stays";
    EXPECT_TRUE(near(img, 21, 0, 0, 0, 0)) << "the leaning blade's tip has left its root's column";
    EXPECT_TRUE(near(img, 27, 0, 255, 255, 255)) << "and stands over it by the strength";
    EXPECT_TRUE(near(img, 21, 9, 255, 255, 255)) << "its root stays";
}

TEST(GlShaders, TheOutlineShaderRingsTheOpaquePixels) {
    REQUIRE_GL();
    Image sprite(8, 8);
    // The opaque square covers pixels 2 to 5 and leaves two clear ones round it, which gives the
    // ring room inside the texture's own rectangle. The ring is one pixel wide: (1, 3) turns
    // green, while (0, 3), two pixels from the square, stays transparent.
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) sprite.set_pixel(x, y, Color(1, 1, 1, 1));
    auto tex = Texture::from_image(sprite);
    tex->set_filter_nearest(true);
    auto outline = std::make_shared<ShaderMaterial>(Shader::outline());
    outline->set_shader_parameter("outline_color", Color(0, 1, 0, 1));
    TargetScene s(*gl->backend, {8, 8});
    s.target->create_child<Drawn>([=](Canvas& c) {
        c.draw_set_material(outline);
        c.draw_texture(tex, {0, 0});
    });
    Image img = s.draw();
    EXPECT_TRUE(near(img, 3, 3, 255, 255, 255));
    EXPECT_TRUE(near(img, 1, 3, 0, 255, 0));
    EXPECT_TRUE(near(img, 6, 4, 0, 255, 0));
    EXPECT_TRUE(near(img, 0, 3, 0, 0, 0, 0));
}

TEST(GlLights, APointLightBrightensItsLayerOverTheAmbient) {
    REQUIRE_GL();
    TargetScene s(*gl->backend, {64, 32});
    // An ambient of 0.2 over white gives 51, the value expected at (60, 16), which is 48 pixels
    // from the light and well past its radius. At the centre the light adds to that: green comes
    // to about 0.2 + 0.5, and blue stays near 0.2 because the light has none.
    s.target->create_child<CanvasModulate>()->set_color(Color(0.2, 0.2, 0.2, 1));
    s.target->create_child<Drawn>([](Canvas& c) { c.draw_rect(Rect2(0, 0, 64, 32), Color(1, 1, 1, 1)); });
    auto* light = s.target->create_child<PointLight2D>();
    light->set_position({12, 16});
    light->set_texture_scale(0.1);  // a radius of about 13 pixels
    light->set_color(Color(1, 0.5, 0, 1));
    Image img = s.draw();
    EXPECT_TRUE(near(img, 60, 16, 51, 51, 51));
    Color centre = img.get_pixel(12, 16);
    EXPECT_GT(centre.r, 0.9);
    EXPECT_GT(centre.g, 0.5);
    EXPECT_LT(centre.b, 0.25);
}

TEST(GlLights, LitLayersInAViewAndOnScreenLightTheirOwnPicturesFrameAfterFrame) {
    REQUIRE_GL();
    // Builds the same scene under any node: white under a dim ambient, with a small light in the
    // middle. In the 40 × 40 view the light sits at (20, 20), so the corner pixel (1, 1), about 27
    // pixels away, shows the bare ambient of 51.
    auto lit_scene = [](Node* under, Vector2 size) {
        under->create_child<CanvasModulate>()->set_color(Color(0.2, 0.2, 0.2, 1));
        under->create_child<Drawn>([size](Canvas& c) { c.draw_rect(Rect2({}, size), Color(1, 1, 1, 1)); });
        auto* light = under->create_child<PointLight2D>();
        light->set_position(size * 0.5);
        light->set_texture_scale(0.1);
    };
    Node root;
    auto* view = root.create_child<RenderTarget>(Vector2i{40, 40});
    lit_scene(view, {40, 40});
    lit_scene(&root, {1408, 792});
    Renderer r(*gl->backend);
    // The screen picture needs a window size. Tests that read only an off-screen view leave this
    // call out.
    r.set_window_size(gl->window->get_drawable_size());
    // Both pictures are read in each of the three frames, so that anything one lit layer leaves
    // behind for the other shows, even if it does so only from the second frame on.
    for (int frame = 0; frame < 3; ++frame) {
        r.draw_frame(&root);
        Image picture = view->get_image();
        EXPECT_GT(picture.get_pixel(20, 20).r, 0.9) << "frame " << frame;
        EXPECT_TRUE(near(picture, 1, 1, 51, 51, 51)) << "frame " << frame;
        Image screen = gl->backend->read_screen();
        Rect2 vp = r.get_viewport_rect();
        EXPECT_GT(screen.get_pixel(int(vp.get_center().x), int(vp.get_center().y)).r, 0.9)
            << "frame " << frame;
        EXPECT_TRUE(near(screen, int(vp.position.x) + 5, int(vp.position.y) + 5, 51, 51, 51))
            << "frame " << frame;
    }
}

TEST(GlText, DrawnTextSpansItsMeasuredWidth) {
    REQUIRE_GL();
    FontRef font = Font::get_default();
    ASSERT_TRUE(font);
    std::string text = "Quib ✓ ★ →";
    int size = 24;
    // Measured before the text has been drawn and compared exactly with a second measurement at
    // the end: drawing must not change what layout code was told earlier.
    double width = font->get_string_width(text, size);
    TargetScene s(*gl->backend, {320, 48});
    // The lambda captures by reference, which holds because `font`, `text` and `size` are declared
    // before `s` and so outlive the item that keeps it.
    s.target->create_child<Drawn>([&](Canvas& c) { c.draw_string(font, {10, 34}, text, size); });
    Image img = s.draw();
    // The starting values lie outside the 320 × 48 picture, so the first inked pixel replaces all
    // four. With no ink at all `right` stays at -1, and the assertion after the loop stops the
    // test before the limits are compared.
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = 0; y < img.get_height(); ++y)
        for (int x = 0; x < img.get_width(); ++x)
            if (img.get_pixel(x, y).a > 0.3) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "no ink";
    EXPECT_NEAR(left, 10, 3);
    EXPECT_LE(right, 10 + width + 1);
    EXPECT_GE(right, 10 + width - 5);
    EXPECT_GE(top, 34 - font->get_ascent(size) - 1);
    EXPECT_LE(bottom, 34 + font->get_descent(size) + 1);
    EXPECT_DOUBLE_EQ(font->get_string_width(text, size), width);
}

TEST(GlText, PanelsAndTheirTextShareOneBatch) {
    REQUIRE_GL();
    FontRef font = Font::get_default();
    ASSERT_TRUE(font);
    TargetScene s(*gl->backend, {200, 120});
    s.target->set_clear_color(Color(0, 0, 0, 1));
    // Each panel is an item of its own that goes from a filled shape to text and on to an outline,
    // so a batch broken by a change of texture or of item would raise the count above 1. Panel 1
    // starts at y 45 and its outline at y 50, which is where (151, 50) is read.
    for (int i = 0; i < 3; ++i) {
        s.target->create_child<Drawn>([font, i](Canvas& c) {
            c.draw_rect(Rect2(10, 10 + i * 35, 180, 30), Color(0.2, 0.4, 0.6, 1));
            c.draw_string(font, {20, 32 + i * 35.0}, "Panel " + std::to_string(i) + " ✓", 16);
            c.draw_rect(Rect2(150, 15 + i * 35, 20, 20), Color(1, 0.5, 0, 1), false, 2);
        });
    }
    Image img = s.draw();
    EXPECT_EQ(gl->backend->get_draw_calls(), 1) << "plain shapes sample the atlas's white block";
    EXPECT_TRUE(near(img, 100, 14, 51, 102, 153)) << "a plain colour stays exact";
    EXPECT_TRUE(near(img, 151, 50, 255, 128, 0));
    EXPECT_TRUE(near(img, 140, 84, 51, 102, 153)) << "a panel after an outline in the same batch";
    // The panel's red is only 0.2 and its outline starts near x 150, beyond the columns searched,
    // so a red above 0.9 can come only from the letters.
    int ink = 0;
    for (int x = 20; x < 120; ++x)
        for (int y = 15; y < 35; ++y) ink += img.get_pixel(x, y).r > 0.9;
    EXPECT_GT(ink, 30) << "the first panel's text is drawn";
}

// Frames of a few megabytes each go round the vertex and index buffers several times, wrapping in
// the middle of a frame too; every frame must show its own colours, never an earlier frame's data.
TEST(GlStream, FramesGoingRoundTheStreamBuffersShowTheirOwnColours) {
    REQUIRE_GL();
    TargetScene s(*gl->backend, {96, 32});
    s.target->set_clear_color(Color(0, 0, 0, 1));
    Image clear(2, 2);
    clear.fill(Color(0, 0, 0, 0));
    TextureRef veil = Texture::from_image(std::move(clear));
    // Quads, then circles drawn from indices, then quads again, each kept in a batch of its own
    // by an invisible tiled veil over the whole view.
    auto quads = [](double x0) {
        return [x0](Canvas& c) {
            // The 6000 quads go round a 32 × 32 block of single pixels, 1024 to a lap, so the
            // block is filled more than five times over. That makes a lot of vertex data for a
            // small area; quad 1000, for example, lands at column 8, row 31.
            for (int i = 0; i < 6000; ++i) c.draw_rect(Rect2(x0 + i % 32, (i / 32) % 32, 1, 1), Color());
        };
    };
    auto veiled = [veil](Canvas& c) { c.draw_texture_rect(veil, Rect2(0, 0, 96, 32), true); };
    std::vector<Drawn*> coloured;
    coloured.push_back(s.target->create_child<Drawn>(quads(0)));
    s.target->create_child<Drawn>(veiled);
    coloured.push_back(s.target->create_child<Drawn>([](Canvas& c) {
        for (int i = 0; i < 4000; ++i) c.draw_circle({48, 16}, 6 + i % 3, Color());
    }));
    s.target->create_child<Drawn>(veiled);
    coloured.push_back(s.target->create_child<Drawn>(quads(64)));
    for (int frame = 0; frame < 14; ++frame) {
        // The level runs from 40 to 235 in steps of 15, five times the slack of 3, so data left
        // from the frame before cannot pass for this frame's. In frame 2 the expected colour is
        // 70, 185, 128.
        const int level = 40 + frame * 15;
        for (Drawn* d : coloured) d->set_modulate(Color(level / 255.0, 1 - level / 255.0, 0.5, 1));
        Image img = s.draw();
        for (int x : {16, 48, 80})
            EXPECT_TRUE(near(img, x, 16, level, 255 - level, 128)) << "frame " << frame << ", x " << x;
    }
}

TEST(GlScreen, TheDesignAreaIsLetterboxedAndAntiAliasingCanBeSwitched) {
    REQUIRE_GL();
    Node root;
    root.create_child<Drawn>([](Canvas& c) {
        c.draw_rect(Rect2(0, 0, 1408, 792), Color(0, 0, 1, 1));
        c.draw_circle({704, 396}, 100, Color(1, 1, 0, 1), true, 1, true);
    });
    Renderer r(*gl->backend);
    r.set_clear_color(Color(0, 0, 0, 1));
    // Narrower than the design's aspect: bars above and below.
    Vector2i window = gl->window->get_drawable_size();
    // The test draws 1000 pixels wide and reads that width back from the real window, which
    // therefore has to be at least as wide.
    ASSERT_GE(window.x, 1000);
    // At 1000 pixels the scale is 1000 / 1408, about 0.71, and the design area becomes about 562
    // pixels high; the rest of the window's height is shared by the two bars. The circle's centre,
    // x 704, lands on column 500.
    r.set_window_size({1000, window.y});
    for (int samples : {0, 2, 4, 8}) {
        gl->backend->set_msaa(samples);
        // The driver may grant fewer samples than were asked for, or none, so only the upper limit
        // is checked.
        EXPECT_LE(gl->backend->get_msaa(), samples);
        r.draw_frame(&root);
        Image shot = gl->backend->read_screen();
        ASSERT_EQ(shot.get_size(), Vector2i(1000, window.y));
        Rect2 vp = r.get_viewport_rect();
        int mid_y = int(vp.position.y + vp.size.y / 2);
        EXPECT_TRUE(near(shot, 500, mid_y, 255, 255, 0)) << samples << " samples";
        EXPECT_TRUE(near(shot, 5, mid_y, 0, 0, 255)) << samples << " samples";
        EXPECT_TRUE(near(shot, 500, int(vp.position.y) / 2, 0, 0, 0)) << samples << " samples";
        EXPECT_TRUE(near(shot, 500, int(vp.end().y) + 10, 0, 0, 0)) << samples << " samples";
    }
    gl->backend->set_msaa(0);
}

// Counts the pixels of a row whose red lies strictly between the two colours of a hard edge.
int blended_pixels(const Image& img, int y) {
    // The limits of 0.1 and 0.9 leave out pure red and pure black even when rounding moves them a
    // little, so only pixels truly mixed at an edge are counted.
    int n = 0;
    for (int x = 0; x < img.get_width(); ++x) {
        double r = img.get_pixel(x, y).r;
        if (r > 0.1 && r < 0.9) ++n;
    }
    return n;
}

TEST(GlScreen, MultisamplingSoftensTheEdgesOfShapesDrawnWithoutAntiAliasing) {
    REQUIRE_GL();
    for (bool lit : {false, true}) {
        Node root;
        // A steep, thin wedge: every row crosses its slanted edges inside a pixel.
        root.create_child<Drawn>([](Canvas& c) {
            c.draw_colored_polygon({{100, 100}, {1300, 400}, {100, 700}}, Color(1, 0, 0, 1));
        });
        if (lit) {
            // White ambient and a light without energy make this a lit layer that looks just like
            // the plain one, so both passes can share the same limits.
            root.create_child<CanvasModulate>()->set_color(Color(1, 1, 1, 1));
            root.create_child<PointLight2D>()->set_energy(0.0);
        }
        Renderer r(*gl->backend);
        r.set_clear_color(Color(0, 0, 0, 1));
        r.set_window_size(gl->window->get_drawable_size());
        Rect2 vp = r.get_viewport_rect();
        // Design row 250 is turned into a window row. There the upper slant is at x 100 + 150 /
        // 300 × 1200 = 700; it falls one unit in every four across, so a single row meets it over
        // several neighbouring pixels, enough for the two blended ones asked for.
        int row = int(vp.position.y + 250 * vp.size.y / 792);

        gl->backend->set_msaa(0);
        r.draw_frame(&root);
        EXPECT_EQ(blended_pixels(gl->backend->read_screen(), row), 0)
            << "without samples every pixel is in or out" << (lit ? " (lit layer)" : "");
        for (int samples : {2, 4, 8}) {
            gl->backend->set_msaa(samples);
            if (gl->backend->get_msaa() == 0) continue;  // not offered by this GL
            r.draw_frame(&root);
            EXPECT_GE(blended_pixels(gl->backend->read_screen(), row), 2)
                << samples << " samples" << (lit ? " (lit layer)" : "");
        }
        gl->backend->set_msaa(0);
    }
}

TEST(GlScreen, AWindowSmallerThanTheDesignKeepsThinLinesUnbroken) {
    REQUIRE_GL();
    Node root;
    root.create_child<Drawn>([](Canvas& c) {
        // A line of width 1 centred on 100.5 fills exactly design row 100. Scaled by 0.71 it is
        // thinner than a pixel and could slip between pixel centres, which would leave gaps.
        c.draw_line({0, 100.5}, {1408, 100.5}, Color(1, 1, 1, 1), 1.0);
        c.draw_line({700.5, 0}, {700.5, 792}, Color(1, 1, 1, 1), 1.0);
    });
    Renderer r(*gl->backend);
    r.set_clear_color(Color(0, 0, 0, 1));
    for (int samples : {0, 4}) {
        gl->backend->set_msaa(samples);
        for (int width : {1000, 1280}) {
            r.set_window_size({width, width * 792 / 1408});
            r.draw_frame(&root);
            Image shot = gl->backend->read_screen();
            Rect2 vp = r.get_viewport_rect();
            double scale = vp.size.x / 1408;
            // Finds where the lines should land. At 1280 × 720 the scale is about 0.909, so the
            // row is 100.5 × 0.909, cut to 91, and the column is 636.
            int row = int(vp.position.y + 100.5 * scale), col = int(vp.position.x + 700.5 * scale);
            // Brightest of three neighbours across the line: the line may fall between two rows.
            auto across = [&](int x, int y, bool horizontal) {
                double best = 0;
                for (int d = -1; d <= 1; ++d)
                    best =
                        std::max(best, (horizontal ? shot.get_pixel(x, y + d) : shot.get_pixel(x + d, y)).r);
                return best;
            };
            // A gap is a place where even the brightest of the three pixels across the line stays
            // under 0.2. Two pixels are skipped at each end of both lines, so the check does not
            // depend on how the edge of the picture is rounded.
            int gaps = 0;
            for (int x = 2; x < width - 2; ++x) gaps += across(x, row, true) < 0.2;
            for (int y = int(vp.position.y) + 2; y < int(vp.end().y) - 2; ++y)
                gaps += across(col, y, false) < 0.2;
            EXPECT_EQ(gaps, 0) << width << " pixels wide, " << samples << " samples";
        }
    }
    gl->backend->set_msaa(0);
}

TEST(GlScreen, AMinimisedWindowDrawsNothingAndComplainsOfNothing) {
    REQUIRE_GL();
    Node root;
    root.create_child<Drawn>([](Canvas& c) { c.draw_rect(Rect2(0, 0, 100, 100), Color(1, 0, 0, 1)); });
    // The modulate and the light make this a lit layer, so a size of zero is tried on that path as
    // well as with and without samples.
    root.create_child<CanvasModulate>()->set_color(Color(0.5, 0.5, 0.5, 1));
    root.create_child<PointLight2D>();
    Renderer r(*gl->backend);
    r.set_window_size({0, 0});
    for (int samples : {0, 4}) {
        gl->backend->set_msaa(samples);
        // A new capture for each sample count starts its tally afresh. Two frames are drawn under
        // it, since a complaint may come only when a frame follows another.
        LogCapture log;
        r.draw_frame(&root);
        r.draw_frame(&root);
        EXPECT_EQ(log.count(LogLevel::WARNING) + log.count(LogLevel::ERROR), 0u) << samples << " samples";
    }
    gl->backend->set_msaa(0);
    r.set_window_size(gl->window->get_drawable_size());
    r.draw_frame(&root);
    EXPECT_GT(gl->backend->get_draw_calls(), 0) << "drawing resumes with a size";
}

TEST(GlNinePatch, CornersKeepTheirPixelsWhileEdgesAndCentreStretch) {
    REQUIRE_GL();
    // 6 × 6: 2-pixel red corners, blue edges, a green centre.
    Image img(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // A pixel near a side in both directions is a corner, in one direction an edge, in
            // neither the centre. Pixel (4, 1) is a corner, (3, 1) an edge and (3, 3) the centre.
            bool edge_x = x < 2 || x >= 4, edge_y = y < 2 || y >= 4;
            img.set_pixel(x, y,
                          edge_x && edge_y   ? Color(1, 0, 0, 1)
                          : edge_x || edge_y ? Color(0, 0, 1, 1)
                                             : Color(0, 1, 0, 1));
        }
    auto tex = Texture::from_image(img);
    tex->set_filter_nearest(true);
    TargetScene s(*gl->backend, {40, 24});
    s.target->create_child<Drawn>([tex](Canvas& c) {
        // The empty source rectangle takes in the whole image here. Margins of 2 leave a middle of
        // 36 × 20 pixels, so (37, 21) is its last pixel and (38, 1) already belongs to a corner.
        // Nearest filtering keeps the stretched colours from mixing at those seams.
        c.draw_nine_patch(tex, Rect2(0, 0, 40, 24), Rect2(), {2, 2, 2, 2});
    });
    Image back = s.draw();
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {39, 0}, {38, 1}, {0, 23}, {39, 23}})
        EXPECT_TRUE(near(back, x, y, 255, 0, 0)) << "corner";
    for (auto [x, y] : {std::pair{20, 0}, {20, 23}, {0, 12}, {39, 12}, {3, 0}, {36, 23}})
        EXPECT_TRUE(near(back, x, y, 0, 0, 255)) << "edge";
    for (auto [x, y] : {std::pair{2, 2}, {20, 12}, {37, 21}})
        EXPECT_TRUE(near(back, x, y, 0, 255, 0)) << "centre";
}

// The frame's clear middle is left out of its triangles; what lies under it shows exactly as before,
// and its rim still blends smoothly into the middle.
TEST(GlNinePatch, AFramesOpenMiddleLeavesWhatIsUnderItAsItWas) {
    REQUIRE_GL();
    Image img(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (x < 3 || x >= 9 || y < 3 || y >= 9) img.set_pixel(x, y, Color(1, 0, 0, 1));
    auto tex = Texture::from_image(img);
    TargetScene s(*gl->backend, {48, 32});
    s.target->set_clear_color(Color(0, 0, 0, 1));
    s.target->create_child<Drawn>([tex](Canvas& c) {
        c.draw_rect(Rect2(0, 0, 48, 32), Color(0, 1, 0, 1));
        // The margins are 4 while the red rim is 3 wide, so the change from red to clear falls
        // inside the unstretched border. Pixel (4, 16) is the first of the middle and must already
        // be pure green, with no slack allowed.
        c.draw_nine_patch(tex, Rect2(0, 0, 48, 32), Rect2(), {4, 4, 4, 4});
    });
    Image back = s.draw();
    for (auto [x, y] : {std::pair{24, 16}, {5, 5}, {42, 26}, {4, 16}})
        EXPECT_TRUE(near(back, x, y, 0, 255, 0, 255, 0)) << "the middle";
    EXPECT_TRUE(near(back, 1, 16, 255, 0, 0)) << "the rim";
}

TEST(GlScreen, AnItemScaledToNothingCostsTheDriverNothing) {
    REQUIRE_GL();
    TargetScene s(*gl->backend, {16, 16});
    s.target->set_clear_color(Color(0, 0, 0, 1));
    auto* popup =
        s.target->create_child<Drawn>([](Canvas& c) { c.draw_rect(Rect2(0, 0, 8, 8), Color(1, 1, 1, 1)); });
    popup->set_position({4, 4});
    // With a scale of zero the item covers no area, and the frame must reach the driver without a
    // draw call, although the view is still cleared to black. Back at full size it covers pixels 4
    // to 11 and costs one call.
    popup->set_scale({0, 0});
    Image before = s.draw();
    EXPECT_EQ(gl->backend->get_draw_calls(), 0);
    EXPECT_TRUE(near(before, 4, 4, 0, 0, 0));
    popup->set_scale({1, 1});
    Image grown = s.draw();
    EXPECT_EQ(gl->backend->get_draw_calls(), 1);
    EXPECT_TRUE(near(grown, 6, 6, 255, 255, 255));
}

TEST(GlApp, TheWindowDrawsTheTreeSavesAScreenshotAndQuitsWhenClosed) {
    REQUIRE_GL();
    std::string path = (user_data_dir() / "shot.png").string();
    {
        App app(test_support::hidden_window_settings());
        ASSERT_TRUE(app.init());
        app.get_renderer().set_clear_color(Color(0.5, 0, 0, 1));
        app.get_tree().get_root()->create_child<Drawn>(
            [](Canvas& c) { c.draw_rect(Rect2(100, 100, 50, 50), Color(0, 1, 0, 1)); });
        // The request has to come before iterate(), whose frame is the one saved. The file is
        // loaded straight afterwards, so it must be complete by the time iterate() returns.
        app.request_screenshot(path);
        EXPECT_TRUE(app.iterate());

        Image shot = Image::load(path);
        ASSERT_FALSE(shot.is_empty());
        EXPECT_EQ(shot.get_size(), app.get_window().get_drawable_size());
        Rect2 vp = app.get_renderer().get_viewport_rect();
        // Design positions are scaled and shifted by the viewport to find them in the shot: (125,
        // 125) is the middle of the green square, and (600, 600) shows only the clear colour,
        // whose 0.5 of red reads as 128.
        double scale = vp.size.x / 1408.0;
        EXPECT_TRUE(
            near(shot, int(vp.position.x + 125 * scale), int(vp.position.y + 125 * scale), 0, 255, 0));
        EXPECT_TRUE(
            near(shot, int(vp.position.x + 600 * scale), int(vp.position.y + 600 * scale), 128, 0, 0));

        // SDL copies the event into its queue, so a local one will do. The next iterate() picks it
        // up and returns false; the call after that finds no new quit event and must still return
        // false, so the request has to be remembered.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_FALSE(app.iterate());
        EXPECT_TRUE(app.get_tree().is_quit_requested());
        EXPECT_FALSE(app.iterate()) << "a closed game draws no more frames";
    }
    // The App worked with a window of its own, and a thread has only one current GL context. With
    // the App gone, the fixture's context is made current again before its backend is used.
    gl->make_current();
    EXPECT_TRUE(gl->backend->is_ready());
}

}  // namespace
}  // namespace eng::test
