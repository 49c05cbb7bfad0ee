/*
 * Covers how QuibTextLabel picks its font size and how FontGlob supplies the fonts. A size id
 * stands for a pixel size and for two font variations, each loaded from its own file below the
 * resource root, with a plain face as the fallback. With shrink_to_fit on, a label that gets too
 * small steps down through the ids, which works because they are ordered from smallest to largest.
 * One test points the resource root at a temporary folder and has to put it back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/scene/resource_loader.h"
#include "main/ui/quib_text_label.h"
#include "tests/game_ui/kit_fixture.h"

namespace quib::kit_test {
namespace {

class TextLabelTest : public KitTest {
protected:
    // The size id, the shrink flag and the dimensions are set before the label enters the tree, so
    // it starts out with them. 220 by 400 is roomy enough for the long text to stay at MED.
    QuibTextLabel* add_label(FontGlob::FontSize size, bool shrink, std::string text) {
        auto node = std::make_unique<QuibTextLabel>(std::move(text));
        node->set_font_size_id(size);
        node->shrink_to_fit = shrink;
        node->set_size({220, 400});
        return add(std::move(node));
    }
    // Reads the pixel size the label really draws with, which can differ from the configured id.
    static int shown_px(const QuibTextLabel& label) { return label.get_theme_font_size("normal_font_size"); }
    // The run of 40 letters has no break in it, and the words after it add more lines, so the text
    // needs a lot of height in a narrow label.
    const std::string long_text = std::string(40, 'w') + " and many more words of quest text to read";
};

TEST_F(TextLabelTest, ALabelWithoutASizeShowsTheSmallestSize) {
    auto* label = add(std::make_unique<QuibTextLabel>("Hello"));
    EXPECT_EQ(shown_px(*label), 14);
    EXPECT_EQ(label->get_theme_font("normal_font"), FontGlob::get().FontVariations(FontGlob::XX_MINI));
    label->set_font_size_id(FontGlob::LARGE);
    EXPECT_EQ(shown_px(*label), 48) << "a size set once ready shows at once";
}

// Both variations of every size come from their packaged files, the nine-patch set in the bold face.
TEST_F(TextLabelTest, EverySizeHasItsPixelsAndBothVariationsFromFileSmallestFirst) {
    eng::LogCapture log;
    // Starting at 0 makes the first comparison check that the smallest size is positive; after
    // that each size must be strictly larger than the one before. Stepping down by id relies on
    // this order.
    int previous = 0;
    for (int i = 0; i < FontGlob::FontSizeCount; ++i) {
        const auto size = static_cast<FontGlob::FontSize>(i);
        SCOPED_TRACE(FontGlob::size_name(size));
        EXPECT_GT(FontGlob::pixel_size(size), previous);
        previous = FontGlob::pixel_size(size);
        struct Set {
            const eng::FontRef& font;
            std::string file;
            const char* face;
        };
        for (const Set& set : {Set{FontGlob::get().FontVariations(size),
                                   std::string(FontGlob::FontVariationFolder) +
                                       FontGlob::label_variation_name(size) + ".res.json",
                                   "DejaVuSans.ttf"},
                               Set{FontGlob::get().NpbVariations(size),
                                   std::string(FontGlob::NpbVariationFolder) +
                                       FontGlob::npb_variation_name(size) + ".res.json",
                                   "DejaVuSans-Bold.ttf"}}) {
            // The cast gives null for a font that is not a variation, and the assertion stops the
            // test before the pointer is used.
            auto variation = std::dynamic_pointer_cast<eng::FontVariation>(set.font);
            ASSERT_TRUE(variation);
            EXPECT_EQ(static_cast<const eng::Resource&>(*variation).get_path(), set.file);
            EXPECT_TRUE(eng::ResourceLoader::is_cached(set.file)) << "shared through the resource cache";
            EXPECT_EQ(variation->get_face(), set.face);
            EXPECT_GT(variation->get_string_width("Quest", FontGlob::pixel_size(size)), 0.0);
        }
    }
    EXPECT_EQ(log.count(eng::LogLevel::ERROR), 0u);
    EXPECT_EQ(FontGlob::label_variation_name(FontGlob::MED_MINUS), "label_var_med_minus");
    EXPECT_EQ(FontGlob::npb_variation_name(FontGlob::XX_HUGE), "npb_xx_huge");
}

// A size whose file is gone or broken still shows text, after an error naming the file.
TEST_F(TextLabelTest, AMissingOrBrokenVariationFileFallsBackToThePlainFace) {
    // The resource root is shared by the whole process, so the old one is kept and restored at the
    // end for the tests that follow.
    const std::filesystem::path previous_root = eng::resource_root();
    // The process id in the folder name keeps test programs running at the same time out of each
    // other's files.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("quib-font-fallback-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    eng::set_resource_root(root);
    const std::string broken = "assets/theme/font/nine_patch/npb_broken.res.json";
    std::filesystem::create_directories((root / broken).parent_path());
    // The JSON is well formed, but the face is a number instead of a name, so the failure comes
    // from the content and not from parsing. The temporary stream closes at the end of the
    // statement, so the file is complete before it is loaded.
    std::ofstream(root / broken) << R"({"resource": 1, "type": "FontVariation", "properties": {"face": 12}})";
    struct Case {
        std::string path;
        const char* face;
    };
    // The first path is never created under the temporary root and stands for the missing file;
    // the second is the broken one written above.
    for (const Case& c : {Case{"assets/theme/font/var/label_var_gone", "DejaVuSans.ttf"},
                          Case{broken, "DejaVuSans-Bold.ttf"}}) {
        SCOPED_TRACE(c.path);
        eng::LogCapture log;
        eng::FontRef font = FontGlob::load_variation(c.path, c.face);
        ASSERT_TRUE(font);
        EXPECT_GT(font->get_string_width("Quest", 14), 0.0);
        // The fallback must be the very face that was asked for, regular or bold, and not just any
        // font that can draw the text.
        EXPECT_EQ(font->get_file(), eng::Font::find_font_file(c.face));
        EXPECT_TRUE(log.contains("[Font] font variation " + c.path, eng::LogLevel::ERROR));
    }
    eng::set_resource_root(previous_root);
    std::filesystem::remove_all(root);
}

TEST_F(TextLabelTest, ShrinkToFitStepsDownFromTheConfiguredSizeOnAResize) {
    auto* label = add_label(FontGlob::MED, true, long_text);
    EXPECT_EQ(label->get_applied_size(), FontGlob::MED);
    // Only the height changes, from 400 to 60. The resize makes the label try smaller sizes until
    // the content fits.
    label->set_size({220, 60});
    const FontGlob::FontSize first = label->get_applied_size();
    EXPECT_LT(first, FontGlob::MED);
    EXPECT_LE(label->get_content_height(), 60);
    // Growing keeps the smaller size; a text change alone does nothing.
    label->set_size({220, 400});
    EXPECT_EQ(label->get_applied_size(), first);
    // Three times the text would overflow even more, yet the size stays, because the fit is worked
    // out on a resize and not on a new text.
    label->set_text(long_text + long_text + long_text);
    EXPECT_EQ(label->get_applied_size(), first);
    // Shorter still: it tries again from MED downward.
    label->set_size({220, 30});
    EXPECT_LT(label->get_applied_size(), first);
}

TEST_F(TextLabelTest, TheSmallestSizeNeverShrinksAndShrinkOffChangesNoFont) {
    auto* smallest = add_label(FontGlob::XX_MINI, true, long_text);
    // 60 by 10 is far too small for the text, but no size lies below XX_MINI, so the search has to
    // stop there.
    smallest->set_size({60, 10});
    EXPECT_EQ(smallest->get_applied_size(), FontGlob::XX_MINI);
    // With shrinking off the text may overflow: the label keeps HUGE and its 72 px whatever its
    // dimensions.
    auto* fixed = add_label(FontGlob::HUGE, false, long_text);
    fixed->set_size({60, 10});
    EXPECT_EQ(fixed->get_applied_size(), FontGlob::HUGE);
    EXPECT_EQ(shown_px(*fixed), 72);
}

}  // namespace
}  // namespace quib::kit_test
