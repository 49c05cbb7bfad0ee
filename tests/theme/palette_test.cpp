/*
 * Checks that the preset chosen through UiGlob decides the palette and that its colours reach the
 * widgets. The fixture hangs a UiRoot in a scene tree, so the UiGlob facade has an interface node
 * to keep the palette in; the tests then switch presets and read slots back. Later tests cover the
 * packaged main theme and its fallback, widgets that recolour on a palette change, and preset
 * numbers and slots as they come from stored settings. UiGlob is one shared object, so a listener
 * that refers to a test's locals has to be disconnected before they go.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/font.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/style_box.h"
#include "main/glob.h"
#include "main/save/save_glob.h"
#include "main/theme/theme_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/ui_glob.h"
#include "tests/support/test_user_dir.h"
#include "tests/support/ui_root.h"

namespace quib {
namespace {

// Takes 0xRRGGBB and appends a full alpha byte, so 0x5C2820 becomes 0x5C2820FF. The expected
// colours are thus opaque, and a slot with another alpha fails the comparison.
constexpr eng::Color rgb(uint32_t hex) { return eng::Color::hex((hex << 8) | 0xFF); }

// The palette lives with the run's interface node, which the fixture's root scene holds.
class PaletteTest : public ::testing::Test {
protected:
    // Declared before ui_root, which hangs its scene in this tree. Members are destroyed in
    // reverse order, so the facade's root is cleared while the nodes still exist.
    eng::SceneTree tree;
    // Optional so that a test can drop the root and set up a fresh one halfway, as the settings
    // test does for each case.
    std::optional<test_support::UiRoot> ui_root{std::in_place, *tree.get_root()};
    UiGlob& ui = UiGlob::get();
    eng::Color slot(UiColor s) const { return UiGlob::get().get_color_from_enum(s); }
};

// Runs through the built-in presets on one interface node, so each switch also has to replace what
// the preset before it left behind.
TEST_F(PaletteTest, EveryPresetGivesItsColumnAndLeavesTheDialogueColours) {
    struct Case {
        ThemePreset preset;
        uint32_t button, popup, neutral;
    };
    const Case cases[] = {
        {ThemePreset::DEFAULT, 0x5C2820, 0x4A2622, 0x2A5C7A},
        {ThemePreset::MIDNIGHT, 0x1F2D4A, 0x2D3F5A, 0x3D547A},
        {ThemePreset::DRACULA, 0x44475A, 0x5C2A55, 0x5A5E78},
        {ThemePreset::GRUVBOX, 0x504945, 0x6F3E2C, 0x5A554F},
        {ThemePreset::NORD, 0x3B4252, 0x5C3E2A, 0x4F5870},
        {ThemePreset::SOLARIZED, 0x073642, 0x5C2820, 0x2A6B7A},
        {ThemePreset::CATPPUCCIN, 0x45475A, 0x5C2A40, 0x5A5E78},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ThemeGlob::preset_name(c.preset));
        ui.set_active_preset(c.preset);
        // A preset has to fill the whole map; a slot it left out would show here as a smaller
        // size.
        EXPECT_EQ(ui.get_active_ui_color_map().size(), size_t(UiColorCount));
        EXPECT_EQ(slot(UiColor::BUTTON), rgb(c.button));
        EXPECT_EQ(slot(UiColor::POPUP), rgb(c.popup));
        EXPECT_EQ(slot(UiColor::BUTTON_NEUTRAL), rgb(c.neutral));
        // These three expected values stand outside the table because they are the same under each
        // preset in it.
        EXPECT_EQ(slot(UiColor::DIALOGUE), rgb(0x261F1A));
        EXPECT_EQ(slot(UiColor::DIALOGUE_NAMEPLATE), rgb(0x3D2F26));
        EXPECT_EQ(ui.get_font_color_from_enum(FontColor::ACCENT_GOLD), rgb(0xFFD56B));
    }
    // Solarized's pop-up is the default button colour.
    ui.set_active_preset(ThemePreset::SOLARIZED);
    // Both sides are 0x5C2820: the popup value in Solarized's row above and the button value in
    // the default row.
    EXPECT_EQ(slot(UiColor::POPUP), ThemeGlob::DefaultUiColorMap().at(UiColor::BUTTON));
}

TEST_F(PaletteTest, TheCustomPresetOverlaysThePlayersColoursOnTheDefaults) {
    ui.set_active_preset(ThemePreset::CUSTOM);
    EXPECT_EQ(ui.get_active_ui_color_map(), ThemeGlob::DefaultUiColorMap())
        << "no customs: the default palette";

    // One slot is enough to show the overlay: ACCENT comes from this table, while BUTTON, which it
    // lacks, stays at the default 0x5C2820.
    const UiColorMap customs{{UiColor::ACCENT, rgb(0x112233)}};
    ui.set_active_preset(ThemePreset::CUSTOM, customs);
    EXPECT_EQ(slot(UiColor::ACCENT), rgb(0x112233));
    EXPECT_EQ(slot(UiColor::BUTTON), rgb(0x5C2820));
    // Away to Dracula and back with the same table restores the custom colours.
    ui.set_active_preset(ThemePreset::DRACULA, customs);
    // The custom table is passed here too, but Dracula's own accent wins, since the overrides show
    // only under CUSTOM.
    EXPECT_EQ(slot(UiColor::ACCENT), rgb(0x3D466B));
    ui.set_active_preset(ThemePreset::CUSTOM, customs);
    EXPECT_EQ(slot(UiColor::ACCENT), rgb(0x112233));
}

TEST_F(PaletteTest, ACustomColourShowsOnlyUnderTheCustomPreset) {
    int notices = 0;
    // The facade outlives this test's scene, so the counter is unhooked before it goes.
    const eng::Connection counting = ui.palette_changed.connect([&] { ++notices; });
    ui.set_active_preset(ThemePreset::NORD);
    // The switch to NORD is only preparation, so whatever it announced is taken off the count.
    notices = 0;
    ui.set_custom_color(UiColor::BUTTON, rgb(0xABCDEF));
    // Storing a colour that is not on show changes nothing visible, so no listener is told and
    // BUTTON keeps Nord's value.
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(slot(UiColor::BUTTON), rgb(0x3B4252));
    // The switch uses the table passed with it, not the colour stored before.
    ui.set_active_preset(ThemePreset::CUSTOM, {{UiColor::BUTTON, rgb(0x010203)}});
    EXPECT_EQ(slot(UiColor::BUTTON), rgb(0x010203));
    ui.set_custom_color(UiColor::MENU_INNER, rgb(0x445566));
    // One notice for the switch to CUSTOM and one for the MENU_INNER colour, which shows at once
    // under that preset.
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(slot(UiColor::MENU_INNER), rgb(0x445566));
    ui.palette_changed.disconnect(counting);
}

TEST_F(PaletteTest, ButtonTextOutlinesStayBlackThroughEveryPaletteChange) {
    const eng::ThemeRef& theme = ui.main_theme();
    for (ThemePreset p : {ThemePreset::GRUVBOX, ThemePreset::CUSTOM}) {
        // White buttons are the hard case: an outline that followed the button colour would turn
        // white with them under CUSTOM.
        ui.set_active_preset(p, {{UiColor::BUTTON, rgb(0xFFFFFF)}});
        EXPECT_EQ(theme->find_color("font_outline_color", "Button"), rgb(0x000000));
    }
}

// The main theme is the packaged theme file, shared through the resource cache.
TEST_F(PaletteTest, TheMainThemeIsItsPackagedFile) {
    eng::LogCapture log;
    const eng::ThemeRef& theme = ui.main_theme();
    ASSERT_TRUE(theme);
    EXPECT_EQ(static_cast<const eng::Resource&>(*theme).get_path(), "assets/theme/main_theme.res.json");
    EXPECT_EQ(ThemeGlob::make_main_theme(), theme) << "a second load shares the cached theme";
    EXPECT_EQ(log.count(eng::LogLevel::ERROR), 0u);

    auto label_font = std::dynamic_pointer_cast<eng::FontVariation>(theme->get_default_font());
    // The cast gives null for another kind of font, so the assertion stops the test before the
    // path is read through it.
    ASSERT_TRUE(label_font);
    EXPECT_EQ(static_cast<const eng::Resource&>(*label_font).get_path(),
              "assets/theme/font/var/label_var_xx_mini.res.json");
    EXPECT_EQ(theme->get_default_font_size(), 14);
    auto bold = std::dynamic_pointer_cast<eng::FontVariation>(theme->find_font("bold_font", "RichTextLabel"));
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->get_face(), "DejaVuSans-Bold.ttf");

    EXPECT_EQ(theme->get_type_variation_base("NinePatchButton"), "Button");
    EXPECT_EQ(theme->get_type_variation_base("NinePatchLineEdit"), "LineEdit");
    for (const char* box :
         {"normal", "hover", "pressed", "disabled", "focus", "hover_pressed", "read_only"}) {
        SCOPED_TRACE(box);
        auto button = theme->find_stylebox(box, "NinePatchButton");
        ASSERT_TRUE(std::dynamic_pointer_cast<eng::StyleBoxEmpty>(button));
        EXPECT_EQ(button->get_minimum_size(), eng::Vector2(0, 0)) << "the frame is the button's own";
        auto field = theme->find_stylebox(box, "NinePatchLineEdit");
        ASSERT_TRUE(field);
        // The focus box is the one exception: its left margin is 0, against 14 for the other six.
        // The name is compared as a string_view because == on two char pointers would compare
        // addresses.
        const bool focus = std::string_view(box) == "focus";
        EXPECT_EQ(field->get_margin(eng::Side::LEFT), focus ? 0 : 14) << "field text keeps off the rim";
    }
    EXPECT_EQ(theme->find_constant("outline_size", "NinePatchButton"), 3.0);
    // Ties the theme's font colours to ThemeGlob's table, so that changing one without the other
    // fails here.
    EXPECT_EQ(theme->find_color("font_disabled_color", "Button"),
              ThemeGlob::DefaultFontColorMap().at(FontColor::MUTED));
    EXPECT_EQ(theme->find_color("font_color", "Label"),
              ThemeGlob::DefaultFontColorMap().at(FontColor::PRIMARY));
}

// A missing file costs the theme its look, not its existence: the caller still gets a theme it can
// use, with the engine's default font at the usual size 14, and the logged error names the path.
TEST_F(PaletteTest, WithoutItsFileTheMainThemeFallsBackToThePlainLook) {
    eng::LogCapture log;
    eng::ThemeRef theme = ThemeGlob::make_main_theme("assets/theme/no_such_theme");
    ASSERT_TRUE(theme);
    EXPECT_TRUE(log.contains("[Theme] the main theme assets/theme/no_such_theme", eng::LogLevel::ERROR));
    EXPECT_EQ(theme->get_default_font(), eng::Font::get_default());
    EXPECT_EQ(theme->get_default_font_size(), 14);
}

// Adds nothing to its base; the name alone gives the on-screen test a suite of its own.
class PaletteOnScreenTest : public PaletteTest {};

// Sets three widgets side by side: a button and a panel that take their colour from a palette
// slot, and a button with a colour of its own that no preset may touch.
TEST_F(PaletteOnScreenTest, PresetsAndCustomColoursReachButtonsAndPanelsThatFollowThePalette) {
    // Configured before they join, as their scenes would be.
    auto follows_node = std::make_unique<NinePatchButton>();
    follows_node->set_by_id = UiColor::BUTTON_ACCEPT;
    auto* follows = static_cast<NinePatchButton*>(tree.get_root()->add_child(std::move(follows_node)));
    auto fixed_node = std::make_unique<NinePatchButton>();
    fixed_node->should_override_id = true;
    fixed_node->set_color_to_use(rgb(0x123456));
    auto* fixed = static_cast<NinePatchButton*>(tree.get_root()->add_child(std::move(fixed_node)));
    auto panel_node = std::make_unique<NinePatchPanel>();
    panel_node->set_by_id = UiColor::MENU_OUTER;
    auto* panel = static_cast<NinePatchPanel*>(tree.get_root()->add_child(std::move(panel_node)));
    // The only step in this test. The checks after each later palette change take none, so the
    // change itself has to recolour the widgets at once.
    tree.step(1.0 / 60);
    EXPECT_EQ(follows->color_rect()->get_self_modulate(), rgb(0x5A7A2A));
    EXPECT_EQ(panel->color_rect()->get_self_modulate(), rgb(0x443A22));

    ui.set_active_preset(ThemePreset::MIDNIGHT);
    EXPECT_EQ(follows->get_color_to_use(), rgb(0x2A6B4A));
    EXPECT_EQ(follows->color_rect()->get_self_modulate(), rgb(0x2A6B4A));
    EXPECT_EQ(panel->color_rect()->get_self_modulate(), rgb(0x0F1A2D));
    EXPECT_EQ(fixed->color_rect()->get_self_modulate(), rgb(0x123456));

    // With an empty table CUSTOM shows the defaults, which is why the panel's palette colour is
    // 0x443A22 again further down.
    ui.set_active_preset(ThemePreset::CUSTOM, {});
    ui.set_custom_color(UiColor::BUTTON_ACCEPT, rgb(0x00FF00));
    EXPECT_EQ(follows->color_rect()->get_self_modulate(), rgb(0x00FF00));
    EXPECT_EQ(fixed->color_rect()->get_self_modulate(), rgb(0x123456));

    // A panel tinted by hand keeps it until the next palette change.
    panel->change_color(rgb(0xFF0000));
    // After the tint get_color still answers with the palette's colour, so it can't be used to
    // read back what change_color was given.
    EXPECT_EQ(panel->get_color(), rgb(0x443A22));
    ui.set_active_preset(ThemePreset::NORD);
    EXPECT_EQ(panel->color_rect()->get_self_modulate(), rgb(0x2E3440));
}

TEST_F(PaletteTest, AStoredPresetOutOfRangeOrSlotsOutsideThePaletteFallBackWithAWarning) {
    // The customs are keyed by plain integers so that they can name slots the palette lacks. The
    // kept field is how many of them survive, and a null warning means that the log must hold no
    // warning at all.
    struct Case {
        const char* what;
        int64_t preset;
        std::map<int64_t, eng::Color> customs;
        ThemePreset active;
        size_t kept;
        const char* warning;
    };
    // Preset 4 is NORD and 7 is CUSTOM, the last, so 8 and -1 fall back to DEFAULT. Slot 12 is
    // still accepted and 13 is not: in the third case slot 0 stays while 13 and -2 go, which
    // leaves 1 of 3. The last case keeps its colour although NORD is the active preset.
    const Case cases[] = {
        {"a preset past the last", 8, {}, ThemePreset::DEFAULT, 0, "theme preset 8 is not a preset"},
        {"a negative preset", -1, {}, ThemePreset::DEFAULT, 0, "theme preset -1 is not a preset"},
        {"slots past the palette",
         7,
         {{0, rgb(0x111111)}, {13, rgb(0x222222)}, {-2, rgb(0x333333)}},
         ThemePreset::CUSTOM,
         1,
         "slot 13 dropped"},
        {"a good file", 4, {{12, rgb(0x444444)}}, ThemePreset::NORD, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh interface node for each case, so that overrides kept by one are not counted in
        // the next. The old scene stays in the tree, as UiRoot's destructor only clears the
        // facade's root.
        ui_root.reset();
        ui_root.emplace(*tree.get_root());
        eng::LogCapture log;
        ui.set_active_preset_from_settings(c.preset, c.customs);
        EXPECT_EQ(ui.get_active_preset(), c.active);
        EXPECT_EQ(ui.get_custom_overrides().size(), c.kept);
        EXPECT_EQ(ui.get_active_ui_color_map().size(), size_t(UiColorCount));
        if (c.warning) {
            EXPECT_TRUE(log.contains(c.warning, eng::LogLevel::WARNING));
            EXPECT_TRUE(log.contains("[Ui]", eng::LogLevel::WARNING));
        } else {
            EXPECT_EQ(log.count(eng::LogLevel::WARNING), 0u);
        }
    }
    // Slot 0 is BUTTON, and its colour still shows when another entry of the same table is
    // dropped.
    ui.set_active_preset_from_settings(7, {{0, rgb(0x111111)}, {13, rgb(0x222222)}});
    EXPECT_EQ(slot(UiColor::BUTTON), rgb(0x111111));
}

}  // namespace
}  // namespace quib
