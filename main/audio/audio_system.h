#pragma once

#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "engine/core/task.h"

namespace quib {

// Music and pooled sound effects.
class AudioSystem : public eng::Node {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "AudioSystem";
    static constexpr int MAX_CONCURRENT_SFX = 16;

    // The music the player holds, by packaged path; empty when none.
    std::string current_music_path;
    bool is_music_playing = false;
    double music_volume = 0.5;
    double sfx_volume = 0.5;

    virtual void play_sfx_key(std::string_view key, double volume_db, double pitch_variation);
    virtual void play_music(const std::string& stream, double fade_duration, bool record_path);
    virtual void stop_music(double fade_duration);
    virtual eng::Task<void> crossfade_music(std::string stream, double fade_duration, bool record_path);
};

}  // namespace quib
