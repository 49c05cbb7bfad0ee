/*
 * Wraps SDL and SDL_mixer for the audio module: one output device, one streamed piece of music,
 * and decoders that turn file bytes into 16-bit stereo. The device, the music and its bytes live
 * in file-level state, so there is one of each per process. After sdl_open, the mixer calls
 * post_mix for each output block, which lets the registered function add its sound on top of the
 * music. WAV decoding works without the device, while the mixer's decoding and music streaming
 * need it open.
 */
#include "engine/audio/sdl_mixer_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_stream.h"

namespace eng::audio_detail {

namespace {

DeviceMixFn g_mix = nullptr;
bool g_open = false;
Mix_Music* g_music = nullptr;
std::shared_ptr<const std::vector<uint8_t>> g_music_bytes;  // read by the decoder while it plays

void SDLCALL post_mix(void*, Uint8* stream, int len) {
    // The length comes in bytes and a stereo frame takes 4 of them, so 4096 bytes are 1024 frames.
    if (g_mix) g_mix(reinterpret_cast<int16_t*>(stream), len / static_cast<int>(2 * sizeof(int16_t)));
}

}  // namespace

bool sdl_open(DeviceMixFn mix, std::string& error) {
    // Opening again succeeds without any change: the first mix function stays in use and the new
    // one is ignored.
    if (g_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    // No format changes allowed: SDL converts for the hardware and our mix stays 16-bit stereo.
    if (Mix_OpenAudioDevice(MIX_RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Set before the hook is registered, so that the first callback already finds it.
    g_mix = mix;
    // The music channel streams the music; our mix goes on top of it. The sample channels stay unused.
    Mix_SetPostMix(post_mix, nullptr);
    g_open = true;
    return true;
}

void sdl_close() {
    if (!g_open) return;
    // The music goes first because freeing it needs the mixer still open; the hook is removed
    // next, before the function it calls is cleared.
    sdl_stop_music();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_mix = nullptr;
    g_open = false;
}

bool sdl_is_open() { return g_open; }

// Whole-file decoding and music playback have separate decoder lists in SDL_mixer, hence this
// check and the one for streaming.
bool sdl_has_mp3() { return g_open && Mix_HasChunkDecoder("MP3") == SDL_TRUE; }

bool sdl_streams_mp3() { return g_open && Mix_HasMusicDecoder("MP3") == SDL_TRUE; }

// A read-only stream over a file's bytes; nullptr with the reason when SDL cannot take them.
static SDL_RWops* open_bytes(const std::vector<uint8_t>& bytes, std::string& error) {
    // SDL takes the size as a signed int, so a larger file would turn negative in the cast below.
    if (bytes.size() > static_cast<size_t>(SDL_MAX_SINT32)) {
        error = "file too large";
        return nullptr;
    }
    // SDL reads the caller's memory in place, so the bytes must outlive the returned stream.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) error = SDL_GetError();
    return rw;
}

bool decode_wav(const std::vector<uint8_t>& bytes, Decoded& out, std::string& error) {
    SDL_RWops* rw = open_bytes(bytes, error);
    if (!rw) return false;
    SDL_AudioSpec wav_format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 hands the stream over to SDL, which closes it on failure as well.
    if (!SDL_LoadWAV_RW(rw, 1, &wav_format, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav_format.format, wav_format.channels, wav_format.freq, AUDIO_S16SYS, 2,
                          MIX_RATE) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return false;
    }
    // The conversion works in place, so the buffer needs room for its largest stage. Turning 8-bit
    // mono at 22050 Hz into 16-bit stereo at 44100 Hz makes the data 8 times as long.
    std::vector<uint8_t> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    // When the file already has the target format no conversion runs and len_cvt is not filled in,
    // so the source length counts.
    const size_t bytes_out = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    // Rounds down to whole frames: 10 bytes give 2 frames, and 8 bytes are copied.
    out.frames = static_cast<int64_t>(bytes_out / (2 * sizeof(int16_t)));
    out.samples.resize(static_cast<size_t>(out.frames) * 2);
    std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(int16_t));
    out.rate = MIX_RATE;
    return true;
}

bool decode_with_mixer(const std::vector<uint8_t>& bytes, Decoded& out, std::string& error) {
    if (!g_open) {
        error = "no sound device";
        return false;
    }
    SDL_RWops* rw = open_bytes(bytes, error);
    if (!rw) return false;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
        error = Mix_GetError();
        return false;
    }
    // The mixer has already converted the chunk to the device's format, which sdl_open fixed as
    // 16-bit stereo at MIX_RATE, so it can be copied as it is.
    out.frames = static_cast<int64_t>(chunk->alen / (2 * sizeof(int16_t)));
    out.samples.resize(static_cast<size_t>(out.frames) * 2);
    std::memcpy(out.samples.data(), chunk->abuf, out.samples.size() * sizeof(int16_t));
    out.rate = MIX_RATE;
    Mix_FreeChunk(chunk);
    return true;
}

bool sdl_stream_music(std::shared_ptr<const std::vector<uint8_t>> bytes, bool loop, double from_seconds,
                      std::string& error) {
    // Runs before the checks, so the old piece ends even when the new one cannot start.
    sdl_stop_music();
    if (!g_open) {
        error = "no sound device";
        return false;
    }
    if (!bytes) {
        error = "no file bytes";
        return false;
    }
    SDL_RWops* rw = open_bytes(*bytes, error);
    if (!rw) return false;
    Mix_Music* music = Mix_LoadMUS_RW(rw, 1);
    if (!music) {
        error = Mix_GetError();
        return false;
    }
    const double from = std::isfinite(from_seconds) && from_seconds > 0.0 ? from_seconds : 0.0;
    // -1 repeats without end, 0 plays once; the fade-in time of 0 ms leaves only the start
    // position in effect.
    if (Mix_FadeInMusicPos(music, loop ? -1 : 0, 0, from) != 0) {
        error = Mix_GetError();
        Mix_FreeMusic(music);
        return false;
    }
    g_music = music;
    // Holding a share of the bytes keeps them alive for the decoder, whatever the caller does with
    // its own pointer.
    g_music_bytes = std::move(bytes);
    return true;
}

void sdl_stop_music() {
    if (!g_music) return;
    // The order matters: the decoder may read the bytes until the music is freed, so they are
    // released last.
    Mix_HaltMusic();
    Mix_FreeMusic(g_music);
    g_music = nullptr;
    g_music_bytes.reset();
}

// A piece that ran out stays loaded until the next stop or start, so the mixer has to be asked as
// well.
bool sdl_music_playing() { return g_music && Mix_PlayingMusic() != 0; }

void sdl_set_music_volume(double gain) {
    if (!g_open) return;
    // A gain of 0.5 gives 64 of 128 steps; values outside 0..1 are clamped, and NaN or infinity
    // silences the music.
    const double steps = std::isfinite(gain) ? std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME : 0.0;
    Mix_VolumeMusic(static_cast<int>(std::lround(steps)));
}

double sdl_music_position() {
    if (!g_music) return 0.0;
    // SDL_mixer returns a negative number when the position is unknown, which becomes 0 here.
    const double at = Mix_GetMusicPosition(g_music);
    return at > 0.0 ? at : 0.0;
}

}  // namespace eng::audio_detail
