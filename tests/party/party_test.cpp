/*
 * Exercises the party from a new game through healing, battle and skill choices, partly by calling
 * the party system directly and partly through the shared PartyGlob, which reports on the same
 * party. A new game hands its selected records to the party, which assigns ids, writes the save
 * files and announces the first hero. On the map, units are looked up through the active loadout,
 * so healing, revival and defeat depend on who is in it. Battle signals take the lead away and
 * return it. The later tests reuse the fixture for starting heroes and passives.
 */
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/input/input.h"
#include "main/party/party_glob.h"
#include "main/party/party_select_selection.h"
#include "main/save/save_glob.h"
#include "main/unit/controller/input_controller.h"
#include "main/unit/unit_arrow.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

// The party reference and the glob both lead to the party of this test's own world, so a change
// made through one shows through the other.
class PartyTest : public ::testing::Test {
protected:
    ServiceWorld world;
    PartySystem& party = *world.party;
    PartyGlob& glob = PartyGlob::get();
};

TEST_F(PartyTest, ANewGameOwnsTheFirstHeroAndKeepsTheSecondForLater) {
    std::vector<int> joined;
    glob.available_heroes_added.connect(world.main, [&](int id) { joined.push_back(id); });
    // A mercenary left over from an earlier game is planted here, so the empty list below proves
    // that a new game clears old members.
    party.available_mercs = {9};
    PartySelectSelection selection;
    selection.data_array = {UnitDataFactory::hero(0, 0, 3, UnitStatArchetype::BALANCED),
                            UnitDataFactory::hero(2, 0, 3, UnitStatArchetype::BALANCED)};
    party.initialize_from_party_select(selection);
    // The first hero takes id 1 and joins. The second takes id 2 at once but waits as pending, so
    // the next free id is already 3.
    EXPECT_EQ(party.available_heroes, std::vector<int>{1});
    EXPECT_EQ(party.loadout, std::vector<int>{1});
    EXPECT_TRUE(party.available_mercs.empty());
    EXPECT_EQ(party.active_unit_id, 1);
    EXPECT_EQ(party.pending_hero_id, 2);
    EXPECT_EQ(party.next_unit_id, 3);
    EXPECT_FALSE(party.split_active);
    EXPECT_EQ(joined, std::vector<int>{1});
    EXPECT_EQ(world.heroes->available_hero_data.count(1), 1u) << "the hero system read the joined hero";
    for (const char* file : {"party.quibsave", "hero1.quibsave", "hero2.quibsave"})
        EXPECT_TRUE(eng::file_exists(SaveGlob::get().get_active_slot_file(file))) << file;

    // After a load both records come back, the pending hero's too, so it can be found on the map.
    const int job_of_second = selection.data_array[1]->job_id;
    // The hero system is emptied first, so the lookups below cannot be answered by records from
    // before the load. The party is read before the records are created, since its fields say
    // which heroes there are.
    world.heroes->reset_active_system_vars();
    party.load_from_save();
    world.heroes->create_unit_data_instances();
    ASSERT_NE(party.lookup_unit_data(2), nullptr);
    EXPECT_EQ(party.lookup_unit_data(2)->job_id, job_of_second);
    // Unlocking returns the id, adds it to both the owned heroes and the loadout, and clears the
    // pending mark.
    EXPECT_EQ(party.unlock_pending_hero(), 2);
    EXPECT_EQ(party.available_heroes, (std::vector<int>{1, 2}));
    EXPECT_EQ(party.loadout, (std::vector<int>{1, 2}));
    EXPECT_EQ(party.pending_hero_id, 0);
}

TEST_F(PartyTest, HealingAndRevivingTouchOnlyTheUnitsOnTheMap) {
    // Each row gives the health before, the share of the maximum a fallen unit returns with, and
    // the health expected after revival.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> health;  // current, max
        double share;
        std::vector<int> after_revive;
    };
    // The shares are cut down to whole numbers with a floor of 1: 30 percent of 101 is 30.3 and
    // gives 30, 10 percent of 2 is 0.2 and gives 1. A share of 0 also gives 1, and the living unit
    // with 40 keeps its 40.
    const Case cases[] = {
        {"one dead, one hurt", {{0, 100}, {40, 100}}, 0.0, {1, 40}},
        {"a share of the maximum", {{0, 101}, {0, 10}}, 0.3, {30, 3}},
        {"a tiny share still revives with 1", {{0, 2}}, 0.1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids start at 1 again in each row, so the units of the row before must leave the map's
        // loadout first, or they would count towards defeat and revival.
        party.active_loadout_map.clear();
        std::vector<UnitRoot*> units;
        int id = 1;
        for (auto [current, max] : c.health) {
            UnitRoot* u = world.spawn_hero(id++, max, max);
            UnitInfo* info = u->get_unit_info();
            info->max_health = max;
            info->current_health = current;
            // Fallen as in battle, so the arrow marks them dead too and revival unmarks them.
            if (current == 0) info->set_to_dead();
            units.push_back(u);
        }
        // Only the first row has a survivor, so defeat is expected in the other two.
        const bool all_dead =
            std::all_of(c.health.begin(), c.health.end(), [](auto h) { return h.first == 0; });
        EXPECT_EQ(glob.is_party_defeated(), all_dead);
        glob.res_dead_heroes(c.share);
        for (size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(units[i]->get_unit_info()->current_health, c.after_revive[i]) << i;
            EXPECT_FALSE(units[i]->get_unit_info()->is_dead);
        }
        EXPECT_FALSE(glob.is_party_defeated());
        // Healing starts from the revived values and has to bring each unit to its full maximum,
        // the merely hurt one included.
        glob.full_heal();
        for (size_t i = 0; i < units.size(); ++i)
            EXPECT_EQ(units[i]->get_unit_info()->current_health, c.health[i].second);
    }
    party.active_loadout_map.clear();
    EXPECT_TRUE(glob.is_party_defeated()) << "no one on the map counts as defeated";
}

TEST_F(PartyTest, ABattleTakesTheLeadAwayAndGivesItBackAfter) {
    UnitRoot* hero = world.spawn_hero(1, 50, 50);
    std::vector<UnitRoot*> updates;
    // Null updates are recorded too, so the list shows each change of lead in order, the loss of
    // it included.
    glob.active_hero_updated.connect(world.main, [&](UnitRoot* led) { updates.push_back(led); });
    party.make_hero_active(hero, true);
    ASSERT_EQ(glob.get_active_hero_root(), hero);
    EXPECT_NE(glob.get_active_hero_driver(), nullptr);
    EXPECT_TRUE(hero->input_controller);
    EXPECT_TRUE(hero->get_unit_arrow()->has_type(UnitArrow::ArrowType::ACTIVE_HERO));

    BattleGlob::get().battle_started.emit();
    EXPECT_EQ(glob.get_active_hero_root(), nullptr);
    EXPECT_EQ(glob.get_active_hero_driver(), nullptr);
    EXPECT_FALSE(hero->input_controller);
    EXPECT_FALSE(hero->get_unit_arrow()->has_type(UnitArrow::ArrowType::ACTIVE_HERO));
    // The party remembers who led, which is how the lead can go back to the same hero after the
    // battle.
    EXPECT_EQ(party.most_recently_inactive_hero_root.get(), hero);

    BattleGlob::get().battle_ended.emit();
    EXPECT_EQ(glob.get_active_hero_root(), hero);
    EXPECT_TRUE(hero->input_controller);
    // Exactly three updates are allowed: gained, lost, regained. A signal sent twice would make
    // the list longer.
    EXPECT_EQ(updates, (std::vector<UnitRoot*>{hero, nullptr, hero}));
    EXPECT_EQ(party.active_unit_id, 1);
}

}  // namespace
}  // namespace quib::test

#include "engine/core/log.h"
#include "main/hero/hero_glob.h"
#include "main/job/job_glob.h"
#include "main/party/party_select.h"
#include "main/passive/passive_manager.h"
#include "main/rewards/reward_selections.h"

namespace quib::test {
namespace {

TEST_F(PartyTest, TheChosenHeroesStartAtLevelThreeWithTheirPacksInThePrisonCell) {
    // The pack holds three skills and one more named separately, which makes the four skills
    // expected at the end.
    StartingSkillPack pack{"brawler", "Brawler", {"pierce", "sting", "float"}, "backstab"};
    PartySelectSelection selection = PartySelect::make_selection(
        {{static_cast<int>(JobGlob::Job::BANDIT), pack}, {static_cast<int>(JobGlob::Job::MONK), pack}});
    EXPECT_EQ(selection.first_map, "imperium_cell");
    EXPECT_EQ(selection.zone, Zone::IMPERIUM_PRISON);
    ASSERT_EQ(selection.data_array.size(), 2u);
    EXPECT_EQ(selection.data_array[0]->level, PartySelect::LevelStart);
    EXPECT_EQ(selection.data_array[0]->stat_archetype, UnitStatArchetype::STRIKER);
    EXPECT_EQ(selection.data_array[1]->job_id, static_cast<int>(JobGlob::Job::MONK));
    EXPECT_EQ(selection.data_array[0]->get_skill_list().size(), 4u);
}

TEST_F(PartyTest, HeroesAreAssembledUnderTheirDisplayNamesWithoutARecord) {
    // Assembling by job and variant gives a unit with name, team and body but no record; attaching
    // one is left to the caller.
    std::unique_ptr<UnitRoot> monk = HeroGlob::assemble_base_hero(static_cast<int>(JobGlob::Job::MONK), 0);
    ASSERT_NE(monk, nullptr);
    EXPECT_EQ(monk->get_name(), "WandererRoot");
    EXPECT_EQ(monk->get_unit_info()->team, UnitTeam::PARTY);
    EXPECT_EQ(monk->unit_data, nullptr);
    EXPECT_EQ(HeroGlob::get_hero_name(static_cast<int>(JobGlob::Job::REAPER), 0), "DARIAN");
    eng::LogCapture log;
    // The monk has no variant 1, so the result is null, and callers must check it before use.
    EXPECT_EQ(HeroGlob::assemble_base_hero(static_cast<int>(JobGlob::Job::MONK), 1), nullptr);
}

TEST_F(PartyTest, APickedPassiveJoinsTheHerosRecordAndItsManager) {
    UnitRoot* hero = world.spawn_hero(3, 50, 50);
    // The passive is given by unit id, so the hero system must know record 3. It shares the record
    // with the spawned unit, and both sides see the change.
    world.heroes->available_hero_data[3] = hero->unit_data;
    PassiveSelection selection;
    selection.batch = Reward::PassiveBatch{3, {"RANGED", "STEADY"}};
    selection.acquire_passive();
    EXPECT_FALSE(hero->unit_data->has_passive_id("RANGED")) << "nothing picked, nothing given";
    // The index counts from 0, so 1 picks STEADY. Until a pick is made, acquiring does nothing.
    selection.picked_index = 1;
    selection.acquire_passive();
    EXPECT_TRUE(hero->unit_data->has_passive_id("STEADY"));
    ASSERT_TRUE(hero->passive_manager);
    EXPECT_TRUE(hero->passive_manager->has_passive("STEADY"));
    // No unit has id 99. Nothing is checked afterwards; the call only has to return.
    selection.batch->unit_id = 99;
    selection.acquire_passive();
}

}  // namespace
}  // namespace quib::test
