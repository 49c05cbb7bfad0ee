#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The SDL side of the audio module; SDL headers stay inside its source file.
namespace eng::audio_detail {

using DeviceMixFn = void (*)(int16_t* out, int frames);

// Opens the default sound device as 16-bit stereo at MIX_RATE and feeds it from `mix`.
bool sdl_open(DeviceMixFn mix, std::string& error);
void sdl_close();
bool sdl_is_open();
bool sdl_has_mp3();

struct Decoded {
    std::vector<int16_t> samples;  // interleaved stereo
    int64_t frames = 0;
    int rate = 0;
};

// WAV through SDL's own loader, converted to stereo 16-bit at MIX_RATE; needs no device.
bool decode_wav(const std::vector<uint8_t>& bytes, Decoded& out, std::string& error);
// Any format SDL_mixer knows (MP3 included when it has a decoder); needs the open device.
bool decode_with_mixer(const std::vector<uint8_t>& bytes, Decoded& out, std::string& error);

}  // namespace eng::audio_detail
