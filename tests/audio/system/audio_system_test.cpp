#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "main/audio/audio_glob.h"
#include "main/audio/audio_system.h"
#include "main/glob.h"
#include "main/session/shell_port.h"

namespace quib {
namespace {

// A slot store that only remembers the active slot and its music.
class MusicPort final : public ShellPort {
public:
    int slot = -1;
    std::string music;
    void initialize_save_system() override {}
    void reset_save_system() override {}
    int active_slot_index() const override { return slot; }
    bool is_active_slot_party_select_finished() const override { return false; }
    std::string active_slot_music_path() const override { return music; }
    void set_active_slot_music_path(const std::string& path) override { music = path; }
    void save_party_select_finished_to_slot() override {}
    bool is_slot_default(int) const override { return true; }
    void set_slot_to_default(int) override {}
    void save_slot_selection(int) override {}
    void load_slot_select() override {}
    eng::Signal<>* slot_select_completed() override { return nullptr; }
    void reset_streams() override {}
    void load_streams() override {}
    void save_streams() override {}
    void seed_streams_from_slot_name() override {}
    DisplaySettings load_display_settings() override { return {}; }
    void save_display_settings(int, int) override {}
    void apply_screen_mode(int) override {}
};

class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() {
        auto owned = std::make_unique<MusicPort>();
        port = owned.get();
        set_shell_port(std::move(owned));
        auto scene = std::make_unique<eng::Node>("Main");
        audio = scene->create_child<AudioSystem>();
        audio->set_name("AudioSystem");
        main = tree.get_root()->add_child(std::move(scene));
        Glob::get().set_root_scene(main);
    }
    ~AudioSystemTest() override {
        Glob::get().set_root_scene(nullptr);
        set_shell_port(nullptr);
    }
    eng::LogCapture log;
    eng::SceneTree tree;
    eng::Node* main = nullptr;
    AudioSystem* audio = nullptr;
    MusicPort* port = nullptr;
};

TEST_F(AudioSystemTest, MusicIsRememberedInTheActiveSlotOnlyWhenAsked) {
    AudioGlob& glob = AudioGlob::get();
    glob.play_music("assets/audio/music/menu.mp3");
    EXPECT_EQ(audio->current_music_path, "assets/audio/music/menu.mp3");
    EXPECT_TRUE(port->music.empty()) << "no slot is active";
    port->slot = 1;
    glob.play_music("assets/audio/music/prison.mp3");
    EXPECT_EQ(port->music, "assets/audio/music/prison.mp3");
    glob.play_music("assets/audio/music/battle.mp3", 0.5, false);
    EXPECT_EQ(port->music, "assets/audio/music/prison.mp3");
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
