/*
 * Drives one server voice on behalf of a node. The player keeps its own copy of bus, volume and
 * pitch, passes changes on to the voice, and sends them all again when it starts to play. Each
 * internal process step advances the voice, then the fade, and last reports a finished stream.
 */
#include "engine/audio/audio_stream_player.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The voice belongs to this player from here until the destructor frees it. Internal processing is
// switched on because fades and the finished signal depend on it.
AudioStreamPlayer::AudioStreamPlayer() : voice_(AudioServer::get().create_voice()) {
    set_internal_process(true);
}

AudioStreamPlayer::~AudioStreamPlayer() { AudioServer::get().free_voice(voice_); }

void AudioStreamPlayer::set_stream(AudioStreamRef stream) {
    // A new stream replaces what plays; it starts only on play().
    AudioServer::get().voice_stop(voice_);
    stream_ = std::move(stream);
}

void AudioStreamPlayer::set_bus(const std::string& bus) {
    bus_ = bus;
    AudioServer::get().voice_set_bus(voice_, bus_);
}

void AudioStreamPlayer::set_volume_db(double db) {
    // NaN is ignored and the old volume stays; minus infinity passes and means silence.
    if (std::isnan(db)) return;
    volume_db_ = db;
    AudioServer::get().voice_set_volume_db(voice_, db);
}

void AudioStreamPlayer::set_pitch_scale(double pitch) {
    // Written as a negated test so that NaN is refused along with zero and negative values.
    if (!(pitch > 0.0) || !std::isfinite(pitch)) return;
    pitch_scale_ = pitch;
    AudioServer::get().voice_set_pitch_scale(voice_, pitch);
}

void AudioStreamPlayer::play(double from_seconds) {
    AudioServer& server = AudioServer::get();
    server.voice_set_bus(voice_, bus_);
    server.voice_set_volume_db(voice_, volume_db_);
    server.voice_set_pitch_scale(voice_, pitch_scale_);
    server.voice_play(voice_, stream_, from_seconds);
}

void AudioStreamPlayer::stop() {
    fading_ = false;
    AudioServer::get().voice_stop(voice_);
    // Takes and drops a finish that is already pending, otherwise the next process step would
    // still emit the signal after a stop.
    AudioServer::get().voice_take_finished(voice_);
}

bool AudioStreamPlayer::is_playing() const { return AudioServer::get().voice_is_playing(voice_); }

double AudioStreamPlayer::get_playback_position() const {
    return AudioServer::get().voice_get_position(voice_);
}

void AudioStreamPlayer::fade_to(double target_db, double seconds, bool stop_at_end) {
    if (std::isnan(target_db)) return;
    // Zero, negative and NaN durations all end here, which also keeps the division by fade_length_
    // below from ever seeing zero.
    if (!(seconds > 0.0)) {
        fading_ = false;
        set_volume_db(target_db);
        if (stop_at_end) stop();
        return;
    }
    // Silence (-inf dB) fades as from -80 dB, the quietest level anyone hears.
    fade_from_ = std::max(volume_db_, -80.0);
    fade_target_ = target_db;
    fade_length_ = seconds;
    fade_elapsed_ = 0.0;
    fade_stops_ = stop_at_end;
    fading_ = true;
}

void AudioStreamPlayer::stop_fade() { fading_ = false; }

void AudioStreamPlayer::_exit_tree() { stop(); }

void AudioStreamPlayer::_internal_process(double delta) {
    AudioServer& server = AudioServer::get();
    server.voice_advance(voice_, delta);
    if (fading_) {
        fade_elapsed_ += delta;
        // Frame deltas rarely add up exactly; a hair short of the end is the end.
        if (fade_elapsed_ >= fade_length_ - 1e-9) {
            fading_ = false;
            set_volume_db(fade_target_);
            if (fade_stops_) stop();
        } else {
            // The fade is linear in decibels: from 0 to -20 dB over 2 seconds, 0.5 seconds in
            // gives t = 0.25 and a volume of -5 dB.
            const double t = fade_elapsed_ / fade_length_;
            set_volume_db(fade_from_ + (fade_target_ - fade_from_) * t);
        }
    }
    // Last: a handler may free this player.
    if (server.voice_take_finished(voice_)) finished.emit();
}

}  // namespace eng
