#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The SDL side of the audio module; SDL headers stay inside its source file.
namespace eng::audio_detail {

// Adds our own mix into what the device is about to play (the streamed music is already in it).
using DeviceMixFn = void (*)(int16_t* out, int frames);

// Opens the default sound device as 16-bit stereo at MIX_RATE; `mix` is added after the music.
bool sdl_open(DeviceMixFn mix, std::string& error);
void sdl_close();
bool sdl_is_open();
bool sdl_has_mp3();
bool sdl_streams_mp3();

// The device's single music channel: one piece decoded as it plays, from its file's bytes, which
// the channel keeps until the piece stops. Starting a piece stops the one before.
bool sdl_stream_music(std::shared_ptr<const std::vector<uint8_t>> bytes, bool loop, double from_seconds,
                      std::string& error);
void sdl_stop_music();
// False once a piece that does not loop has played to its end.
bool sdl_music_playing();
// 0..1, in the channel's 128 steps.
void sdl_set_music_volume(double gain);
// Seconds into the piece; 0 when the decoder cannot tell.
double sdl_music_position();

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
