#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_stream.h"

namespace eng {

// Player-facing volumes are linear 0..1; buses and players work in decibels.
// 0 (or less) is silence: -infinity dB.
double linear_to_db(double linear);
double db_to_linear(double db);

using VoiceId = uint64_t;

// The process-wide mixer: named buses and the voices that players drive. Sounds go through our own
// mix, so any number of them can overlap and fade independently. With a device, one piece of music
// at a time streams through the device's music channel instead of being decoded whole: its volume
// follows voice x bus x "Master" in 128 steps, and it plays at its own pitch. A second piece that
// plays meanwhile is decoded into our own mix.
// The null backend (tests, machines without a sound card) keeps the same state and timing, driven
// by the players' frame updates instead of the device.
class AudioServer {
public:
    static AudioServer& get();

    // Opens the sound device through SDL_mixer. Without one the null backend stays, with a logged line.
    bool open_device();
    void close_device();
    bool is_null() const { return !device_open_; }
    // Tests: null backend, the default bus layout, no voices.
    void reset();

    // Buses: "Master", "Music" and "SFX" by default; every other bus feeds "Master".
    int get_bus_count() const;
    int get_bus_index(std::string_view name) const;  // -1 when there is no such bus
    bool has_bus(std::string_view name) const { return get_bus_index(name) >= 0; }
    std::string get_bus_name(int index) const;
    int add_bus(const std::string& name);    // an existing name returns its index
    bool remove_bus(std::string_view name);  // "Master" stays
    void set_bus_volume_db(int index, double db);
    double get_bus_volume_db(int index) const;  // 0 for an unknown index
    void set_bus_volume_linear(int index, double linear) { set_bus_volume_db(index, linear_to_db(linear)); }
    double get_bus_volume_linear(int index) const { return db_to_linear(get_bus_volume_db(index)); }
    void set_bus_mute(int index, bool mute);
    bool is_bus_mute(int index) const;

    // Voices, one per player.
    VoiceId create_voice();
    void free_voice(VoiceId id);
    void voice_play(VoiceId id, AudioStreamRef stream, double from_seconds);
    void voice_stop(VoiceId id);
    void voice_set_volume_db(VoiceId id, double db);
    void voice_set_pitch_scale(VoiceId id, double pitch);
    // A bus that does not exist plays on "Master".
    void voice_set_bus(VoiceId id, const std::string& bus);
    bool voice_is_playing(VoiceId id) const;
    double voice_get_position(VoiceId id) const;
    // True once after the voice reached the end of a stream that does not loop.
    bool voice_take_finished(VoiceId id);
    // Null backend: moves the voice on by `seconds` of playback. With a device, a voice streaming
    // music learns here that its piece ended; others are moved on by the device.
    void voice_advance(VoiceId id, double seconds);
    // The voice whose music the device's channel streams; 0 for none.
    VoiceId get_streaming_voice() const;
    int get_active_voice_count() const;

    // Mixes the next `out.size() / 2` stereo frames of every playing voice into `out` (cleared first).
    // The device calls this from its own thread; tests call it to hear what would be played.
    void mix(std::span<float> out);

    // Swaps decoded samples into a stream under the mixer's lock.
    void publish_samples(AudioStream& stream, std::vector<int16_t> samples, int64_t frames);

private:
    AudioServer();

    struct Bus {
        std::string name;
        double volume_db = 0.0;
        bool mute = false;
    };
    struct Voice {
        AudioStreamRef stream;
        std::string bus = "Master";
        double volume_db = 0.0;
        double pitch = 1.0;
        double position = 0.0;  // in stream frames
        float gain = 0.0f;      // gain reached at the end of the last mix, for smooth changes
        bool playing = false;
        bool finished = false;
        bool fresh = true;      // starts at its gain without a ramp
        bool streamed = false;  // on the device's music channel, left out of our mix
    };

    void reset_buses_locked();
    int bus_index_locked(std::string_view name) const;
    float bus_gain_locked(const std::string& bus) const;
    // Moves a voice on by `frames` stream frames, looping or finishing at the end.
    static void step_position(Voice& v, double frames);
    void mix_voice_locked(Voice& v, float* out, int frames);
    void mix_into_device(int16_t* out, int frames);
    // The channel's piece is stopped; the voice that held it stops streaming.
    void release_channel();
    // Gives the channel the streaming voice's gain; SDL calls stay outside the lock.
    void sync_channel_volume();
    float voice_gain_locked(const Voice& v) const;

    mutable std::mutex mutex_;
    std::vector<Bus> buses_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_voice_ = 1;
    VoiceId streaming_ = 0;
    bool device_open_ = false;
};

}  // namespace eng
