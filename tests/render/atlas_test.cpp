/*
 * Checks the shared texture atlas from two sides: where `locate` puts an image, and whether
 * drawing through the shared pages keeps the picture while saving draw calls. The placement tests
 * read pages, counts and pixels directly, and the last two tests render through GL. A Place names
 * a page and a rectangle in fractions of it, so multiplying by PAGE_SIZE gives pixels. Pages count
 * living textures only, so the tests hold on to each TextureRef whose place they still need.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_target.h"
#include "engine/render/texture_atlas.h"
#include "tests/render/render_fixture.h"

namespace eng::test {
namespace {

// Every test starts and ends with empty pages, so the shared atlas holds nothing of another test.
struct AtlasTest : ::testing::Test {
    TextureAtlas& atlas = TextureAtlas::shared();
    void SetUp() override {
        atlas.clear();
        atlas.set_enabled(true);
    }
    // This runs even when an ASSERT ends a test early, so a test that switched packing off cannot
    // leave it off for the next one.
    void TearDown() override {
        atlas.clear();
        atlas.set_enabled(true);
    }
};

// A texture of one plain colour. Dropping its last reference also gives up its place on a page.
TextureRef icon(int w, int h, Color c) { return Texture::from_image(Image(w, h, c)); }

// A pixel as bytes, for exact comparisons.
std::vector<int> bytes(Color c) {
    // Rounding instead of cutting off matters for values between two bytes: 0.5 × 255 is 127.5 and
    // becomes 128.
    return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255)),
            int(std::lround(c.a * 255))};
}

TEST_F(AtlasTest, IconsFillAPageAndSpillToASecondWithoutOverlapping) {
    // 200 × 200 icons take 204 × 204 with their borders: five rows of five on a 1024 page.
    std::vector<TextureRef> icons;
    std::vector<TextureAtlas::Place> places;
    // Five icons take 1020 pixels of a row and a sixth would need 1224, so 25 fill the first page
    // and the 26th opens the second. The red channel differs from icon to icon, so a mixed-up
    // place would show in the pixels.
    for (int i = 0; i < 26; ++i) {
        icons.push_back(icon(200, 200, Color(i / 26.0, 0, 1, 1)));
        TextureAtlas::Place p;
        ASSERT_TRUE(atlas.locate(*icons.back(), p)) << i;
        places.push_back(p);
    }
    EXPECT_EQ(atlas.get_page_count(), 2);
    EXPECT_EQ(atlas.get_page_images(0), 25);
    EXPECT_EQ(atlas.get_page_images(1), 1);
    EXPECT_EQ(places[25].page, atlas.get_page(1));
    for (size_t a = 0; a < 25; ++a)
        for (size_t b = a + 1; b < 25; ++b) {
            // Two rectangles are apart when one ends where the other starts, or before, along u or
            // along v. Touching edges are allowed.
            bool apart =
                places[a].u0 + places[a].du <= places[b].u0 || places[b].u0 + places[b].du <= places[a].u0 ||
                places[a].v0 + places[a].dv <= places[b].v0 || places[b].v0 + places[b].dv <= places[a].v0;
            EXPECT_TRUE(apart) << a << " and " << b;
        }
    // The page holds each icon's pixels where its place says, and again on the next look-up.
    const Image& page = atlas.get_page(0)->get_image();
    // Rounding guards against a fraction that comes back slightly low: 1.9999 has to be pixel 2,
    // where a plain cast would give 1. The check then samples 100 pixels in, the middle of the
    // icon.
    int px = static_cast<int>(std::lround(places[3].u0 * TextureAtlas::PAGE_SIZE));
    int py = static_cast<int>(std::lround(places[3].v0 * TextureAtlas::PAGE_SIZE));
    EXPECT_EQ(bytes(page.get_pixel(px + 100, py + 100)), bytes(icons[3]->get_image().get_pixel(0, 0)));
    TextureAtlas::Place again;
    ASSERT_TRUE(atlas.locate(*icons[3], again));
    EXPECT_EQ(again.u0, places[3].u0);

    // When every icon of the second page is gone, the page starts empty for the next one.
    icons.pop_back();
    // The vector held the only reference to the 26th icon, so removing it destroyed the texture
    // and left the second page without images.
    EXPECT_EQ(atlas.get_page_images(1), 0);
    auto late = icon(200, 200, Color(0, 1, 0, 1));
    TextureAtlas::Place p;
    ASSERT_TRUE(atlas.locate(*late, p));
    // The first page still has its 25 icons and no room, so the new icon has to reuse the emptied
    // second page instead of opening a third.
    EXPECT_EQ(p.page, atlas.get_page(1));
    EXPECT_EQ(atlas.get_page_count(), 2);
}

TEST_F(AtlasTest, WhatKeepsItsOwnTextureAndWhatPacksAgain) {
    TextureAtlas::Place p;
    // One long side is enough to be refused: 300 × 20 covers far less area than the 200 × 200
    // icons that were accepted.
    EXPECT_FALSE(atlas.locate(*icon(300, 20, Color(1, 0, 0, 1)), p)) << "too large";
    RenderTarget view({16, 16});
    EXPECT_FALSE(atlas.locate(*view.get_texture(), p)) << "a view's picture";
    auto text_page = icon(64, 64, Color(1, 1, 1, 1));
    // At 64 × 64 this texture would fit on a page; the white texel alone is what keeps it out.
    text_page->set_white_texel({1, 1});
    EXPECT_FALSE(atlas.locate(*text_page, p)) << "a font's own page";

    // Pixel-art icons go to a page of their own filtering; an edited icon shows its new pixels.
    auto smooth = icon(8, 8, Color(1, 0, 0, 1));
    auto crisp = icon(8, 8, Color(0, 0, 1, 1));
    crisp->set_filter_nearest(true);
    TextureAtlas::Place ps, pc;
    ASSERT_TRUE(atlas.locate(*smooth, ps));
    ASSERT_TRUE(atlas.locate(*crisp, pc));
    // Filtering is set for a whole texture, so a smooth and a crisp icon cannot share a page.
    EXPECT_NE(ps.page, pc.page);
    EXPECT_TRUE(pc.page->is_filter_nearest());
    crisp->update(Image(8, 8, Color(0, 1, 0, 1)));
    // The edit keeps the same texture object, so the look-up has to notice the new pixels and
    // bring them onto the page. The place is asked for again, because the old one need not hold
    // after an edit.
    ASSERT_TRUE(atlas.locate(*crisp, pc));
    int x = static_cast<int>(std::lround(pc.u0 * TextureAtlas::PAGE_SIZE));
    int y = static_cast<int>(std::lround(pc.v0 * TextureAtlas::PAGE_SIZE));
    // Four pixels in is the middle of the 8 × 8 icon. The sample after it, one pixel left and two
    // up, lies outside the icon but within its two-pixel border.
    EXPECT_EQ(bytes(pc.page->get_image().get_pixel(x + 4, y + 4)), bytes(Color(0, 1, 0, 1)));
    // The border repeats the edge, so filtering at the icon's rim reads no neighbour.
    EXPECT_EQ(bytes(pc.page->get_image().get_pixel(x - 1, y - 2)), bytes(Color(0, 1, 0, 1)));

    // Switching packing off also refuses an icon that already has a place.
    atlas.set_enabled(false);
    EXPECT_FALSE(atlas.locate(*smooth, p));
}

TEST_F(AtlasTest, AnIconsRememberedPlaceGivesWayWhenItMayNoLongerHold) {
    // Each change below leaves the icon's last place stale: the next look-up must not return it.
    auto moved = icon(8, 8, Color(1, 0, 0, 1));
    TextureAtlas::Place first, p;
    ASSERT_TRUE(atlas.locate(*moved, first));
    ASSERT_TRUE(atlas.locate(*moved, p));
    EXPECT_EQ(p.u0, first.u0) << "nothing changed: the same place";

    moved->update(Image(16, 8, Color(0, 1, 0, 1)));
    ASSERT_TRUE(atlas.locate(*moved, p));
    // The width has to follow the new image: 16 / 1024 is 0.015625, while the stale place would
    // still say 8 / 1024.
    EXPECT_FLOAT_EQ(p.du, 16.0f / TextureAtlas::PAGE_SIZE) << "new pixels of another size";

    // Pixels and size stay as they were here, so a look-up that watched only those would return
    // the smooth page again.
    moved->set_filter_nearest(true);
    ASSERT_TRUE(atlas.locate(*moved, p));
    EXPECT_TRUE(p.page->is_filter_nearest()) << "another filtering";

    // The texture outlives the pages it was packed on, so a remembered page must not be used after
    // this. The next look-up starts again on page 0 and is counted there once.
    atlas.clear();
    ASSERT_TRUE(atlas.locate(*moved, p));
    EXPECT_EQ(p.page, atlas.get_page(0)) << "the pages forgotten";
    EXPECT_EQ(atlas.get_page_images(0), 1);

    atlas.set_enabled(false);
    EXPECT_FALSE(atlas.locate(*moved, p)) << "packing off";
    atlas.set_enabled(true);
    EXPECT_TRUE(atlas.locate(*moved, p)) << "packing on again";

    moved->set_white_texel({1, 1});
    EXPECT_FALSE(atlas.locate(*moved, p)) << "a white block of its own to batch with";
}

TEST_F(AtlasTest, AnIconThatNoLongerBelongsOnAPageGivesItsPlaceBack) {
    // One way for a packed texture to lose its right to a place. `change` is a plain function
    // pointer, so the lambdas below capture nothing and work on the texture they are given.
    struct Case {
        const char* what;
        void (*change)(Texture&);
    };
    const Case cases[] = {
        {"grown past the page limit", [](Texture& t) { t.update(Image(300, 40, Color(0, 1, 0, 1))); }},
        {"given a white block",
         [](Texture& t) {
             t.set_white_texel({1, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting each case from an empty atlas makes the counts exact: 1 after packing, 0 after
        // the change, 1 again with the next icon.
        atlas.clear();
        auto changed = icon(8, 8, Color(1, 0, 0, 1));
        TextureAtlas::Place before, p;
        ASSERT_TRUE(atlas.locate(*changed, before));
        ASSERT_EQ(atlas.get_page_images(0), 1);
        c.change(*changed);
        EXPECT_FALSE(atlas.locate(*changed, p)) << "it draws from its own texture";
        // The count is read after the refused look-up; by then the old place has to be free.
        EXPECT_EQ(atlas.get_page_images(0), 0);
        // The page started empty again: the next icon takes the first place on it.
        auto next = icon(8, 8, Color(0, 0, 1, 1));
        ASSERT_TRUE(atlas.locate(*next, p));
        EXPECT_EQ(p.page, atlas.get_page(0));
        EXPECT_EQ(p.u0, before.u0);
        EXPECT_EQ(p.v0, before.v0);
        EXPECT_EQ(atlas.get_page_images(0), 1);
    }
    // Back within the limit it packs again, counted once.
    auto grown = icon(8, 8, Color(1, 0, 0, 1));
    TextureAtlas::Place p;
    ASSERT_TRUE(atlas.locate(*grown, p));
    // The icon goes from 8 to 300 pixels and back to 8. A place not given back in between would
    // leave the page counting 2 images at the end.
    grown->update(Image(300, 300, Color(0, 1, 0, 1)));
    EXPECT_FALSE(atlas.locate(*grown, p));
    grown->update(Image(8, 8, Color(0, 1, 0, 1)));
    ASSERT_TRUE(atlas.locate(*grown, p));
    int x = static_cast<int>(std::lround(p.u0 * TextureAtlas::PAGE_SIZE));
    int y = static_cast<int>(std::lround(p.v0 * TextureAtlas::PAGE_SIZE));
    EXPECT_EQ(bytes(p.page->get_image().get_pixel(x + 4, y + 4)), bytes(Color(0, 1, 0, 1)));
    EXPECT_EQ(atlas.get_page_count(), 1);
    EXPECT_EQ(atlas.get_page_images(0), 1);
}

// Overlapping figure parts of four images in z and tree order, a region, a nine-patch, a repeat and
// plain panels: the same picture with and without the shared pages, in far fewer draws.
TEST_F(AtlasTest, PackedDrawingLooksTheSameAndBatchesAcrossImages) {
    REQUIRE_GL();
    std::vector<TextureRef> parts;
    // The images differ in tint and in alpha, from 0.6 to 0.9, so blending them in another order
    // changes the result. The diagonal stripes make neighbouring pixels differ, so sampling that
    // is off by a pixel shows as well.
    for (int t = 0; t < 4; ++t) {
        Image img(12, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                img.set_pixel(x, y, Color(0.2 * t + 0.1, (x + y) % 3 * 0.4, t % 2, 0.6 + 0.1 * t));
        parts.push_back(Texture::from_image(img));
    }
    // A solid 3-pixel rim around a half-transparent 3 × 3 centre, matching the margins given to
    // the nine-patch below.
    Image frame_img(9, 9, Color(0.9, 0.8, 0.1, 1));
    for (int i = 3; i < 6; ++i)
        for (int j = 3; j < 6; ++j) frame_img.set_pixel(i, j, Color(0.1, 0.1, 0.1, 0.5));
    auto frame = Texture::from_image(frame_img);
    auto tile = icon(4, 4, Color(0.3, 0.6, 0.9, 1));

    auto build = [&](Node& root) {
        auto* view = root.create_child<RenderTarget>(Vector2i(96, 64));
        view->set_clear_color(Color(0, 0, 0, 1));
        view->create_child<Drawn>([&](Canvas& c) {
            c.draw_repeating_textured_polygon({{0, 0}, {96, 0}, {96, 20}, {0, 20}}, tile);
            c.draw_nine_patch(frame, Rect2(4, 24, 40, 36), Rect2(), {3, 3, 3, 3});
        });
        for (int i = 0; i < 40; ++i) {
            // `i` is captured by value, because the drawing runs after this loop has ended.
            auto* part = view->create_child<Drawn>([&, i](Canvas& c) {
                // Of the 40 parts, 8 are plain panels, 5 draw a region and 27 a whole image.
                // Neighbours in the tree use different images or none, so without shared pages the
                // texture keeps changing.
                if (i % 5 == 4)
                    c.draw_rect(Rect2(0, 0, 9, 9), Color(1, 0.2, 0.2, 0.7));
                else if (i % 7 == 3)
                    c.draw_texture_rect_region(parts[i % 4], Rect2(0, 0, 10, 10), Rect2(2, 2, 6, 6));
                else
                    c.draw_texture(parts[i % 4], {0, 0});
            });
            part->set_position(
                {static_cast<double>(6 + (i * 11) % 80), static_cast<double>(8 + (i * 7) % 48)});
            // Every third part is raised, so drawing order differs from tree order. Part 0 at (6,
            // 8) overlaps part 8 at (14, 16) and has to be drawn over it, although it comes
            // earlier in the tree.
            part->set_z_index(i % 3 == 0 ? 1 : 0);
        }
        return view;
    };
    // Draws a newly built tree with a new renderer each time, so the packing switch is the only
    // setting that differs between the runs. The picture is returned by value, because the view is
    // destroyed together with `root`.
    auto draw = [&](bool packed, int& calls) {
        atlas.set_enabled(packed);
        Node root;
        RenderTarget* view = build(root);
        Renderer renderer(*gl->backend);
        renderer.draw_frame(&root);
        calls = gl->backend->get_draw_calls();
        return view->get_image();
    };
    int own_calls = 0, packed_calls = 0;
    Image own = draw(false, own_calls);
    Image packed = draw(true, packed_calls);
    ASSERT_EQ(own.get_size(), packed.get_size());
    int worst = 0;
    for (size_t i = 0; i < own.data().size(); ++i)
        worst = std::max(worst, std::abs(int(own.data()[i]) - int(packed.data()[i])));
    // A difference of 2 out of 255 in one channel is tolerated, so the two ways of sampling need
    // not agree to the last bit.
    EXPECT_LE(worst, 2) << "largest channel difference";
    // Packing has to need fewer than a quarter of the draws: against 40 without it, 9 would pass
    // and 10 would not.
    EXPECT_LT(packed_calls * 4, own_calls) << packed_calls << " draws packed, " << own_calls << " without";
}

// A unit plate as a battle screen draws it: frame, portrait icon, name and a bar, plate after plate.
TEST_F(AtlasTest, PlatesOfPanelsIconsAndTextDrawInOneBatch) {
    REQUIRE_GL();
    FontRef font = Font::get_default();
    std::vector<TextureRef> portraits;
    for (int i = 0; i < 6; ++i) portraits.push_back(icon(24, 24, Color(0.1 * i, 0.5, 1 - 0.1 * i, 1)));
    Node root;
    auto* view = root.create_child<RenderTarget>(Vector2i(320, 240));
    for (int i = 0; i < 12; ++i) {
        auto* plate = view->create_child<Drawn>([&, i](Canvas& c) {
            c.draw_rect(Rect2(0, 0, 150, 30), Color(0.1, 0.1, 0.2, 0.9));
            c.draw_texture(portraits[i % 6], {3, 3});
            c.draw_string(font, {32, 14}, "Hero " + std::to_string(i), 12, Color(1, 1, 1, 1));
            c.draw_rect(Rect2(32, 20, 100, 5), Color(0.8, 0.2, 0.2, 1));
        });
        // Two columns 160 apart and six rows 38 apart. The last plate stands at (160, 190) and
        // ends at (310, 220), so all twelve fit the 320 × 240 view without overlapping.
        plate->set_position({static_cast<double>(i % 2 * 160), static_cast<double>(i / 2 * 38)});
    }
    Renderer renderer(*gl->backend);
    renderer.draw_frame(&root);
    // Twelve plates with four drawing commands each make 48 commands, using six portraits and the
    // font, and they must still come out as one draw.
    EXPECT_EQ(gl->backend->get_draw_calls(), 1);
    Image img = view->get_image();
    // The first plate stands at the origin, so (15, 15) is the middle of its portrait, whose green
    // is 0.5 against the panel's 0.1. The point (60, 22) lies in its bar, which spans x 32 to 132
    // and y 20 to 25.
    EXPECT_NEAR(img.get_pixel(3 + 12, 3 + 12).g, 0.5, 0.02) << "a portrait shows";
    EXPECT_NEAR(img.get_pixel(60, 22).r, 0.8, 0.02) << "a bar shows";
}

}  // namespace
}  // namespace eng::test
