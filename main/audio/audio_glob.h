#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "main/glob.h"

namespace eng {
class AudioStream;
class Range;
}  // namespace eng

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

    using StreamRef = std::shared_ptr<eng::AudioStream>;

    DebugCommands DEBUG_COMMANDS;

    AudioSystem* system() const;

    // The sound registry and the loaded music live with the audio system, which keeps them for the run.
    // Loads every keyed sound; a file that fails to load is left out of its key with a warning.
    void build_registry();
    bool is_registry_built() const;
    // The loaded variants of a key, in their listed order; empty for an unknown key or no audio system.
    const std::vector<StreamRef>& sounds_of(std::string_view key) const;
    // The packaged files behind each key.
    static const std::vector<std::pair<const char*, std::vector<const char*>>>& sound_files();

    void play_sfx_key(std::string_view key, double volume_db = 0.0, double pitch_variation = 0.0);
    void play_sfx(StreamRef stream, double volume_db = 0.0, double pitch_scale = 1.0);
    // Music is named by its packaged path and loops.
    void play_music(const std::string& stream, double fade_duration = 0.5, bool record_path = true);
    void stop_music(double fade_duration = 0.5);
    void crossfade_music(const std::string& stream, double fade_duration = 0.5, bool record_path = true);
    // A music stream by packaged path, loaded once; nullptr (logged by the loader) when it cannot load.
    StreamRef music_stream(const std::string& path);

    void set_music_volume(double linear);
    double get_music_volume() const;
    void set_sfx_volume(double linear);
    double get_sfx_volume() const;

    // The slider shows its bus's volume; each change sets the volume and stores both volumes.
    void link_music_slider(eng::Range& slider);
    void link_sfx_slider(eng::Range& slider);

private:
    AudioGlob() = default;
    // The audio system for a call; its absence is logged once.
    AudioSystem* owner(const char* call) const;
    // Writes both volumes to the audio settings file through what the session installed on the system.
    void store_volumes(double music_linear, double sfx_linear) const;
};

}  // namespace quib
