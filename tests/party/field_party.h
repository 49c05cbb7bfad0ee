/*
 * Sets up a party on a map for tests that need the real party, zone and formation driver working
 * together. The constructor unlocks and spawns one hero per job, puts them on a map with a single
 * spawn point and steps once, so a test starts with a placed party. After that the helpers read
 * live state through PartyGlob and the driver, and time passes only through step().
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/nav/navigation_region_2d.h"
#include "main/hero/hero_glob.h"
#include "main/job/job_glob.h"
#include "main/merc/merc_system.h"
#include "main/party/active_hero_driver.h"
#include "main/party/hero_map_hsm.h"
#include "main/party/party_glob.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_skeleton.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_nodes.h"
#include "tests/chief/service_world.h"

namespace quib::test {

// A party of real heroes placed on a bare map round (400, 250), the first led, stepped by the test.
class FieldParty {
public:
    explicit FieldParty(const std::vector<JobGlob::Job>& jobs) {
        auto* mercs = world.main->create_child<MercSystem>();
        mercs->set_name(MercSystem::NodeName);
        for (JobGlob::Job job : jobs) {
            auto data = UnitDataFactory::hero(static_cast<int>(job), 0, 3,
                                              HeroGlob::get_stat_archetype(static_cast<int>(job), 0));
            world.party->unlock_new_hero(data);
            ids.push_back(data->id);
        }
        // The first job in the list becomes the led hero, so the list must not be empty. The
        // active id is set before the heroes are spawned.
        world.party->active_unit_id = ids.front();
        world.party->spawn_loadout_heroes();
        auto owned = std::make_unique<Map>();
        // Ownership moves into the world below, so a plain pointer is kept for the tests. It is
        // valid as long as the world holds the map.
        map = owned.get();
        // The spawn point is in the map before the loadout is placed, so the heroes have somewhere
        // to arrive.
        auto* arrival = map->create_child<SpawnPoint>();
        arrival->facing = UnitFacing::RIGHT;
        arrival->set_position({400, 250});
        world.main->add_child(std::move(owned));
        world.zone->map = map;
        world.zone->place_loadout_on_map();
        step();
    }
    // A destructor's body runs before the members are destroyed, so the zone lets go of the map
    // while the world and the map still exist.
    ~FieldParty() { world.zone->map = nullptr; }

    // Walkable ground for the map's navigation, in world coordinates.
    eng::NavigationRegion2D* add_ground(std::vector<eng::Vector2> outline) {
        auto* region = map->create_child<eng::NavigationRegion2D>();
        region->set_polygons({std::move(outline)});
        // Only the party layer is set, so queries on other layers do not find this ground.
        region->set_navigation_layers(UnitGlob::NAV_LAYER_PARTY);
        return region;
    }
    void step(int frames = 1) { world.step(1.0 / 60.0, frames); }
    std::vector<UnitRoot*> units() const { return PartyGlob::get().get_active_loadout_hero_roots(); }
    UnitRoot* led() const { return PartyGlob::get().get_active_hero_root(); }
    ActiveHeroDriver* driver() const { return PartyGlob::get().get_active_hero_driver(); }
    static HeroMapHSM* machine(UnitRoot* unit) {
        return unit ? unit->get_node_as<HeroMapHSM>(HeroMapHSM::NodeName) : nullptr;
    }
    // Where a follower's target stands from the leader, in world terms.
    eng::Vector2 target_from_leader(UnitRoot* follower) const {
        // Needs a led hero, a driver and a formation node for this follower, as none of them is
        // checked for null here.
        return driver()->get_formation_node(follower)->get_global_position() -
               led()->get_unit_body()->get_global_position();
    }
    // The follower's breathing at the driver's clock, as the driver adds it (turned with the leader).
    eng::Vector2 breath(UnitRoot* follower) const {
        const eng::Vector2 phase = driver()->get_breath_phase(follower);
        // The clock is read at the time of the call, so compare the result with a target from the
        // same step. After another step the two no longer match.
        const double t = driver()->elapsed;
        return (eng::Vector2(std::sin(ActiveHeroDriver::BreathFrequency * t + phase.x),
                             std::cos(ActiveHeroDriver::BreathFrequency * t + phase.y)) *
                ActiveHeroDriver::BreathAmplitude)
            .rotated(UnitGlob::get_rotation_from_facing(driver()->active_hero_facing));
    }

    ServiceWorld world;
    Map* map = nullptr;
    // Hero ids in the order of the jobs given, so the first is the led hero's.
    std::vector<int> ids;
};

}  // namespace quib::test
