/*
 * Pushes settings values into the live audio, display, interface and input singletons and keeps no
 * state of its own. SettingsSerializer calls these functions after it has read its files and
 * replaced unusable values.
 */
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/platform/display.h"
#include "main/audio/audio_glob.h"
#include "main/save/save_glob.h"
#include "main/save/settings/settings_serializer.h"
#include "main/ui/ui_glob.h"

namespace quib::settings_apply {

void audio(double music_linear, double sfx_linear) {
    AudioGlob::get().set_music_volume(music_linear);
    AudioGlob::get().set_sfx_volume(sfx_linear);
}

// The cast has no range check: SettingsSerializer::apply_screen_mode passes on only its three
// modes, whose numbers have to match eng::WindowMode.
void screen_mode(int64_t mode) {
    // Borderless is a window without decorations; the display keeps the mode headless too.
    eng::Display::get().set_window_mode(static_cast<eng::WindowMode>(mode));
}

// Takes a sample count, not the stored setting number; 0 and any count other than 2, 4 or 8 mean
// OFF.
void anti_aliasing(int samples) {
    eng::AntiAliasing aa = samples == 2   ? eng::AntiAliasing::MSAA_2X
                           : samples == 4 ? eng::AntiAliasing::MSAA_4X
                           : samples == 8 ? eng::AntiAliasing::MSAA_8X
                                          : eng::AntiAliasing::OFF;
    eng::Display::get().set_anti_aliasing(aa);
}

void theme(int64_t preset, const std::map<int64_t, eng::Color>& custom) {
    UiGlob::get().set_active_preset_from_settings(preset, custom);
}

void keybindings(const SettingsSerializer::KeyBindings& bindings) {
    eng::Input& input = eng::Input::get();
    // A listed action ends with one keyboard key, however many it had, and an unlisted one keeps
    // its keys. If an action is listed twice, the later code wins, because its pass erases the key
    // added before.
    for (const auto& [action, code] : bindings) {
        if (!input.has_action(action)) continue;
        // Only keyboard keys are replaced; mouse and gamepad bindings stay.
        for (const auto& event : input.action_get_events(action)) {
            if (dynamic_cast<const eng::InputEventKey*>(event.get()))
                input.action_erase_event(action, *event);
        }
        input.action_add_event(action,
                               std::make_shared<eng::InputEventKey>(static_cast<eng::Key>(code), true));
    }
}

}  // namespace quib::settings_apply
