#include <gtest/gtest.h>

#include "main/ui/quib_text_label.h"
#include "tests/game_ui/kit_fixture.h"

namespace quib::kit_test {
namespace {

class TextLabelTest : public KitTest {
protected:
    QuibTextLabel* add_label(FontGlob::FontSize size, bool shrink, std::string text) {
        auto node = std::make_unique<QuibTextLabel>(std::move(text));
        node->set_font_size_id(size);
        node->shrink_to_fit = shrink;
        node->set_size({220, 400});
        return add(std::move(node));
    }
    static int shown_px(const QuibTextLabel& label) { return label.get_theme_font_size("normal_font_size"); }
    const std::string long_text = std::string(40, 'w') + " and many more words of quest text to read";
};

TEST_F(TextLabelTest, ALabelWithoutASizeShowsTheSmallestSize) {
    auto* label = add(std::make_unique<QuibTextLabel>("Hello"));
    EXPECT_EQ(shown_px(*label), 14);
    EXPECT_EQ(label->get_theme_font("normal_font"), FontGlob::get().FontVariations(FontGlob::XX_MINI));
    label->set_font_size_id(FontGlob::LARGE);
    EXPECT_EQ(shown_px(*label), 48) << "a size set once ready shows at once";
}

TEST_F(TextLabelTest, EverySizeHasItsPixelsAndBothVariationsSmallestFirst) {
    int previous = 0;
    for (int i = 0; i < FontGlob::FontSizeCount; ++i) {
        const auto size = static_cast<FontGlob::FontSize>(i);
        EXPECT_GT(FontGlob::pixel_size(size), previous);
        previous = FontGlob::pixel_size(size);
        EXPECT_TRUE(FontGlob::get().FontVariations(size));
        EXPECT_TRUE(FontGlob::get().NpbVariations(size));
    }
    EXPECT_EQ(FontGlob::label_variation_name(FontGlob::MED_MINUS), "label_var_med_minus");
    EXPECT_EQ(FontGlob::npb_variation_name(FontGlob::XX_HUGE), "npb_xx_huge");
}

TEST_F(TextLabelTest, ShrinkToFitStepsDownFromTheConfiguredSizeOnAResize) {
    auto* label = add_label(FontGlob::MED, true, long_text);
    EXPECT_EQ(label->get_applied_size(), FontGlob::MED);
    label->set_size({220, 60});
    const FontGlob::FontSize first = label->get_applied_size();
    EXPECT_LT(first, FontGlob::MED);
    EXPECT_LE(label->get_content_height(), 60);
    // Growing keeps the smaller size; a text change alone does nothing.
    label->set_size({220, 400});
    EXPECT_EQ(label->get_applied_size(), first);
    label->set_text(long_text + long_text + long_text);
    EXPECT_EQ(label->get_applied_size(), first);
    // Shorter still: it tries again from MED downward.
    label->set_size({220, 30});
    EXPECT_LT(label->get_applied_size(), first);
}

TEST_F(TextLabelTest, TheSmallestSizeNeverShrinksAndShrinkOffChangesNoFont) {
    auto* smallest = add_label(FontGlob::XX_MINI, true, long_text);
    smallest->set_size({60, 10});
    EXPECT_EQ(smallest->get_applied_size(), FontGlob::XX_MINI);
    auto* fixed = add_label(FontGlob::HUGE, false, long_text);
    fixed->set_size({60, 10});
    EXPECT_EQ(fixed->get_applied_size(), FontGlob::HUGE);
    EXPECT_EQ(shown_px(*fixed), 72);
}

}  // namespace
}  // namespace quib::kit_test
