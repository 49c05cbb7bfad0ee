/*
 * Applies stored themes to the interface and checks which preset, colours and warnings result,
 * then checks that the loaders convert values stored as another kind. Themes reach the interface
 * through UiGlob, which needs the interface system that the fixture adds before each test.
 * Unusable presets and colour slots lead to the default theme with a warning.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "main/glob.h"
#include "main/save/save_system.h"
#include "main/save/settings/settings_serializer.h"
#include "main/ui/ui_glob.h"
#include "main/ui/ui_system.h"
#include "tests/save/save_test_support.h"

namespace quib::save_test {
namespace {

using S = SettingsSerializer;

class SettingsThemeTest : public SaveTest {
protected:
    // The theme is applied to the run's interface node.
    void SetUp() override {
        SaveTest::SetUp();
        add_system<UiSystem>();
    }
    void write_value(const char* name, const eng::Variant& value) {
        std::vector<uint8_t> bytes;
        put_value(bytes, value);
        write_bytes(user_dir() / name, bytes);
    }
};

TEST_F(SettingsThemeTest, StartUpActivatesTheStoredThemeWithItsCustomColours) {
    const eng::Color mint(0.2, 0.9, 0.6, 1);
    // Preset 7 comes back as CUSTOM and slot 3 as ACCENT, so the stored numbers follow the enums.
    // Renumbering either enum would change what existing files mean.
    ASSERT_TRUE(S::save_theme(7, eng::Dictionary{{3, mint}}));
    int notices = 0;
    // The facade outlives the test: the counter's listener leaves with it.
    const eng::Connection counting = UiGlob::get().palette_changed.connect([&] { ++notices; });
    add_system<SaveSystem>()->initialize();
    UiGlob::get().palette_changed.disconnect(counting);
    EXPECT_EQ(UiGlob::get().get_active_preset(), ThemePreset::CUSTOM);
    EXPECT_EQ(UiGlob::get().get_color_from_enum(UiColor::ACCENT), mint);
    // Preset and custom colours arrive as one change. Two notices would mean that listeners saw a
    // half-applied theme in between.
    EXPECT_EQ(notices, 1);
}

TEST_F(SettingsThemeTest, AStoredThemeOutsideThePresetsAndSlotsStartsOnTheDefaultTheme) {
    write_value("theme_settings.quibsave",
                eng::Dictionary{
                    {"preset", 42},
                    {"custom", eng::Dictionary{{1, eng::Color(1, 0, 0, 1)}, {99, eng::Color(0, 0, 1, 1)}}}});
    eng::LogCapture log;
    S::load_and_apply_theme();
    EXPECT_EQ(UiGlob::get().get_active_preset(), ThemePreset::DEFAULT);
    // Slot 1 is valid and is kept, slot 99 is dropped. The kept colour does not show, because the
    // active map is still that of the default preset.
    EXPECT_EQ(UiGlob::get().get_custom_overrides().size(), 1u);
    EXPECT_EQ(UiGlob::get().get_active_ui_color_map(), ThemeGlob::DefaultUiColorMap());
    EXPECT_TRUE(log.contains("theme preset 42", eng::LogLevel::WARNING));
    EXPECT_TRUE(log.contains("slot 99", eng::LogLevel::WARNING));
}

TEST_F(SettingsThemeTest, ValuesOfAnotherKindAreConvertedToTheKeysType) {
    // Text and numbers convert in both directions: "4" becomes preset 4, 1.0 becomes mode 1, which
    // is BORDERLESS, and 0 turns a toggle off. The text "false" has to be read as a word; counting
    // any non-empty text as true would fail.
    write_value("theme_settings.quibsave", eng::Dictionary{{"preset", "4"}});
    write_value("audio_settings.quibsave", eng::Dictionary{{"music", "0.25"}, {"sfx", 1}});
    write_value("display_settings.quibsave", eng::Dictionary{{"screen_mode", 1.0}, {"anti_aliasing", "2"}});
    write_value("ui_settings.quibsave",
                eng::Dictionary{{"show_initiative_queue", 0}, {"show_unit_plates", "false"}});
    EXPECT_EQ(S::load_theme().preset, 4);
    EXPECT_DOUBLE_EQ(S::load_audio_settings().music, 0.25);
    EXPECT_DOUBLE_EQ(S::load_audio_settings().sfx, 1.0);
    EXPECT_EQ(S::load_display_settings().screen_mode, S::BORDERLESS);
    EXPECT_EQ(S::load_display_settings().anti_aliasing, S::MSAA_4X);
    EXPECT_FALSE(S::load_ui_settings().show_initiative_queue);
    EXPECT_FALSE(S::load_ui_settings().show_unit_plates);
    // A kind with no conversion still gives the default.
    write_value("audio_settings.quibsave", eng::Dictionary{{"music", eng::Dictionary{}}});
    EXPECT_DOUBLE_EQ(S::load_audio_settings().music, S::DEFAULT_MUSIC_VOLUME);
}

}  // namespace
}  // namespace quib::save_test
