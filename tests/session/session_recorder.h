#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "main/act/act_system.h"
#include "main/audio/audio_system.h"
#include "main/battle/battle_system.h"
#include "main/chief/chief_system.h"
#include "main/foe/foe_system.h"
#include "main/hero/hero_system.h"
#include "main/main.h"
#include "main/menu/menu_system.h"
#include "main/merc/merc_system.h"
#include "main/npc/npc_system.h"
#include "main/party/party_system.h"
#include "main/quest/quest_system.h"
#include "main/save/save_system.h"
#include "main/session/shell_port.h"
#include "main/zone/zone_system.h"
#include "tests/support/test_user_dir.h"

namespace quib::session_test {

// One list for the whole root scene: the calls the session makes on its systems, and what the facades
// and systems announce meanwhile, in the order they happened. A call made from inside another recorded
// call is the called system's own business and is left out; announcements are always kept.
class CallLog {
public:
    std::vector<std::string> entries;

    void clear() { entries.clear(); }
    void announce(const std::string& what) { entries.push_back("announce " + what); }
    // A node of interest entered the tree.
    void added(const std::string& kind) { entries.push_back("added " + kind); }

    // Marks one call on a system while it runs.
    class Call {
    public:
        Call(CallLog& log, const std::string& name) : log_(log) {
            if (log_.depth_++ == 0) log_.entries.push_back(name);
        }
        ~Call() { --log_.depth_; }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        CallLog& log_;
    };

private:
    int depth_ = 0;
};

CallLog& calls();

using Lines = std::vector<std::string>;

inline Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Reset, in its order; the quests are left alone.
inline const Lines kResetCalls{
    "SaveSystem.reset_active_system_vars",   "ZoneSystem.reset_active_system_vars",
    "ActSystem.reset_active_system_vars",    "FoeSystem.reset_active_system_vars",
    "NpcSystem.reset_active_system_vars",    "PartySystem.reset_active_system_vars",
    "HeroSystem.reset_active_system_vars",   "MercSystem.reset_active_system_vars",
    "BattleSystem.reset_active_system_vars", "ChiefSystem.reset_active_system_vars",
    "RNGSystem.reset_active_system_vars",    "MenuSystem.reset_active_system_vars",
};

// The game's own port, with every command the shell makes noted first.
class RecordingPort final : public ShellPort {
public:
    explicit RecordingPort(std::unique_ptr<ShellPort> inner) : inner_(std::move(inner)) {}

    void initialize_save_system() override;
    void reset_save_system() override;
    int active_slot_index() const override { return inner_->active_slot_index(); }
    bool is_active_slot_party_select_finished() const override {
        return inner_->is_active_slot_party_select_finished();
    }
    std::string active_slot_music_path() const override { return inner_->active_slot_music_path(); }
    void set_active_slot_music_path(const std::string& path) override {
        inner_->set_active_slot_music_path(path);
    }
    void save_party_select_finished_to_slot() override;
    bool save_active_slot() override;
    bool is_slot_default(int slot) const override { return inner_->is_slot_default(slot); }
    void set_slot_to_default(int slot) override;
    void save_slot_selection(int slot) override;
    void load_slot_select() override;
    eng::Signal<>* slot_select_completed() override { return inner_->slot_select_completed(); }
    void reset_streams() override;
    void load_streams() override;
    void save_streams() override;
    void seed_streams_from_slot_name() override;
    DisplaySettings load_display_settings() override { return inner_->load_display_settings(); }
    void save_display_settings(int screen_mode, int anti_aliasing) override {
        inner_->save_display_settings(screen_mode, anti_aliasing);
    }
    void apply_screen_mode(int screen_mode) override { inner_->apply_screen_mode(screen_mode); }

private:
    std::unique_ptr<ShellPort> inner_;
};

// The root scene's systems, each noting the session's calls before doing its own work.
class RecFoeSystem final : public FoeSystem {
public:
    void reset_active_system_vars() override;
    void save_from_system() override;
    void load_from_save() override;
};

class RecZoneSystem final : public ZoneSystem {
public:
    eng::Task<void> load_map() override;
    void reset_active_system_vars() override;
    void save_from_system() override;
    void load_from_save() override;
    void initialize_from_party_select(const PartySelectSelection& selection) override;
};

class RecActSystem final : public ActSystem {
public:
    void swap_zone_def(Zone zone) override;
    void reset_active_system_vars() override;
    void save_from_system() override;
    void load_from_save() override;
    void initialize_from_party_select(const PartySelectSelection& selection) override;
};

class RecPartySystem final : public PartySystem {
public:
    void reset_active_system_vars() override;
    void clear_active_heroes() override;
    void save_from_system() override;
    void load_from_save() override;
    void initialize_from_party_select(const PartySelectSelection& selection) override;
    void spawn_loadout_heroes() override;
    void attach_input_to_active_hero() override;
    PartySelect* load_party_select() override;
};

class RecHeroSystem final : public HeroSystem {
public:
    void reset_active_system_vars() override;
    void create_unit_data_instances() override;
    void save_on_map_exited() override;
};

class RecMercSystem final : public MercSystem {
public:
    void reset_active_system_vars() override;
    void create_unit_data_instances() override;
    void save_on_map_exited() override;
};

class RecChiefSystem final : public ChiefSystem {
public:
    void reset_active_system_vars() override;
    void save_from_system() override;
    void load_from_save() override;
    void initialize_from_party_select(const PartySelectSelection& selection) override;
};

class RecQuestSystem final : public QuestSystem {
public:
    void initialize_from_party_select() override;
    void save_from_system() override;
    void load_from_save() override;
};

class RecNpcSystem final : public NpcSystem {
public:
    void reset_active_system_vars() override;
};

class RecBattleSystem final : public BattleSystem {
public:
    void reset_active_system_vars() override;
};

class RecMenuSystem final : public MenuSystem {
public:
    void reset_active_system_vars() override;
};

// Music calls are noted, then played as in the game.
class RecAudioSystem final : public AudioSystem {
public:
    void play_music(StreamRef stream, double fade_duration, bool record_path) override;
    void stop_music(double fade_duration) override;
    eng::Task<void> crossfade_music(StreamRef stream, double fade_duration, bool record_path) override;
};

// A headless root scene made of the recording systems, the real save and stream systems and the
// session system, in a fresh user data folder per test. Start-up runs as in the game and leaves
// the slot-select wait pending.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Names the slot and selects it as the slot-select screen would, then forgets the start-up calls.
    void select_new_slot(int slot, const std::string& name);
    // Frames of the tree; each covers one physics tick.
    void step_frames(int frames);
    // How many save indicators sit on the root scene's MAX layer.
    int save_indicator_count() const;
    std::filesystem::path slot_dir(int slot) const;
    // The six streams' seeds, in category order.
    std::vector<uint64_t> stream_seeds() const;

    eng::SceneTree tree;
    Main* main = nullptr;
    SaveSystem* save = nullptr;
    RecZoneSystem* zone = nullptr;
    RecPartySystem* party = nullptr;
    RecChiefSystem* chief = nullptr;
    RecAudioSystem* audio = nullptr;

private:
    std::unique_ptr<eng::Node> listener_;
    std::optional<test_support::TestUserDir> user_dir_;
};

}  // namespace quib::session_test
