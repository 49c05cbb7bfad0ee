#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "main/save/save_file_serializer.h"

namespace quib {

// The player's settings files in the per-user data folder. Each holds one value record (a
// dictionary) and no version: these are not versioned save files. Every reader falls back to the
// default of each missing key; a missing file reads as all defaults, and a malformed file or value
// does too, with a log line naming the file and the fault.
class SettingsSerializer : public SaveFileSerializer {
    ENG_CLASS(SettingsSerializer)
public:
    static constexpr const char* FILE_PATH = "settings.quibsave";
    static constexpr const char* AUDIO_FILE_PATH = "audio_settings.quibsave";
    static constexpr const char* DISPLAY_FILE_PATH = "display_settings.quibsave";
    static constexpr const char* UI_FILE_PATH = "ui_settings.quibsave";
    static constexpr const char* THEME_FILE_PATH = "theme_settings.quibsave";

    enum ScreenMode : int64_t { FULLSCREEN = 0, BORDERLESS = 1, WINDOWED = 2 };
    enum AntiAliasing : int64_t { OFF = 0, MSAA_2X = 1, MSAA_4X = 2, MSAA_8X = 3 };

    static constexpr double DEFAULT_MUSIC_VOLUME = 0.5;
    static constexpr double DEFAULT_SFX_VOLUME = 0.5;
    static constexpr int64_t DEFAULT_SCREEN_MODE = WINDOWED;
    static constexpr int64_t DEFAULT_ANTI_ALIASING = OFF;
    static constexpr int64_t DEFAULT_THEME_PRESET = 0;
    // A settings file is a few hundred bytes; anything past this is not one.
    static constexpr size_t MaxFileBytes = size_t(1) << 20;

    struct AudioSettings {
        double music = DEFAULT_MUSIC_VOLUME;
        double sfx = DEFAULT_SFX_VOLUME;
    };
    struct DisplaySettings {
        int64_t screen_mode = DEFAULT_SCREEN_MODE;
        int64_t anti_aliasing = DEFAULT_ANTI_ALIASING;
    };
    // The interface toggles, each a field of the table that writes and reads the file in field order.
    struct UiSettings {
        ENG_CLASS_STATIC(UiSettings)
        bool show_initiative_queue = true;
        bool show_unit_plates = true;
    };
    struct ThemeSettings {
        int64_t preset = DEFAULT_THEME_PRESET;
        // Palette slot number -> colour.
        std::map<int64_t, eng::Color> custom;
    };
    // Action name -> layout-dependent key code, in file order.
    using KeyBindings = std::vector<std::pair<std::string, int64_t>>;

    static std::filesystem::path path_of(const char* file_name);

    // Writers return whether the file was written; a failed write leaves the previous file in place.
    static bool save_audio_settings(double music_linear, double sfx_linear);
    static AudioSettings load_audio_settings();
    static void load_and_apply_audio_settings();

    static bool save_display_settings(int64_t screen_mode, int64_t anti_aliasing);
    static DisplaySettings load_display_settings();
    // Any number other than the three modes changes nothing.
    static void apply_screen_mode(int64_t mode);
    // Screen mode first, then the multisample count of the game's viewport.
    static void load_and_apply_display_settings();
    // 0, 2, 4 or 8 samples; off for any other number.
    static int msaa_samples(int64_t anti_aliasing);

    static bool save_ui_settings(const UiSettings& settings);
    static UiSettings load_ui_settings();

    // Override keys are stored as integers.
    static bool save_theme(int64_t preset_id, const eng::Dictionary& custom_overrides);
    // Only overrides whose value is a colour survive.
    static ThemeSettings load_theme();
    static void load_and_apply_theme();

    // Nothing in the game writes the key bindings; this serves tools and tests.
    static bool save_keybindings(const eng::Dictionary& bindings);
    // Nothing when the file is missing or holds no dictionary.
    static std::optional<KeyBindings> load_keybindings();
    // For each stored action the input map knows: its keyboard keys are replaced by the stored key.
    static void load_and_apply_keybindings();

    // Whole-file access to one settings value; `read_settings_value` gives nothing on any fault.
    static bool write_settings_value(const std::filesystem::path& path, const eng::Variant& value);
    static std::optional<eng::Variant> read_settings_value(const std::filesystem::path& path);
};

// Where applied settings go: the audio and interface facades, the window and the input map.
namespace settings_apply {
void audio(double music_linear, double sfx_linear);
void screen_mode(int64_t mode);
void anti_aliasing(int samples);
void theme(int64_t preset, const std::map<int64_t, eng::Color>& custom);
void keybindings(const SettingsSerializer::KeyBindings& bindings);
}  // namespace settings_apply

}  // namespace quib
