// The GL batcher groups draws by texture past draws of other textures only where nothing they cover
// changes: pictures drawn with the grouping must match a painter's drawing of the items one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/render_target.h"
#include "engine/render/texture_atlas.h"
#include "tests/render/render_fixture.h"

namespace eng::test {
namespace {

// A solid image too wide for the shared pages: it keeps a texture of its own.
TextureRef own_texture(Color c) { return Texture::from_image(Image(TextureAtlas::MAX_IMAGE_SIDE + 4, 4, c)); }
// A solid icon small enough to be packed on a shared page.
TextureRef icon(Color c) { return Texture::from_image(Image(4, 4, c)); }

Color byte_colour(int r, int g, int b) { return Color(r / 255.0, g / 255.0, b / 255.0, 1); }

struct Quad {
    int kind;  // index into the scene's textures; -1 a plain-colour rectangle
    Rect2 rect;
    int z = 0;
};

// Quads under an off-screen view, each its own item, drawn by the GL backend.
struct QuadScene {
    Node root;
    RenderTarget* view;
    std::vector<TextureRef> textures;
    Color plain = byte_colour(250, 220, 40);

    explicit QuadScene(Vector2i size) : view(root.create_child<RenderTarget>(size)) {
        view->set_clear_color(Color(0, 0, 0, 1));
    }
    Drawn* add(const Quad& q) {
        TextureRef tex = q.kind >= 0 ? textures[static_cast<size_t>(q.kind)] : nullptr;
        Color plain_colour = plain;
        Rect2 local(Vector2(), q.rect.size);
        auto* item = view->create_child<Drawn>([tex, plain_colour, local](Canvas& c) {
            if (tex)
                c.draw_texture_rect(tex, local);
            else
                c.draw_rect(local, plain_colour);
        });
        item->set_position(q.rect.position);
        item->set_z_index(q.z);
        return item;
    }
    Image draw(GlBackend& backend, int& calls) {
        Renderer renderer(backend);
        renderer.draw_frame(&root);
        calls = backend.get_draw_calls();
        return view->get_image();
    }
};

// What painting the quads one by one in z, then tree order, shows.
Image painted(Vector2i size, const std::vector<Quad>& quads, const std::vector<Color>& colours, Color plain) {
    Image img(size.x, size.y, Color(0, 0, 0, 1));
    std::vector<size_t> order(quads.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return quads[a].z < quads[b].z; });
    for (size_t i : order) {
        const Quad& q = quads[i];
        Color c = q.kind >= 0 ? colours[static_cast<size_t>(q.kind)] : plain;
        for (int y = static_cast<int>(q.rect.position.y); y < static_cast<int>(q.rect.end().y); ++y)
            for (int x = static_cast<int>(q.rect.position.x); x < static_cast<int>(q.rect.end().x); ++x)
                if (x >= 0 && y >= 0 && x < size.x && y < size.y) img.set_pixel(x, y, c);
    }
    return img;
}

// A small fixed random source, so every run draws the same scenes.
struct Lcg {
    uint32_t state;
    int below(int n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
    }
};

// Crowded scenes of two own textures, two icons of a shared page and plain rectangles, some raised a
// z step: the grouped drawing matches the painter's picture pixel for pixel, in fewer draws.
TEST(GlBatchOrder, CrowdedScenesOfManyTexturesLookAsIfDrawnOneByOne) {
    REQUIRE_GL();
    const std::vector<Color> colours = {byte_colour(230, 40, 40), byte_colour(40, 200, 60),
                                        byte_colour(50, 80, 230), byte_colour(200, 60, 220)};
    const Vector2i size(96, 64);
    struct Case {
        uint32_t seed;
        int quads;
        int largest;  // side of the largest quad
    };
    for (Case c : {Case{1, 40, 10}, Case{2, 80, 14}, Case{3, 120, 24}, Case{4, 200, 8}, Case{5, 60, 40}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        QuadScene scene(size);
        scene.textures = {own_texture(colours[0]), own_texture(colours[1]), icon(colours[2]),
                          icon(colours[3])};
        Lcg rng{c.seed};
        std::vector<Quad> quads;
        for (int i = 0; i < c.quads; ++i) {
            Quad q;
            q.kind = rng.below(5) - 1;
            int w = 2 + rng.below(c.largest - 1), h = 2 + rng.below(c.largest - 1);
            q.rect = Rect2(rng.below(size.x - 2), rng.below(size.y - 2), w, h);
            q.z = rng.below(4) == 0 ? 1 : 0;
            quads.push_back(q);
            scene.add(q);
        }
        int calls = 0;
        Image got = scene.draw(*gl->backend, calls);
        EXPECT_EQ(first_difference(got, painted(size, quads, colours, scene.plain)), "");
        EXPECT_LE(calls * 3, c.quads) << calls << " draw calls for " << c.quads << " quads";
    }
}

// A crowd of turned, see-through quads of four patterned images, moving as a battle's figures do:
// drawn from the images' own textures (grouped by texture past one another) it looks as drawn from
// one shared page (one batch, in tree order), frame after frame.
TEST(GlBatchOrder, ACrowdOfTurnedSeeThroughQuadsLooksAsFromOneSharedPage) {
    REQUIRE_GL();
    TextureAtlas& atlas = TextureAtlas::shared();
    struct Restore {
        ~Restore() { TextureAtlas::shared().set_enabled(true); }
    } restore;
    std::vector<TextureRef> images;
    for (int t = 0; t < 4; ++t) {
        Image img(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                img.set_pixel(x, y,
                              ((x / 4 + y / 4 + t) % 2) ? Color(0.9, 0.25 * t, 0.2, 1)
                                                        : Color(0.2, 0.3, 0.25 * t, 0.8));
        images.push_back(Texture::from_image(img));
    }
    const Vector2i size(320, 200);
    Node root;
    auto* view = root.create_child<RenderTarget>(size);
    view->set_clear_color(Color(0, 0, 0, 1));
    std::vector<Drawn*> quads;
    for (int i = 0; i < 600; ++i) {
        TextureRef tex = images[static_cast<size_t>(i % 4)];
        Color tint(1, 1, 1, i % 2 ? 1.0 : 0.6);
        quads.push_back(view->create_child<Drawn>([tex, tint](Canvas& c) {
            c.draw_texture(tex, {-8, -8}, tint);
        }));
    }
    auto place = [&](int frame) {
        for (size_t i = 0; i < quads.size(); ++i) {
            quads[i]->set_position({static_cast<double>((i * 37 + frame * 3) % 330) - 5,
                                    static_cast<double>((i * 53 + frame * 5) % 210) - 5});
            quads[i]->set_rotation(0.01 * static_cast<double>(i + frame));
        }
    };
    Renderer renderer(*gl->backend);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        place(frame);
        atlas.set_enabled(true);
        renderer.draw_frame(&root);
        int shared_calls = gl->backend->get_draw_calls();
        Image shared = view->get_image();
        atlas.set_enabled(false);
        renderer.draw_frame(&root);
        int own_calls = gl->backend->get_draw_calls();
        Image own = view->get_image();
        ASSERT_EQ(own.get_size(), shared.get_size());
        int worst = 0;
        for (size_t i = 0; i < own.data().size(); ++i)
            worst = std::max(worst, std::abs(int(own.data()[i]) - int(shared.data()[i])));
        EXPECT_LE(worst, 2) << "largest channel difference";
        EXPECT_EQ(shared_calls, 1);
        EXPECT_LT(own_calls * 10, static_cast<int>(quads.size())) << own_calls << " draws from own textures";
    }
}

// A row of quads apart from one another, alternating between two textures of their own.
std::vector<Quad> row(int count, int first_kind = 0, int x0 = 0) {
    std::vector<Quad> out;
    for (int i = 0; i < count; ++i) out.push_back({(first_kind + i) % 2, Rect2(x0 + i * 12, 2, 10, 10)});
    return out;
}

TEST(GlBatchOrder, QuadsApartGroupByTextureWhileOverlapsKeepTheirOrder) {
    REQUIRE_GL();
    const std::vector<Color> colours = {byte_colour(230, 40, 40), byte_colour(40, 200, 60)};
    struct Case {
        const char* what;
        std::vector<Quad> quads;
        int calls;
        Vector2i size{96, 20};
    };
    std::vector<Quad> stacked = row(4);
    stacked.push_back({0, Rect2(14, 6, 10, 10)});  // over the second quad, of the other texture
    stacked.push_back({1, Rect2(4, 8, 12, 6)});    // over that again
    std::vector<Quad> touching;
    for (int i = 0; i < 6; ++i) touching.push_back({i % 2, Rect2(i * 10, 2, 10, 10)});
    // The second quad is raised, so it draws last, over a later quad of the other texture.
    std::vector<Quad> raised = row(4);
    raised[1].z = 1;
    raised.push_back({0, Rect2(14, 4, 6, 6)});
    // A backdrop over many cells of the batcher's grid, and a quad of the first texture on it.
    std::vector<Quad> backdrop = {
        {0, Rect2(2, 2, 10, 10)}, {1, Rect2(0, 20, 240, 100)}, {0, Rect2(120, 60, 10, 10)}};
    const Case cases[] = {
        {"A B A B ... apart", row(8), 2},
        {"touching edges share no pixel", touching, 2},
        {"a quad over another texture's stays in front of it", stacked, 4},
        {"a raised quad stays over a lower one", raised, 2},
        {"a quad on a large backdrop stays in front of it", backdrop, 3, {256, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2i size = c.size;
        QuadScene scene(size);
        scene.textures = {own_texture(colours[0]), own_texture(colours[1])};
        for (const Quad& q : c.quads) scene.add(q);
        int calls = 0;
        Image got = scene.draw(*gl->backend, calls);
        EXPECT_EQ(first_difference(got, painted(size, c.quads, colours, scene.plain)), "");
        EXPECT_EQ(calls, c.calls);
    }
}

// Draws that may not move, between two groups of quads apart: nothing joins a batch from behind them.
TEST(GlBatchOrder, ShadersViewsPicturesAndZStepsKeepDrawsInPlace) {
    REQUIRE_GL();
    const std::vector<Color> colours = {byte_colour(230, 40, 40), byte_colour(40, 200, 60)};
    auto tint = std::make_shared<ShaderMaterial>(Shader::tint());
    // Its quad shows 24 pixels right of where its vertices say: over the first later quad.
    auto shove = std::make_shared<ShaderMaterial>(std::make_shared<Shader>(
        "shove", "", "vec2 displace(vec2 pos, vec2 uv, vec4 custom) { return pos + vec2(24.0, 0.0); }"));
    enum class Between { NOTHING, SHADER, MOVING_SHADER, VIEWS_PICTURE, Z_STEP };
    struct Case {
        const char* what;
        Between between;
        int calls;
    };
    // A backdrop over many cells of the batcher's grid, and a quad of the first texture on it.
    std::vector<Quad> backdrop = {
        {0, Rect2(2, 2, 10, 10)}, {1, Rect2(0, 20, 240, 100)}, {0, Rect2(120, 60, 10, 10)}};
    const Case cases[] = {
        {"nothing between: one batch per texture", Between::NOTHING, 2},
        {"a shaded quad", Between::SHADER, 5},
        {"a quad its shader moves under a later one", Between::MOVING_SHADER, 5},
        {"a view's picture", Between::VIEWS_PICTURE, 5 + 1},  // and the view's own draw
        {"the second group a z step up", Between::Z_STEP, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2i size(120, 20);
        QuadScene scene(size);
        scene.textures = {own_texture(colours[0]), own_texture(colours[1])};
        std::vector<Quad> quads = row(2);
        for (const Quad& q : quads) scene.add(q);
        // Apart from every quad, so only its kind holds the others back.
        Rect2 middle(30, 2, 10, 10);
        if (c.between == Between::SHADER || c.between == Between::MOVING_SHADER) {
            MaterialRef material = c.between == Between::SHADER ? tint : shove;
            scene.view->create_child<Drawn>([material, middle](Canvas& canvas) {
                canvas.draw_set_material(material);
                canvas.draw_rect(middle, Color(0.5, 0.5, 0.5, 1));
            });
        } else if (c.between == Between::VIEWS_PICTURE) {
            auto* inner = scene.view->create_child<RenderTarget>(Vector2i(8, 8));
            inner->create_child<Drawn>(square(Color(0.5, 0.5, 0.5, 1)));
            TextureRef picture = inner->get_texture();
            scene.view->create_child<Drawn>(
                [picture, middle](Canvas& canvas) { canvas.draw_texture_rect(picture, middle); });
        }
        std::vector<Quad> later = row(2, 0, 48);
        for (Quad& q : later) {
            if (c.between == Between::Z_STEP) q.z = 1;
            scene.add(q);
        }
        int calls = 0;
        Image got = scene.draw(*gl->backend, calls);
        EXPECT_EQ(calls, c.calls);
        // Where the moved quad lands, the later quads are still on top.
        for (auto [x, kind] : {std::pair{56, 0}, std::pair{62, 1}}) {
            Color px = got.get_pixel(x, 7), want = colours[static_cast<size_t>(kind)];
            EXPECT_TRUE(std::abs(px.r - want.r) < 0.01 && std::abs(px.g - want.g) < 0.01 &&
                        std::abs(px.b - want.b) < 0.01)
                << "pixel " << x << " shows " << px.r << " " << px.g << " " << px.b;
        }
    }
}

}  // namespace
}  // namespace eng::test
