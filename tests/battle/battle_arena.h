#pragma once
// A whole encounter fought headless: three level-5 heroes of different jobs against four foes on a
// map of the prison, everything stepped frame by frame. The battle scenario of bench/ fights here too.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/random.h"
#include "engine/nav/navigation_region_2d.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_log_info.h"
#include "main/battle/battle_system.h"
#include "main/battle/unit_behavior/unit_battle_state_hsm.h"
#include "main/battle/unit_root_properties.h"
#include "main/foe/foe_glob.h"
#include "main/game_types.h"
#include "main/job/job_glob.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_skeleton.h"
#include "main/zone/camera_glob.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/zone_glob.h"
#include "tests/chief/service_world.h"

namespace quib::test {

class BattleArena {
public:
    static constexpr int HeroLevel = 5;

    // Three heroes against four foes unless told otherwise (up to four heroes).
    explicit BattleArena(uint64_t seed, int hero_count = 3, int foe_count = 4) {
        world.streams->seed_from_name("Battle Arena " + std::to_string(seed));
        eng::global_rng().set_seed(seed);
        world.start_act();
        register_game_types();
        auto owned = ZoneGlob::create_map(Zone::IMPERIUM_PRISON, "yard");
        map = owned.get();
        // Open ground wide enough for every approach and formation slot.
        auto* ground = map->create_child<eng::NavigationRegion2D>();
        ground->set_polygons({{{-3000.0, -2000.0}, {5000.0, -2000.0}, {5000.0, 2000.0}, {-3000.0, 2000.0}}});
        ground->set_navigation_layers(UnitGlob::NAV_LAYER_PARTY | UnitGlob::NAV_LAYER_FOE);
        encounter = map->create_child<EncounterMapNode>();
        auto* party_pos = encounter->create_child<BattlePosition>();
        auto* foe_pos = encounter->create_child<BattlePosition>();
        party_pos->set_position({0.0, 0.0});
        party_pos->facing = UnitFacing::RIGHT;
        foe_pos->set_position({1000.0, 0.0});
        // The foes' x axis points back at the party.
        foe_pos->set_rotation(M_PI);
        foe_pos->facing = UnitFacing::LEFT;
        encounter->party_position = eng::WeakRef<BattlePosition>(party_pos);
        encounter->foe_position = eng::WeakRef<BattlePosition>(foe_pos);
        camera = encounter->create_child<QuibCamera2D>();
        camera->set_priority(CameraGlob::PRIORITY_MAP);
        encounter->camera = eng::WeakRef<QuibCamera2D>(camera);
        map->encounters[0] = eng::WeakRef<eng::Node>(encounter);
        world.zone->map = world.zone->map_canvas->add_child(std::move(owned));

        const JobGlob::Job jobs[] = {JobGlob::Job::BRUTE, JobGlob::Job::RANGER, JobGlob::Job::MONK,
                                     JobGlob::Job::BANDIT};
        // A unit whose skeleton scene is damaged is not built (the assembly logs why): the rest fight.
        for (int i = 0; i < std::min(hero_count, 4); ++i) {
            if (UnitRoot* unit = hero(i + 1, jobs[i], {-100.0, -200.0 + 200.0 * i})) heroes.push_back(unit);
        }
        for (int i = 0; i < foe_count; ++i) {
            if (UnitRoot* unit = foe({1100.0 + 150.0 * (i / 4), -300.0 + 200.0 * (i % 4)}))
                foes.push_back(unit);
        }
    }
    ~BattleArena() { world.zone->map = nullptr; }

    // Casts land their hits on the figures' own animation events.
    UnitRoot* hero(int id, JobGlob::Job job, eng::Vector2 at) {
        UnitRoot* unit = world.add_party_hero(*map, id, job, HeroLevel, UnitRank::TRAINED);
        if (unit) unit->get_unit_body()->set_global_position(at);
        return unit;
    }

    // A weak spikeclops of the hero level, of encounter `encounter_id`, built and registered as a
    // map's foe spawner builds one: job and skills drawn from its loadouts.
    UnitRoot* foe(eng::Vector2 at, int encounter_id = 0) {
        auto root = FoeGlob::get().assemble_base_foe(FoeGlob::Foe::SPIKECLOPS, "Foe", HeroLevel,
                                                     UnitRank::WEAK, encounter_id);
        if (!root) return nullptr;
        auto* unit = static_cast<UnitRoot*>(map->add_child(std::move(root)));
        unit->get_unit_body()->set_global_position(at);
        return unit;
    }

    // Asks for the encounter; the battle starts in the next frame.
    void start() { request_ = std::make_unique<eng::Task<void>>(BattleGlob::get().encounter_request(0)); }

    // Asks for the encounter and steps frames until the battle has ended or `max_seconds` of frames
    // have passed; answers the seconds stepped.
    double fight(double max_seconds, double dt = 1.0 / 60.0) {
        BattleGlob& glob = BattleGlob::get();
        start();
        double t = 0.0;
        world.step(dt);
        t += dt;
        while (glob.is_active() && t < max_seconds) {
            world.step(dt);
            t += dt;
        }
        return t;
    }

    // The unit's battle state machine while it fights, else none.
    static UnitBattleStateHSM* machine_of(const UnitRoot* unit) {
        BattleSystem* battle = BattleGlob::get().system();
        if (!battle) return nullptr;
        for (const auto& [ref, properties] : battle->unit_root_property_map) {
            if (ref.get() == unit) return properties->battle_behavior.get();
        }
        return nullptr;
    }

    // The battle log as its lines read.
    static std::vector<std::string> log_lines() {
        std::vector<std::string> lines;
        for (const auto& entry : BattleGlob::get().battle_log()) lines.push_back(entry->display_string());
        return lines;
    }

    ServiceWorld world;
    Map* map = nullptr;
    EncounterMapNode* encounter = nullptr;
    QuibCamera2D* camera = nullptr;
    std::vector<UnitRoot*> heroes;
    std::vector<UnitRoot*> foes;

private:
    std::unique_ptr<eng::Task<void>> request_;
};

}  // namespace quib::test
