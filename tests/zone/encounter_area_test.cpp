/*
 * Checks how an area tied to an encounter starts its battle and how the act tracker remembers the
 * outcome. The fixture puts two guards and one area on the battle arena's map and then announces
 * that the terrain is ready. A hero signal followed by a wait, or a direct call to
 * trigger_encounter, asks for the battle, which the tests watch through BattleGlob and a counter.
 * Ending the battle leaves either a health snapshot or a cleared mark in the tracker, and the map
 * loader reads the snapshot when it spawns the foes again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "main/act/act_tracker.h"
#include "main/foe/foe_system.h"
#include "main/unit/unit_info.h"
#include "main/zone/map/act_map_loader.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/unit_behavior/unit_map_hsm.h"
#include "main/zone/zone_system.h"
#include "tests/battle/battle_arena.h"
#include "tests/support/frames.h"

namespace quib::test {
namespace {

using test_clock::Frame;
// The prison's first two-guard encounter, which fights every day.
constexpr int TwoGuards = 256;

// The arena's map with an encounter of the prison's first beat: two guards and an area that starts
// their battle.
class EncounterAreaTest : public ::testing::Test {
protected:
    EncounterAreaTest() : arena(7) {
        arena.world.zone->current_zone = Zone::IMPERIUM_PRISON;
        // The tracker files its records by day, map and encounter, so the lookups below have to
        // use this same name.
        arena.world.zone->current_map = "yard";
        // The arena's own foes belong to another encounter.
        arena.encounter->encounter_id = TwoGuards;
        // The arena's own encounter node is reused under the new id, so its old entry has to go
        // and the node is listed again under TwoGuards.
        arena.map->encounters.clear();
        arena.map->encounters[TwoGuards] = eng::WeakRef<eng::Node>(arena.encounter);
        for (double y : {-100.0, 100.0}) guards.push_back(guard({1100.0, y}));
        area = add_area(arena.encounter);
        battles_started = 0;
        BattleGlob::get().battle_started.connect(arena.world.main, [this] { ++battles_started; });
        // Sent last, once the guards and the area are on the map. Tests that add another area send
        // it again.
        ZoneGlob::get().emit_map_terrain_ready();
    }

    UnitRoot* guard(eng::Vector2 at, int encounter_id = TwoGuards) {
        auto root =
            FoeGlob::get().assemble_base_foe(FoeGlob::Foe::IMPERIUM_GUARD, "Imperium Guard",
                                             BattleArena::HeroLevel, UnitRank::PATHETIC, encounter_id);
        auto* unit = static_cast<UnitRoot*>(arena.map->add_child(std::move(root)));
        // Set after the unit has joined the map, because a global position depends on the parents
        // above it.
        unit->get_unit_body()->set_global_position(at);
        return unit;
    }

    // The area holds the encounter node only weakly, and the map owns the area. Send
    // map_terrain_ready after calling this.
    EncounterOnOffArea* add_area(EncounterMapNode* node) {
        auto owned = std::make_unique<EncounterOnOffArea>();
        owned->encounter_node = eng::WeakRef<EncounterMapNode>(node);
        return static_cast<EncounterOnOffArea*>(arena.map->add_child(std::move(owned)));
    }

    ActTracker& tracker() { return *ActGlob::get().get_tracker(); }
    void step(int frames) { arena.world.step(Frame, frames); }

    BattleArena arena;
    std::vector<UnitRoot*> guards;
    EncounterOnOffArea* area = nullptr;
    int battles_started = 0;
};

TEST_F(EncounterAreaTest, TheLedHeroStaysHalfASecondToStartTheBattleOnce) {
    ASSERT_TRUE(area->is_live());
    EXPECT_FALSE(area->is_interactable) << "an auto-triggered area shows no interact button";

    area->hero_entered.emit();
    // 20 frames are a third of a second. The 40 after the exit go well past the half second, so a
    // wait that the exit failed to cancel would show up as a battle.
    step(20);
    area->hero_exited.emit();
    step(40);
    EXPECT_EQ(battles_started, 0) << "in and out within half a second";

    area->hero_entered.emit();
    // The count has to start from zero on each entry: if the earlier 20 frames were kept, the
    // battle would begin during these 29.
    step(29);
    EXPECT_FALSE(BattleGlob::get().is_active()) << "just under half a second";
    // Brings the stay to 32 frames, two more than the half second needs.
    step(3);
    EXPECT_EQ(BattleGlob::get().active_encounter_id(), TwoGuards);
    // The hero is still inside, and another half second must not start a second battle.
    step(30);
    EXPECT_EQ(battles_started, 1);

    // A second area of the same encounter does nothing while the battle runs.
    EncounterOnOffArea* second = add_area(arena.encounter);
    ZoneGlob::get().emit_map_terrain_ready();
    EXPECT_FALSE(second->trigger_encounter());
    EXPECT_EQ(battles_started, 1);
}

TEST_F(EncounterAreaTest, AnEncounterWithNoBattleTodayStaysOff) {
    // The first beat has no battle under local number 9, and the day before the first holds none.
    auto* idle = arena.map->create_child<EncounterMapNode>();
    idle->encounter_id = ActZoneDef::make_extended_encounter_id(ImperiumPrisonProgress::DIFF_1, 9);
    // Gives the encounter living foes, so that a lack of them can't be the reason it stays off.
    for (int i = 0; i < 2; ++i) guard({0.0, 0.0}, idle->encounter_id);
    EncounterOnOffArea* off = add_area(idle);
    // The day is 0 while the next area is added and the signal goes out, then goes back to 1. That
    // area must stay off even though its encounter does have a battle on day 1.
    tracker().day = 0;
    EncounterOnOffArea* before_first_day = add_area(arena.encounter);
    ZoneGlob::get().emit_map_terrain_ready();
    tracker().day = 1;
    for (EncounterOnOffArea* a : {off, before_first_day}) {
        EXPECT_FALSE(a->is_live());
        EXPECT_FALSE(a->is_interactable);
        a->hero_entered.emit();
        // Twice the wait that starts a battle in a live area.
        step(60);
        EXPECT_FALSE(a->trigger_encounter());
    }
    EXPECT_EQ(battles_started, 0) << "no battle request reached the battle facade";
}

TEST_F(EncounterAreaTest, AClearedOrFallenEncounterStartsNothing) {
    tracker().mark_encounter_cleared(1, "yard", TwoGuards, {});
    EXPECT_FALSE(area->trigger_encounter());
    // Takes the cleared mark away again, so that the second refusal can only come from the guards
    // being dead.
    tracker().cleared_encounters.clear();
    for (UnitRoot* g : guards) g->get_unit_info()->set_dead_silently();
    EXPECT_FALSE(area->trigger_encounter());
    step(5);
    EXPECT_EQ(battles_started, 0);
}

TEST_F(EncounterAreaTest, ALostBattleKeepsEachGuardsHealthAndTheLoaderRestoresIt) {
    ASSERT_TRUE(area->trigger_encounter());
    step(2);
    ASSERT_TRUE(BattleGlob::get().is_active());
    // One guard is hurt and the other dead, so the snapshot has to tell the two apart.
    guards[0]->unit_data->current_health = 7;
    guards[1]->get_unit_info()->set_dead_silently();
    BattleGlob::get().end_battle(false);
    step(2);

    // Two guards of one name: each keeps its own entry, by its place among the encounter's foes.
    const eng::Dictionary snapshot = tracker().get_partial_encounter(1, "yard", TwoGuards);
    // The keys are places among the encounter's foes, the values health: the first guard has 7
    // left, and 0 marks the second as fallen.
    EXPECT_EQ(snapshot, (eng::Dictionary{{0, 7}, {1, 0}}));
    EXPECT_FALSE(tracker().is_encounter_cleared(1, "yard", TwoGuards));

    // The map is left and loaded again the same day: the loader replays the roll.
    for (UnitRoot* g : guards) FoeGlob::get().remove_foe(g, TwoGuards);
    arena.world.foes->clear_foes();
    auto* loader = arena.map->create_child<ActMapLoader>();
    // Spawning runs over several frames, so its handle is kept and the frames are stepped before
    // the result is read.
    auto spawning = loader->spawn_enemies_for(TwoGuards);
    step(3);
    ASSERT_TRUE(spawning.is_done());
    const std::vector<UnitRoot*> back = FoeGlob::get().get_active_foes_for(TwoGuards);
    ASSERT_EQ(back.size(), 1u) << "the fallen guard stays out";
    // The survivor returns with the health from entry 0 instead of full health.
    EXPECT_EQ(back[0]->unit_data->current_health, 7);
    EXPECT_EQ(back[0]->get_parent(), arena.map);
    EXPECT_NE(back[0]->first_child_of<UnitMapHSM>(), nullptr) << "a living foe wanders";
    // Placed on the foe position; it may have taken its first steps since.
    EXPECT_NEAR((back[0]->get_unit_body()->get_global_position() -
                 arena.encounter->get_foe_pos()->get_global_position())
                    .length(),
                0.0, 5.0)
        << "a lone foe stands on the foe position";
}

TEST_F(EncounterAreaTest, OlderSnapshotsKeyedByNameStillRestoreHealth) {
    // One entry under the name stands for both guards, so each of them comes back with 5.
    tracker().save_partial_encounter(1, "yard", TwoGuards, eng::Dictionary{{"Imperium Guard", 5}});
    for (UnitRoot* g : guards) FoeGlob::get().remove_foe(g, TwoGuards);
    arena.world.foes->clear_foes();
    auto* loader = arena.map->create_child<ActMapLoader>();
    auto spawning = loader->spawn_enemies_for(TwoGuards);
    step(3);
    const std::vector<UnitRoot*> back = FoeGlob::get().get_active_foes_for(TwoGuards);
    ASSERT_EQ(back.size(), 2u);
    for (UnitRoot* g : back) EXPECT_EQ(g->unit_data->current_health, 5);
    // Two foes stand 100 to either side of the foe position.
    const eng::Vector2 spot = arena.encounter->get_foe_pos()->get_global_position();
    // The first foe goes to the right of the spot and the second to the left. The 5 px allow for
    // steps taken since spawning.
    EXPECT_NEAR((back[0]->get_unit_body()->get_global_position() - (spot + eng::Vector2(100, 0))).length(), 0,
                5.0);
    EXPECT_NEAR((back[1]->get_unit_body()->get_global_position() - (spot - eng::Vector2(100, 0))).length(), 0,
                5.0);
}

TEST_F(EncounterAreaTest, AWonBattleClearsTheEncounterWithWhereTheGuardsFell) {
    ASSERT_TRUE(area->trigger_encounter());
    step(2);
    // A leftover snapshot from before the win, there to show that winning removes it.
    tracker().save_partial_encounter(1, "yard", TwoGuards, eng::Dictionary{{0, 3}});
    // Read before the battle ends, as these are the places the tracker has to hold afterwards, in
    // the guards' order.
    const eng::PackedVector2Array fell{guards[0]->get_unit_body()->get_global_position(),
                                       guards[1]->get_unit_body()->get_global_position()};
    BattleGlob::get().end_battle(true);
    step(2);
    EXPECT_TRUE(tracker().is_encounter_cleared(1, "yard", TwoGuards));
    EXPECT_EQ(tracker().get_cleared_encounter_positions(1, "yard", TwoGuards), fell);
    EXPECT_TRUE(tracker().get_partial_encounter(1, "yard", TwoGuards).empty());
    EXPECT_FALSE(area->trigger_encounter());
}

}  // namespace
}  // namespace quib::test
