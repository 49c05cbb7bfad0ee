#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resource.h"

namespace eng {

// Every sound is mixed as interleaved stereo at this rate.
inline constexpr int MIX_RATE = 44100;

// A decoded sound or piece of music. Players share streams; a stream never changes once loaded,
// except that the device-side decode may fill in its samples on first play.
class AudioStream : public Resource {
    ENG_CLASS(AudioStream)
public:
    // Loads a WAV or MP3 file (a path relative to the packaged resources, or absolute).
    // Returns nullptr with a logged "[Audio] ..." line when the file is missing or undecodable.
    static std::shared_ptr<AudioStream> load(const std::string& path);
    // A stream from interleaved stereo samples in -1..1 at `rate` frames a second.
    static std::shared_ptr<AudioStream> from_samples(const std::vector<float>& stereo, int rate = MIX_RATE,
                                                     std::string path = {});
    // A silent stream of the given length, for tests and placeholders.
    static std::shared_ptr<AudioStream> silence(double seconds, std::string path = {});

    // The path the stream was loaded from, as given to `load`.
    const std::string& get_path() const { return path_; }
    double get_length() const;
    int64_t get_frame_count() const { return frames_; }
    int get_rate() const { return rate_; }

    // Music loops back to the start instead of finishing.
    void set_loop(bool loop) { loop_ = loop; }
    bool get_loop() const { return loop_; }

    // With a device, MP3 music is not decoded ahead: the device's music channel decodes it as it
    // plays, from the file's bytes kept here. Its length is read from the frame headers.
    bool is_streamed() const { return encoded_ && !has_samples(); }
    const std::shared_ptr<const std::vector<uint8_t>>& encoded() const { return encoded_; }

    // Interleaved stereo samples; empty when only the length is known (no device decoded it).
    const std::vector<int16_t>& samples() const { return samples_; }
    bool has_samples() const { return !samples_.empty(); }

    // Decodes the samples through the open device if they are missing; false when that fails.
    bool ensure_decoded();

    AudioStream() = default;

private:
    friend class AudioServer;
    std::string path_;
    std::string file_;  // resolved file on disk, empty for generated streams
    std::vector<int16_t> samples_;
    std::shared_ptr<const std::vector<uint8_t>> encoded_;
    int64_t frames_ = 0;
    int rate_ = MIX_RATE;
    bool loop_ = false;
    bool decode_failed_ = false;
};

using AudioStreamRef = std::shared_ptr<AudioStream>;

}  // namespace eng
