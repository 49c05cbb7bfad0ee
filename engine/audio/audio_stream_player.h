#pragma once

#include <string>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace eng {

// Plays one stream at a time on a bus. Any number of players may sound at once, music included.
// Leaving the tree stops the sound.
class AudioStreamPlayer : public Node {
public:
    AudioStreamPlayer();
    ~AudioStreamPlayer() override;
    std::string get_class_name() const override { return "AudioStreamPlayer"; }
    static const ClassInfo& static_class_info();

    void set_stream(AudioStreamRef stream);
    const AudioStreamRef& get_stream() const { return stream_; }
    // A bus that does not exist plays on "Master".
    void set_bus(const std::string& bus);
    const std::string& get_bus() const { return bus_; }
    void set_volume_db(double db);
    double get_volume_db() const { return volume_db_; }
    // Speed and pitch together; must be above 0.
    void set_pitch_scale(double pitch);
    double get_pitch_scale() const { return pitch_scale_; }

    // Starts the stream from `from_seconds`, restarting it when it already plays.
    void play(double from_seconds = 0.0);
    // Silences the player at once; `finished` is not emitted.
    void stop();
    bool is_playing() const;
    double get_playback_position() const;

    // Moves the volume in decibels to `target_db` over `seconds` of frame time (at once for 0),
    // replacing a running fade; with `stop_at_end` the player stops when the fade ends.
    void fade_to(double target_db, double seconds, bool stop_at_end = false);
    void stop_fade();
    bool is_fading() const { return fading_; }

    // The stream reached its end (never for a looping stream, nor after stop()).
    Signal<> finished;

protected:
    void _exit_tree() override;
    void _internal_process(double delta) override;

private:
    VoiceId voice_;
    AudioStreamRef stream_;
    std::string bus_ = "Master";
    double volume_db_ = 0.0;
    double pitch_scale_ = 1.0;
    double fade_from_ = 0.0;
    double fade_target_ = 0.0;
    double fade_length_ = 0.0;
    double fade_elapsed_ = 0.0;
    bool fading_ = false;
    bool fade_stops_ = false;
};

}  // namespace eng
