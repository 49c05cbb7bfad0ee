/*
 * Drives the battle system without its usual start: tests set is_active themselves, join units by
 * hand and then roll initiative or kill units. The join helper does the bookkeeping both paths
 * rely on, giving each unit its agility and speed bar and entering it in the battle's and the
 * party's lists. The checks cover the starting speed by rank, the average agility, and the signals
 * and clean-up when one side has fallen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "main/battle/heat_tracker.h"
#include "main/party/party_system.h"
#include "tests/battle/battle_world.h"

namespace quib {
namespace {

class BattleSystemTest : public ::testing::Test {
protected:
    BattleSystemTest() {
        party = world.main->create_child<PartySystem>();
        party->set_name(PartySystem::NodeName);
    }
    UnitRoot* join(const std::string& name, UnitTeam team, int agility) {
        UnitRoot* unit = world.spawn(name, team, {}, team == UnitTeam::FOE ? UnitType::FOE : UnitType::HERO);
        unit->unit_data->set_stat_value(UnitStat::AGILITY, agility);
        // With a full bar of 100, a starting share reads directly as speed: 0.75 of a bar is 75.
        unit->get_unit_info()->max_speed = 100.0;
        world.battle->register_new_unit(unit, nullptr);
        if (team == UnitTeam::FOE) {
            world.battle->battle_foes.emplace_back(unit);
        } else {
            world.battle->battle_party_heroes.emplace_back(unit);
            // Loadout numbers start at 1: the first hero finds an empty map and gets 0 + 1, the
            // second gets 2.
            party->active_loadout_map.emplace_back(static_cast<int>(party->active_loadout_map.size()) + 1,
                                                   eng::WeakRef<UnitRoot>(unit));
        }
        return unit;
    }
    test::BattleWorld world;
    PartySystem* party = nullptr;
    eng::LogCapture log;
};

TEST_F(BattleSystemTest, InitiativeHandsOutBarsByPlaceAndSetsTheStatMeans) {
    world.battle->is_active = true;
    UnitRoot* slow = join("Slow", UnitTeam::PARTY, 0);
    UnitRoot* fast = join("Fast", UnitTeam::FOE, 300);
    UnitRoot* middle = join("Middle", UnitTeam::PARTY, 100);
    UnitRoot* quick = join("Quick", UnitTeam::FOE, 200);
    world.battle->roll_initiative();
    // Agility far apart outweighs the d20, so the places are fixed: 0.75, 0.5, 0.25 and 0 of a bar.
    EXPECT_DOUBLE_EQ(fast->get_unit_info()->current_speed, 75.0);
    EXPECT_DOUBLE_EQ(quick->get_unit_info()->current_speed, 50.0);
    EXPECT_DOUBLE_EQ(middle->get_unit_info()->current_speed, 25.0);
    EXPECT_DOUBLE_EQ(slow->get_unit_info()->current_speed, 0.0);
    // The mean covers both sides: (0 + 300 + 100 + 200) / 4 = 150.
    EXPECT_DOUBLE_EQ(BattleGlob::get().avg_battle_agility(), 150.0);
    int initiative_entries = 0;
    // Each comparison adds 1 or 0, so the sum counts the initiative entries, one per unit.
    for (const auto& entry : BattleGlob::get().battle_log())
        initiative_entries += entry->category == BattleLogInfo::Category::INITIATIVE;
    EXPECT_EQ(initiative_entries, 4);
    world.battle->end_battle();
}

// First place earns 0.75 of a bar even without rivals, the same share as first of four.
TEST_F(BattleSystemTest, ALoneUnitStartsWithThreeQuartersOfABar) {
    world.battle->is_active = true;
    UnitRoot* only = join("Only", UnitTeam::FOE, 5);
    world.battle->roll_initiative();
    EXPECT_DOUBLE_EQ(only->get_unit_info()->current_speed, 75.0);
    world.battle->end_battle();
}

TEST_F(BattleSystemTest, TheLastDeathOfASideEndsTheBattle) {
    struct Case {
        const char* name;
        bool foes_fall;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"the foes fall", true, {"victorious", "ended"}},
        {"the heroes fall", false, {"defeated", "ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by both cases, so the first case's heroes have to leave the map
        // before new ones join.
        party->active_loadout_map.clear();
        world.battle->is_active = true;
        UnitRoot* hero_a = join("HeroA", UnitTeam::PARTY, 1);
        UnitRoot* hero_b = join("HeroB", UnitTeam::PARTY, 1);
        UnitRoot* foe_a = join("FoeA", UnitTeam::FOE, 1);
        UnitRoot* foe_b = join("FoeB", UnitTeam::FOE, 1);
        std::vector<std::string> seen;
        BattleGlob& glob = BattleGlob::get();
        // These listeners write to a vector local to this pass of the loop, which is why they are
        // disconnected before the pass ends.
        auto v = glob.battle_victorious.connect([&] { seen.push_back("victorious"); });
        auto d = glob.battle_defeated.connect([&] { seen.push_back("defeated"); });
        auto e = glob.battle_ended.connect([&] { seen.push_back("ended"); });
        // One hero is down either way; a victory brings it back with 1 health.
        hero_a->get_unit_info()->current_health = 0;
        test::BattleWorld::kill(hero_a);
        UnitRoot* first = c.foes_fall ? foe_a : hero_b;
        // When the foes are to fall, this leaves foe_b as the last foe. Otherwise it takes foe_b,
        // so that hero_b and foe_a each stand alone and the next death decides for the foes.
        test::BattleWorld::kill(c.foes_fall ? foe_a : foe_b);
        EXPECT_TRUE(world.battle->is_active) << "one of the side still stands";
        test::BattleWorld::kill(c.foes_fall ? foe_b : hero_b);
        // Comparing the whole list also proves that the result comes before the end, that each is
        // sent once and that the opposite result is not sent.
        EXPECT_EQ(seen, c.expected);
        EXPECT_FALSE(world.battle->is_active);
        EXPECT_TRUE(world.battle->unit_root_property_map.empty());
        if (c.foes_fall) {
            EXPECT_FALSE(hero_a->get_unit_info()->is_dead);
            EXPECT_EQ(hero_a->get_unit_info()->current_health, 1);
        }
        // After the teardown a death reaches no end check.
        seen.clear();
        test::BattleWorld::kill(first);
        EXPECT_TRUE(seen.empty());
        glob.battle_victorious.disconnect(v);
        glob.battle_defeated.disconnect(d);
        glob.battle_ended.disconnect(e);
        for (UnitRoot* u : {hero_a, hero_b, foe_a, foe_b}) u->queue_free();
        // Steps the tree once after the units are queued for freeing, so that they do not linger
        // into the next case.
        world.tree.step(0.016);
    }
}

}  // namespace
}  // namespace quib
