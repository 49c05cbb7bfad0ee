/*
 * Saves settings to one file per group in the user directory, loads them back, and checks what
 * applying them does to the display, the input map and the audio volumes. Tests either save
 * through the serializer or write raw bytes themselves, so both the stored layout and the handling
 * of bad files are covered. The display and input objects are shared by the whole process, which
 * is why the fixture resets them. The last two tests run the save system's start-up instead of
 * calling the serializer's apply functions themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/platform/display.h"
#include "main/audio/audio_system.h"
#include "main/save/save_system.h"
#include "main/save/settings/settings_serializer.h"
#include "tests/save/save_test_support.h"

namespace quib::save_test {
namespace {

using S = SettingsSerializer;

// The display is reset on both sides of a test, but the input map only afterwards, so a test that
// adds actions calls reset on the input itself first.
class SettingsTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        eng::Display::get().reset();
    }
    // Undoes the shared state before the base fixture tears down, the reverse of the set-up order.
    // Without it, a window mode or key binding set by one test would still be there in the next.
    void TearDown() override {
        eng::Display::get().reset();
        eng::Input::get().reset();
        SaveTest::TearDown();
    }
    std::filesystem::path file(const char* name) const { return user_dir() / name; }
    // A settings file holding exactly this value.
    void write_value(const char* name, const eng::Variant& value) {
        // The record is the whole content: nothing is written before or after it, the same layout
        // the serializer's own files have.
        std::vector<uint8_t> bytes;
        put_value(bytes, value);
        write_bytes(file(name), bytes);
    }
};

TEST_F(SettingsTest, NoFilesGiveTheDefaults) {
    // The capture spans all five loads below, so the count of zero warnings at the end holds for
    // each group.
    eng::LogCapture log;
    S::AudioSettings audio = S::load_audio_settings();
    EXPECT_DOUBLE_EQ(audio.music, 0.5);
    EXPECT_DOUBLE_EQ(audio.sfx, 0.5);
    S::DisplaySettings display = S::load_display_settings();
    EXPECT_EQ(display.screen_mode, S::WINDOWED);
    EXPECT_EQ(display.anti_aliasing, S::OFF);
    S::UiSettings ui = S::load_ui_settings();
    EXPECT_TRUE(ui.show_initiative_queue);
    EXPECT_TRUE(ui.show_unit_plates);
    S::ThemeSettings theme = S::load_theme();
    EXPECT_EQ(theme.preset, 0);
    EXPECT_TRUE(theme.custom.empty());
    // Bindings have no default value to return. An empty optional tells the caller that there is
    // nothing to apply, and the project's own bindings stay.
    EXPECT_FALSE(S::load_keybindings().has_value());
    // Missing settings files are quiet and are not recreated by reading.
    EXPECT_EQ(log.count(eng::LogLevel::WARNING), 0u);
    EXPECT_TRUE(eng::list_dir(user_dir()).empty());
}

TEST_F(SettingsTest, AFileIsOneValueRecordHoldingTheDictionary) {
    ASSERT_TRUE(S::save_audio_settings(0.25, 0.75));
    // The expected bytes are built with the codec and not with the serializer. A renamed key or a
    // number stored as another kind fails here, even if saving and loading still agree with each
    // other.
    std::vector<uint8_t> expected;
    put_value(expected, eng::Dictionary{{"music", 0.25}, {"sfx", 0.75}});
    EXPECT_EQ(file_bytes(file("audio_settings.quibsave")), expected);

    // The interface toggles are written from their field table, in the order the file has always had.
    ASSERT_TRUE(S::save_ui_settings({.show_initiative_queue = false, .show_unit_plates = true}));
    // put_value appends to the buffer, so without the clear the second record would follow the
    // first and the comparison would fail.
    expected.clear();
    put_value(expected, eng::Dictionary{{"show_initiative_queue", false}, {"show_unit_plates", true}});
    EXPECT_EQ(file_bytes(file("ui_settings.quibsave")), expected);
}

TEST_F(SettingsTest, EveryPairOfInterfaceTogglesComesBackAsSaved) {
    // The two mixed pairs catch toggles that are swapped on the way, which equal pairs would hide.
    // A failure prints the pair as two digits: 01 means queue off and plates on.
    for (bool queue : {false, true}) {
        for (bool plates : {false, true}) {
            ASSERT_TRUE(S::save_ui_settings({.show_initiative_queue = queue, .show_unit_plates = plates}));
            const S::UiSettings back = S::load_ui_settings();
            EXPECT_EQ(back.show_initiative_queue, queue) << queue << plates;
            EXPECT_EQ(back.show_unit_plates, plates) << queue << plates;
        }
    }
}

// All five files are written before the first is read, so a save that landed in another group's
// file would show. Apart from the unit plates, the values differ from the defaults, so a load that
// ignored its file would show too.
TEST_F(SettingsTest, EveryFileRoundTrips) {
    ASSERT_TRUE(S::save_audio_settings(0.1, 0.9));
    ASSERT_TRUE(S::save_display_settings(S::FULLSCREEN, S::MSAA_4X));
    ASSERT_TRUE(S::save_ui_settings({.show_initiative_queue = false, .show_unit_plates = true}));
    ASSERT_TRUE(
        S::save_theme(3, eng::Dictionary{{"5", eng::Color(1, 0, 0, 1)}, {7, eng::Color(0, 0, 1, 1)}}));
    ASSERT_TRUE(S::save_keybindings(eng::Dictionary{{"interact", static_cast<int64_t>(eng::Key::F)}}));

    EXPECT_DOUBLE_EQ(S::load_audio_settings().music, 0.1);
    EXPECT_DOUBLE_EQ(S::load_audio_settings().sfx, 0.9);
    EXPECT_EQ(S::load_display_settings().screen_mode, S::FULLSCREEN);
    EXPECT_EQ(S::load_display_settings().anti_aliasing, S::MSAA_4X);
    EXPECT_FALSE(S::load_ui_settings().show_initiative_queue);
    EXPECT_TRUE(S::load_ui_settings().show_unit_plates);
    S::ThemeSettings theme = S::load_theme();
    EXPECT_EQ(theme.preset, 3);
    // Override keys are stored as integers, whatever the caller gave.
    EXPECT_EQ(theme.custom,
              (std::map<int64_t, eng::Color>{{5, eng::Color(1, 0, 0, 1)}, {7, eng::Color(0, 0, 1, 1)}}));
    auto bindings = S::load_keybindings();
    // Stops the test when nothing was loaded, because dereferencing an empty optional on the next
    // line would be undefined behaviour.
    ASSERT_TRUE(bindings.has_value());
    EXPECT_EQ(*bindings, (S::KeyBindings{{"interact", static_cast<int64_t>(eng::Key::F)}}));
}

TEST_F(SettingsTest, OneKeyFilesFallBackPerKey) {
    write_value("display_settings.quibsave", eng::Dictionary{{"screen_mode", 1}});
    write_value("audio_settings.quibsave", eng::Dictionary{{"sfx", 0.2}});
    write_value("ui_settings.quibsave", eng::Dictionary{{"show_unit_plates", false}});
    write_value("theme_settings.quibsave",
                eng::Dictionary{{"custom", eng::Dictionary{{2, eng::Color(0, 1, 0, 1)}}}});

    EXPECT_EQ(S::load_display_settings().screen_mode, S::BORDERLESS);
    EXPECT_EQ(S::load_display_settings().anti_aliasing, S::OFF);
    EXPECT_DOUBLE_EQ(S::load_audio_settings().music, 0.5);
    EXPECT_DOUBLE_EQ(S::load_audio_settings().sfx, 0.2);
    EXPECT_TRUE(S::load_ui_settings().show_initiative_queue);
    EXPECT_FALSE(S::load_ui_settings().show_unit_plates);
    EXPECT_EQ(S::load_theme().preset, 0);
    EXPECT_EQ(S::load_theme().custom.size(), 1u);

    // Applying fills the gap in the same way: the stored mode 1 reaches the display as BORDERLESS,
    // and the absent anti-aliasing key counts as OFF.
    S::load_and_apply_display_settings();
    EXPECT_EQ(eng::Display::get().get_window_mode(), eng::WindowMode::BORDERLESS);
    EXPECT_EQ(eng::Display::get().get_anti_aliasing(), eng::AntiAliasing::OFF);
}

TEST_F(SettingsTest, MalformedFilesGiveTheDefaults) {
    struct Case {
        const char* scenario;
        std::vector<uint8_t> bytes;
    };
    // An array is a well-formed record, so it gets through decoding and has to be turned down for
    // its kind.
    std::vector<uint8_t> not_a_dictionary;
    put_value(not_a_dictionary, eng::Array{0.1, 0.2});
    // A very large number followed by a single byte: the data it announces cannot be there, so the
    // load has to give up and return the defaults.
    std::vector<uint8_t> huge_count;
    put_u32(huge_count, 0xFFFFFFF0u);
    huge_count.push_back(0);
    const Case cases[] = {
        {"an empty file", {}},
        {"a value that is not a dictionary", not_a_dictionary},
        {"a count past the end", huge_count},
        {"random bytes", {0x13, 0x37, 0xBE, 0xEF, 0x00}},
    };
    // Each round overwrites the same file, and the trace names the scenario when a check fails.
    // Both volumes are checked because a file that cannot be used must not supply either of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        write_bytes(file("audio_settings.quibsave"), c.bytes);
        EXPECT_DOUBLE_EQ(S::load_audio_settings().music, 0.5);
        EXPECT_DOUBLE_EQ(S::load_audio_settings().sfx, 0.5);
    }
    // A value of the wrong kind under a key gives that key's default.
    write_value("ui_settings.quibsave",
                eng::Dictionary{{"show_initiative_queue", "no"}, {"show_unit_plates", false}});
    EXPECT_TRUE(S::load_ui_settings().show_initiative_queue);
    // The stored false differs from the default true, which proves that the good key beside the
    // bad one was really read.
    EXPECT_FALSE(S::load_ui_settings().show_unit_plates);
}

TEST_F(SettingsTest, SettingsHoldPlainDataOnly) {
    // A record of the game's data classes beside valid keys: the file is not a settings file.
    auto record = std::make_shared<FakeUnitRecord>();
    // The volumes 0.1 and 0.2 are valid, yet 0.5 is expected for both. One object anywhere in the
    // dictionary rejects the whole file, unlike a value of the wrong kind, which costs only its
    // own key.
    write_value("audio_settings.quibsave",
                eng::Dictionary{{"music", 0.1}, {"sfx", 0.2}, {"extra", eng::Variant(record)}});
    EXPECT_DOUBLE_EQ(S::load_audio_settings().music, 0.5);
    EXPECT_DOUBLE_EQ(S::load_audio_settings().sfx, 0.5);

    eng::LogCapture log;
    EXPECT_FALSE(S::save_keybindings(eng::Dictionary{{"interact", eng::Variant(record)}}));
    // The save is refused without leaving a file behind, so a later load still sees no stored
    // bindings.
    EXPECT_FALSE(eng::file_exists(file("settings.quibsave")));
}

// Entries are judged one at a time: the text under slot 2 is dropped, the text key "4" becomes
// slot 4, and the preset is not affected by the bad entry.
TEST_F(SettingsTest, ThemeOverridesThatAreNotColoursAreDropped) {
    write_value("theme_settings.quibsave",
                eng::Dictionary{
                    {"preset", 2},
                    {"custom", eng::Dictionary{
                                   {1, eng::Color(1, 1, 1, 1)}, {2, "red"}, {"4", eng::Color(0, 0, 0, 1)}}}});
    S::ThemeSettings theme = S::load_theme();
    EXPECT_EQ(theme.preset, 2);
    EXPECT_EQ(theme.custom,
              (std::map<int64_t, eng::Color>{{1, eng::Color(1, 1, 1, 1)}, {4, eng::Color(0, 0, 0, 1)}}));
}

TEST_F(SettingsTest, ChangingOneVolumeRewritesBoth) {
    ASSERT_TRUE(S::save_audio_settings(0.3, 0.6));
    // Both volumes share one file and the save takes both, so a caller that changes one has to
    // pass the stored value of the other. The argument is evaluated before the save runs, so 0.6
    // is still read from the old file.
    ASSERT_TRUE(S::save_audio_settings(0.8, S::load_audio_settings().sfx));
    std::vector<uint8_t> expected;
    put_value(expected, eng::Dictionary{{"music", 0.8}, {"sfx", 0.6}});
    EXPECT_EQ(file_bytes(file("audio_settings.quibsave")), expected);
}

TEST_F(SettingsTest, ScreenModesAndAntiAliasingReachTheDisplay) {
    // The order of the rows is part of the test, because the display is not reset inside the loop.
    // Mode 7 is expected to leave the BORDERLESS of the row before it, and -1 the WINDOWED; moving
    // a row changes what these two must expect.
    struct Case {
        int64_t mode;
        eng::WindowMode expected;
    };
    // Any other number changes nothing: the mode before it stays.
    const Case cases[] = {{S::FULLSCREEN, eng::WindowMode::FULLSCREEN},
                          {S::BORDERLESS, eng::WindowMode::BORDERLESS},
                          {7, eng::WindowMode::BORDERLESS},
                          {S::WINDOWED, eng::WindowMode::WINDOWED},
                          {-1, eng::WindowMode::WINDOWED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        S::apply_screen_mode(c.mode);
        EXPECT_EQ(eng::Display::get().get_window_mode(), c.expected);
    }
    // Unlike an unknown screen mode, an unknown anti-aliasing number turns the feature off. The 9
    // comes right after MSAA_2X, so a display that merely kept its last value would fail.
    struct AaCase {
        int64_t stored;
        eng::AntiAliasing expected;
    };
    const AaCase aa_cases[] = {{S::MSAA_8X, eng::AntiAliasing::MSAA_8X},
                               {S::MSAA_2X, eng::AntiAliasing::MSAA_2X},
                               {9, eng::AntiAliasing::OFF},
                               {S::MSAA_4X, eng::AntiAliasing::MSAA_4X},
                               {S::OFF, eng::AntiAliasing::OFF}};
    for (const AaCase& c : aa_cases) {
        SCOPED_TRACE(c.stored);
        // These cases go through the file and the combined apply call. The mode is FULLSCREEN in
        // each of them, to show that changing the anti-aliasing leaves the window mode as stored.
        ASSERT_TRUE(S::save_display_settings(S::FULLSCREEN, c.stored));
        S::load_and_apply_display_settings();
        EXPECT_EQ(eng::Display::get().get_anti_aliasing(), c.expected);
        EXPECT_EQ(eng::Display::get().get_window_mode(), eng::WindowMode::FULLSCREEN);
    }
}

TEST_F(SettingsTest, KeyBindingsReplaceOnlyKeyboardEvents) {
    // The action gets two keys, one mouse button and one pad button. The counts at the end can
    // then tell replacing the keyboard events from adding to them or from clearing the whole
    // action.
    eng::Input& input = eng::Input::get();
    input.reset();
    input.add_action("interact");
    input.action_add_event("interact", std::make_shared<eng::InputEventKey>(eng::Key::E, true));
    input.action_add_event("interact", std::make_shared<eng::InputEventKey>(eng::Key::SPACE, true));
    input.action_add_event("interact",
                           std::make_shared<eng::InputEventMouseButton>(eng::MouseButton::LEFT, true));
    input.action_add_event("interact",
                           std::make_shared<eng::InputEventJoypadButton>(eng::JoyButton::A, true));
    input.add_action("pause");
    input.action_add_event("pause", std::make_shared<eng::InputEventKey>(eng::Key::P, true));

    ASSERT_TRUE(S::save_keybindings(eng::Dictionary{{"interact", static_cast<int64_t>(eng::Key::F)},
                                                    {"no_such_action", static_cast<int64_t>(eng::Key::G)}}));
    S::load_and_apply_keybindings();

    int keys = 0, mice = 0, pads = 0;
    // E and SPACE are both replaced by the single stored key, so one keyboard event with F
    // remains. The events are told apart by their dynamic type, since the list holds all kinds
    // through a shared base.
    for (const auto& event : input.action_get_events("interact")) {
        if (auto* key = dynamic_cast<const eng::InputEventKey*>(event.get())) {
            ++keys;
            EXPECT_EQ(key->keycode, eng::Key::F);
        }
        if (dynamic_cast<const eng::InputEventMouseButton*>(event.get())) ++mice;
        if (dynamic_cast<const eng::InputEventJoypadButton*>(event.get())) ++pads;
    }
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(mice, 1);
    EXPECT_EQ(pads, 1);
    // Actions the file does not list keep the project's bindings; unknown actions are not added.
    EXPECT_TRUE(input.action_has_event("pause", eng::InputEventKey(eng::Key::P, true)));
    EXPECT_FALSE(input.has_action("no_such_action"));
}

TEST_F(SettingsTest, AMissingOrMalformedKeyBindingFileChangesNothing) {
    eng::Input& input = eng::Input::get();
    input.reset();
    input.add_action("interact");
    input.action_add_event("interact", std::make_shared<eng::InputEventKey>(eng::Key::E, true));
    // The first call runs with no file at all, the second after a file of the wrong shape has been
    // written. One check at the end covers both.
    S::load_and_apply_keybindings();
    // The array decodes without trouble and even names the action, but only a dictionary counts as
    // bindings.
    write_value("settings.quibsave", eng::Array{"interact", 70});
    S::load_and_apply_keybindings();
    // Exactly one event after two calls means that nothing was removed and nothing was added
    // twice.
    ASSERT_EQ(input.action_get_events("interact").size(), 1u);
    EXPECT_TRUE(input.action_has_event("interact", eng::InputEventKey(eng::Key::E, true)));
}

TEST_F(SettingsTest, AFailedWriteKeepsThePreviousFile) {
    ASSERT_TRUE(S::save_ui_settings({.show_initiative_queue = false, .show_unit_plates = false}));
    auto before = file_bytes(file("ui_settings.quibsave"));
    // Returning true makes the given step fail. With the failure at RENAME the new content never
    // takes the place of the old file, whose bytes must therefore be unchanged.
    eng::set_atomic_write_fault_hook([](eng::AtomicWriteStep step, const std::filesystem::path&) {
        return step == eng::AtomicWriteStep::RENAME;
    });
    eng::LogCapture log;
    EXPECT_FALSE(S::save_ui_settings({}));
    // The hook stays set until it is cleared, and would make the saves of later tests fail as
    // well.
    eng::set_atomic_write_fault_hook(nullptr);
    EXPECT_EQ(file_bytes(file("ui_settings.quibsave")), before);
    EXPECT_FALSE(S::load_ui_settings().show_unit_plates);
}

// The save system's start-up applies the stored settings before it touches the slots.
TEST_F(SettingsTest, StartUpAppliesTheStoredSettings) {
    auto* audio = add_system<AudioSystem>();
    audio->set_name(AudioSystem::NodeName);
    // Full volume and the E key are values that start-up has to replace. If they matched the
    // stored settings, the checks below would pass even when nothing was applied.
    AudioSystem::set_music_volume(1.0);
    AudioSystem::set_sfx_volume(1.0);
    eng::Input& input = eng::Input::get();
    input.reset();
    input.add_action("interact");
    input.action_add_event("interact", std::make_shared<eng::InputEventKey>(eng::Key::E, true));

    ASSERT_TRUE(S::save_audio_settings(0.2, 0.7));
    ASSERT_TRUE(S::save_display_settings(S::FULLSCREEN, S::MSAA_2X));
    ASSERT_TRUE(S::save_keybindings(eng::Dictionary{{"interact", static_cast<int64_t>(eng::Key::F)}}));
    // The settings files, the audio system and the input action all have to exist before this
    // call, because it reads the first and changes the other two.
    add_system<SaveSystem>()->initialize();

    EXPECT_NEAR(AudioSystem::get_music_volume(), 0.2, 1e-9);
    EXPECT_NEAR(AudioSystem::get_sfx_volume(), 0.7, 1e-9);
    EXPECT_EQ(eng::Display::get().get_window_mode(), eng::WindowMode::FULLSCREEN);
    EXPECT_EQ(eng::Display::get().get_anti_aliasing(), eng::AntiAliasing::MSAA_2X);
    EXPECT_TRUE(input.action_has_event("interact", eng::InputEventKey(eng::Key::F, true)));
    EXPECT_FALSE(input.action_has_event("interact", eng::InputEventKey(eng::Key::E, true)));
}

TEST_F(SettingsTest, AStartWithoutSettingsFilesGivesTheDefaults) {
    auto* audio = add_system<AudioSystem>();
    audio->set_name(AudioSystem::NodeName);
    AudioSystem::set_music_volume(1.0);
    AudioSystem::set_sfx_volume(1.0);
    // The run starts from full volume and a fullscreen window, so the defaults must be actively
    // applied. For audio and display a missing file means going back to 0.5 and WINDOWED, while
    // for key bindings it means leaving everything alone.
    eng::Display::get().set_window_mode(eng::WindowMode::FULLSCREEN);
    add_system<SaveSystem>()->initialize();

    EXPECT_NEAR(AudioSystem::get_music_volume(), 0.5, 1e-9);
    EXPECT_NEAR(AudioSystem::get_sfx_volume(), 0.5, 1e-9);
    EXPECT_EQ(eng::Display::get().get_window_mode(), eng::WindowMode::WINDOWED);
    EXPECT_EQ(eng::Display::get().get_anti_aliasing(), eng::AntiAliasing::OFF);
    // Reading never recreates a settings file.
    for (const char* name : {"settings.quibsave", "audio_settings.quibsave", "display_settings.quibsave",
                             "ui_settings.quibsave", "theme_settings.quibsave"})
        EXPECT_FALSE(eng::file_exists(file(name))) << name;
}

}  // namespace
}  // namespace quib::save_test
