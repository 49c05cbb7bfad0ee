#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "main/act/act_glob.h"
#include "main/balance/balance_glob.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_log_info.h"
#include "main/net/net_glob.h"
#include "main/party/party_select_selection.h"
#include "main/save/save_glob.h"
#include "main/save/save_slot.h"
#include "main/session/session_glob.h"
#include "main/skill/skill_glob.h"
#include "main/ui/save_indicator.h"
#include "main/zone/camera_glob.h"
#include "main/zone/camera_system.h"
#include "main/zone/zone_glob.h"
#include "tests/session/session_recorder.h"

namespace quib::session_test {
namespace {

const Lines kSaveAll{
    "added SaveIndicator",
    "FoeSystem.save_from_system",
    "ZoneSystem.save_from_system",
    "ActSystem.save_from_system",
    "PartySystem.save_from_system",
    "HeroSystem.save_on_map_exited",
    "MercSystem.save_on_map_exited",
    "ChiefSystem.save_from_system",
    "QuestSystem.save_from_system",
    "RNGSystem.save_from_system",
    // The slot's own file, so seen skills and the music path survive a quit.
    "SaveSystem.save_active_slot",
};

// Spawn into the map up to the moment it waits for the map: the start orders return here.
const Lines kSpawnUntilWait{"PartySystem.spawn_loadout_heroes", "ZoneSystem.load_map"};

// The rest of the spawn, on later frames.
const Lines kMapReadiness{
    "announce ZoneGlob.map_terrain_ready",    "announce ZoneGlob.map_nav_settled",
    "announce PartyGlob.heroes_added_to_map", "announce ZoneGlob.map_units_placed",
    "announce ZoneGlob.map_script_intro",
};
const Lines kLive{"PartySystem.attach_input_to_active_hero", "announce ZoneGlob.map_live"};

// Steps 4 to 9 of a new game, which the arena shares.
const Lines kFromSelection{
    "ChiefSystem.initialize_from_party_select",
    "announce ChiefSystem.gadget_slot_updated(battle, 0)",
    "announce ChiefSystem.gadget_equipped",
    "ActSystem.initialize_from_party_select",
    "ZoneSystem.initialize_from_party_select",
    "announce ZoneGlob.zone_changed",
    "ActSystem.save_from_system",
    "QuestSystem.initialize_from_party_select",
    "QuestSystem.save_from_system",
};

PartySelectSelection selection_for(const std::string& first_map) {
    PartySelectSelection selection;
    selection.first_map = first_map;
    selection.zone = Zone::IMPERIUM_PRISON;
    return selection;
}

TEST_F(SessionTest, SaveAllWritesEverySystemThenTheSlotFileBehindOneNewIndicator) {
    select_new_slot(0, "Quib");
    save->get_active_save_slot().last_music_path = "assets/audio/music/prison.mp3";

    // The act tracker and the bonfire save reach the same order through Glob's save request.
    const std::function<void()> callers[] = {[] { EXPECT_TRUE(SessionGlob::get().save_all_systems()); },
                                             [] { Glob::get().system_save_request(); }};
    for (int run = 1; run <= 2; ++run) {
        calls().clear();
        callers[run - 1]();
        EXPECT_EQ(calls().entries, kSaveAll) << "run " << run;
        EXPECT_EQ(save_indicator_count(), run);
    }
    // The slot file on disk carries what the slot holds.
    auto reread = SaveSlot::make(0);
    reread->load_from_file();
    EXPECT_EQ(reread->last_music_path, "assets/audio/music/prison.mp3");
    EXPECT_EQ(reread->save_name, "Quib");
    EXPECT_TRUE(eng::file_exists(slot_dir(0) / "rng.quibsave"));
}

TEST_F(SessionTest, SaveAllReportsAFileThatDidNotReachTheDisk) {
    struct Case {
        const char* name;
        // nullptr: no slot is active, so no file has a place to go.
        const char* failing_file;
    };
    const Case cases[] = {
        {"stream file", "rng.quibsave"},
        {"slot file", "slot.quibsave"},
        {"no active slot", nullptr},
    };
    select_new_slot(0, "Quib");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.failing_file) {
            const std::string file = c.failing_file;
            eng::set_atomic_write_fault_hook([file](eng::AtomicWriteStep step,
                                                    const std::filesystem::path& path) {
                return step == eng::AtomicWriteStep::RENAME && path.filename().string().rfind(file, 0) == 0;
            });
        } else {
            save->reset_active_system_vars();
        }
        std::vector<std::string> failed_paths;
        auto connection = SaveGlob::get().save_write_failed.connect(
            [&failed_paths](const std::string& path) { failed_paths.push_back(path); });
        const int indicators = save_indicator_count();
        calls().clear();
        eng::LogCapture log;

        EXPECT_FALSE(SessionGlob::get().save_all_systems());
        eng::set_atomic_write_fault_hook(nullptr);
        SaveGlob::get().save_write_failed.disconnect(connection);

        // Every step still ran: one lost file does not stop the others from being written.
        EXPECT_EQ(calls().entries, kSaveAll);
        EXPECT_EQ(save_indicator_count(), indicators + 1) << "the failure shows on the save's own indicator";
        auto* shown = dynamic_cast<SaveIndicator*>(main->max_layer->get_children().back());
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->is_failed()) << "the player sees the failed save";
        if (c.failing_file) {
            EXPECT_TRUE(log.contains("[Session] save_all_systems: 1 save file(s) were not written",
                                     eng::LogLevel::ERROR));
            ASSERT_EQ(failed_paths.size(), 1u);
            EXPECT_EQ(std::filesystem::path(failed_paths[0]).filename(), c.failing_file);
        } else {
            EXPECT_TRUE(log.contains("save file(s) were not written", eng::LogLevel::ERROR));
        }
    }
}

TEST_F(SessionTest, ResetCallsEverySystemButTheQuestsInOrderAndLeavesFreshStreams) {
    select_new_slot(0, "Quib");
    SessionGlob::get().start_new_session(selection_for("cell_block"));
    step_frames(3);
    const std::vector<uint64_t> seeded = stream_seeds();
    calls().clear();

    SessionGlob::get().reset_session();
    EXPECT_EQ(calls().entries, kResetCalls);
    EXPECT_EQ(SaveGlob::get().get_active_save_slot(), -1);
    // Fresh generators, not the slot's seeds, until a start order loads or seeds them.
    EXPECT_NE(stream_seeds(), seeded);
}

// A co-op connection asked from a running game starts it from a fresh session, as the menu's reset does.
TEST_F(SessionTest, AConnectionFromARunningGameResetsTheSessionFirst) {
    select_new_slot(0, "Quib");
    SessionGlob::get().start_new_session(selection_for("cell_block"));
    step_frames(3);
    calls().clear();

    eng::Task<void> connect = NetGlob::get().reset_then_connect("127.0.0.1");
    EXPECT_EQ(calls().entries, kResetCalls);
    EXPECT_EQ(SaveGlob::get().get_active_save_slot(), -1);
    // The attempt itself comes a frame later and finds no transport; the game stays single-player.
    step_frames(1);
    EXPECT_FALSE(NetGlob::get().is_multiplayer());
}

// What the facades held for the last session goes with it, so the next one starts from none of it.
TEST_F(SessionTest, ResetAlsoForgetsWhatTheFacadesHeldForTheSession) {
    select_new_slot(0, "Quib");
    BattleGlob& battles = BattleGlob::get();
    battles.log_battle_event(std::make_shared<BattleLogInfo>());
    battles.system()->is_battle_paused = true;
    battles.set_active_encounter_id(4);
    BalanceGlob::get().set_fatigue_disabled(true);
    ActGlob::get().set_current_act_index(2);
    SkillGlob::get().mark_seen(0, "backstab");
    CameraGlob::get().system()->pending_tween_override = 0.8;

    SessionGlob::get().reset_session();
    EXPECT_TRUE(battles.battle_log().empty());
    EXPECT_FALSE(battles.is_battle_paused());
    EXPECT_EQ(battles.active_encounter_id(), -1);
    EXPECT_FALSE(BalanceGlob::get().fatigue_disabled());
    EXPECT_EQ(ActGlob::get().current_act_index(), 0);
    EXPECT_FALSE(SkillGlob::get().is_seen(0, "backstab"));
    EXPECT_EQ(CameraGlob::get().pending_tween_override(), -1.0);
}

TEST_F(SessionTest, StartFromSaveLoadsInOrderResumesTheSlotMusicAndGoesLiveAfterTheMap) {
    struct Case {
        const char* name;
        std::string music;
        Lines music_calls;
    };
    const Case cases[] = {
        {"with stored music",
         "assets/audio/music/prison.mp3",
         {"AudioSystem.play_music(assets/audio/music/prison.mp3, 0.5)"}},
        {"without stored music", "", {}},
    };
    select_new_slot(0, "Quib");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save->get_active_save_slot().last_music_path = c.music;
        calls().clear();

        SessionGlob::get().start_session_from_save();
        const Lines loads{
            "RNGSystem.load_from_save",
            "FoeSystem.load_from_save",
            // The zone before the act: the act tracker is built for the zone the zone file sets.
            "ZoneSystem.load_from_save",
            "ActSystem.load_from_save",
            "PartySystem.load_from_save",
            "ChiefSystem.load_from_save",
            "announce ChiefSystem.gadget_equipped",
            "QuestSystem.load_from_save",
            "HeroSystem.create_unit_data_instances",
            "MercSystem.create_unit_data_instances",
        };
        // The order returns as soon as the map load begins to wait.
        EXPECT_EQ(calls().entries, loads + c.music_calls + kSpawnUntilWait);
        step_frames(3);
        EXPECT_EQ(calls().entries, loads + c.music_calls + kSpawnUntilWait + kMapReadiness + kLive);
    }
}

TEST_F(SessionTest, NewSessionMarksTheSlotSeedsInitialisesAndSpawns) {
    select_new_slot(0, "Quib");
    SessionGlob::get().start_new_session(selection_for("cell_block"));
    const Lines until_wait =
        Lines{
            "SaveSystem.save_party_select_finished_to_slot",
            "FoeSystem.save_from_system",
            "RNGSystem.initialize_from_party_select",
        } +
        kFromSelection +
        Lines{
            "PartySystem.initialize_from_party_select",
            "HeroSystem.create_unit_data_instances",
            "MercSystem.create_unit_data_instances",
        } +
        kSpawnUntilWait;
    // No music is resumed: the menu music plays on. The prison's first arrival asks for a chief
    // instead of building a map, and the session goes live on that screen.
    EXPECT_EQ(calls().entries, until_wait + kLive);
    step_frames(3);
    EXPECT_EQ(calls().entries, until_wait + kLive);
    EXPECT_EQ(zone->menu_info.get("menu_id").as_int(-1),
              static_cast<int64_t>(ZoneGlob::MenuType::CHIEF_SELECT));

    auto reread = SaveSlot::make(0);
    reread->load_from_file();
    EXPECT_TRUE(reread->is_party_select_finished);
    EXPECT_EQ(zone->current_map, "cell_block");
    EXPECT_EQ(zone->last_map, "party_select");
}

TEST_F(SessionTest, NewGamesOnSlotsOfTheSameNameDrawTheSameStreams) {
    select_new_slot(0, "Twin");
    SessionGlob::get().start_new_session(selection_for("cell_block"));
    step_frames(3);
    const std::vector<uint64_t> first = stream_seeds();

    SessionGlob::get().reset_session();
    select_new_slot(1, "Twin");
    SessionGlob::get().start_new_session(selection_for("cell_block"));
    step_frames(3);
    EXPECT_EQ(stream_seeds(), first);

    SessionGlob::get().reset_session();
    select_new_slot(2, "Other");
    SessionGlob::get().start_new_session(selection_for("cell_block"));
    EXPECT_NE(stream_seeds(), first);
}

TEST_F(SessionTest, ArenaSessionEmptiesThePartyAppliesItsFightsAndStartsFromTheSameSeeds) {
    select_new_slot(0, "Quib");
    std::vector<uint64_t> previous;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // As the root scene enters the arena: reset, the arena slot back to its default, selected.
        SessionGlob::get().reset_session();
        shell_port().set_slot_to_default(SaveGlob::QuibrebroSlotIndex);
        shell_port().save_slot_selection(SaveGlob::QuibrebroSlotIndex);
        party->available_heroes = {4, 5};
        party->available_mercs = {6};
        party->loadout = {4, 6};
        party->next_unit_id = 7;
        party->pending_hero_id = 5;
        party->active_unit_id = 4;
        calls().clear();

        SessionGlob::get().start_quibrebro_session();
        // The records are registered by the fight configuration, not rebuilt from files.
        const Lines until_wait =
            Lines{
                "SaveSystem.save_party_select_finished_to_slot",
                "FoeSystem.save_from_system",
                "RNGSystem.initialize_from_party_select",
            } +
            kFromSelection + Lines{"PartySystem.save_from_system"} +
            // The fights' loadout is spawned, and its first unit becomes the led hero.
            Lines{"PartySystem.spawn_loadout_heroes", "announce PartyGlob.active_hero_updated",
                  "ZoneSystem.load_map"};
        EXPECT_EQ(calls().entries, until_wait);
        // Emptied, then filled from 1 by the built-in fights: two heroes, then a mercenary.
        EXPECT_EQ(party->available_heroes, (std::vector<int>{1, 2}));
        EXPECT_EQ(party->available_mercs, std::vector<int>{3});
        EXPECT_EQ(party->loadout, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(party->next_unit_id, 4);
        EXPECT_EQ(party->pending_hero_id, 0);
        EXPECT_EQ(party->active_unit_id, 1);
        EXPECT_EQ(zone->current_map, "quibrebro");
        EXPECT_EQ(zone->current_zone, Zone::DEBUG_ZONE);
        step_frames(3);
        EXPECT_EQ(calls().entries, until_wait + kMapReadiness + kLive);

        // The arena slot was reset to its default name, so every arena session draws the same seeds.
        if (run == 2) {
            EXPECT_EQ(stream_seeds(), previous);
        }
        previous = stream_seeds();
    }
    auto arena = SaveSlot::make(SaveGlob::QuibrebroSlotIndex);
    arena->load_from_file();
    EXPECT_TRUE(arena->is_party_select_finished);
}

TEST_F(SessionTest, NextMapRunsAtTheEndOfTheRequestingFrameSavesClearsAndSpawns) {
    struct Case {
        const char* name;
        bool pending_menu;
        // Frames after the request's own frame until the order has finished.
        Lines after_request_frame;
    };
    const Lines order_in_frame = kSaveAll + Lines{"PartySystem.clear_active_heroes"} + kSpawnUntilWait;
    const Case cases[] = {
        {"a map", false, kMapReadiness + kLive},
        // A menu stands in for the map: the wait ends at once and the map still goes live.
        {"a pending menu", true, {}},
    };
    select_new_slot(0, "Quib");
    SessionGlob::get().start_new_session(selection_for("cell_block"));
    step_frames(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zone->menu_info = c.pending_menu ? eng::Dictionary{{"menu_id", "chief_select"}} : eng::Dictionary{};
        const int indicators = save_indicator_count();
        calls().clear();

        ZoneGlob::get().emit_load_map_requested();
        // Deferred: nothing runs until the end of the frame.
        EXPECT_EQ(calls().entries, Lines{"announce ZoneGlob.load_map_requested"});
        tree.step(eng::SceneTree::PHYSICS_DELTA);
        const Lines in_frame = Lines{"announce ZoneGlob.load_map_requested"} + order_in_frame +
                               (c.pending_menu ? kLive : Lines{});
        EXPECT_EQ(calls().entries, in_frame);
        step_frames(3);
        EXPECT_EQ(calls().entries, in_frame + c.after_request_frame);
        EXPECT_EQ(save_indicator_count(), indicators + 1);
    }
    // The chief selection asks for the map again: the whole order runs a second time.
    zone->menu_info = eng::Dictionary{};
    calls().clear();
    ZoneGlob::get().emit_load_map_requested();
    step_frames(4);
    EXPECT_EQ(calls().entries,
              Lines{"announce ZoneGlob.load_map_requested"} + order_in_frame + kMapReadiness + kLive);
}

TEST_F(SessionTest, ASpawnOvertakenWhileItsMapLoadsDoesNotGoLive) {
    struct Case {
        const char* name;
        std::function<void()> overtake;
        int live_announcements;
    };
    const Case cases[] = {
        {"reset", [] { SessionGlob::get().reset_session(); }, 0},
        // The newer spawn goes live for both.
        {"next map", [] { SessionGlob::get().load_next_map(); }, 1},
    };
    int slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select_new_slot(slot++, "Quib");
        SessionGlob::get().start_session_from_save();
        calls().clear();
        eng::LogCapture log;
        c.overtake();
        step_frames(4);
        const auto count = [](const std::string& entry) {
            return std::count(calls().entries.begin(), calls().entries.end(), entry);
        };
        EXPECT_EQ(count("announce ZoneGlob.map_live"), c.live_announcements);
        EXPECT_EQ(count("PartySystem.attach_input_to_active_hero"), c.live_announcements);
        EXPECT_TRUE(log.contains("[Session] spawn_into_map: the session moved on while the map loaded",
                                 eng::LogLevel::WARNING));
        SessionGlob::get().reset_session();
    }
}

}  // namespace
}  // namespace quib::session_test
