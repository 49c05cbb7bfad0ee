#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/log.h"

namespace eng {
namespace {

// SDL's silent "dummy" driver stands in for a sound card, so the device path runs on any machine.
TEST(AudioDevice, WithADeviceTheMixFeedsItAndStreamsDecodeThroughTheMixer) {
    AudioServer& server = AudioServer::get();
    server.reset();
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(server.open_device());
    EXPECT_FALSE(server.is_null());
    EXPECT_TRUE(server.open_device()) << "opening twice keeps the device";

    // Ten seconds long: the device plays it in real time, so a slow machine cannot finish it mid-test.
    AudioStreamRef tone = AudioStream::from_samples(std::vector<float>(48000 * 10, 0.25f));
    VoiceId v = server.create_voice();
    server.voice_play(v, tone, 0.0);
    server.voice_advance(v, 10.0);
    EXPECT_TRUE(server.voice_is_playing(v)) << "with a device only the device moves voices on";

    server.close_device();
    EXPECT_TRUE(server.is_null());
    server.reset();
    SDL_setenv("SDL_AUDIODRIVER", "", 1);
}

TEST(AudioDevice, WithoutADeviceSoundFallsBackToTheNullBackend) {
    AudioServer& server = AudioServer::get();
    server.reset();
    SDL_setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture capture;
    EXPECT_FALSE(server.open_device());
    EXPECT_TRUE(server.is_null());
    EXPECT_TRUE(capture.contains("[Audio] no sound device", LogLevel::WARNING));
    SDL_setenv("SDL_AUDIODRIVER", "", 1);
}

}  // namespace
}  // namespace eng
