#pragma once

#include <cstdint>
#include <vector>

namespace eng::audio_detail {

// Length of an MPEG audio file from its frame headers, without decoding it (the null backend's music).
// False when no frame is found.
bool probe_mp3(const std::vector<uint8_t>& bytes, int64_t& frames, int& rate);

bool looks_like_wav(const std::vector<uint8_t>& bytes);
bool looks_like_mp3(const std::vector<uint8_t>& bytes);

}  // namespace eng::audio_detail
