#include "main/audio/audio_system.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "main/audio/audio_glob.h"
#include "main/glob.h"

namespace quib {
namespace {

// A slot store that only remembers the active slot and its music.
struct MusicSlotStore {
    int slot = -1;
    std::string music;
};

class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() {
        saved_slot = AudioGlob::get().music_slot;
        AudioGlob::get().music_slot = {[this] { return store.slot != -1; },
                                       [this](const std::string& path) { store.music = path; }};
        auto scene = std::make_unique<eng::Node>("Main");
        audio = scene->create_child<AudioSystem>();
        audio->set_name(AudioSystem::NodeName);
        main = tree.get_root()->add_child(std::move(scene));
        Glob::get().set_root_scene(main);
    }
    ~AudioSystemTest() override {
        Glob::get().set_root_scene(nullptr);
        AudioGlob::get().music_slot = saved_slot;
    }
    eng::LogCapture log;
    eng::SceneTree tree;
    eng::Node* main = nullptr;
    AudioSystem* audio = nullptr;
    MusicSlotStore store;
    AudioGlob::MusicSlot saved_slot;
};

TEST_F(AudioSystemTest, MusicIsRememberedInTheActiveSlotOnlyWhenAsked) {
    AudioGlob& glob = AudioGlob::get();
    glob.play_music("assets/audio/music/menu.mp3");
    EXPECT_EQ(audio->current_music_path, "assets/audio/music/menu.mp3");
    EXPECT_TRUE(store.music.empty()) << "no slot is active";
    store.slot = 1;
    glob.play_music("assets/audio/music/prison.mp3");
    EXPECT_EQ(store.music, "assets/audio/music/prison.mp3");
    glob.play_music("assets/audio/music/battle.mp3", 0.5, false);
    EXPECT_EQ(store.music, "assets/audio/music/prison.mp3");
    EXPECT_EQ(audio->current_music_path, "assets/audio/music/battle.mp3");
}

TEST_F(AudioSystemTest, ACrossfadeStopsFirstAndStartsTheNewTrackHalfWay) {
    AudioGlob& glob = AudioGlob::get();
    glob.play_music("a.mp3");
    glob.crossfade_music("b.mp3", 1.0);
    EXPECT_FALSE(audio->is_music_playing);
    tree.step(0.25);
    EXPECT_FALSE(audio->is_music_playing);
    tree.step(0.3);
    EXPECT_TRUE(audio->is_music_playing);
    EXPECT_EQ(audio->current_music_path, "b.mp3");
}

TEST_F(AudioSystemTest, VolumesGoThroughTheFacade) {
    AudioGlob& glob = AudioGlob::get();
    glob.set_music_volume(0.2);
    glob.set_sfx_volume(0.7);
    EXPECT_DOUBLE_EQ(glob.get_music_volume(), 0.2);
    EXPECT_DOUBLE_EQ(glob.get_sfx_volume(), 0.7);
}

}  // namespace
}  // namespace quib
