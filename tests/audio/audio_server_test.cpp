/*
 * Drives the audio server by hand: voices play streams of one constant level, and the tests read
 * gain, timing and end of play from the mixed buffer or the voice's state. No test opens a sound
 * device, so time passes only when a test calls mix or voice_advance. The server is one shared
 * object, so the fixture resets it around each test, and loops that need a fresh start reset it
 * again. Buffers are interleaved stereo, two floats to a frame.
 */
#include "engine/audio/audio_server.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eng {
namespace {

// The reset in SetUp drops what an earlier test left behind, and the one in TearDown keeps this
// test's buses and voices from leaking into others in the same process.
class AudioServerTest : public ::testing::Test {
protected:
    void SetUp() override { AudioServer::get().reset(); }
    void TearDown() override { AudioServer::get().reset(); }

    AudioServer& server = AudioServer::get();

    // A length of 1000 frames needs 2000 floats. With a constant level, an output sample divided
    // by that level is the gain that was applied.
    static AudioStreamRef constant(float value, int frames) {
        return AudioStream::from_samples(std::vector<float>(static_cast<size_t>(frames) * 2, value));
    }
    // Even indices are left and odd ones right, so frame n starts at out[2 * n] and mix(128) ends
    // at out[255].
    std::vector<float> mix(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        server.mix(out);
        return out;
    }
};

TEST(AudioVolume, LinearAndDecibelsConvertBothWays) {
    struct Case {
        double linear;
        double db;
    };
    // Decibels here are 20 x log10 of the linear value: 0.1 gives -20, and halving gives -6.0206.
    const Case cases[] = {{1.0, 0.0}, {0.5, -6.0206}, {0.1, -20.0}, {2.0, 6.0206}};
    for (const Case& c : cases) {
        EXPECT_NEAR(linear_to_db(c.linear), c.db, 1e-3) << c.linear;
        EXPECT_NEAR(db_to_linear(c.db), c.linear, 1e-4) << c.db;
    }
    // A slider at 0 silences the bus and reads back as exactly 0.
    EXPECT_TRUE(std::isinf(linear_to_db(0.0)) && linear_to_db(0.0) < 0);
    // A plain logarithm would give NaN for a negative input. The sign is checked too because isinf
    // also accepts plus infinity.
    EXPECT_TRUE(std::isinf(linear_to_db(-0.3)) && linear_to_db(-0.3) < 0);
    EXPECT_TRUE(std::isinf(linear_to_db(std::nan(""))) && linear_to_db(std::nan("")) < 0);
    // EXPECT_EQ is deliberate: minus infinity must come back as an exact 0, not as a tiny
    // remainder.
    EXPECT_EQ(db_to_linear(linear_to_db(0.0)), 0.0);
    EXPECT_EQ(db_to_linear(std::nan("")), 0.0);
}

TEST_F(AudioServerTest, TheGameBusesExistAndUnknownBusesAreIgnored) {
    EXPECT_TRUE(server.is_null());
    EXPECT_TRUE(server.has_bus("Master"));
    EXPECT_TRUE(server.has_bus("Music"));
    EXPECT_TRUE(server.has_bus("SFX"));
    EXPECT_FALSE(server.has_bus("Voice"));
    EXPECT_EQ(server.get_bus_index("Voice"), -1);

    const int music = server.get_bus_index("Music");
    server.set_bus_volume_linear(music, 0.25);
    EXPECT_NEAR(server.get_bus_volume_linear(music), 0.25, 1e-9);
    EXPECT_NEAR(server.get_bus_volume_db(music), -12.0412, 1e-3);
    // A NaN volume is dropped and the bus keeps its last level, so the linear reading is still
    // 0.25.
    server.set_bus_volume_db(music, std::nan(""));
    EXPECT_NEAR(server.get_bus_volume_linear(music), 0.25, 1e-9);

    // Writes to an index outside the bus list do nothing, and reads from one answer the neutral
    // values, 0 dB and not muted.
    server.set_bus_volume_db(-1, -10.0);
    server.set_bus_volume_db(99, -10.0);
    server.set_bus_mute(-1, true);
    EXPECT_EQ(server.get_bus_volume_db(-1), 0.0);
    EXPECT_FALSE(server.is_bus_mute(-1));

    EXPECT_TRUE(server.remove_bus("SFX"));
    EXPECT_FALSE(server.has_bus("SFX"));
    EXPECT_FALSE(server.remove_bus("Master"));
    // Master and Music remain after the removal, so the new bus gets index 2. Adding a name that
    // exists returns its index instead of making a second bus.
    EXPECT_EQ(server.add_bus("SFX"), 2);
    EXPECT_EQ(server.add_bus("SFX"), 2);

    server.reset();
    EXPECT_EQ(server.get_bus_count(), 3);
    EXPECT_EQ(server.get_bus_volume_db(server.get_bus_index("Music")), 0.0);
}

TEST_F(AudioServerTest, BusAndVoiceVolumesScaleWhatIsHeard) {
    struct Case {
        const char* name;
        const char* bus;
        double voice_db;
        double bus_db;
        bool bus_mute;
        double master_db;
        float expected;
    };
    const double half = linear_to_db(0.5);
    // The gains multiply: voice, then bus, then master. With bus and master at half, 0.5 x 0.5 x
    // 0.5 = 0.125. In the last case the half volume set on SFX must not count, because the voice
    // falls back to master: 0.5 x 0.5 = 0.25.
    const Case cases[] = {
        {"full volume", "SFX", 0.0, 0.0, false, 0.0, 0.5f},
        {"voice at half", "SFX", half, 0.0, false, 0.0, 0.25f},
        {"bus at half", "SFX", 0.0, half, false, 0.0, 0.25f},
        {"master at half too", "SFX", 0.0, half, false, half, 0.125f},
        {"muted bus", "SFX", 0.0, 0.0, true, 0.0, 0.0f},
        {"bus slider at zero", "SFX", 0.0, linear_to_db(0.0), false, 0.0, 0.0f},
        {"unknown bus plays on master", "Nowhere", 0.0, half, false, half, 0.25f},
    };
    for (const Case& c : cases) {
        server.reset();
        const int sfx = server.get_bus_index("SFX");
        server.set_bus_volume_db(sfx, c.bus_db);
        server.set_bus_mute(sfx, c.bus_mute);
        server.set_bus_volume_db(0, c.master_db);
        VoiceId v = server.create_voice();
        server.voice_set_bus(v, c.bus);
        server.voice_set_volume_db(v, c.voice_db);
        server.voice_play(v, constant(0.5f, 4000), 0.0);
        std::vector<float> out = mix(256);
        // The first and the last sample are both checked: levels set before the voice starts hold
        // from its first frame, without a ramp.
        EXPECT_NEAR(out[0], c.expected, 1e-3) << c.name;
        EXPECT_NEAR(out[511], c.expected, 1e-3) << c.name;
    }
}

TEST_F(AudioServerTest, AVolumeChangeRampsAcrossTheNextBufferInsteadOfClicking) {
    VoiceId v = server.create_voice();
    server.voice_play(v, constant(0.5f, 10000), 0.0);
    // This buffer settles the voice at full volume. The change made after it is then spread over
    // the following buffer.
    mix(128);
    server.voice_set_volume_db(v, linear_to_db(0.0));
    std::vector<float> out = mix(128);
    EXPECT_GT(out[0], 0.45f);
    EXPECT_NEAR(out[255], 0.0f, 1e-4);
    // Indices 0, 128 and 254 are the left samples of frames 0, 64 and 127, so one channel is
    // compared with itself along the ramp.
    EXPECT_GT(out[0], out[128]);
    EXPECT_GT(out[128], out[254]);
    // The ramp is over after one buffer, and the next one stays silent from its first sample.
    EXPECT_NEAR(mix(16)[0], 0.0f, 1e-6);
}

TEST_F(AudioServerTest, OverlappingVoicesAddUp) {
    VoiceId music_a = server.create_voice();
    VoiceId music_b = server.create_voice();
    server.voice_set_bus(music_a, "Music");
    server.voice_set_bus(music_b, "Music");
    server.voice_play(music_a, constant(0.25f, 1000), 0.0);
    server.voice_play(music_b, constant(0.25f, 1000), 0.0);
    EXPECT_EQ(server.get_active_voice_count(), 2);
    EXPECT_NEAR(mix(8)[0], 0.5f, 1e-3);
}

TEST_F(AudioServerTest, PitchScaleChangesHowLongASoundPlays) {
    struct Case {
        double pitch;
        int frames_to_finish;
    };
    for (const Case& c : {Case{1.0, 1000}, Case{2.0, 500}, Case{0.5, 2000}}) {
        server.reset();
        VoiceId v = server.create_voice();
        server.voice_set_pitch_scale(v, c.pitch);
        server.voice_play(v, constant(0.5f, 1000), 0.0);
        // Stops two frames before the expected end, which is 1000 / pitch, and the mix(4) below
        // crosses it. Pitch 2.0 reads the 1000 frames in 500.
        mix(c.frames_to_finish - 2);
        EXPECT_TRUE(server.voice_is_playing(v)) << c.pitch;
        EXPECT_FALSE(server.voice_take_finished(v));
        mix(4);
        EXPECT_FALSE(server.voice_is_playing(v)) << c.pitch;
        EXPECT_TRUE(server.voice_take_finished(v)) << c.pitch;
        EXPECT_FALSE(server.voice_take_finished(v)) << "finished is reported once";
    }
}

TEST_F(AudioServerTest, ALoopingStreamWrapsAndNeverFinishes) {
    AudioStreamRef stream = constant(0.5f, 1000);
    stream->set_loop(true);
    VoiceId v = server.create_voice();
    server.voice_play(v, stream, 0.0);
    mix(2500);
    EXPECT_TRUE(server.voice_is_playing(v));
    EXPECT_FALSE(server.voice_take_finished(v));
    // 2500 frames wrap twice around the 1000-frame loop and leave 500. The position is counted
    // inside the loop, not since the start of play.
    EXPECT_NEAR(server.voice_get_position(v), 500.0 / MIX_RATE, 1e-6);
}

TEST_F(AudioServerTest, NullBackendTimingFollowsTheFrames) {
    VoiceId v = server.create_voice();
    server.voice_play(v, AudioStream::silence(0.5), 0.0);
    EXPECT_TRUE(server.voice_is_playing(v));
    // voice_advance moves the voice by seconds without mixing anything. Two steps of 0.3 s pass
    // the end of the 0.5 s stream.
    server.voice_advance(v, 0.3);
    EXPECT_NEAR(server.voice_get_position(v), 0.3, 1e-6);
    EXPECT_TRUE(server.voice_is_playing(v));
    server.voice_advance(v, 0.3);
    EXPECT_FALSE(server.voice_is_playing(v));
    EXPECT_TRUE(server.voice_take_finished(v));

    // Starting past the end, or an empty stream, finishes at once; stop reports no finish.
    server.voice_play(v, AudioStream::silence(0.5), 0.7);
    EXPECT_FALSE(server.voice_is_playing(v));
    EXPECT_TRUE(server.voice_take_finished(v));
    server.voice_play(v, AudioStream::silence(0.5), 0.1);
    EXPECT_NEAR(server.voice_get_position(v), 0.1, 1e-6);
    server.voice_stop(v);
    EXPECT_FALSE(server.voice_is_playing(v));
    EXPECT_FALSE(server.voice_take_finished(v));
    server.voice_play(v, nullptr, 0.0);
    EXPECT_FALSE(server.voice_is_playing(v));

    server.free_voice(v);
    EXPECT_FALSE(server.voice_is_playing(v));
    // Advancing a freed voice has no result to check; the call just has to return.
    server.voice_advance(v, 1.0);
}

}  // namespace
}  // namespace eng
