/*
 * Runs whole battles in an arena with a fixed seed and checks how they start, pause, end, reset
 * and repeat. The tests drive everything by stepping frames and then read two traces: the order of
 * the signals, kept by a recorder, and the battle log held by BattleGlob. A recorder sees only
 * what is emitted after it is made, so its place in a test decides which signals the expected list
 * holds. Pausing, ending and resetting act within the call, while starting an encounter needs a
 * stepped frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "main/battle/battle_formation/battle_formation.h"
#include "main/battle/battle_system.h"
#include "main/battle/unit_behavior/battle_states/ticking/ticking_state.h"
#include "main/battle/unit_behavior/unit_battle_state_hsm.h"
#include "main/battle/unit_root_properties.h"
#include "main/unit/damage_packet.h"
#include "tests/battle/battle_arena.h"
#include "tests/battle/battle_signal_recorder.h"

namespace quib::test {
namespace {

UnitBattleStateHSM* machine_of(const UnitRoot* unit) { return BattleArena::machine_of(unit); }

// A null source counts entries from any unit. The log is shared through BattleGlob, so an exact
// count such as the seven initiative rolls also requires that it starts empty for a new arena.
int count_entries(BattleLogInfo::Category category, const UnitRoot* source = nullptr) {
    int n = 0;
    for (const auto& entry : BattleGlob::get().battle_log()) {
        if (entry->category == category && (!source || entry->source_unit.get() == source)) ++n;
    }
    return n;
}

TEST(WholeBattleTest, AWholeBattleEndsInVictoryOrDefeatWithItsSignalsInOrder) {
    struct Case {
        const char* name;
        bool heroes_frail;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"frail foes fall", false, {"started", "victorious", "ended", "after_victorious", "after_ended"}},
        {"frail heroes fall", true, {"started", "defeated", "ended", "after_defeated", "after_ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        BattleArena arena(5);
        // One side is cut to a single point of health before the fight, which settles who loses
        // without scripting any of the moves.
        for (UnitRoot* unit : c.heroes_frail ? arena.heroes : arena.foes)
            unit->get_unit_info()->current_health = 1;
        // Made before the fight so that the start signal is in its list.
        BattleSignalRecorder recorder(BattleGlob::get());
        arena.fight(900.0);
        EXPECT_EQ(recorder.seen, c.expected);
        EXPECT_EQ(count_entries(BattleLogInfo::Category::INITIATIVE), 7) << "three heroes and four foes roll";
        EXPECT_GT(count_entries(BattleLogInfo::Category::SKILL_CAST), 0);
        EXPECT_GT(count_entries(BattleLogInfo::Category::DAMAGE), 0);
        for (const auto& entry : BattleGlob::get().battle_log()) {
            // A negative debuff type marks damage that came from a skill. Damage dealt by a debuff
            // has no skill behind it and is left out of the name check.
            if (entry->category == BattleLogInfo::Category::DAMAGE && entry->debuff_type < 0) {
                EXPECT_NE(entry->skill_name, "") << "a skill's hit names it: " << entry->display_string();
            }
        }
        EXPECT_TRUE(arena.world.battle->unit_root_property_map.empty());
        if (!c.heroes_frail) {
            for (UnitRoot* hero : arena.heroes)
                EXPECT_FALSE(hero->get_unit_info()->is_dead) << "revived on victory";
        }
        // The machines end with the battle.
        arena.world.step(1.0 / 60.0);
        for (UnitRoot* unit : arena.heroes) EXPECT_EQ(unit->first_child_of<UnitBattleStateHSM>(), nullptr);
    }
}

TEST(WholeBattleTest, APausedBattleHoldsItsBarsAndEndsOnlyAfterTheResume) {
    eng::LogCapture log;
    BattleArena arena(9);
    BattleGlob& glob = BattleGlob::get();
    arena.fight(2.0);
    ASSERT_TRUE(glob.is_active());
    BattleSignalRecorder recorder(glob);
    glob.pause_battle();
    std::vector<double> bars;
    // The bars are read after the pause, so a change from here on could only come from time
    // passing during it.
    for (UnitRoot* unit : arena.heroes) bars.push_back(unit->get_unit_info()->current_speed);
    arena.world.step(1.0 / 60.0, 120);
    for (size_t i = 0; i < arena.heroes.size(); ++i) {
        const UnitBattleStateHSM* machine = machine_of(arena.heroes[i]);
        // Only a hero in the ticking state is compared, because that is the state in which the bar
        // should fill. The machine may also be null, which is checked first.
        if (machine && machine->get_active_state() == machine->ticking_state) {
            EXPECT_DOUBLE_EQ(arena.heroes[i]->get_unit_info()->current_speed, bars[i]) << "hero " << i;
        }
    }
    // Both calls arrive during the pause and are held back. The later one replaces the earlier, so
    // the battle ends as a victory once it resumes.
    glob.end_battle(false);
    glob.end_battle(true);
    EXPECT_EQ(recorder.seen, std::vector<std::string>{"paused"}) << "nothing ends while paused";
    EXPECT_TRUE(glob.is_active());
    glob.resume_battle();
    // No frame is stepped after the resume, so the held ending runs inside that call. The extra
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"paused", "resumed", "victorious", "ended",
                                                       "after_victorious", "after_ended"}));
    EXPECT_FALSE(glob.is_battle_paused());
}

TEST(WholeBattleTest, OneSeedFightsTheSameBattleEntryForEntry) {
    std::vector<std::string> first, second;
    // The log and the arena live inside the loop body, so the first battle is torn down before the
    // second begins and the two share nothing but the seed.
    for (std::vector<std::string>* lines : {&first, &second}) {
        eng::LogCapture log;
        BattleArena arena(21);
        arena.fight(900.0);
        *lines = BattleArena::log_lines();
    }
    // Two empty logs would also be equal, so this makes sure that there was a real battle to
    // compare.
    EXPECT_GT(first.size(), 20u);
    EXPECT_EQ(first, second);
}

TEST(WholeBattleTest, ASecondEncounterAskedForInTheStartFrameJoinsOnceTheBattleHasStarted) {
    eng::LogCapture log;
    BattleArena arena(4);
    BattleGlob& glob = BattleGlob::get();
    // The second argument ties this foe to encounter 1, apart from the four foes of encounter 0.
    UnitRoot* late = arena.foe({1300.0, 0.0}, 1);
    BattleSignalRecorder recorder(glob);
    // Both requests are made before any frame runs. The first cannot finish yet, so the second has
    // no running battle to join and must wait; a single step then completes the two.
    auto start = glob.encounter_request(0);
    auto join = glob.encounter_request(1);
    EXPECT_FALSE(join.is_done()) << "it waits for the start";
    arena.world.step(1.0 / 60.0);
    ASSERT_TRUE(start.is_done());
    ASSERT_TRUE(join.is_done());
    EXPECT_EQ(recorder.seen, std::vector<std::string>{"started"});
    BattleSystem* battle = arena.world.battle;
    // The four foes of the first encounter come first and the late one is appended, which makes
    // five. The active encounter moves on to the one that joined.
    ASSERT_EQ(battle->battle_foes.size(), 5u);
    EXPECT_EQ(battle->battle_foes.back().get(), late);
    EXPECT_EQ(glob.active_encounter_id(), 1);
    ASSERT_EQ(battle->formations.size(), 2u);
    EXPECT_TRUE(battle->formations[1]->has_slot_for(late));
    EXPECT_EQ(count_entries(BattleLogInfo::Category::INITIATIVE), 7) << "the late foe rolls no initiative";
}

TEST(WholeBattleTest, AResetDuringAPausedBattleLeavesTheNextBattleToStartClean) {
    eng::LogCapture log;
    BattleArena arena(6);
    BattleGlob& glob = BattleGlob::get();
    arena.fight(1.0);
    glob.pause_battle();
    // Asking for an end during the pause leaves a pending victory behind. The reset has to drop it
    // along with the pause, or the next battle would inherit them.
    glob.end_battle(true);
    arena.world.battle->reset_active_system_vars();
    EXPECT_FALSE(glob.is_active());
    EXPECT_FALSE(glob.is_battle_paused());
    EXPECT_FALSE(glob.pending_end_victory().has_value());
    // With no battle running, the encounter id is -1, since 0 is a real encounter.
    EXPECT_EQ(glob.active_encounter_id(), -1);
    // Made after the reset, so the first signal it holds has to belong to the new battle.
    BattleSignalRecorder recorder(glob);
    arena.fight(900.0);
    ASSERT_FALSE(recorder.seen.empty());
    EXPECT_EQ(recorder.seen.front(), "started");
    EXPECT_EQ(recorder.seen.back(), "after_ended") << "the new battle runs to its own end";
}

TEST(WholeBattleTest, AJoinWaitingOnAStartThatAResetTearsDownIsDroppedWithIt) {
    eng::LogCapture log;
    BattleArena arena(4);
    BattleGlob& glob = BattleGlob::get();
    UnitRoot* late = arena.foe({1300.0, 0.0}, 1);
    BattleSignalRecorder recorder(glob);
    auto start = glob.encounter_request(0);
    auto join = glob.encounter_request(1);
    // The session resets within the start's frame.
    arena.world.battle->reset_active_system_vars();
    // The cancellation is visible at once, with no frame stepped, so nobody is left waiting on a
    // join that cannot happen.
    EXPECT_TRUE(join.is_cancelled()) << "the reset drops the waiting join";
    arena.world.step(1.0 / 60.0, 2);
    EXPECT_TRUE(recorder.seen.empty()) << "a start torn down in its first frame never began";
    EXPECT_FALSE(glob.is_active());
    // Formations hang under the party and foe positions of the encounter. Both are checked,
    // because one left behind would still be there when the same encounter starts again.
    for (BattlePosition* at : {arena.encounter->get_party_pos(), arena.encounter->get_foe_pos()})
        EXPECT_EQ(at->first_child_of<BattleFormation>(), nullptr) << "its formations go with it";

    arena.start();
    arena.world.step(1.0 / 60.0, 2);
    ASSERT_EQ(recorder.seen, std::vector<std::string>{"started"});
    EXPECT_EQ(glob.active_encounter_id(), 0) << "no stale encounter from before the reset";
    // Four foes and not five: the late foe belongs to encounter 1, whose join was dropped.
    EXPECT_EQ(arena.world.battle->battle_foes.size(), 4u);
    EXPECT_FALSE(arena.world.battle->is_in_battle(late));
}

TEST(WholeBattleTest, CastersWhoseFigureFailedToLoadOrWhoHaveNoSkeletonStillLandTheirHits) {
    eng::LogCapture log;
    BattleArena arena(12);
    UnitRoot* figureless = arena.heroes[0];
    UnitRoot* skeletonless = arena.foes[0];
    // With no figure to load there is no animation state, so this hero's casts have no animation
    // to drive them.
    figureless->get_skeleton()->set_figure_path("data/figures/hero/missing.figure.json");
    ASSERT_EQ(figureless->get_skeleton()->get_animation_state(), nullptr);
    skeletonless->get_skeleton()->queue_free();
    // The skeleton is freed only when the tree steps, so the check for its absence has to come
    // after a frame.
    arena.world.step(1.0 / 60.0);
    ASSERT_EQ(skeletonless->get_skeleton(), nullptr);
    struct Casts {
        int begun = 0;
        int ended = 0;
    };
    Casts casts[2];
    UnitRoot* casters[] = {figureless, skeletonless};
    for (int i = 0; i < 2; ++i) {
        UnitInfo* info = casters[i]->get_unit_info();
        // The index is captured by value because the loop variable changes, while the counters are
        // captured by reference so that the test reads the totals.
        info->casting_entered.connect([&casts, i] { ++casts[i].begun; });
        info->casting_exited.connect([&casts, i] { ++casts[i].ended; });
    }
    BattleSignalRecorder recorder(BattleGlob::get());
    arena.fight(900.0);
    ASSERT_FALSE(recorder.seen.empty());
    EXPECT_EQ(recorder.seen.back(), "after_ended") << "no cast hangs the battle";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(casters[i]->get_name());
        EXPECT_GT(casts[i].begun, 0);
        // Equal counts show that no cast was left open, even for a caster that cannot animate.
        EXPECT_EQ(casts[i].ended, casts[i].begun);
        EXPECT_GT(count_entries(BattleLogInfo::Category::DAMAGE, casters[i]), 0) << "its hits land";
    }
    // Counts the warnings that contain the given text, so that a message repeated with every cast
    // would show up as more than one.
    auto warnings = [&log](const std::string& text) {
        return std::count_if(log.lines().begin(), log.lines().end(), [&text](const eng::LogLine& line) {
            return line.level == eng::LogLevel::WARNING && line.text.find(text) != std::string::npos;
        });
    };
    EXPECT_EQ(warnings(figureless->get_name() + " could not load its figure"), 1)
        << "said once, not every cast";
    EXPECT_EQ(warnings(skeletonless->get_name() + " has no skeleton"), 1);
}

// Steps the arena's battle until the hero has begun `casts` casts.
bool fight_until_cast(BattleArena& arena, const int& casts_begun, int casts) {
    // The count is a reference to the caller's variable, which a signal handler raises while the
    // world steps. The loop gives up after 7200 frames, two minutes of battle, or when the battle
    // ends.
    for (int frame = 0; frame < 60 * 120 && casts_begun < casts && BattleGlob::get().is_active(); ++frame)
        arena.world.step(1.0 / 60.0);
    return casts_begun == casts;
}

TEST(WholeBattleTest, AStaggeredCasterFinishesItsCastAndAKilledOneStopsHitting) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed mid-cast" : "staggered mid-cast");
        eng::LogCapture log;
        BattleArena arena(8);
        UnitRoot* hero = arena.heroes[0];
        UnitInfo* info = hero->get_unit_info();
        int casts_begun = 0, casts_ended = 0;
        info->casting_entered.connect([&] { ++casts_begun; });
        info->casting_exited.connect([&] { ++casts_ended; });
        // The handlers are connected before the battle is asked for, so the very first cast is
        // counted.
        auto request = BattleGlob::get().encounter_request(0);
        ASSERT_TRUE(fight_until_cast(arena, casts_begun, 1));
        UnitBattleStateHSM* machine = machine_of(hero);
        ASSERT_NE(machine, nullptr);
        if (killed) {
            info->apply_damage_packet(DamagePacket(nullptr, 100000, DamagePacket::DamageType::DIRECT));
            // Read without stepping a frame, so the death has to end the cast and switch the state
            // within the damage call itself.
            EXPECT_EQ(casts_ended, 1) << "dying ends the cast";
            EXPECT_EQ(machine->get_active_state(), machine->dead_state);
            // Two seconds give any hit still on its way time to land. This was the hero's first
            // cast, so a count of zero for the whole log is the right measure.
            arena.world.step(1.0 / 60.0, 120);
            EXPECT_EQ(count_entries(BattleLogInfo::Category::DAMAGE, hero), 0) << "none of its hits land";
        } else {
            // Twice the maximum fills the stagger meter from any starting level, and the assertion
            // below confirms that it took hold.
            info->deal_stagger(info->get_max_stagger() * 2.0);
            ASSERT_TRUE(info->is_staggered);
            // Staggering does not cut the cast short, so the loop waits for its end, for at most
            // 600 frames or ten seconds.
            for (int frame = 0; frame < 600 && casts_ended == 0; ++frame) arena.world.step(1.0 / 60.0);
            EXPECT_EQ(casts_ended, 1);
            EXPECT_EQ(machine->get_active_state(), static_cast<eng::State*>(machine->ticking_state));
            // The hero is back in the ticking state, where half a second would normally move the
            // bar, so a value of exactly zero shows that the stagger holds it.
            arena.world.step(1.0 / 60.0, 30);
            EXPECT_DOUBLE_EQ(info->current_speed, 0.0) << "a staggered bar does not fill";
        }
    }
}

}  // namespace
}  // namespace quib::test
