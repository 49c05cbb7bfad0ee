/*
 * Checks font lookup, glyphs, text measuring, line wrapping and UTF-8 decoding against real font
 * files. The fixture fetches the default font before each of its tests, while the decoding and
 * file tests run without it. Several checks set one path against another, such as summed advances
 * against a measured width, or wrapped lines joined up again against their source, so they hold
 * without fixed pixel sizes.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/font.h"

namespace eng {
namespace {

class Text : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::get_default();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use font
        // without a null check.
        ASSERT_TRUE(font) << "DejaVu Sans is needed (fonts-dejavu-core)";
    }
    FontRef font;
};

TEST_F(Text, TheGameSymbolsHaveGlyphsInBothPackagedFonts) {
    FontRef mono = Font::get_mono();
    ASSERT_TRUE(mono);
    for (const char* symbol : {"✓", "✗", "★", "➤", "►", "•", "●", "—", "…", "←", "↑", "↓", "→"}) {
        uint32_t cp = Font::decode_utf8(symbol).at(0);
        EXPECT_TRUE(font->has_glyph(cp)) << symbol;
        // A glyph can be present in the font and still rasterise to nothing, so the texture and
        // area are checked too.
        const Glyph& g = font->get_glyph(cp, 18);
        EXPECT_TRUE(g.texture) << symbol << " has no ink";
        EXPECT_GT(g.advance, 0) << symbol;
        EXPECT_GT(g.size.x * g.size.y, 0) << symbol;
    }
    for (const char* symbol : {"✓", "•", "—", "…", "←", "→"})
        EXPECT_TRUE(mono->has_glyph(Font::decode_utf8(symbol).at(0))) << symbol;
}

TEST_F(Text, FontsComeFromTheBuildsAssetsFolder) {
    std::string path = Font::find_font_file("DejaVuSans.ttf");
    EXPECT_NE(path.find("assets/fonts/DejaVuSans.ttf"), std::string::npos) << path;
}

TEST_F(Text, WidthIsTheSumOfAdvancesAndKerning) {
    int size = 20;
    std::string text = "AVATAR wave";
    double sum = 0;
    uint32_t prev = 0;
    for (uint32_t cp : Font::decode_utf8(text)) {
        // prev starts at 0, so the first character is asked for kerning with no real neighbour;
        // the sums agree only if the measuring treats it alike.
        sum += font->get_kerning(prev, cp, size) + font->get_glyph(cp, size).advance;
        prev = cp;
    }
    EXPECT_DOUBLE_EQ(font->get_string_width(text, size), sum);
    EXPECT_EQ(font->get_string_width("", size), 0.0);
    EXPECT_GT(font->get_string_width("WWW", size), font->get_string_width("iii", size));
    EXPECT_GT(font->get_string_width("abc", 32), font->get_string_width("abc", 16));
}

TEST_F(Text, MeasuringDoesNotDependOnWhetherGlyphsWereRasterised) {
    // A fresh size: widths measured before any glyph exists match those after drawing them.
    int size = 23;
    std::string text = "Quibrebro ★ 12 → 34…";
    double before = font->get_string_width(text, size);
    // Called for its side effect alone: it brings each glyph into being at this size.
    for (uint32_t cp : Font::decode_utf8(text)) font->get_glyph(cp, size);
    EXPECT_DOUBLE_EQ(font->get_string_width(text, size), before);
}

TEST_F(Text, LineMetricsGrowWithSizeAndNewlinesAddLines) {
    EXPECT_GE(font->get_line_height(16), font->get_height(16));
    EXPECT_GT(font->get_ascent(16), font->get_descent(16));
    EXPECT_GT(font->get_line_height(32), font->get_line_height(16));
    Vector2 one = font->get_string_size("long line", 16);
    Vector2 two = font->get_string_size("long line\nx", 16);
    EXPECT_EQ(one.y, font->get_line_height(16));
    // One newline makes two lines, so the height doubles while the width stays that of the longer
    // line.
    EXPECT_EQ(two.y, 2 * font->get_line_height(16));
    EXPECT_EQ(two.x, one.x);
}

TEST_F(Text, WrappingBreaksBetweenWordsAndEveryLineFits) {
    int size = 16;
    std::string text = "The chief draws a card and the whole party moves toward the bonfire at dusk";
    for (double width : {60.0, 120.0, 250.0, 600.0}) {
        auto lines = font->wrap_lines(text, size, width);
        std::string joined;
        for (const auto& l : lines) {
            EXPECT_LE(font->get_string_width(l, size), width) << "\"" << l << "\" at " << width;
            EXPECT_FALSE(l.empty());
            // Putting one space back at each break restores the text only if wrapping dropped
            // exactly that space.
            joined += (joined.empty() ? "" : " ") + l;
        }
        EXPECT_EQ(joined, text) << "no word lost or split at " << width;
        Vector2 box = font->get_wrapped_size(text, size, width);
        EXPECT_LE(box.x, width);
        EXPECT_EQ(box.y, lines.size() * font->get_line_height(size));
    }
    EXPECT_EQ(font->wrap_lines(text, size, 600).size(), 2u);
    EXPECT_GT(font->wrap_lines(text, size, 60).size(), 8u);
}

TEST_F(Text, WrappingKeepsHardBreaksAndDoesNotWrapWithoutAWidth) {
    // A width of 0 turns wrapping off, yet the two newlines still give three lines, the middle one
    // empty.
    auto lines = font->wrap_lines("first\n\nthird line", 16, 0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "third line");
    auto wide = font->wrap_lines("a\nb c", 16, 1000);
    EXPECT_EQ(wide, (std::vector<std::string>{"a", "b c"}));
    // Empty text gives one empty line, not an empty list.
    EXPECT_EQ(font->wrap_lines("", 16, 100), std::vector<std::string>{""});
}

TEST_F(Text, AWordWiderThanTheLineIsCutWhereItStopsFitting) {
    int size = 16;
    std::string word = "Supercalifragilistic✓✓✓";
    double width = 50;
    auto lines = font->wrap_lines("ok " + word, size, width);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "ok");
    std::string rebuilt;
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_LE(font->get_string_width(lines[i], size), width);
        rebuilt += lines[i];
    }
    EXPECT_EQ(rebuilt, word);  // cut at character boundaries, symbols whole
    // Narrower than one glyph: one glyph a line, never an endless loop.
    auto narrow = font->wrap_lines("WW", size, 1);
    EXPECT_EQ(narrow, (std::vector<std::string>{"W", "W"}));
}

TEST(Utf8, MalformedBytesBecomeReplacementCharactersAndTheWalkGoesOn) {
    struct Case {
        std::string bytes;
        std::vector<uint32_t> code_points;
    };
    // A sequence cut short gives one U+FFFD for each of its bytes, and a bad lead byte does not
    // swallow the character after it. The literal with \xff is split because the letter a is a hex
    // digit and would be read as part of the escape.
    for (const Case& c : {Case{"a✓b", {'a', 0x2713, 'b'}}, Case{"\xe2\x9c", {0xFFFD, 0xFFFD}},
                          Case{"\xff"
                               "a",
                               {0xFFFD, 'a'}},
                          Case{"\xc3(", {0xFFFD, '('}}, Case{"\xf0\x9f\x98\x80", {0x1F600}}, Case{"", {}}})
        EXPECT_EQ(Font::decode_utf8(c.bytes), c.code_points) << c.bytes;
}

TEST(FontFiles, AMissingFontFileIsLoggedAndGivesNothing) {
    LogCapture log;
    EXPECT_EQ(Font::load("/nonexistent/quib.ttf"), nullptr);
    EXPECT_TRUE(log.contains("[Render] cannot open font"));
    EXPECT_EQ(Font::find_font_file("NoSuchFont.ttf"), "");
}

TEST(FontFiles, AFaceNamedOutsideTheFontsFoldersIsRefusedAndTheDefaultStandsIn) {
    const std::string real = Font::find_font_file("DejaVuSans.ttf");
    ASSERT_FALSE(real.empty());
    for (std::string face :
         {real, std::string("../../../../../../usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
          std::string("/etc/hostname")}) {
        // A new capture for each face, so an error logged for an earlier one cannot satisfy this
        // check.
        LogCapture log;
        // Even the path that the lookup itself returned is refused: a face has to be a name, not a
        // path.
        EXPECT_EQ(Font::find_font_file(face), "") << face;
        EXPECT_TRUE(log.contains("is not a file of the fonts folders", LogLevel::ERROR)) << face;
        FontVariation variation;
        EXPECT_FALSE(variation.set_face(face));
        EXPECT_EQ(variation.get_base_font(), Font::get_default());
    }
}

}  // namespace
}  // namespace eng
