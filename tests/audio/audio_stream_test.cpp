/*
 * Writes small sound files into a temporary resource root and checks what AudioStream::load makes
 * of them. The WAV and MPEG bytes are built by hand, so the expected level and length follow from
 * the numbers passed in. Most tests run without a device, where a WAV is decoded and an MP3 yields
 * just its length. The last one opens a silent device, where an MP3 stays encoded until
 * ensure_decoded is called.
 */
#include "engine/audio/audio_stream.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Builds a 44-byte header followed by the samples. The length in seconds is samples / rate.
std::vector<uint8_t> mono_u8_wav(int rate, int samples, uint8_t value) {
    std::vector<uint8_t> b;
    // Values go out lowest byte first, as WAV requires, whatever the byte order of the machine.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the samples.
    put32(36 + samples);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(rate);
    // Bytes per second. It equals the sample rate because a frame is one channel of one byte.
    put32(rate);
    put16(1);
    put16(8);
    tag("data");
    put32(samples);
    b.insert(b.end(), samples, value);
    return b;
}

// Silent MPEG frames: each a header followed by zeros up to the frame's length.
std::vector<uint8_t> mpeg_frames(const uint8_t header[4], int frame_length, int count, bool tags) {
    std::vector<uint8_t> b;
    if (tags) {
        // The last byte gives the tag's size, and it must match the 12 junk bytes appended below.
        const uint8_t id3[] = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 12};
        b.insert(b.end(), id3, id3 + 10);
        // The junk opens with the same four bytes as the MPEG-1 header in the test cases. A reader
        // that searched inside the tag instead of skipping it would count a frame too many.
        const uint8_t junk[12] = {0xFF, 0xFB, 0x90, 0x00, 1, 2, 3, 4, 5, 6, 7, 8};
        b.insert(b.end(), junk, junk + 12);
    }
    for (int i = 0; i < count; ++i) {
        b.insert(b.end(), header, header + 4);
        // frame_length includes the 4 header bytes: a 417-byte frame gets 413 zeros.
        b.insert(b.end(), frame_length - 4, 0);
    }
    if (tags) {
        b.push_back('T');
        b.push_back('A');
        b.push_back('G');
        // With the three letters this makes the 128 bytes of a trailing ID3v1 tag.
        b.insert(b.end(), 125, 0);
    }
    return b;
}

// The process id in the directory name keeps test processes running side by side out of each
// other's files.
class AudioStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioServer::get().reset();
        dir = fs::temp_directory_path() / ("quib_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir / "assets/audio");
        set_resource_root(dir);
    }
    void TearDown() override {
        set_resource_root({});
        fs::remove_all(dir);
        AudioServer::get().reset();
    }
    void write(const std::string& rel, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // can be loaded right after.
        std::ofstream(dir / rel, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    fs::path dir;
};

TEST_F(AudioStreamTest, AWavIsDecodedToStereoAtTheMixRate) {
    // 11025 samples at 22050 Hz last 0.5 s. Unsigned 8-bit sound is centred on 128, so 192 decodes
    // to (192 - 128) / 128 = 0.5.
    write("assets/audio/blip.wav", mono_u8_wav(22050, 11025, 192));
    AudioStreamRef blip = AudioStream::load("assets/audio/blip.wav");
    ASSERT_TRUE(blip);
    EXPECT_EQ(blip->get_path(), "assets/audio/blip.wav");
    EXPECT_NEAR(blip->get_length(), 0.5, 1e-3);
    EXPECT_EQ(blip->get_rate(), MIX_RATE);
    ASSERT_TRUE(blip->has_samples());

    AudioServer& server = AudioServer::get();
    VoiceId v = server.create_voice();
    // Playback starts 0.1 s in, well inside the sound, so the samples read below are not at one of
    // its edges.
    server.voice_play(v, blip, 0.1);
    std::vector<float> out(64);
    server.mix(out);
    EXPECT_NEAR(out[0], 0.5f, 0.01f);
    EXPECT_NEAR(out[1], 0.5f, 0.01f) << "mono plays on both sides";
}

TEST_F(AudioStreamTest, MusicLengthIsKnownWithoutASoundDevice) {
    struct Case {
        const char* name;
        uint8_t header[4];
        int frame_length;
        int count;
        bool tags;
        double seconds;
    };
    // Seconds are frames x samples per frame / rate: 100 x 1152 / 44100 is about 2.61, and the
    // MPEG-2 case has 576 samples a frame. Tags must not change the result.
    const Case cases[] = {
        {"mpeg1 layer 3 at 44.1 kHz", {0xFF, 0xFB, 0x90, 0x00}, 417, 100, false, 100 * 1152 / 44100.0},
        {"with id3 tags around it", {0xFF, 0xFB, 0x90, 0x00}, 417, 100, true, 100 * 1152 / 44100.0},
        {"mpeg2 layer 3 at 22.05 kHz", {0xFF, 0xF3, 0x80, 0x00}, 208, 50, false, 50 * 576 / 22050.0},
    };
    for (const Case& c : cases) {
        // The cases overwrite one path, so a result kept from an earlier load would fail the third
        // case, whose length differs.
        write("assets/audio/menu.mp3", mpeg_frames(c.header, c.frame_length, c.count, c.tags));
        AudioStreamRef music = AudioStream::load("assets/audio/menu.mp3");
        ASSERT_TRUE(music) << c.name;
        EXPECT_NEAR(music->get_length(), c.seconds, 1e-6) << c.name;
        EXPECT_FALSE(music->has_samples());
    }
}

TEST_F(AudioStreamTest, FilesThatAreNotSoundGiveNothingAndALoggedLine) {
    write("assets/audio/notes.wav", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'});
    std::vector<uint8_t> truncated = mono_u8_wav(22050, 100, 128);
    // 30 bytes keep the RIFF and WAVE marks but end inside the format chunk. The file is
    // recognised as a WAV and then fails to decode, which is a different message from the
    // unsupported one.
    truncated.resize(30);
    write("assets/audio/broken.wav", truncated);
    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"assets/audio/missing.wav", "[Audio] sound file not found: assets/audio/missing.wav"},
        {"assets/audio/notes.wav", "[Audio] unsupported sound file: assets/audio/notes.wav"},
        {"assets/audio/broken.wav", "[Audio] cannot decode assets/audio/broken.wav"},
    };
    for (const Case& c : cases) {
        // Each case gets its own capture, so its expected line has to be logged by its own load.
        LogCapture capture;
        EXPECT_EQ(AudioStream::load(c.path), nullptr) << c.path;
        EXPECT_TRUE(capture.contains(c.logged, LogLevel::WARNING)) << c.path;
    }
}

// SDL's silent "dummy" driver stands in for a sound card, so the decoders run on any machine.
// Music is kept encoded for the device's music channel; a second piece playing beside it is decoded.
TEST_F(AudioStreamTest, WithADeviceMp3MusicStaysEncodedUntilItMustBeDecodedAtTheMixRate) {
    // SDL reads the variable when audio is opened, so it has to be set before open_device.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioServer::get().open_device());
    const uint8_t header[4] = {0xFF, 0xFB, 0x90, 0x00};
    write("assets/audio/menu.mp3", mpeg_frames(header, 417, 100, true));
    AudioStreamRef music = AudioStream::load("assets/audio/menu.mp3");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->is_streamed());
    EXPECT_FALSE(music->has_samples());
    EXPECT_NEAR(music->get_length(), 100 * 1152 / 44100.0, 0.1);
    // Decoding changes the same stream object in place: it stops being streamed and takes on the
    // mix rate, while its length stays about 2.61 s.
    ASSERT_TRUE(music->ensure_decoded());
    EXPECT_FALSE(music->is_streamed());
    EXPECT_EQ(music->get_rate(), MIX_RATE);
    EXPECT_NEAR(music->get_length(), 100 * 1152 / 44100.0, 0.1);
    AudioServer::get().reset();
    SDL_setenv("SDL_AUDIODRIVER", "", 1);
}

}  // namespace
}  // namespace eng
