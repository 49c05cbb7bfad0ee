/*
 * Builds a loadout of two heroes and a mercenary from their records, then checks the units spawned
 * from it, first off the map and then placed on one. The fixture unlocks and hires through the
 * same party that later spawns, so the ids it stores are the ones the loadout must list, in that
 * order. Spawning only creates the units and picks the led one; placing them is a separate, later
 * step by the zone. Units that no map has taken are freed by a session reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animation_state.h"
#include "engine/anim/track_entry.h"
#include "main/hero/hero_glob.h"
#include "main/job/job_glob.h"
#include "main/merc/merc_glob.h"
#include "main/merc/merc_system.h"
#include "main/party/party_glob.h"
#include "main/unit/controller/input_controller.h"
#include "main/unit/unit_body.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_nodes.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

// Members start at 0 and get their real ids in SetUp, which runs before each test, so no test
// depends on fixed id numbers.
class LoadoutSpawnTest : public ::testing::Test {
protected:
    // The mercenary system is created and named before the hire. The monk, second in the loadout,
    // is made the active unit, so a spawn that simply led with the first unit would be noticed.
    void SetUp() override {
        auto* mercs = world.main->create_child<MercSystem>();
        mercs->set_name(MercSystem::NodeName);
        ranger = unlock(JobGlob::Job::RANGER, UnitStatArchetype::SCOUT);
        monk = unlock(JobGlob::Job::MONK, UnitStatArchetype::SPIRIT);
        merc = MercGlob::get().hire_merc(MercGlob::Merc::SELLSWORD);
        world.party->active_unit_id = monk;
    }

    // The id is read from the record only after unlock_new_hero has taken it, and it is the id the
    // loadout is later compared with.
    int unlock(JobGlob::Job job, UnitStatArchetype archetype) {
        auto data = UnitDataFactory::hero(static_cast<int>(job), 0, 3, archetype);
        world.party->unlock_new_hero(data);
        return data->id;
    }

    ServiceWorld world;
    int ranger = 0, monk = 0, merc = 0;
};

TEST_F(LoadoutSpawnTest, TheLoadoutIsBuiltFromItsRecordsAndLedByTheActiveUnit) {
    ASSERT_EQ(world.party->loadout, (std::vector<int>{ranger, monk, merc}));
    UnitRoot* led = nullptr;
    // The lambda writes to a local variable by reference, so the connection is cut right after the
    // spawn, before that variable can go out of scope.
    auto c = PartyGlob::get().active_hero_updated.connect([&](UnitRoot* hero) { led = hero; });
    world.party->spawn_loadout_heroes();
    PartyGlob::get().active_hero_updated.disconnect(c);

    const std::vector<UnitRoot*> units = PartyGlob::get().get_active_loadout_hero_roots();
    ASSERT_EQ(units.size(), 3u);
    const char* names[] = {"SkriffRoot", "WandererRoot", "SellswordRoot"};
    const int ids[] = {ranger, monk, merc};
    // The name and id tables run parallel to the loadout. Record and unit must also point at each
    // other: the unit holds its record and the record finds the unit again.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(units[i]->get_name(), names[i]);
        ASSERT_NE(units[i]->unit_data, nullptr);
        EXPECT_EQ(units[i]->unit_data->id, ids[i]);
        EXPECT_EQ(units[i]->unit_data->get_unit_root(), units[i]);
        EXPECT_EQ(units[i]->get_unit_info()->team, UnitTeam::PARTY);
        EXPECT_NE(units[i]->get_skeleton()->get_skeleton_data(), nullptr) << names[i];
        EXPECT_FALSE(units[i]->is_inside_tree()) << "off the map until the map places it";
    }
    EXPECT_EQ(units[0]->unit_data->companion_id, PartySystem::RangerCompanion);
    EXPECT_TRUE(units[1]->unit_data->companion_id.empty());
    // The signal and the getter are checked separately, because listeners and later callers must
    // agree on who leads.
    EXPECT_EQ(led, units[1]);
    EXPECT_EQ(PartyGlob::get().get_active_hero_root(), units[1]);
    EXPECT_EQ(units[1]->input_controller.get(), nullptr) << "led without input until the map is live";

    // A session reset frees what no map took.
    eng::WeakRef<UnitRoot> left(units[0]);
    // The raw pointers in units must not be used after this call, as the units may be gone; the
    // weak reference can still be asked.
    world.party->reset_active_system_vars();
    EXPECT_FALSE(left);
}

TEST_F(LoadoutSpawnTest, TheMapPlacesTheLoadoutRoundTheArrivalsSpawnPoint) {
    world.party->active_unit_id = 0;  // no match: the first unit is led
    world.party->spawn_loadout_heroes();
    const std::vector<UnitRoot*> units = PartyGlob::get().get_active_loadout_hero_roots();
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(PartyGlob::get().get_active_hero_root(), units[0]);

    // The tree takes over ownership of the map further down, so a raw pointer is kept for the rest
    // of the test.
    auto owned = std::make_unique<Map>();
    Map* map = owned.get();
    // This first spawn point names no previous map. Only the second matches the zone's last map,
    // so a placement that took the first one found would miss both the position and the facing.
    map->create_child<SpawnPoint>();
    auto* arrival = map->create_child<SpawnPoint>();
    arrival->last_map_name = "imperium_cell";
    arrival->facing = UnitFacing::LEFT;
    arrival->set_position({400, 250});
    world.main->add_child(std::move(owned));
    // The zone is given its map and the name of the previous one by hand, and both must be set
    // before the placement reads them.
    world.zone->map = map;
    world.zone->last_map = "imperium_cell";

    world.zone->place_loadout_on_map();
    world.step(1.0 / 60.0);
    ASSERT_EQ(map->map_units.size(), 3u);
    // The expected circle comes from the spawn point itself, so the test fixes which unit gets
    // which place, not the geometry of the circle.
    const std::vector<eng::Vector2> expected = arrival->get_spawn_positions_for_circle(100.0, 3);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(map->map_units[i].get(), units[i]);
        EXPECT_EQ(units[i]->get_parent(), map);
        EXPECT_LT((units[i]->get_unit_body()->get_global_position() - expected[i]).length(), 1e-6);
        EXPECT_EQ(units[i]->get_skeleton()->current_facing, UnitFacing::LEFT);
        eng::TrackEntryRef idle =
            units[i]->get_skeleton()->get_animation_state()->get_current(UnitSkeleton::MOVEMENT);
        ASSERT_NE(idle, nullptr);
        // The animation name carries the facing, so it shows that the idle was chosen for the
        // arrival's direction and not for a default one.
        EXPECT_EQ(idle->get_animation()->name, "left/idle");
    }
    // The zone lets go of the test's map before the fixture is torn down.
    world.zone->map = nullptr;
}

}  // namespace
}  // namespace quib::test
