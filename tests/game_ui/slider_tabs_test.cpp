/*
 * Checks the slider, the tab bar and the text field by reading back the geometry and tints of
 * their child nodes. The slider turns its value into a fraction of its range, which sets the
 * fill's right anchor and the grabber's position, and an optional cap gets a marker. The tabs pair
 * titles with pages by index and report a click and a change of tab through separate signals.
 * Colours come from the shared UiGlob palette, so switching its preset must recolour widgets
 * already in the tree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/color_rect.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_line_edit.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/nine_patch/nine_patch_slider.h"
#include "main/ui/nine_patch/nine_patch_tabs.h"
#include "tests/game_ui/kit_fixture.h"

namespace quib::kit_test {
namespace {

class SliderTest : public KitTest {
protected:
    // The range and both allow flags are set before the value; otherwise a value such as 14 on a
    // range of 0 to 10 could be clamped on the way in. NAN as the cap means that there is none.
    // The width of 220 is what the grabber check counts on.
    NinePatchSlider* add_slider(double min, double max, double value, double cap = NAN) {
        auto node = std::make_unique<NinePatchSlider>();
        node->set_min(min);
        node->set_max(max);
        node->set_allow_greater(true);
        node->set_allow_lesser(true);
        node->set_value(value);
        auto* slider = add(std::move(node));
        slider->set_size({220, 30});
        slider->set_cap_value(cap);
        return slider;
    }
};

TEST_F(SliderTest, TheFillGrabberAndCapFollowTheValue) {
    struct Case {
        const char* what;
        double min, max, value, cap;
        // Expected fraction of the range, from 0 to 1.
        double fill;
        bool cap_shown;
        // Compared only when cap_shown is true, so the zeros in the other cases mean nothing.
        double cap_at;
    };
    // The value 14 on 0 to 10 would give 1.4 and is held at 1, and -3 is held at 0. An equal
    // minimum and maximum must give 0 rather than a division by zero. A cap marker appears only
    // strictly between the ends, so 75 on 0 to 100 sits at 0.75 while caps of 0 and 100 stay
    // hidden.
    const Case cases[] = {
        {"an empty span", 5, 5, 5, NAN, 0, false, 0},
        {"halfway with no cap", 0, 100, 50, NAN, 0.5, false, 0},
        {"a cap between the ends", 0, 100, 20, 75, 0.2, true, 0.75},
        {"a cap on the maximum", 0, 100, 20, 100, 0.2, false, 0},
        {"a cap on the minimum", 0, 100, 20, 0, 0.2, false, 0},
        {"a value past the maximum", 0, 10, 14, NAN, 1.0, false, 0},
        {"a value under the minimum", 0, 10, -3, NAN, 0.0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NinePatchSlider* slider = add_slider(c.min, c.max, c.value, c.cap);
        EXPECT_DOUBLE_EQ(slider->fill_rect()->get_anchor(eng::Side::RIGHT), c.fill);
        // The grabber's left edge travels the slider's width less its own, so at a fill of 1 its
        // right edge meets the end of the track instead of passing it.
        const double travel = 220 - NinePatchSlider::GrabberSize.x;
        EXPECT_DOUBLE_EQ(slider->grabber()->get_position().x, c.fill * travel);
        EXPECT_EQ(slider->cap_marker()->is_visible(), c.cap_shown);
        if (c.cap_shown) EXPECT_DOUBLE_EQ(slider->cap_marker()->get_anchor(eng::Side::LEFT), c.cap_at);
        slider->queue_free();
        frame();
    }
}

TEST_F(SliderTest, PaletteSlotsOrOverrideColoursTintTheTrackFillAndGrabber) {
    NinePatchSlider* slider = add_slider(0, 10, 5);
    UiGlob& ui = UiGlob::get();
    EXPECT_EQ(slider->fill_rect()->get_self_modulate(), ui.get_color_from_enum(UiColor::ACCENT));
    // Nothing is called on the slider after the switch. The expected colours are looked up again
    // under the new preset, so the checks hold only if the slider retinted itself.
    ui.set_active_preset(ThemePreset::GRUVBOX);
    EXPECT_EQ(slider->fill_rect()->get_self_modulate(), ui.get_color_from_enum(UiColor::ACCENT));
    EXPECT_EQ(slider->track_bg_rect()->get_self_modulate(), ui.get_color_from_enum(UiColor::MENU_INNER));
    EXPECT_EQ(slider->grabber()->color_rect()->get_self_modulate(), ui.get_color_from_enum(UiColor::BUTTON));
    slider->set_fill_color(eng::Color(1, 0, 0));
    EXPECT_EQ(slider->fill_rect()->get_self_modulate(), ui.get_color_from_enum(UiColor::ACCENT))
        << "override colours wait for the override flag";
    // The colour was stored earlier; raising the flag is what applies it, at once. From then on a
    // preset switch no longer touches the tints.
    slider->set_should_override_ids(true);
    EXPECT_EQ(slider->fill_rect()->get_self_modulate(), eng::Color(1, 0, 0));
    ui.set_active_preset(ThemePreset::NORD);
    EXPECT_EQ(slider->fill_rect()->get_self_modulate(), eng::Color(1, 0, 0));
    // The test sets an override for the fill alone, so the grabber shows its default override
    // colour.
    EXPECT_EQ(slider->grabber()->color_rect()->get_self_modulate(), eng::Color::hex(0x69140EFF));
}

TEST_F(SliderTest, TheGrabberGlowsWhileFocusedEvenWhenNotEditable) {
    NinePatchSlider* slider = add_slider(0, 10, 5);
    slider->set_editable(false);
    // The slider has to accept focus for the glow to start; being not editable must not prevent
    // it.
    slider->set_focus_mode(eng::FocusMode::ALL);
    slider->grab_focus();
    frame();
    frames(NinePatchSlider::FOCUS_STEP_TIME);
    const eng::Color gold = slider->grabber()->get_modulate();
    EXPECT_NEAR(gold.g, NinePatchSlider::FOCUS_COLOR_GOLD.g, 0.01);
    slider->release_focus();
    // Two extra sixtieths of a second leave the fade back room to finish. The blue channel
    // returning to 1 shows that the gold tint is gone.
    frames(NinePatchSlider::FOCUS_RETURN_TIME + 2.0 / 60);
    EXPECT_NEAR(slider->grabber()->get_modulate().b, 1.0, 0.01);
}

class TabsTest : public KitTest {
protected:
    // The numbers of titles and pages are given apart so that they can differ. The signals are
    // connected last, so nothing sent during the set-up is recorded.
    NinePatchTabs* add_tabs(std::vector<std::string> titles, int pages) {
        auto node = std::make_unique<NinePatchTabs>();
        node->set_tab_titles(std::move(titles));
        auto* tabs = add(std::move(node));
        for (int i = 0; i < pages; ++i) tabs->add_tab_page(std::make_unique<eng::Control>());
        tabs->tab_changed.connect([this](int t) { changed.push_back(t); });
        tabs->tab_clicked.connect([this](int t) { clicked.push_back(t); });
        return tabs;
    }
    std::vector<int> changed, clicked;
};

TEST_F(TabsTest, TabsCountTheSmallerOfTitlesAndPagesAndClampTheSelection) {
    NinePatchTabs* tabs = add_tabs({"Video", "Audio", "Theme"}, 2);
    EXPECT_EQ(tabs->get_tab_count(), 2);
    // Three titles and two pages make two tabs, so 5 is clamped to 1, and the signal carries the
    // clamped index rather than the requested one.
    tabs->set_current_tab(5);
    EXPECT_EQ(tabs->get_current_tab(), 1);
    EXPECT_EQ(changed, std::vector<int>{1});
    tabs->set_current_tab(1);
    EXPECT_EQ(changed, std::vector<int>{1}) << "the same tab again announces nothing";
    EXPECT_FALSE(tabs->get_tab_control(0)->is_visible());
    EXPECT_TRUE(tabs->get_tab_control(1)->is_visible());
    EXPECT_EQ(tabs->get_tab_control(9), nullptr);
    // A page added later shows only when its index is current.
    tabs->add_tab_page(std::make_unique<eng::Control>());
    EXPECT_FALSE(tabs->get_tab_control(2)->is_visible());
}

TEST_F(TabsTest, PressingATabSelectsItAndTheCurrentTabOnlyReportsTheClick) {
    NinePatchTabs* tabs = add_tabs({"Video", "Audio"}, 2);
    frame();
    ASSERT_EQ(tabs->tab_buttons().size(), 2u);
    // Tab 0 is current from the start, so pressing it adds a click but no change.
    tabs->tab_buttons()[0]->press();
    EXPECT_EQ(clicked, std::vector<int>{0});
    EXPECT_TRUE(changed.empty());
    tabs->tab_buttons()[1]->press();
    EXPECT_EQ(clicked, (std::vector<int>{0, 1}));
    EXPECT_EQ(changed, std::vector<int>{1});
    EXPECT_TRUE(tabs->tab_buttons()[1]->is_pressed());
    EXPECT_FALSE(tabs->tab_buttons()[0]->is_pressed());
    UiGlob& ui = UiGlob::get();
    EXPECT_EQ(tabs->tab_buttons()[1]->get_color_to_use(), ui.get_color_from_enum(UiColor::ACCENT));
    EXPECT_EQ(tabs->tab_buttons()[0]->get_color_to_use(), ui.get_color_from_enum(UiColor::BUTTON_INFO));
    ui.set_active_preset(ThemePreset::CATPPUCCIN);
    EXPECT_EQ(tabs->tab_buttons()[1]->get_color_to_use(), ui.get_color_from_enum(UiColor::ACCENT));
    // Out-of-range title and disable requests are ignored.
    tabs->set_tab_title(4, "Nope");
    tabs->set_tab_title(0, "Display");
    tabs->set_tab_disabled(7, true);
    // A new title has to reach both the stored list and the button already built from it.
    EXPECT_EQ(tabs->get_tab_titles()[0], "Display");
    EXPECT_EQ(tabs->tab_buttons()[0]->get_text(), "Display");
}

TEST_F(TabsTest, ATextFieldTakesItsFrameColourOnceInTheTree) {
    auto* field = add(std::make_unique<NinePatchLineEdit>());
    EXPECT_EQ(field->frame()->get_color(), UiGlob::get().get_color_from_enum(UiColor::MENU_INNER));
    // An explicit colour replaces the palette colour that the field took on entering the tree, and
    // it shows at once.
    field->set_color_to_use(eng::Color(0.2, 0.3, 0.4));
    EXPECT_EQ(field->frame()->get_color(), eng::Color(0.2, 0.3, 0.4));
    EXPECT_EQ(field->get_theme_font_size("font_size"), 14);
}

}  // namespace
}  // namespace quib::kit_test
