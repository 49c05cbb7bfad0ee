/*
 * Walks a hero into a two-guard encounter, wins the battle with lethal damage and reloads the map,
 * to check that the cleared encounter stays cleared. The act tracker carries the result across the
 * reload: that the encounter was won and where each guard fell. The fixture's helpers ask the
 * facades for the guards and the encounter node at each call, since the reload puts new ones in
 * place. The order is fixed: the battle ends, the positions are read, the pending reward is
 * dropped, and only then is the map reloaded.
 */
#include <gtest/gtest.h>

#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/battle/battle_glob.h"
#include "main/chief/chief_system.h"
#include "main/foe/foe_glob.h"
#include "main/party/party_glob.h"
#include "main/party/party_select.h"
#include "main/party/reward.h"
#include "main/rng/rng_system.h"
#include "main/save/save_system.h"
#include "main/unit/damage_packet.h"
#include "main/unit/unit_arrow.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/map/map.h"
#include "main/zone/unit_behavior/unit_map_hsm.h"
#include "main/zone/zone_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

// The cell's two-guard encounter.
constexpr int TwoGuards = 256;

// A new game in the prison cell, where the first beat's guards stand for the day.
class EncounterDayTest : public MainTest {
protected:
    // One map has gone live by now, so a count of 2 later proves that the reload brought in
    // another.
    void start_in_the_cell() {
        start_new_game_in_the_cell("Warden");
        ASSERT_EQ(map_live_count, 1);
    }
    // Asks whether the encounter is registered before fetching its foes; an empty list stands for
    // one that is not.
    static std::vector<UnitRoot*> guards() {
        FoeGlob& foes = FoeGlob::get();
        return foes.has_encounter(TwoGuards) ? foes.get_active_foes_for(TwoGuards) : std::vector<UnitRoot*>();
    }
    // Null when no map is up or when the node found is of another kind.
    static EncounterMapNode* encounter() {
        Map* map = ZoneGlob::get().get_map();
        return map ? dynamic_cast<EncounterMapNode*>(map->get_encounter(TwoGuards)) : nullptr;
    }
    // Steps until the battle is over, striking down the encounter's guards.
    void win_the_battle() {
        // Stops after 60 * 30 = 1800 frames at the latest, so a battle that does not end fails the
        // caller's assertion instead of looping forever.
        for (int i = 0; i < 60 * 30 && BattleGlob::get().is_active(); ++i) {
            for (UnitRoot* g : guards()) {
                UnitInfo* info = g->get_unit_info();
                // Guards already dead are skipped, so later frames of the loop do not strike them
                // again.
                if (info && !info->is_dead)
                    info->apply_damage_packet(
                        DamagePacket(nullptr, 999999, DamagePacket::DamageType::DIRECT));
            }
            step_frames(1);
        }
    }
};

TEST_F(EncounterDayTest, AGuardsBattleWonOnTheFirstMapLeavesTheGuardsWhereTheyFellAfterAReload) {
    start_in_the_cell();
    ASSERT_EQ(guards().size(), 2u);
    // The single guards of 257 and 258 are no part of the fight; the last check uses 257 to show
    // that clearing one encounter leaves its neighbour alive.
    EXPECT_EQ(FoeGlob::get().get_active_foes_for(257).size(), 1u);
    EXPECT_EQ(FoeGlob::get().get_active_foes_for(258).size(), 1u);
    for (UnitRoot* g : guards()) EXPECT_NE(g->first_child_of<UnitMapHSM>(), nullptr) << "the guards wander";

    // The led hero walks in between the two sides and lingers.
    ASSERT_NE(encounter(), nullptr);
    UnitRoot* led = PartyGlob::get().get_active_hero_root();
    ASSERT_NE(led, nullptr);
    // The body is placed straight on the encounter's spot, and the second stepped next gives the
    // battle time to start.
    led->get_unit_body()->set_global_position(encounter()->get_global_position());
    step_seconds(1.0);
    ASSERT_TRUE(BattleGlob::get().is_active());
    EXPECT_EQ(BattleGlob::get().active_encounter_id(), TwoGuards);

    win_the_battle();
    ASSERT_FALSE(BattleGlob::get().is_active());
    step_seconds(2.0);
    ActTracker* tracker = ActGlob::get().get_tracker();
    ASSERT_NE(tracker, nullptr);
    ASSERT_TRUE(tracker->is_encounter_cleared(1, "imperium_cell", TwoGuards));
    const eng::PackedVector2Array fell =
        tracker->get_cleared_encounter_positions(1, "imperium_cell", TwoGuards);
    ASSERT_EQ(fell.size(), 2u);

    // The victory's reward would wait for the player before the reload: it is passed over here.
    if (Reward* pending = main->chief_system->current_reward.get()) pending->queue_free();
    // Lets the queued deletion of the reward take place before the reload is asked for.
    step_frames(1);
    ZoneGlob::get().request_map_reload();
    step_seconds(4.0);
    ASSERT_EQ(map_live_count, 2);
    const std::vector<UnitRoot*> fallen = guards();
    ASSERT_EQ(fallen.size(), 2u);
    for (size_t i = 0; i < fallen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(fallen[i]->get_unit_info()->is_dead);
        // Compared index by index, so the tracker's positions and the encounter's foes must come
        // in the same order.
        EXPECT_EQ(fallen[i]->get_unit_body()->get_global_position(), fell[i]);
        EXPECT_EQ(fallen[i]->first_child_of<UnitMapHSM>(), nullptr) << "the dead do not wander";
        EXPECT_TRUE(fallen[i]->get_unit_arrow()->has_type(UnitArrow::Type::DEATH));
    }
    // Fetched again instead of reusing the pointer taken before the reload.
    led = PartyGlob::get().get_active_hero_root();
    led->get_unit_body()->set_global_position(encounter()->get_global_position());
    step_seconds(1.0);
    EXPECT_FALSE(BattleGlob::get().is_active()) << "a cleared encounter fights no more today";
    EXPECT_FALSE(FoeGlob::get().get_active_foes_for(257)[0]->get_unit_info()->is_dead);
}

}  // namespace
}  // namespace quib::main_test
