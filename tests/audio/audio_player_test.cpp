/*
 * Tests AudioStreamPlayer nodes in a scene tree, from plain playback and fades to crossfading,
 * voice release and a pool of effect players. No sound device is opened, so stepping the tree is
 * what moves playback on, and each length or fade can be counted in frames. All players share the
 * one AudioServer, where voices are counted and mixed, so the fixture resets it around every test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_stream_player.h"
#include "engine/core/scene_tree.h"
#include "tests/support/frames.h"

namespace eng {
namespace {

using test_clock::Frame;

class AudioPlayerTest : public ::testing::Test {
protected:
    // The server outlives each test, so voices left over from one would spoil the voice counts of
    // the next. TearDown runs before the tree member is destroyed, which means players still in
    // the tree go away after the reset.
    void SetUp() override { AudioServer::get().reset(); }
    void TearDown() override { AudioServer::get().reset(); }

    // The tree owns the player; the pointer is good until the node is freed.
    AudioStreamPlayer* add_player(const std::string& bus = "SFX") {
        auto* p = tree.get_root()->create_child<AudioStreamPlayer>();
        p->set_bus(bus);
        return p;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) tree.step(Frame);
    }

    SceneTree tree;
};

TEST_F(AudioPlayerTest, ASoundPlaysForItsLengthThenReportsFinishedOnce) {
    struct Case {
        double pitch;
        int frames_playing;
    };
    // Pitch divides the playing time. 0.1 seconds is 6 frames at pitch 1, 3 frames at pitch 2 and
    // 12 at pitch 0.5.
    for (const Case& c : {Case{1.0, 6}, Case{2.0, 3}, Case{0.5, 12}}) {
        AudioStreamPlayer* p = add_player();
        int finished = 0;
        p->finished.connect([&] { ++finished; });
        p->set_stream(AudioStream::silence(0.1));
        p->set_pitch_scale(c.pitch);
        p->play();
        // Stops one frame short of the end, so the single step that follows must be the one that
        // finishes the sound.
        frames(c.frames_playing - 1);
        EXPECT_TRUE(p->is_playing()) << c.pitch;
        EXPECT_EQ(finished, 0);
        frames(1);
        EXPECT_FALSE(p->is_playing()) << c.pitch;
        EXPECT_EQ(finished, 1) << c.pitch;
        // Extra frames would show a signal sent again after the end.
        frames(3);
        EXPECT_EQ(finished, 1);
        // Freed within the loop body, because the handler refers to this round's counter.
        p->free();
    }
}

TEST_F(AudioPlayerTest, PlayRestartsStopSilencesWithoutFinishing) {
    AudioStreamPlayer* p = add_player();
    int finished = 0;
    p->finished.connect([&] { ++finished; });
    p->set_stream(AudioStream::silence(1.0));
    p->play();
    frames(30);
    // 30 frames are half a second. play() then starts again from 0, or from the offset it is
    // given.
    EXPECT_NEAR(p->get_playback_position(), 0.5, 1e-6);
    p->play();
    EXPECT_NEAR(p->get_playback_position(), 0.0, 1e-9);
    p->play(0.75);
    EXPECT_NEAR(p->get_playback_position(), 0.75, 1e-9);
    p->stop();
    EXPECT_FALSE(p->is_playing());
    // Two seconds, well past the end of the one-second stream, so a finish signal that stop() had
    // only delayed would show up.
    frames(120);
    EXPECT_EQ(finished, 0);

    // Without a stream nothing plays; a looping stream never finishes.
    p->set_stream(nullptr);
    p->play();
    EXPECT_FALSE(p->is_playing());
    AudioStreamRef music = AudioStream::silence(0.1);
    music->set_loop(true);
    p->set_stream(music);
    p->play();
    // One second is ten times round the 0.1-second loop.
    frames(60);
    EXPECT_TRUE(p->is_playing());
    EXPECT_EQ(finished, 0);
}

TEST_F(AudioPlayerTest, MusicFadesInAndOutOverFrameTime) {
    AudioStreamPlayer* music = add_player("Music");
    AudioStreamRef stream = AudioStream::silence(60.0);
    music->set_stream(stream);
    music->set_volume_db(-80.0);
    music->play();
    music->fade_to(0.0, 0.5);
    EXPECT_TRUE(music->is_fading());
    frames(15);
    // Fades are linear in decibels, not in amplitude: halfway from -80 to 0 is -40.
    EXPECT_NEAR(music->get_volume_db(), -40.0, 1e-6);
    frames(15);
    EXPECT_NEAR(music->get_volume_db(), 0.0, 1e-9);
    EXPECT_FALSE(music->is_fading());

    // A fade out that stops the player; a new fade replaces it midway and keeps it playing.
    music->fade_to(-80.0, 0.5, true);
    frames(15);
    music->fade_to(0.0, 0.25);
    // The replaced fade would have ended, and stopped the player, 15 frames from here. Running 30
    // shows that its stop was dropped along with it.
    frames(30);
    EXPECT_TRUE(music->is_playing());
    EXPECT_NEAR(music->get_volume_db(), 0.0, 1e-9);
    music->fade_to(-80.0, 0.25, true);
    frames(15);
    EXPECT_FALSE(music->is_playing());
    EXPECT_NEAR(music->get_volume_db(), -80.0, 1e-9);

    // Immediate fades; a fade from silence starts at -80 dB rather than from -infinity.
    music->play();
    // A length of zero takes effect within the call, so no frame is stepped before the check.
    music->fade_to(-6.0, 0.0);
    EXPECT_EQ(music->get_volume_db(), -6.0);
    // linear_to_db(0.0) is minus infinity, and no finite step leads away from that. Starting from
    // -80 instead puts the halfway point of the one-second fade at -40.
    music->set_volume_db(linear_to_db(0.0));
    music->fade_to(0.0, 1.0);
    frames(30);
    EXPECT_NEAR(music->get_volume_db(), -40.0, 1e-6);
    music->fade_to(-80.0, 0.0, true);
    EXPECT_FALSE(music->is_playing());
}

TEST_F(AudioPlayerTest, TwoMusicPlayersCrossfadeThroughOneMix) {
    // Constant samples make the mixed output a direct reading of volume: one voice at 0 dB gives
    // back its own value.
    auto tone = [](float v) { return AudioStream::from_samples(std::vector<float>(2 * 44100 * 2, v)); };
    AudioStreamPlayer* old_music = add_player("Music");
    AudioStreamPlayer* new_music = add_player("Music");
    old_music->set_stream(tone(0.4f));
    new_music->set_stream(tone(0.2f));
    old_music->play();
    new_music->set_volume_db(-80.0);
    new_music->play();
    old_music->fade_to(-80.0, 0.5, true);
    new_music->fade_to(0.0, 0.5);
    frames(30);
    EXPECT_FALSE(old_music->is_playing());
    std::vector<float> out(512);
    AudioServer::get().mix(out);
    // 0.2 means the new player has reached full volume and the old one adds nothing; both at full
    // volume would give 0.6.
    EXPECT_NEAR(out[0], 0.2f, 1e-3);
}

TEST_F(AudioPlayerTest, LeavingTheTreeStopsTheSoundAndFreeingReleasesTheVoice) {
    AudioStreamPlayer* p = add_player();
    p->set_stream(AudioStream::silence(1.0));
    p->play();
    EXPECT_EQ(AudioServer::get().get_active_voice_count(), 1);
    // Removal hands ownership to the caller, so p stays valid while detached. Going back into the
    // tree does not resume the sound, hence the second play().
    std::unique_ptr<Node> detached = tree.get_root()->remove_child(p);
    EXPECT_FALSE(p->is_playing());
    tree.get_root()->add_child(std::move(detached));
    p->play();
    p->queue_free();
    // queue_free() waits for the tree to step, so the voice is only given back after this frame.
    frames(1);
    EXPECT_EQ(AudioServer::get().get_active_voice_count(), 0);
}

// The game's effect pool: the first idle player, else a new one up to sixteen, else the head of the
// pool is cut off and moves to the end.
struct Pool {
    Node* owner;
    std::vector<AudioStreamPlayer*> players;
    // Hands out a player without starting it. The caller has to call play() before the next
    // take(), or the same idle player is returned again. A recycled head is still playing when it
    // is returned, and the caller's new sound is what cuts it off.
    AudioStreamPlayer* take() {
        for (AudioStreamPlayer* p : players)
            if (!p->is_playing()) return p;
        if (players.size() < 16) {
            auto* p = owner->create_child<AudioStreamPlayer>();
            p->set_bus("SFX");
            players.push_back(p);
            return p;
        }
        AudioStreamPlayer* head = players.front();
        players.erase(players.begin());
        players.push_back(head);
        return head;
    }
};

TEST_F(AudioPlayerTest, APoolOfSixteenReusesIdlePlayersAndCutsOffTheOldest) {
    Pool pool{tree.get_root(), {}};
    AudioStreamRef hit = AudioStream::silence(0.5);
    std::vector<AudioStreamPlayer*> started;
    // The first 16 rounds each find every player busy and add one. Round 17 finds the pool full,
    // so it gets started[0] back, now at the end of the list.
    for (int i = 0; i < 17; ++i) {
        AudioStreamPlayer* p = pool.take();
        p->set_stream(hit);
        p->play();
        started.push_back(p);
    }
    EXPECT_EQ(pool.players.size(), 16u);
    EXPECT_EQ(started[16], started[0]);
    EXPECT_EQ(pool.players.back(), started[0]);
    // Still 16, as restarting a player does not take up a second voice.
    EXPECT_EQ(AudioServer::get().get_active_voice_count(), 16);

    // Once the hits end every player is idle again and the first idle one is reused in place.
    frames(31);
    EXPECT_EQ(AudioServer::get().get_active_voice_count(), 0);
    AudioStreamPlayer* p = pool.take();
    // The front is now started[1], since started[0] moved to the back. An idle player is reused
    // without changing its place.
    EXPECT_EQ(p, pool.players.front());
    p->set_stream(AudioStream::silence(2.0));
    p->play();
    EXPECT_EQ(pool.players.size(), 16u);
    EXPECT_EQ(AudioServer::get().get_active_voice_count(), 1);
}

}  // namespace
}  // namespace eng
