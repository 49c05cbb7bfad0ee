/*
 * Builds audio streams from files, from float samples or from a bare length, and fills in missing
 * samples later. Loading chooses its route by the file's leading bytes and by what the audio
 * server and its device can do: WAV is decoded at once, MP3 may be kept encoded for the music
 * channel, other data goes through the mixer, and under a null server an MP3 is measured for its
 * length alone. A stream can therefore have frames but no samples, and ensure_decoded closes that
 * gap once a device is there.
 */
#include "engine/audio/audio_stream.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/audio_server.h"
#include "engine/audio/mp3_probe.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {

namespace {

std::filesystem::path resolve(const std::string& path) {
    std::filesystem::path p(path);
    if (p.is_absolute()) return p;
    return res_path(path);
}

}  // namespace

std::shared_ptr<AudioStream> AudioStream::load(const std::string& path) {
    const std::filesystem::path file = resolve(path);
    if (!file_exists(file)) {
        log_warning(strf("[Audio] sound file not found: %s", path.c_str()));
        return nullptr;
    }
    std::optional<std::vector<uint8_t>> bytes = read_file_bytes(file);
    if (!bytes) {
        log_warning(strf("[Audio] cannot read sound file: %s", path.c_str()));
        return nullptr;
    }
    auto stream = std::make_shared<AudioStream>();
    stream->path_ = path;
    // The resolved path is kept so that ensure_decoded can read the same file again when no
    // encoded bytes were stored.
    stream->file_ = file.string();
    std::string error;
    audio_detail::Decoded decoded;
    // WAV comes first because its decoder needs no device, so it gives real samples under a null
    // server too.
    if (audio_detail::looks_like_wav(*bytes)) {
        if (!audio_detail::decode_wav(*bytes, decoded, error)) {
            log_warning(strf("[Audio] cannot decode %s: %s", path.c_str(), error.c_str()));
            return nullptr;
        }
    } else if (!AudioServer::get().is_null() && audio_detail::sdl_streams_mp3() &&
               audio_detail::looks_like_mp3(*bytes) &&
               audio_detail::probe_mp3(*bytes, decoded.frames, decoded.rate)) {
        // Decoding a whole piece up front stalls start-up; the music channel decodes it as it plays.
        stream->encoded_ = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
    } else if (!AudioServer::get().is_null()) {
        if (!audio_detail::decode_with_mixer(*bytes, decoded, error)) {
            bool mp3 = audio_detail::looks_like_mp3(*bytes);
            if (mp3 && !audio_detail::sdl_has_mp3() &&
                audio_detail::probe_mp3(*bytes, decoded.frames, decoded.rate)) {
                // Keep the music's timing so the game flows the same; it only stays silent.
                log_warning(strf("[Audio] no MP3 decoder: %s stays silent", path.c_str()));
                // Marks the stream so that ensure_decoded gives up at once instead of trying and
                // logging again on later calls.
                stream->decode_failed_ = true;
            } else {
                log_warning(strf("[Audio] cannot decode %s: %s", path.c_str(), error.c_str()));
                return nullptr;
            }
        }
    } else if (!audio_detail::looks_like_mp3(*bytes) ||
               !audio_detail::probe_mp3(*bytes, decoded.frames, decoded.rate)) {
        log_warning(strf("[Audio] unsupported sound file: %s", path.c_str()));
        return nullptr;
    }
    // Empty on the routes that only probed the headers; frames and rate are set there all the
    // same, so the length is right without samples.
    stream->samples_ = std::move(decoded.samples);
    stream->frames_ = decoded.frames;
    stream->rate_ = decoded.rate > 0 ? decoded.rate : MIX_RATE;
    return stream;
}

std::shared_ptr<AudioStream> AudioStream::from_samples(const std::vector<float>& stereo, int rate,
                                                       std::string path) {
    auto stream = std::make_shared<AudioStream>();
    stream->path_ = std::move(path);
    stream->rate_ = rate > 0 ? rate : MIX_RATE;
    // Integer division drops an unpaired last value: 5 floats make 2 frames and 4 stored samples,
    // and the loop below runs over those 4, never past the input.
    stream->frames_ = static_cast<int64_t>(stereo.size() / 2);
    stream->samples_.resize(static_cast<size_t>(stream->frames_) * 2);
    for (size_t i = 0; i < stream->samples_.size(); ++i) {
        // Clamping comes before scaling because louder input would not fit 16 bits: 1.5 is stored
        // as 32767 and -1.0 as -32767.
        float s = std::clamp(stereo[i], -1.0f, 1.0f);
        stream->samples_[i] = static_cast<int16_t>(std::lrint(s * 32767.0f));
    }
    return stream;
}

std::shared_ptr<AudioStream> AudioStream::silence(double seconds, std::string path) {
    auto stream = std::make_shared<AudioStream>();
    stream->path_ = std::move(path);
    // Half a second gives 22050 frames; a negative, infinite or NaN length gives 0. No samples are
    // stored, and with no file behind the stream ensure_decoded returns false for it.
    stream->frames_ = std::isfinite(seconds) && seconds > 0 ? static_cast<int64_t>(seconds * MIX_RATE) : 0;
    return stream;
}

// The cast keeps the fraction: 22050 frames at 44100 give 0.5, not 0. A probed MP3 is divided by
// the file's own rate, which need not be MIX_RATE.
double AudioStream::get_length() const { return rate_ > 0 ? static_cast<double>(frames_) / rate_ : 0.0; }

bool AudioStream::ensure_decoded() {
    if (has_samples()) return true;
    if (file_.empty() || decode_failed_ || AudioServer::get().is_null()) return false;
    std::optional<std::vector<uint8_t>> read;
    if (!encoded_) read = read_file_bytes(file_);
    // The stored bytes win over a fresh read; the pointer avoids copying them and stays null when
    // the file could not be read.
    const std::vector<uint8_t>* bytes = encoded_ ? encoded_.get() : (read ? &*read : nullptr);
    audio_detail::Decoded decoded;
    std::string error;
    if (!bytes || !audio_detail::decode_with_mixer(*bytes, decoded, error)) {
        decode_failed_ = true;
        log_warning(strf("[Audio] cannot decode %s: %s", path_.c_str(), error.c_str()));
        return false;
    }
    // The samples go through the server, a friend of this class, instead of being assigned here.
    AudioServer::get().publish_samples(*this, std::move(decoded.samples), decoded.frames);
    return true;
}

}  // namespace eng
