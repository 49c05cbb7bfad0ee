/*
 * Runs the game's audio system inside a small scene tree and drives it both directly and through
 * AudioGlob, which reaches it by way of the root scene. Sound effects share a pool of up to 16
 * players, while music has one player whose fades and crossfades advance as the tree is stepped.
 * Saving is replaced by callbacks that write into the fixture, so tests can see what would be
 * remembered. Silent streams with known lengths and paths stand in for songs where only timing
 * matters.
 */
#include "main/audio/audio_system.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_player.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/slider.h"
#include "main/audio/audio_glob.h"
#include "main/glob.h"

namespace quib {
namespace {

// Simulated time per tree step; nothing waits for the clock.
constexpr double Frame = 1.0 / 60;

// A slot store that only remembers the active slot and its music.
struct MusicSlotStore {
    // -1 means that no slot is active.
    int slot = -1;
    std::string music;
};

class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() {
        eng::AudioServer::get().reset();
        auto scene = std::make_unique<eng::Node>("Main");
        audio = scene->create_child<AudioSystem>();
        // The first callback says whether a slot is active and the second receives the path to
        // remember. Both are read through the fixture, so a test can change store.slot at any
        // time.
        audio->music_slot = {[this] { return store.slot != -1; },
                             [this](const std::string& path) { store.music = path; }};
        audio->store_volumes = [this](double music, double sfx) { stored.push_back({music, sfx}); };
        // The callbacks are in place before the scene enters the tree. The tree takes ownership
        // here, and main and audio stay valid as plain pointers while it lives.
        main = tree.get_root()->add_child(std::move(scene));
        Glob::get().set_root_scene(main);
    }
    ~AudioSystemTest() override {
        // The tree is destroyed after this body has run, so the root scene is cleared first and
        // Glob does not keep a pointer to a dead node.
        Glob::get().set_root_scene(nullptr);
        eng::AudioServer::get().reset();
    }
    void seconds(double s) {
        // The 1e-9 keeps rounding in the running sum from adding a step: 0.5 s is meant to be 30
        // frames.
        for (double t = 0; t < s - 1e-9; t += Frame) tree.step(Frame);
    }
    eng::AudioStreamPlayer* music() const { return audio->music_player(); }

    // Declared before the tree, so it already captures while the audio system is built and still
    // does while it is torn down.
    eng::LogCapture log;
    eng::SceneTree tree;
    eng::Node* main = nullptr;
    AudioSystem* audio = nullptr;
    MusicSlotStore store;
    std::vector<std::pair<double, double>> stored;
    AudioSystem::StreamRef song_a = eng::AudioStream::silence(30.0, "assets/audio/music/a.mp3");
    AudioSystem::StreamRef song_b = eng::AudioStream::silence(30.0, "assets/audio/music/b.mp3");
    AudioSystem::StreamRef song_c = eng::AudioStream::silence(30.0, "assets/audio/music/c.mp3");
};

TEST_F(AudioSystemTest, EveryKeyedSoundLoadsFromThePackagedFiles) {
    AudioGlob& glob = AudioGlob::get();
    EXPECT_EQ(glob.sounds_of(AudioGlob::SFX_HIT).size(), 3u);
    EXPECT_EQ(glob.sounds_of(AudioGlob::SFX_STAGGER).size(), 1u);
    EXPECT_EQ(glob.sounds_of(AudioGlob::SFX_BATTLE_START).size(), 1u);
    EXPECT_EQ(glob.sounds_of(AudioGlob::SFX_CLICK).size(), 1u);
    // The key is known but has no sounds, and that must not be logged as an error.
    EXPECT_TRUE(glob.sounds_of(AudioGlob::SFX_DEATH).empty());
    EXPECT_FALSE(log.contains("SFX not found"));
    // A single captured line fails the test, and its text is shown as the failure.
    for (const auto& l : log.lines()) ADD_FAILURE() << l.text;
    for (const char* path : {"assets/audio/music/menu.mp3", "assets/audio/music/prison.mp3"}) {
        AudioSystem::StreamRef song = glob.music_stream(path);
        ASSERT_TRUE(song) << path;
        EXPECT_GT(song->get_length(), 20.0) << path;
        EXPECT_TRUE(song->get_loop()) << path;
    }
}

TEST_F(AudioSystemTest, HitsPickEveryVariantWithPitchInsideTheVariation) {
    // A fixed seed makes the 60 random picks the same in each run, so hearing all three variants
    // does not depend on luck.
    eng::global_rng().set_seed(7);
    std::set<const eng::AudioStream*> heard;
    for (int i = 0; i < 60; ++i) {
        AudioGlob::get().play_sfx_key(AudioGlob::SFX_HIT, 0.0, 0.1);
        for (eng::AudioStreamPlayer* p : audio->sfx_pool()) {
            // Idle players stay in the pool with their last stream and pitch, and would be counted
            // again without this check.
            if (!p->is_playing()) continue;
            heard.insert(p->get_stream().get());
            // A variation of 0.1 allows pitches from 0.9 to 1.1; the 1e-9 forgives rounding at the
            // limits.
            EXPECT_GE(p->get_pitch_scale(), 0.9 - 1e-9);
            EXPECT_LE(p->get_pitch_scale(), 1.1 + 1e-9);
        }
        seconds(0.5);
    }
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(AudioSystemTest, KeysWithoutSoundsPlayNothingAndSaySoNowhere) {
    for (const char* key : {AudioGlob::SFX_DEATH, "no_such_key"}) AudioGlob::get().play_sfx_key(key);
    // The pool fills on demand, so an empty one shows that no player was even created.
    EXPECT_TRUE(audio->sfx_pool().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioSystemTest, SeventeenHitsInOneFrameReuseTheFirstPlayer) {
    for (int i = 0; i < 16; ++i) AudioGlob::get().play_sfx_key(AudioGlob::SFX_HIT);
    ASSERT_EQ(audio->sfx_pool().size(), 16u);
    eng::AudioStreamPlayer* first = audio->sfx_pool().front();
    eng::AudioStreamPlayer* second = audio->sfx_pool()[1];
    // No time has passed, so all 16 players are busy and the pool is full. The oldest, at the
    // front, is cut off for the new sound and moves to the back.
    AudioGlob::get().play_sfx_key(AudioGlob::SFX_HIT);
    EXPECT_EQ(audio->sfx_pool().size(), 16u);
    EXPECT_EQ(audio->sfx_pool().back(), first);
    EXPECT_EQ(audio->sfx_pool().front(), second);
    EXPECT_TRUE(first->is_playing());
}

TEST_F(AudioSystemTest, AFinishedPlayerReusedMeanwhileKeepsItsPlaceInThePool) {
    auto long_sound = eng::AudioStream::silence(5.0);
    auto short_sound = eng::AudioStream::silence(0.1);
    audio->play_sfx(long_sound);
    audio->play_sfx(short_sound);
    // With the two sounds above this fills the pool to 16, the short one in second place.
    for (int i = 0; i < 14; ++i) audio->play_sfx(long_sound);
    eng::AudioStreamPlayer* head = audio->sfx_pool()[0];
    eng::AudioStreamPlayer* idle = audio->sfx_pool()[1];
    // Longer than the 0.1 s sound and far shorter than the 5 s ones, so exactly one player is
    // idle.
    seconds(0.3);
    ASSERT_FALSE(idle->is_playing());
    audio->play_sfx(long_sound);  // takes the idle one, which stays second
    EXPECT_EQ(audio->sfx_pool()[1], idle);
    audio->play_sfx(long_sound);  // all busy: the head is cut off
    EXPECT_EQ(audio->sfx_pool().back(), head);
    // Moving the head to the back shifts the others forward by one. The reused player is now next
    // to be cut off, although its sound is among the newest.
    EXPECT_EQ(audio->sfx_pool()[0], idle);
}

TEST_F(AudioSystemTest, MusicAlreadyPlayingIsNotRestartedEvenWhileFadingOut) {
    audio->play_music(song_a, 0.0, false);
    seconds(2.0);
    const double at = music()->get_playback_position();
    audio->play_music(song_a, 0.5, false);
    // Asking for the song that is already playing must not rewind it; the position was about 2 s.
    EXPECT_GE(music()->get_playback_position(), at);
    audio->stop_music(1.0);
    seconds(0.5);
    // Halfway through the one-second fade the volume is already well down, but the song is still
    // running.
    EXPECT_LT(music()->get_volume_db(), -20.0);
    audio->play_music(song_a, 0.5, false);
    EXPECT_GT(music()->get_playback_position(), at);
    // Passes both the 0.5 s fade back in and the moment, 1 s after stop_music, when the old fade
    // would have stopped the song. Still playing proves that the stop was cancelled.
    seconds(0.6);
    EXPECT_TRUE(audio->is_music_playing());
    EXPECT_DOUBLE_EQ(music()->get_volume_db(), 0.0);
}

TEST_F(AudioSystemTest, ACrossfadeFromSilenceWaitsHalfThenFadesInOverTheOtherHalf) {
    // With nothing to fade out, the first 0.5 s is silence and the second 0.5 s is the fade in.
    // The checks fall at 0.4, 0.6 and 1.1 s.
    audio->crossfade_music(song_b, 1.0);
    seconds(0.4);
    EXPECT_FALSE(audio->is_music_playing());
    seconds(0.2);
    EXPECT_TRUE(audio->is_music_playing());
    EXPECT_EQ(audio->current_music_path(), "assets/audio/music/b.mp3");
    EXPECT_LT(music()->get_volume_db(), 0.0);
    seconds(0.5);
    EXPECT_DOUBLE_EQ(music()->get_volume_db(), 0.0);
}

TEST_F(AudioSystemTest, ACrossfadeEndingAfterANewerMusicRequestLeavesTheNewerOne) {
    struct Case {
        const char* name;
        std::function<void(AudioSystem&, const AudioSystem::StreamRef&)> newer;
        bool playing;
    };
    const std::vector<Case> cases{
        {"play", [](AudioSystem& a, const AudioSystem::StreamRef& s) { a.play_music(s, 0.0, true); }, true},
        {"crossfade", [](AudioSystem& a, const AudioSystem::StreamRef& s) { a.crossfade_music(s, 0.2); },
         true},
        {"stop", [](AudioSystem& a, const AudioSystem::StreamRef&) { a.stop_music(0.0); }, false},
    };
    for (const Case& c : cases) {
        audio->play_music(song_a, 0.0, false);
        // Left alone, this would switch to song_b after 0.5 s. The newer request arrives at 0.1 s.
        audio->crossfade_music(song_b, 1.0, false);
        seconds(0.1);
        c.newer(*audio, song_c);
        // Ends 1.1 s after the crossfade began, well past its switch, so a leftover step of it
        // would show as song_b playing.
        seconds(1.0);
        EXPECT_EQ(audio->is_music_playing(), c.playing) << c.name;
        if (c.playing) {
            EXPECT_EQ(audio->current_music_path(), "assets/audio/music/c.mp3") << c.name;
        }
        // Returns to silence so that the next case does not begin with this one's song.
        audio->stop_music(0.0);
    }
}

TEST_F(AudioSystemTest, MusicIsRememberedInTheActiveSlotOnlyWhenAsked) {
    AudioGlob& glob = AudioGlob::get();
    glob.play_music("assets/audio/music/menu.mp3");
    EXPECT_EQ(audio->current_music_path(), "assets/audio/music/menu.mp3");
    EXPECT_TRUE(store.music.empty()) << "no slot is active";
    store.slot = 1;
    glob.play_music("assets/audio/music/prison.mp3");
    EXPECT_EQ(store.music, "assets/audio/music/prison.mp3");
    // The last argument turns remembering off: the music changes, but the slot keeps the earlier
    // path.
    glob.play_music("assets/audio/music/menu.mp3", 0.5, false);
    EXPECT_EQ(store.music, "assets/audio/music/prison.mp3");
    EXPECT_EQ(audio->current_music_path(), "assets/audio/music/menu.mp3");
}

TEST_F(AudioSystemTest, VolumesAreTheBusLevels) {
    AudioGlob& glob = AudioGlob::get();
    glob.set_music_volume(0.2);
    glob.set_sfx_volume(0.7);
    EXPECT_NEAR(glob.get_music_volume(), 0.2, 1e-9);
    EXPECT_NEAR(glob.get_sfx_volume(), 0.7, 1e-9);
    eng::AudioServer& server = eng::AudioServer::get();
    // The glob speaks in linear volume and the bus in decibels: 0.2 reads as about -13.98 dB.
    EXPECT_NEAR(server.get_bus_volume_db(server.get_bus_index("Music")), 20.0 * std::log10(0.2), 1e-9);
    server.remove_bus("SFX");
    glob.set_sfx_volume(0.3);
    EXPECT_DOUBLE_EQ(glob.get_sfx_volume(), 1.0) << "a missing bus reads as full volume";
}

TEST_F(AudioSystemTest, MovingAVolumeSliderToZeroSilencesItsBusAndStoresBothVolumes) {
    AudioGlob& glob = AudioGlob::get();
    glob.set_music_volume(0.5);
    glob.set_sfx_volume(0.5);
    auto* music_slider = main->create_child<eng::HSlider>();
    auto* sfx_slider = main->create_child<eng::HSlider>();
    for (eng::HSlider* s : {music_slider, sfx_slider}) {
        // Maximum and step are set before linking, so the volume of 0.5 falls on the slider's own
        // scale when the link shows it.
        s->set_max(1.0);
        s->set_step(0.01);
    }
    glob.link_music_slider(*music_slider);
    glob.link_sfx_slider(*sfx_slider);
    EXPECT_NEAR(music_slider->get_value(), 0.5, 1e-9);
    // Linking sets the slider's value, and that must not count as a change by the player, or
    // opening a settings page would save.
    EXPECT_TRUE(stored.empty()) << "showing the volume stores nothing";
    music_slider->set_value(0.0);
    EXPECT_DOUBLE_EQ(glob.get_music_volume(), 0.0);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_DOUBLE_EQ(stored[0].first, 0.0);
    EXPECT_NEAR(stored[0].second, 0.5, 1e-9);
    sfx_slider->set_value(0.25);
    ASSERT_EQ(stored.size(), 2u);
    // Moving either slider stores the pair, so the second entry still carries the music volume of
    // 0 from the first move.
    EXPECT_DOUBLE_EQ(stored[1].first, 0.0);
    EXPECT_NEAR(stored[1].second, 0.25, 1e-9);
}

}  // namespace
}  // namespace quib
