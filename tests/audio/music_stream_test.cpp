/*
 * Plays generated MP3 files through scene-tree players on a silent SDL device and watches
 * SDL_mixer's music channel from outside. That channel carries one piece at a time, so the server
 * tracks which voice holds it and mixes a second piece itself. The tests follow the channel as it
 * is taken, turned down, faded, released and lost with the device. Starting, stopping and volume
 * changes show at once, while fades and queued frees need the tree to be stepped.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/core/files.h"
#include "engine/core/scene_tree.h"
#include "tests/support/frames.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

using test_clock::Frame;

// Silent MPEG-1 layer III frames at 44.1 kHz, 128 kbit/s: about 26 ms each.
std::vector<uint8_t> silent_mp3(int count) {
    // A frame holds 1152 samples, so count x 1152 / 44100 is the length in seconds.
    const uint8_t header[4] = {0xFF, 0xFB, 0x90, 0x00};
    std::vector<uint8_t> b;
    for (int i = 0; i < count; ++i) {
        b.insert(b.end(), header, header + 4);
        // The frame length is 144 x 128000 / 44100 = 417.9, cut to 417, and it includes the 4
        // header bytes.
        b.insert(b.end(), 417 - 4, 0);
    }
    return b;
}

// SDL's silent "dummy" driver stands in for a sound card, so the music channel runs on any machine.
class MusicStreamTest : public ::testing::Test {
protected:
    // The driver is chosen before the device opens. The fatal assertion stands last, and when it
    // fails gtest skips the test body but still runs TearDown.
    void SetUp() override {
        AudioServer::get().reset();
        dir = fs::temp_directory_path() / ("quib_music_" + std::to_string(::getpid()));
        fs::create_directories(dir / "assets/audio");
        set_resource_root(dir);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(AudioServer::get().open_device());
    }
    void TearDown() override {
        // The server is reset first, while the files that a streamed piece may come from still
        // exist.
        AudioServer::get().reset();
        SDL_setenv("SDL_AUDIODRIVER", "", 1);
        set_resource_root({});
        fs::remove_all(dir);
    }
    // Writes the file, loads it through the resource root and makes it loop. The default 400
    // frames last about 10.4 s. A failed load comes back as null for the caller to check.
    AudioStreamRef music(const std::string& name, int frames = 400) {
        const std::string rel = "assets/audio/" + name;
        const std::vector<uint8_t> bytes = silent_mp3(frames);
        std::ofstream(dir / rel, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        AudioStreamRef stream = AudioStream::load(rel);
        if (stream) stream->set_loop(true);
        return stream;
    }
    AudioStreamPlayer* add_player() {
        auto* p = tree.get_root()->create_child<AudioStreamPlayer>();
        p->set_bus("Music");
        return p;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.step(Frame);
    }
    // An argument of -1 makes SDL_mixer report the volume without changing it. The scale runs from
    // 0 to 128.
    static int channel_volume() { return Mix_VolumeMusic(-1); }
    static bool channel_playing() { return Mix_PlayingMusic() != 0; }

    fs::path dir;
    // The tree is a member, so it and its players are destroyed after TearDown, when the server
    // has already been reset.
    SceneTree tree;
};

TEST_F(MusicStreamTest, MusicIsStreamedByTheMusicChannelNotDecodedWhole) {
    AudioStreamRef menu = music("menu.mp3");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->is_streamed());
    EXPECT_FALSE(menu->has_samples()) << "loading no longer decodes the whole piece";
    EXPECT_NEAR(menu->get_length(), 400 * 1152 / 44100.0, 0.05) << "the length still comes from the file";

    AudioStreamPlayer* player = add_player();
    player->set_stream(menu);
    player->play();
    EXPECT_TRUE(channel_playing());
    // Voice id 0 means that no voice holds the music channel.
    EXPECT_NE(AudioServer::get().get_streaming_voice(), 0u);
    EXPECT_TRUE(player->is_playing());
    frames(30);
    EXPECT_TRUE(player->is_playing()) << "a looping piece never finishes";
    EXPECT_TRUE(channel_playing());

    player->stop();
    // No frame is stepped in between: stop has to silence the channel and give it up at once.
    EXPECT_FALSE(channel_playing());
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(AudioServer::get().get_streaming_voice(), 0u);
}

// The game's own pieces, tags and all, are streamed rather than decoded whole at start-up.
TEST_F(MusicStreamTest, ThePackagedMusicStreams) {
    // Undoes the temporary root from SetUp, so that the paths below lead to the packaged files.
    set_resource_root({});
    for (const char* path : {"assets/audio/music/menu.mp3", "assets/audio/music/prison.mp3"}) {
        AudioStreamRef piece = AudioStream::load(path);
        ASSERT_TRUE(piece) << path;
        EXPECT_TRUE(piece->is_streamed()) << path;
        EXPECT_GT(piece->get_length(), 10.0) << path;
        AudioStreamPlayer* player = add_player();
        player->set_stream(piece);
        player->play();
        EXPECT_TRUE(channel_playing()) << path;
        player->queue_free();
        // queue_free takes effect during a step. Without this frame the old player would still
        // hold the channel when the next piece starts.
        frames(1);
    }
}

TEST_F(MusicStreamTest, TheChannelVolumeFollowsVoiceBusMasterAndMute) {
    AudioServer& server = AudioServer::get();
    AudioStreamPlayer* player = add_player();
    player->set_stream(music("menu.mp3"));
    player->play();
    const int music_bus = server.get_bus_index("Music");
    struct Case {
        double voice, bus, master;
        bool mute;
        int steps;
    };
    // Expected steps are 128 x voice x bus x master, so three halves give 128 / 8 = 16. A mute
    // gives 0 whatever the levels are.
    const Case cases[] = {
        {1.0, 1.0, 1.0, false, 128}, {1.0, 0.5, 1.0, false, 64}, {1.0, 0.5, 0.5, false, 32},
        {0.5, 0.5, 0.5, false, 16},  {1.0, 1.0, 1.0, true, 0},   {0.0, 1.0, 1.0, false, 0},
    };
    for (const Case& c : cases) {
        // A voice level of 0 becomes minus infinity decibels here and must still arrive as step 0.
        player->set_volume_db(linear_to_db(c.voice));
        server.set_bus_volume_linear(music_bus, c.bus);
        server.set_bus_volume_linear(0, c.master);
        server.set_bus_mute(music_bus, c.mute);
        // Read without stepping the tree, so a change to voice, bus or master has to reach the
        // channel immediately.
        EXPECT_EQ(channel_volume(), c.steps) << c.voice << " x " << c.bus << " x " << c.master;
    }
}

TEST_F(MusicStreamTest, AFadeOutLowersTheChannelEachFrameThenStopsIt) {
    AudioStreamPlayer* player = add_player();
    player->set_stream(music("menu.mp3"));
    player->play();
    // The last argument makes the player stop once the fade is over.
    player->fade_to(-80.0, 0.5, true);
    int last = channel_volume();
    // Starting the fade changes nothing yet; the volume moves with the frames that follow.
    EXPECT_EQ(last, 128);
    for (int i = 0; i < 12; ++i) {
        frames(1);
        // The drop must be strict, which can be asked only of the early frames: the channel has
        // whole steps and cannot fall below 0.
        EXPECT_LT(channel_volume(), last) << "frame " << i;
        last = channel_volume();
    }
    // With the 12 frames above this makes 30, enough to finish the 0.5 s fade and its stop.
    frames(18);
    EXPECT_FALSE(player->is_playing());
    EXPECT_FALSE(channel_playing());
}

TEST_F(MusicStreamTest, ASecondPieceWhileTheChannelIsTakenPlaysThroughOurOwnMix) {
    AudioStreamPlayer* outgoing = add_player();
    AudioStreamPlayer* incoming = add_player();
    AudioStreamRef menu = music("menu.mp3");
    AudioStreamRef prison = music("prison.mp3");
    outgoing->set_stream(menu);
    outgoing->play();
    const VoiceId holder = AudioServer::get().get_streaming_voice();
    incoming->set_stream(prison);
    incoming->play();
    EXPECT_EQ(AudioServer::get().get_streaming_voice(), holder) << "the playing piece keeps the channel";
    // Having samples shows that the piece was decoded on play, since music() loads it in encoded
    // form.
    EXPECT_TRUE(prison->has_samples()) << "the second piece is decoded for our mix";
    EXPECT_TRUE(incoming->is_playing());

    // Once the channel is free, the next streamed piece takes it again.
    outgoing->stop();
    EXPECT_EQ(AudioServer::get().get_streaming_voice(), 0u);
    // A newly loaded stream is used because prison has been decoded by now and would no longer
    // show streaming.
    AudioStreamRef other = music("other.mp3");
    outgoing->set_stream(other);
    outgoing->play();
    EXPECT_FALSE(other->has_samples());
    EXPECT_TRUE(channel_playing());

    // Freeing the player that streams frees the channel with it.
    outgoing->queue_free();
    // The queued free happens in this step. The incoming player is not on the channel, so nothing
    // keeps the channel busy afterwards.
    frames(1);
    EXPECT_FALSE(channel_playing());
    EXPECT_EQ(AudioServer::get().get_streaming_voice(), 0u);
}

TEST_F(MusicStreamTest, ClosingTheDeviceHandsTheMusicBackToTheFrames) {
    AudioStreamPlayer* player = add_player();
    // 40 frames last about 1.04 s, so the 120 tree frames below run past the end and the piece has
    // to loop to be still playing.
    player->set_stream(music("short.mp3", 40));
    player->play();
    // The device goes away under a playing voice. The player is not told to stop and must keep its
    // state, now timed by the tree's frames.
    AudioServer::get().close_device();
    EXPECT_FALSE(channel_playing());
    EXPECT_TRUE(player->is_playing());
    frames(120);
    EXPECT_TRUE(player->is_playing()) << "looping on the null backend";
    EXPECT_EQ(AudioServer::get().get_streaming_voice(), 0u);
}

}  // namespace
}  // namespace eng
