#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/task.h"

namespace eng {
class AudioStream;
class AudioStreamPlayer;
}  // namespace eng

namespace quib {

// The root scene's players: one music player with fades and crossfades, and a bounded pool of
// sound-effect players; also the keyed sounds and loaded music, which it keeps for the whole run.
class AudioSystem : public eng::Node {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "AudioSystem";
    static constexpr int MAX_CONCURRENT_SFX = 16;
    static constexpr const char* MusicBus = "Music";
    static constexpr const char* SfxBus = "SFX";
    // The level music fades from and to; quieter than anyone hears.
    static constexpr double SilentDb = -80.0;

    using StreamRef = std::shared_ptr<eng::AudioStream>;

    AudioSystem();
    ~AudioSystem() override;

    // Where played music is remembered. The session system points it at the active save slot;
    // unset, music is remembered nowhere, so audio needs no save or session code.
    struct MusicSlot {
        std::function<bool()> is_active;
        std::function<void(const std::string&)> remember;
    };
    MusicSlot music_slot;
    // Writes the audio settings file with both volumes; the session system installs it with the slot.
    std::function<void(double music_linear, double sfx_linear)> store_volumes;

    // Loads every keyed sound (done when ready); a file that fails to load is left out of its key
    // with a warning.
    void build_registry();
    bool is_registry_built() const { return registry_built_; }
    const std::vector<StreamRef>& sounds_of(std::string_view key) const;
    // A music stream by packaged path, loaded once and looping; nullptr (logged by the loader) when
    // it cannot load.
    StreamRef music_stream(const std::string& path);

    virtual void play_sfx(StreamRef stream, double volume_db = 0.0, double pitch_scale = 1.0);
    virtual void play_music(StreamRef stream, double fade_duration, bool record_path);
    virtual void stop_music(double fade_duration);
    virtual eng::Task<void> crossfade_music(StreamRef stream, double fade_duration = 1.0,
                                            bool record_path = true);

    // Linear 0..1; a bus that does not exist is ignored and reads as 1.0.
    // They live on the mixer's buses, so they hold before the system is ready too.
    static void set_music_volume(double linear);
    static double get_music_volume();
    static void set_sfx_volume(double linear);
    static double get_sfx_volume();

    eng::AudioStreamPlayer* music_player() const { return music_player_; }
    // In pool order: creation order, except that a player taken over while playing moves last.
    const std::vector<eng::AudioStreamPlayer*>& sfx_pool() const { return pool_; }
    // The packaged path of the music the player holds; empty when none.
    std::string current_music_path() const;
    bool is_music_playing() const;

protected:
    void _ready() override;

private:
    eng::AudioStreamPlayer* take_sfx_player();
    void start_music(StreamRef stream, double fade_duration, bool record_path);
    void fade_out_music(double fade_duration);

    std::map<std::string, std::vector<StreamRef>, std::less<>> registry_;
    std::map<std::string, StreamRef, std::less<>> music_;
    bool registry_built_ = false;
    eng::AudioStreamPlayer* music_player_ = nullptr;
    std::vector<eng::AudioStreamPlayer*> pool_;
    // Every music request takes a new number; a crossfade whose wait ends after a newer request
    // leaves that request alone.
    uint64_t music_generation_ = 0;
};

}  // namespace quib
