/*
 * Tests the act tracker's bookkeeping: fatigue, cleared and partial encounters, day ends, unlocks,
 * stat bonuses, saved records and the reward of a successful day. The fixture starts an act in a
 * ServiceWorld and collects the fatigue values that ActGlob announces, so tests can compare the
 * stored state with what listeners were told. Tests usually set tracker fields directly and then
 * cause the event under test. Day ends are coroutines, so the world has to be stepped until their
 * task is done.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "main/act/act_zone_def.h"
#include "main/party/reward.h"
#include "main/save/save_glob.h"
#include "main/unit/unit_skill_source.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

class ActTrackerTest : public ::testing::Test {
protected:
    ActTrackerTest() {
        tracker = world.start_act();
        ActGlob::get().fatigue_changed.connect(world.main,
                                               [this](int value, int) { announced.push_back(value); });
    }
    ServiceWorld world;
    // Points at the tracker that start_act returned. A zone swap puts another in its place, after
    // which the current one must be fetched anew.
    ActTracker* tracker = nullptr;
    // New fatigue values in the order they were announced; tests that set things up first clear it
    // before the part they measure.
    std::vector<int> announced;
};

TEST_F(ActTrackerTest, BattlesAddFatigueOnceTheBattleHasEnded) {
    struct Case {
        const char* name;
        int before;
        bool victory;
        bool disabled;
        int after;
        std::vector<int> announced;
    };
    // A victory adds 1 and a defeat 3, held at 10: from 2 a defeat gives 5, from 8 it gives 11 and
    // is cut to 10. At 10 a victory changes nothing, so the list of announcements stays empty.
    const Case cases[] = {
        {"victory", 0, true, false, 1, {1}},
        {"defeat", 2, false, false, 5, {5}},
        {"defeat at 8 reaches the cap", 8, false, false, 10, {10}},
        {"victory at the cap changes nothing", 10, true, false, 10, {}},
        {"fatigue switched off", 3, false, true, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tracker->fatigue = c.before;
        BalanceGlob::get().set_fatigue_disabled(c.disabled);
        announced.clear();
        // Fatigue does not reach -1 in these cases, so a handler that never ran fails the
        // comparison below.
        int seen_by_after_handler = -1;
        // A pointer to member picks the signal for the case's outcome, so connecting and
        // disconnecting use the same one.
        auto hook = c.victory ? &BattleGlob::after_battle_victorious : &BattleGlob::after_battle_defeated;
        // The handler captures locals of this loop turn by reference and has to be disconnected
        // before the turn ends.
        auto conn = (BattleGlob::get().*hook).connect([&] { seen_by_after_handler = tracker->fatigue; });
        world.finish_battle(c.victory);
        (BattleGlob::get().*hook).disconnect(conn);
        EXPECT_EQ(tracker->fatigue, c.after);
        EXPECT_EQ(announced, c.announced);
        // The after-battle handlers already see this battle's fatigue.
        EXPECT_EQ(seen_by_after_handler, c.after);
        // Fatigued means exactly at the cap: 5 is not enough, 10 is.
        EXPECT_EQ(tracker->is_fatigued(), c.after == ActTracker::FatigueMax);
    }
}

TEST_F(ActTrackerTest, AnEncounterIsClearedOncePerDay) {
    std::vector<std::string> cleared;
    ActGlob::get().encounter_cleared.connect(world.main, [&](Zone, const std::string& map, int id) {
        cleared.push_back(map + "#" + std::to_string(id));
    });
    // Beat 1 and local number 0 pack into 1 * 256 + 0 = 256, the number seen in the key below.
    const int encounter = ActZoneDef::make_extended_encounter_id(1, 0);
    EXPECT_EQ(ActTracker::encounter_key(1, "prison_overlook", encounter), "1_prison_overlook_256");
    tracker->mark_encounter_cleared(1, "prison_overlook", encounter, {{1, 2}});
    // The second mark carries another position to show that the first record wins: {1, 2} stays,
    // and no second signal is sent.
    tracker->mark_encounter_cleared(1, "prison_overlook", encounter, {{9, 9}});
    EXPECT_TRUE(tracker->is_encounter_cleared(1, "prison_overlook", encounter));
    EXPECT_EQ(tracker->get_cleared_encounter_positions(1, "prison_overlook", encounter),
              (eng::PackedVector2Array{{1, 2}}));
    // The stored value is 0 on purpose: a foe recorded at 0 must still count as an entry and not
    // as an empty record.
    tracker->save_partial_encounter(1, "cell", 0, eng::Dictionary{{"Guard", 0}});
    EXPECT_EQ(tracker->get_partial_encounter(1, "cell", 0).get("Guard"), eng::Variant(0));
    EXPECT_TRUE(tracker->get_partial_encounter(1, "elsewhere", 0).empty());

    // With fatigue at 0 beforehand, the day end's reset is no change, which the last check relies
    // on.
    tracker->fatigue = 0;
    auto day_end = tracker->early_end_day();
    world.step(0.1, 4);
    ASSERT_TRUE(day_end.is_done());
    EXPECT_FALSE(tracker->is_encounter_cleared(1, "prison_overlook", encounter));
    EXPECT_TRUE(tracker->get_partial_encounter(1, "cell", 0).empty());
    tracker->mark_encounter_cleared(1, "prison_overlook", encounter, {});
    // Three marks give two signals: the repeat within the first day is silent, and the mark after
    // the day end counts again.
    EXPECT_EQ(cleared, (std::vector<std::string>{"prison_overlook#256", "prison_overlook#256"}));
    // Fatigue was already 0, so the new day announces none.
    EXPECT_TRUE(announced.empty());
}

TEST_F(ActTrackerTest, AnEarlyDayEndHealsTheRecordsAndStartsAFreshDay) {
    UnitRoot* hurt = world.spawn_hero(1, 95, 100);
    UnitRoot* dead = world.spawn_hero(2, 0, 101);
    // Saved so that the day end has a point to clear; -1 and an empty id below stand for no saved
    // fire.
    world.zone->save_bonfire_point(Zone::IMPERIUM_PRISON, "imperium_cell", "fire");
    tracker->fatigue = 10;
    auto day_end = tracker->early_end_day();
    // Two steps of 0.1 are too short for the pause and four are enough, so a pause changed beyond
    // those bounds breaks this test.
    world.step(0.1, 2);
    EXPECT_FALSE(day_end.is_done()) << "the after-battle pause comes first";
    world.step(0.1, 2);
    ASSERT_TRUE(day_end.is_done());
    EXPECT_EQ(hurt->unit_data->current_health, 100);
    // A record at 0 health is healed as well and not skipped; the one at 95 ends at 100.
    EXPECT_EQ(dead->unit_data->current_health, 80);
    EXPECT_EQ(tracker->day, 2);
    // One day end leaves day at 2 and total_days at 1, so the two counters cannot stand in for
    // each other.
    EXPECT_EQ(tracker->total_days, 1);
    EXPECT_EQ(announced, std::vector<int>{0});
    EXPECT_EQ(world.zone->bonfire_save_zone, -1);
    EXPECT_TRUE(world.zone->bonfire_save_id.empty());
}

TEST_F(ActTrackerTest, OlderRecordsLoadWhatTheyCan) {
    // Three shapes of one field: a plain array of vectors is converted to a packed one, a packed
    // array is kept, and text is left out without stopping the load.
    eng::Dictionary cleared{{"a", eng::Array{eng::Vector2(1, 1), eng::Vector2(2, 3)}},
                            {"b", eng::PackedVector2Array{{4, 4}}},
                            {"c", "not points"}};
    announced.clear();
    tracker->load_from_dict(eng::Dictionary{{"cleared_encounters", cleared}, {"day", 4}});
    EXPECT_EQ(tracker->day, 4);
    EXPECT_EQ(tracker->cleared_encounters.get("a"), eng::Variant(eng::PackedVector2Array{{1, 1}, {2, 3}}));
    EXPECT_EQ(tracker->cleared_encounters.get("b"), eng::Variant(eng::PackedVector2Array{{4, 4}}));
    EXPECT_FALSE(tracker->cleared_encounters.has("c"));
    // Loading always announces the fatigue, changed or not.
    EXPECT_EQ(announced, std::vector<int>{0});
    const eng::Dictionary saved = tracker->save_to_dict();
    // The equal count together with the loop below shows that the saved record holds the persisted
    // keys and nothing else.
    EXPECT_EQ(saved.size(), std::size(ActTracker::PersistedKeys));
    for (const char* key : ActTracker::PersistedKeys) EXPECT_TRUE(saved.has(key)) << key;
}

TEST_F(ActTrackerTest, OutpostsAndAreasStayUnlocked) {
    int saves = 0;
    // The handler captures a local by reference, so it must be cleared before the test returns;
    // the checks in between are EXPECTs, which do not leave early.
    Glob::get().set_save_request_handler([&] {
        ++saves;
        return true;
    });
    EXPECT_FALSE(tracker->has_unlocked_outposts());
    tracker->mark_outpost_unlocked("imperium_cell");
    tracker->mark_outpost_unlocked("imperium_cell");
    tracker->mark_area_unlocked("yard");
    EXPECT_TRUE(tracker->has_unlocked_outposts());
    EXPECT_TRUE(tracker->is_area_unlocked("yard"));
    EXPECT_FALSE(tracker->is_area_unlocked("roof"));
    // Three marks but two saves: marking the same outpost again requests none.
    EXPECT_EQ(saves, 2);
    Glob::get().set_save_request_handler(nullptr);
}

TEST_F(ActTrackerTest, TheStatBonusReachesTheHeroesOnTheMap) {
    UnitRoot* hero = world.spawn_hero(1, 50, 50);
    // Taken before the bonus, so the test checks the difference and does not depend on the hero's
    // own cunning.
    const int before = hero->get_unit_info()->get_stat_value(UnitStat::CUNNING);
    tracker->change_global_stat_bonus(UnitStat::CUNNING, 2);
    EXPECT_EQ(tracker->get_stat_bonus(UnitStat::CUNNING), 2);
    EXPECT_EQ(hero->get_unit_info()->get_stat_value(UnitStat::CUNNING), before + 2);
}

// The act record carries the tracker across zones and through the act files.
TEST_F(ActTrackerTest, TheActRecordCarriesTheDayAcrossZonesAndSaves) {
    tracker->day = 3;
    tracker->fatigue = 4;
    tracker->mark_outpost_unlocked("imperium_cell");
    // The swap installs a new tracker for the new zone, which must take over day, fatigue and
    // unlocks from the old one.
    world.act->swap_zone_def(Zone::DEBUG_ZONE);
    ActTracker* next = world.act->current_tracker;
    ASSERT_NE(next, tracker);
    EXPECT_EQ(next->day, 3);
    EXPECT_EQ(next->fatigue, 4);
    EXPECT_EQ(next->progress_def->zone, Zone::DEBUG_ZONE);

    // The replaced tracker is still in the tree this frame; only the new one counts the battle.
    world.finish_battle(false);
    // A defeat adds 3, so 4 becomes 7, once. The value is then put back to 4 for the comparison
    // after loading.
    EXPECT_EQ(next->fatigue, 7);
    EXPECT_EQ(tracker->fatigue, 4);
    next->fatigue = 4;

    world.act->save_from_system();
    EXPECT_TRUE(eng::file_exists(SaveGlob::get().get_active_slot_file("act.quibsave")));
    EXPECT_TRUE(eng::file_exists(SaveGlob::get().get_active_slot_file("actdata1.quibsave")));
    // Drops the live tracker, so the values checked after the load can come from the files alone.
    world.act->reset_active_system_vars();
    EXPECT_EQ(ActGlob::get().get_tracker(), nullptr);
    // Set before the load, since the loaded tracker is expected to carry the prison's definition
    // although the debug zone was active when saving.
    world.zone->current_zone = Zone::IMPERIUM_PRISON;
    world.act->load_from_save();
    ActTracker* loaded = ActGlob::get().get_tracker();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->day, 3);
    EXPECT_EQ(loaded->fatigue, 4);
    EXPECT_TRUE(loaded->has_unlocked_outposts());
    EXPECT_EQ(loaded->progress_def->zone, Zone::IMPERIUM_PRISON);
}

TEST_F(ActTrackerTest, ASuccessfulDayOffersASkillOnlyToAHeroBelowTheLimit) {
    constexpr int Brute = 1;
    const std::vector<std::string> library = unit_skills::library_skill_names(Brute);
    // Three are needed because the offer below is expected to hold three skills.
    ASSERT_GE(library.size(), 3u);
    UnitRoot* hero = world.spawn_hero(1, 50, 100);
    UnitData& record = *hero->unit_data;
    record.job_id = Brute;

    // Two non-base skills already: the limit of both zones, so nothing is offered.
    record.skill_map = {{unit_skills::make_skill_key(Brute, library[0]), 1},
                        {unit_skills::make_skill_key(Brute, library[1]), 1},
                        {"base|pierce", 2}};
    auto full = tracker->generate_successful_day_rewards();
    EXPECT_TRUE(full.is_done()) << "with nothing pending the day's reward returns at once";
    EXPECT_EQ(world.chief->first_child_of<Reward>(), nullptr);

    // A hero below the limit who owns every skill of the library is offered three of them anyway.
    record.skill_map.clear();
    for (const std::string& name : library)
        record.skill_map.emplace_back(unit_skills::make_skill_key(Brute, name), 1);
    // With 3 skills in the library the hero owns 3 and the limit becomes 4, which puts him one
    // below it, so an offer is due.
    tracker->progress_def->max_skills = static_cast<int>(library.size()) + 1;
    auto offered = tracker->generate_successful_day_rewards();
    // Shown and accepted at once without a screen, it stays the chief's until the frame ends.
    Reward* reward = world.chief->first_child_of<Reward>();
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->skill_batches.size(), 1u);
    EXPECT_EQ(reward->skill_batches[0].unit_id, 1);
    EXPECT_EQ(reward->skill_batches[0].skills.size(), 3u);
}

TEST(ActZoneDef, RanksCostTheirPlaceInTheBudget) {
    // The cost follows the rank's place up to RENOWNED at 5 and then jumps to 7 and 10, so it
    // cannot be computed from the place alone.
    const std::pair<UnitRank, int> costs[] = {
        {UnitRank::PATHETIC, 1}, {UnitRank::WEAK, 2},  {UnitRank::LESSER, 3}, {UnitRank::TRAINED, 4},
        {UnitRank::RENOWNED, 5}, {UnitRank::ELITE, 7}, {UnitRank::BOSS, 10}};
    for (auto [rank, cost] : costs) EXPECT_EQ(ActZoneDef::rank_cost(rank), cost);
    // Beat 3 and local number 7 pack into 3 * 256 + 7 = 775 and must come apart into the same two
    // numbers.
    EXPECT_EQ(ActZoneDef::extract_beat_id(ActZoneDef::make_extended_encounter_id(3, 7)), 3);
    EXPECT_EQ(ActZoneDef::extract_local_id(ActZoneDef::make_extended_encounter_id(3, 7)), 7);
}

}  // namespace
}  // namespace quib::test
