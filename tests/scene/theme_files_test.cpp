/*
 * Writes font and theme resource files into the fixture's folder, loads them through
 * ResourceLoader and checks the objects built from them. The font tests measure a variation
 * against the plain font below it, once with spacing and once with a face that cannot be found.
 * The theme tests look items up by name and type, then feed in broken files that must give no
 * theme. Where an error is expected, a LogCapture is opened before the load so that it catches the
 * message.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"
#include "tests/scene/scene_test_support.h"

namespace {

using scene_test::SceneFiles;

TEST_F(SceneFiles, AFontVariationFileSpacesItsFacesGlyphs) {
    write("fonts/wide.res.json", R"({"resource": 1, "type": "FontVariation", "properties": {
        "face": "DejaVuSans-Bold.ttf", "spacing_glyph": 2, "spacing_space": 3, "spacing_top": 1,
        "spacing_bottom": 2}})");
    auto wide = eng::ResourceLoader::load_as<eng::FontVariation>("fonts/wide");
    ASSERT_TRUE(wide);
    // The plain face is the yardstick: the checks below compare against its measurements, so they
    // hold no glyph sizes of their own.
    eng::FontRef bold = eng::Font::load(eng::Font::find_font_file("DejaVuSans-Bold.ttf"));
    ASSERT_TRUE(bold);
    EXPECT_EQ(wide->get_base_font(), bold);
    EXPECT_EQ(wide->get_face(), "DejaVuSans-Bold.ttf");
    EXPECT_EQ(wide->get_file(), bold->get_file());

    const int px = 20;
    // A letter gains only the glyph spacing, 2, while a space gains the glyph and the space
    // spacing, 2 + 3 = 5.
    EXPECT_EQ(wide->get_advance('a', px), bold->get_advance('a', px) + 2);
    EXPECT_EQ(wide->get_advance(' ', px), bold->get_advance(' ', px) + 5);
    // The drawn advance is the measured one, so drawn text lines up with its layout.
    EXPECT_EQ(wide->get_glyph('a', px).advance, wide->get_advance('a', px));
    // Spacing changes where glyphs go and not how they look, so both fonts share one texture.
    EXPECT_EQ(wide->get_glyph('a', px).texture, bold->get_glyph('a', px).texture);
    // All four characters gain 2, the last one included, and the single space gains 3 more: 4 * 2
    // + 3 = 11.
    EXPECT_EQ(wide->get_string_width("ab c", px), bold->get_string_width("ab c", px) + 4 * 2 + 3);
    // The top spacing goes to the ascent and the bottom spacing to the descent, so both heights
    // below grow by 1 + 2 = 3.
    EXPECT_EQ(wide->get_ascent(px), bold->get_ascent(px) + 1);
    EXPECT_EQ(wide->get_descent(px), bold->get_descent(px) + 2);
    EXPECT_EQ(wide->get_line_height(px), bold->get_line_height(px) + 3);
    EXPECT_EQ(wide->get_height(px), bold->get_height(px) + 3);

    // The same path gives the same shared font.
    EXPECT_EQ(eng::ResourceLoader::load("fonts/wide.res.json"), wide);
}

TEST_F(SceneFiles, AVariationWhoseFaceIsMissingShowsTheDefaultFace) {
    write("fonts/lost.res.json",
          R"({"resource": 1, "type": "FontVariation", "properties": {"face": "NoSuchFace.ttf"}})");
    eng::LogCapture log;
    auto lost = eng::ResourceLoader::load_as<eng::FontVariation>("fonts/lost");
    // A missing face is logged as an error but does not fail the load. The variation stands on the
    // default font, so its text still has a width.
    ASSERT_TRUE(lost);
    EXPECT_TRUE(log.contains("NoSuchFace.ttf", eng::LogLevel::ERROR));
    EXPECT_EQ(lost->get_base_font(), eng::Font::get_default());
    EXPECT_GT(lost->get_string_width("text", 16), 0.0);
    // This file sets no spacing, so the height must equal the default font's exactly.
    EXPECT_EQ(lost->get_line_height(16), eng::Font::get_default()->get_line_height(16));
}

TEST_F(SceneFiles, AThemeFileSetsItsItemsByTypeAndName) {
    write("ui/theme.res.json", R"({"resource": 1, "type": "Theme",
      "resources": {
        "face": {"type": "FontVariation", "properties": {"face": "DejaVuSans.ttf", "spacing_glyph": 1}},
        "clear": {"type": "StyleBoxEmpty", "properties": {"content_margin_left": 14, "content_margin_top": 6}},
        "plate": {"type": "StyleBoxFlat", "properties": {"bg_color": "#203040", "border_width_top": 2,
                  "corner_radius_bottom_left": 5, "shadow_size": 3, "expand_margin_right": 4,
                  "draw_center": false}}
      },
      "properties": {
        "default_font": {"res": "face"}, "default_font_size": 18,
        "type_variations": {"TitleLabel": "Label"},
        "colors": {"Label/font_color": "#ffd56b", "Button/font_hover_color": [1.0, 0.5, 0.25]},
        "constants": {"Button/outline_size": 3, "Label/line_spacing": 1.5},
        "fonts": {"TitleLabel/font": {"res": "face"}},
        "font_sizes": {"TitleLabel/font_size": 42},
        "styleboxes": {"Button/normal": {"res": "clear"}, "Panel/panel": {"res": "plate"}}
      }})");
    auto theme = eng::ResourceLoader::load_as<eng::Theme>("ui/theme");
    ASSERT_TRUE(theme);
    auto face = std::dynamic_pointer_cast<eng::FontVariation>(theme->get_default_font());
    ASSERT_TRUE(face);
    EXPECT_EQ(face->get_spacing_glyph(), 1);
    EXPECT_EQ(theme->get_default_font_size(), 18);
    EXPECT_EQ(theme->get_type_variation_base("TitleLabel"), "Label");
    // The file's keys put the type first, as in "Label/font_color", while the find calls take the
    // name and then the type. Six hex digits mean full alpha, so "#ffd56b" becomes 0xFFD56BFF.
    EXPECT_EQ(theme->find_color("font_color", "Label"), eng::Color::hex(0xFFD56BFF));
    EXPECT_EQ(theme->find_color("font_hover_color", "Button"), eng::Color(1.0, 0.5, 0.25));
    EXPECT_EQ(theme->find_constant("outline_size", "Button"), 3.0);
    EXPECT_EQ(theme->find_constant("line_spacing", "Label"), 1.5);
    // The default font and this item both refer to the inner resource "face", so they must share
    // one object and not hold a copy each.
    EXPECT_EQ(theme->find_font("font", "TitleLabel"), face);
    EXPECT_EQ(theme->find_font_size("font_size", "TitleLabel"), 42);

    auto clear = std::dynamic_pointer_cast<eng::StyleBoxEmpty>(theme->find_stylebox("normal", "Button"));
    ASSERT_TRUE(clear);
    EXPECT_EQ(clear->get_margin(eng::Side::LEFT), 14);
    EXPECT_EQ(clear->get_margin(eng::Side::TOP), 6);
    EXPECT_EQ(clear->get_margin(eng::Side::RIGHT), 0)
        << "an unset content margin falls back to the box's own";
    auto plate = std::dynamic_pointer_cast<eng::StyleBoxFlat>(theme->find_stylebox("panel", "Panel"));
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->bg_color, eng::Color::hex(0x203040FF));
    EXPECT_EQ(plate->border_width[static_cast<int>(eng::Side::TOP)], 2);
    // The file gives the plate no content margin, so the top margin comes from its border width,
    // 2.
    EXPECT_EQ(plate->get_margin(eng::Side::TOP), 2) << "a flat box keeps content inside its border";
    // Index 3 holds the bottom left corner, which the file sets to 5.
    EXPECT_EQ(plate->corner_radius[3], 5);
    EXPECT_EQ(plate->shadow_size, 3);
    EXPECT_EQ(plate->expand_margin[static_cast<int>(eng::Side::RIGHT)], 4);
    EXPECT_FALSE(plate->draw_center);

    // The items read back as a file writes them.
    EXPECT_EQ(theme->get_items(eng::Theme::ItemKind::CONSTANT).size(), 2u);
    // get_items keeps the file's "Type/name" keys, but the value is a real colour and no longer
    // the text from the file.
    EXPECT_EQ(theme->get_items(eng::Theme::ItemKind::COLOR).get("Label/font_color"),
              eng::Variant(eng::Color::hex(0xFFD56BFF)));
}

// A theme item the file gets wrong builds no theme and says where.
TEST_F(SceneFiles, AThemeFileWithABadItemIsRefused) {
    // The first text labels the case in failure messages, the second is pasted between the braces
    // of the theme's "properties", and the third is a piece of the error that must be logged.
    struct Case {
        const char* what;
        const char* properties;
        const char* problem;
    };
    // The cases cover bad keys, bad values and resources of the wrong kind. The last two refer to
    // "g" and "box", which the file written below defines, so the references resolve and only the
    // kind is wrong.
    const Case cases[] = {
        {"a key without its type", R"("colors": {"font_color": "#ffffff"})", "property 'colors' refused"},
        {"a key with an empty name", R"("constants": {"Button/": 3})", "property 'constants' refused"},
        {"a colour in words", R"("colors": {"Label/font_color": "gold"})", "property 'colors'"},
        {"a font size of nothing", R"("font_sizes": {"Label/font_size": 0})",
         "property 'font_sizes' refused"},
        {"a gradient for a style box", R"("styleboxes": {"Panel/panel": {"res": "g"}})",
         "property 'styleboxes' refused"},
        {"a style box for a font", R"("fonts": {"Label/font": {"res": "box"}})", "property 'fonts' refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("ui/bad.res.json", std::string(R"({"resource": 1, "type": "Theme", "resources": {
            "g": {"type": "Gradient"}, "box": {"type": "StyleBoxEmpty"}}, "properties": {)") +
                                     c.properties + "}}");
        // Each case gets its own capture, so a message from the case before cannot satisfy this
        // one.
        eng::LogCapture log;
        // All cases use one path, so reload makes sure the file just written is the one read.
        EXPECT_FALSE(eng::ResourceLoader::reload("ui/bad"));
        EXPECT_TRUE(log.contains("[Scene] ui/bad.res.json: ", eng::LogLevel::ERROR));
        EXPECT_TRUE(log.contains(c.problem, eng::LogLevel::ERROR));
    }
}

}  // namespace
