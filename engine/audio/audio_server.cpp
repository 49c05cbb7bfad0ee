/*
 * Keeps buses and voices under one mutex and turns the playing voices into stereo samples. A
 * voice's samples come either from the mix here or from SDL's single music channel, and
 * `streaming_` names the voice on that channel. The device thread enters through mix_into_device,
 * while the other calls change voice state that the next mix picks up. Gain changes for the
 * channel have to be pushed to SDL by sync_channel_volume. Methods ending in `_locked` expect the
 * caller to hold the mutex, which is not recursive, so public methods must not be called while it
 * is held.
 */
#include "engine/audio/audio_server.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/log.h"

namespace eng {

// A gain of 1 gives 0 dB and 0.5 gives about -6 dB. The negated test sends NaN to silence along
// with zero and negatives.
double linear_to_db(double linear) {
    if (!(linear > 0.0)) return -std::numeric_limits<double>::infinity();
    return 20.0 * std::log10(linear);
}

// Minus infinity comes out as exactly 0, so silence survives a round trip through linear_to_db.
double db_to_linear(double db) {
    if (std::isnan(db)) return 0.0;
    return std::pow(10.0, db / 20.0);
}

AudioServer& AudioServer::get() {
    static AudioServer server;
    return server;
}

// No lock is needed here, since no other thread can reach the object until the static in get() is
// built.
AudioServer::AudioServer() { reset_buses_locked(); }

bool AudioServer::open_device() {
    if (device_open_) return true;
    std::string error;
    if (!audio_detail::sdl_open(
            [](int16_t* out, int frames) { AudioServer::get().mix_into_device(out, frames); }, error)) {
        log_warning(strf("[Audio] no sound device (%s): sound is off", error.c_str()));
        return false;
    }
    std::lock_guard lock(mutex_);
    device_open_ = true;
    return true;
}

void AudioServer::close_device() {
    if (!device_open_) return;
    // Comes before our lock is taken: the device thread may be waiting for the mutex inside mix,
    // and SDL must be able to let it finish.
    audio_detail::sdl_close();
    std::lock_guard lock(mutex_);
    device_open_ = false;
    // A piece that streamed goes on in step with the frames, as every voice does without a device.
    if (auto it = voices_.find(streaming_); it != voices_.end()) it->second.streamed = false;
    streaming_ = 0;
}

// close_device locks for itself, so it runs first. `next_voice_` is left alone, so an id from
// before the reset does not match a voice made after it.
void AudioServer::reset() {
    close_device();
    std::lock_guard lock(mutex_);
    voices_.clear();
    reset_buses_locked();
}

void AudioServer::reset_buses_locked() {
    buses_.clear();
    // "Master" must stay at index 0: remove_bus and bus_gain_locked find it by that position.
    buses_.push_back({"Master"});
    buses_.push_back({"Music"});
    buses_.push_back({"SFX"});
}

int AudioServer::bus_index_locked(std::string_view name) const {
    for (size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AudioServer::get_bus_count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(buses_.size());
}

int AudioServer::get_bus_index(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return bus_index_locked(name);
}

std::string AudioServer::get_bus_name(int index) const {
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(buses_.size())) return {};
    return buses_[index].name;
}

int AudioServer::add_bus(const std::string& name) {
    std::lock_guard lock(mutex_);
    int found = bus_index_locked(name);
    if (found >= 0) return found;
    buses_.push_back({name});
    return static_cast<int>(buses_.size()) - 1;
}

bool AudioServer::remove_bus(std::string_view name) {
    {
        std::lock_guard lock(mutex_);
        int index = bus_index_locked(name);
        // Covers both -1 for an unknown name and 0 for "Master".
        if (index <= 0) return false;
        // Later buses move down one index, so indices held by callers go stale. Voices keep the
        // bus name and fall back to "Master" in bus_gain_locked.
        buses_.erase(buses_.begin() + index);
    }
    // Called after the block has released the mutex, because it locks again.
    sync_channel_volume();
    return true;
}

void AudioServer::set_bus_volume_db(int index, double db) {
    {
        std::lock_guard lock(mutex_);
        if (index < 0 || index >= static_cast<int>(buses_.size())) return;
        // NaN would spoil the gain of every voice on the bus. Minus infinity is accepted, as that
        // is how a linear volume of 0 arrives.
        if (std::isnan(db)) return;
        buses_[index].volume_db = db;
    }
    sync_channel_volume();
}

double AudioServer::get_bus_volume_db(int index) const {
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(buses_.size())) return 0.0;
    return buses_[index].volume_db;
}

void AudioServer::set_bus_mute(int index, bool mute) {
    {
        std::lock_guard lock(mutex_);
        if (index < 0 || index >= static_cast<int>(buses_.size())) return;
        buses_[index].mute = mute;
    }
    sync_channel_volume();
}

bool AudioServer::is_bus_mute(int index) const {
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(buses_.size())) return false;
    return buses_[index].mute;
}

// Multiplies the bus gain by the master gain: "Music" at -6 dB under "Master" at -6 dB gives about
// 0.5 x 0.5 = 0.25. A voice on "Master" itself gets the master gain once.
float AudioServer::bus_gain_locked(const std::string& bus) const {
    int index = bus_index_locked(bus);
    if (index < 0) index = 0;
    const Bus& b = buses_[index];
    double gain = b.mute ? 0.0 : db_to_linear(b.volume_db);
    if (index != 0) {
        const Bus& master = buses_[0];
        gain *= master.mute ? 0.0 : db_to_linear(master.volume_db);
    }
    return static_cast<float>(gain);
}

float AudioServer::voice_gain_locked(const Voice& v) const {
    return static_cast<float>(db_to_linear(v.volume_db)) * bus_gain_locked(v.bus);
}

VoiceId AudioServer::get_streaming_voice() const {
    std::lock_guard lock(mutex_);
    return streaming_;
}

void AudioServer::sync_channel_volume() {
    float gain = 0.0f;
    {
        std::lock_guard lock(mutex_);
        // Voice ids start at 1, so a `streaming_` of 0 finds nothing and the call ends here.
        auto it = voices_.find(streaming_);
        if (it == voices_.end()) return;
        gain = voice_gain_locked(it->second);
    }
    audio_detail::sdl_set_music_volume(gain);
}

void AudioServer::release_channel() {
    if (get_streaming_voice() == 0) return;
    // SDL takes the device's lock, which the mixing thread holds while it waits for ours.
    audio_detail::sdl_stop_music();
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(streaming_); it != voices_.end()) it->second.streamed = false;
    streaming_ = 0;
}

VoiceId AudioServer::create_voice() {
    std::lock_guard lock(mutex_);
    // Ids count up from 1 and are not reused, which leaves 0 free to mean no voice.
    VoiceId id = next_voice_++;
    voices_.emplace(id, Voice{});
    return id;
}

void AudioServer::free_voice(VoiceId id) {
    // Must come before the erase and outside the lock, so the channel does not go on playing for a
    // voice that is gone.
    if (get_streaming_voice() == id) release_channel();
    AudioStreamRef dropped;
    {
        std::lock_guard lock(mutex_);
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        // The stream may be the last reference; free it outside the lock.
        dropped = std::move(it->second.stream);
        voices_.erase(it);
    }
}

// Chooses between the music channel and our mix, updates the voice under the lock, then starts SDL
// outside it. If SDL refuses the piece, the voice is still marked playing, so clearing `streamed`
// hands it to our mix.
void AudioServer::voice_play(VoiceId id, AudioStreamRef stream, double from_seconds) {
    const VoiceId holder = get_streaming_voice();
    // The channel is taken when it is free or already held by this voice, as when a piece
    // restarts. If another voice holds it, this stream is decoded for our mix.
    const bool to_channel = stream && device_open_ && stream->is_streamed() && (holder == 0 || holder == id);
    // Runs before the lock is taken, because publish_samples needs the same mutex to swap samples
    // in.
    if (stream && device_open_ && !to_channel) stream->ensure_decoded();
    if (holder == id) release_channel();
    AudioStreamRef dropped;
    AudioStreamRef streamed;
    double start_seconds = 0.0;
    float gain = 0.0f;
    {
        std::lock_guard lock(mutex_);
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        Voice& v = it->second;
        if (!stream) {
            v.playing = false;
            return;
        }
        // Only an idle voice starts at its full gain. One that is restarted while playing ramps on
        // from the gain of its last mix.
        if (!v.playing) v.fresh = true;
        // Keeps the old stream alive until the function returns, so that if this was its last
        // reference it is freed outside the lock.
        dropped = std::move(v.stream);
        v.stream = std::move(stream);
        v.finished = false;
        int64_t frames = v.stream->get_frame_count();
        // Seconds become stream frames: 1.5 s at a rate of 44100 is frame 66150. Negative, NaN and
        // infinite starts become 0.
        double start = std::isfinite(from_seconds) ? std::max(0.0, from_seconds) * v.stream->get_rate() : 0.0;
        // An empty stream, or a start at or past the end, counts as finished at once, so
        // voice_take_finished still reports it. This holds for looping streams too.
        if (frames <= 0 || start >= static_cast<double>(frames)) {
            v.playing = false;
            v.position = 0.0;
            v.finished = true;
            return;
        }
        v.position = start;
        v.playing = true;
        if (!to_channel) return;
        // Marked before the piece starts, so the mixing thread never counts it as ours.
        v.streamed = true;
        streaming_ = id;
        streamed = v.stream;
        start_seconds = start / v.stream->get_rate();
        gain = voice_gain_locked(v);
    }
    // The level first, so the piece starts at it.
    audio_detail::sdl_set_music_volume(gain);
    std::string error;
    if (audio_detail::sdl_stream_music(streamed->encoded(), streamed->get_loop(), start_seconds, error))
        return;
    log_warning(strf("[Audio] cannot stream %s: %s", streamed->get_path().c_str(), error.c_str()));
    {
        std::lock_guard lock(mutex_);
        if (auto it = voices_.find(id); it != voices_.end()) it->second.streamed = false;
        streaming_ = 0;
    }
    // Our own mix plays it instead, or keeps its timing in silence when it cannot be decoded either.
    streamed->ensure_decoded();
}

void AudioServer::voice_stop(VoiceId id) {
    if (get_streaming_voice() == id) release_channel();
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.playing = false;
    // A stop is not an end, so an unread finish is dropped and voice_take_finished reports
    // nothing.
    it->second.finished = false;
    it->second.position = 0.0;
}

void AudioServer::voice_set_volume_db(VoiceId id, double db) {
    if (std::isnan(db)) return;
    {
        std::lock_guard lock(mutex_);
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        it->second.volume_db = db;
        // Other voices need no push, since the mix reads their volume afresh for each buffer.
        if (id != streaming_) return;
    }
    // Fades reach the music channel as one volume a frame.
    sync_channel_volume();
}

void AudioServer::voice_set_pitch_scale(VoiceId id, double pitch) {
    // Rejects zero, negative, NaN and infinite pitch, any of which would stall or break the
    // position stepping; the old pitch stays.
    if (!(pitch > 0.0) || !std::isfinite(pitch)) return;
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    if (it != voices_.end()) it->second.pitch = pitch;
}

void AudioServer::voice_set_bus(VoiceId id, const std::string& bus) {
    {
        std::lock_guard lock(mutex_);
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        it->second.bus = bus;
        if (id != streaming_) return;
    }
    sync_channel_volume();
}

bool AudioServer::voice_is_playing(VoiceId id) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    return it != voices_.end() && it->second.playing;
}

double AudioServer::voice_get_position(VoiceId id) const {
    {
        std::lock_guard lock(mutex_);
        auto it = voices_.find(id);
        if (it == voices_.end() || !it->second.stream || !it->second.playing) return 0.0;
        // Position counts stream frames, so this is time within the piece: at pitch 2 it grows two
        // seconds for each second heard.
        if (!it->second.streamed) return it->second.position / it->second.stream->get_rate();
    }
    return audio_detail::sdl_music_position();
}

bool AudioServer::voice_take_finished(VoiceId id) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.finished) return false;
    // Read and cleared under one lock, so each finish is reported to one caller.
    it->second.finished = false;
    return true;
}

void AudioServer::voice_advance(VoiceId id, double seconds) {
    if (device_open_) {
        // Goes on only when this voice holds the channel and SDL has stopped playing, which is how
        // the end of a streamed piece is noticed.
        if (get_streaming_voice() != id || audio_detail::sdl_music_playing()) return;
        release_channel();
        std::lock_guard lock(mutex_);
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        it->second.playing = false;
        it->second.position = 0.0;
        // A looping piece never ends; one the decoder gave up on just stops.
        it->second.finished = it->second.stream && !it->second.stream->get_loop();
        return;
    }
    if (!(seconds > 0.0)) return;
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.playing) return;
    Voice& v = it->second;
    // Half a second at a rate of 44100 and pitch 2 moves 44100 frames. A playing voice has a
    // stream, because voice_play sets it before `playing`.
    step_position(v, seconds * v.stream->get_rate() * v.pitch);
}

int AudioServer::get_active_voice_count() const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& [id, v] : voices_) count += v.playing ? 1 : 0;
    return count;
}

void AudioServer::step_position(Voice& v, double frames) {
    const double length = static_cast<double>(v.stream->get_frame_count());
    v.position += frames;
    if (v.position < length) return;
    if (v.stream->get_loop() && length > 0.0) {
        // Keeps the overshoot so loops stay in time: in a 1000-frame stream, position 1020 becomes
        // 20. A step longer than the whole stream wraps as well. A length of 0 ends the voice
        // instead, as fmod has no result for it.
        v.position = std::fmod(v.position, length);
        return;
    }
    v.position = 0.0;
    v.playing = false;
    v.finished = true;
}

void AudioServer::mix_voice_locked(Voice& v, float* out, int frames) {
    const float target = voice_gain_locked(v);
    if (v.fresh) {
        v.gain = target;
        v.fresh = false;
    }
    const AudioStream& s = *v.stream;
    // Stream frames per output frame: a stream at half of MIX_RATE steps 0.5 at pitch 1, so each
    // of its frames spans two output frames.
    const double step = v.pitch * s.get_rate() / MIX_RATE;
    const float start_gain = v.gain;
    // Stored before any early return, so the next mix ramps from this target even if the voice
    // ends or has no samples now.
    v.gain = target;
    if (!s.has_samples()) {
        // Without samples the voice stays silent but keeps time, so it still loops or finishes
        // when it should.
        step_position(v, step * frames);
        return;
    }
    const std::vector<int16_t>& pcm = s.samples();
    const int64_t length = static_cast<int64_t>(pcm.size() / 2);
    const bool loop = s.get_loop();
    constexpr float scale = 1.0f / 32768.0f;
    for (int i = 0; i < frames; ++i) {
        int64_t at = static_cast<int64_t>(v.position);
        if (at >= length) at = length - 1;
        // The last frame blends into the first when looping, for a seamless wrap, and into itself
        // otherwise, which keeps the index inside the samples.
        int64_t next = at + 1 < length ? at + 1 : (loop ? 0 : at);
        // At position 10.25 the output is three quarters of frame 10 and one quarter of frame 11.
        float frac = static_cast<float>(v.position - static_cast<double>(at));
        float l = (pcm[2 * at] + (pcm[2 * next] - pcm[2 * at]) * frac) * scale;
        float r = (pcm[2 * at + 1] + (pcm[2 * next + 1] - pcm[2 * at + 1]) * frac) * scale;
        // Volume changes ramp across the buffer so fades do not click.
        float g = start_gain + (target - start_gain) * (static_cast<float>(i + 1) / frames);
        out[2 * i] += l * g;
        out[2 * i + 1] += r * g;
        v.position += step;
        if (v.position >= static_cast<double>(length)) {
            // The position has already moved, so a step of 0 just applies the wrap or the finish.
            // When the voice ends, the rest of the buffer keeps what the other voices add.
            step_position(v, 0.0);
            if (!v.playing) return;
        }
    }
}

void AudioServer::mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const int frames = static_cast<int>(out.size() / 2);
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    // Streamed voices are skipped, because SDL has already put their sound in the device buffer
    // and they would be heard twice.
    for (auto& [id, v] : voices_)
        if (v.playing && v.stream && !v.streamed) mix_voice_locked(v, out.data(), frames);
}

void AudioServer::mix_into_device(int16_t* out, int frames) {
    // Kept between callbacks, so a buffer of the same size needs no new allocation on the device
    // thread.
    thread_local std::vector<float> buffer;
    buffer.resize(static_cast<size_t>(frames) * 2);
    mix(buffer);
    // The streamed music is already in `out`; ours goes on top of it.
    for (size_t i = 0; i < buffer.size(); ++i) {
        const long ours = std::lrint(std::clamp(buffer[i], -1.0f, 1.0f) * 32767.0f);
        // Summed as long and then clamped, so loud passages flatten instead of wrapping around:
        // 30000 + 10000 becomes 32767, not a negative sample.
        out[i] = static_cast<int16_t>(std::clamp(static_cast<long>(out[i]) + ours, -32768L, 32767L));
    }
}

// Samples, length and rate change under one lock, so a mix cannot pair new samples with the old
// rate. After the swap the parameter holds the old samples, which are freed once the lock is
// released.
void AudioServer::publish_samples(AudioStream& stream, std::vector<int16_t> samples, int64_t frames) {
    std::lock_guard lock(mutex_);
    stream.samples_.swap(samples);
    stream.frames_ = frames;
    stream.rate_ = MIX_RATE;
}

}  // namespace eng
