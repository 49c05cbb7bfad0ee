#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "main/glob.h"

namespace quib {

class AudioSystem;

class AudioGlob {
public:
    static constexpr LogTag Log{"[Audio]"};
    static AudioGlob& get();

    static constexpr const char* SFX_HIT = "hit";
    static constexpr const char* SFX_DEATH = "death";
    static constexpr const char* SFX_STAGGER = "stagger";
    static constexpr const char* SFX_BATTLE_START = "battle_start";
    static constexpr const char* SFX_CLICK = "click";

    DebugCommands DEBUG_COMMANDS;

    // Where played music is remembered. The session points it at the active save slot; unset, music
    // is remembered nowhere, so this facade needs no save or session code.
    struct MusicSlot {
        std::function<bool()> is_active;
        std::function<void(const std::string&)> remember;
    };
    MusicSlot music_slot;

    AudioSystem* system() const;

    void play_sfx_key(std::string_view key, double volume_db = 0.0, double pitch_variation = 0.0);
    // Music is named by its packaged path.
    void play_music(const std::string& stream, double fade_duration = 0.5, bool record_path = true);
    void stop_music(double fade_duration = 0.5);
    void crossfade_music(const std::string& stream, double fade_duration = 0.5, bool record_path = true);
    void set_music_volume(double linear);
    double get_music_volume() const;
    void set_sfx_volume(double linear);
    double get_sfx_volume() const;

private:
    AudioGlob() = default;
};

}  // namespace quib
