// The field life of the act's encounters: a prison map loaded with its day's guards, from the reload's
// request to the map going live; and twenty guards wandering an open map, one frame an item, with the
// frame's share of their field state machines and trees on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/nav/navigation_region_2d.h"
#include "main/act/act_system.h"
#include "main/foe/foe_glob.h"
#include "main/game_types.h"
#include "main/main.h"
#include "main/party/party_select.h"
#include "main/party/party_select_selection.h"
#include "main/rng/rng_system.h"
#include "main/save/save_slot.h"
#include "main/save/save_system.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_root.h"
#include "main/zone/unit_behavior/unit_map_hsm.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"
#include "tests/chief/service_world.h"

namespace {

using namespace quib;

constexpr double FRAME = 1.0 / 60.0;

// A game started in the prison cell, whose map holds the first beat's three encounters.
class CellGame {
public:
    // Takes a new game from an empty temporary folder to its first live map: it writes and selects
    // slot 2, confirms a party of two if the party screen is up, then steps until the map reports
    // itself live.
    CellGame() {
        eng::set_log_to_stderr(false);
        dir_ = std::filesystem::temp_directory_path() / "quib_encounter_bench";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Must come before the slot is made and written, so that the save goes to the temporary
        // folder.
        eng::set_user_data_dir(dir_);
        auto slot = SaveSlot::make(2);
        slot->save_name = "Bench";
        slot->write_file();
        main_ = &start_game(tree_);
        main_->save_system->save_slot_selection(2);
        // Connected before the party is confirmed, so the first map going live is counted too. The
        // closure holds this object's address, and the listener member is given as its receiver.
        ZoneGlob::get().map_live.connect(&listener_, [this] { ++live_; });
        if (PartySelect* screen = main_->first_child_of<PartySelect>()) {
            PartySelectSelection selection;
            selection.data_array = {UnitDataFactory::hero(0, 0, 1, UnitStatArchetype{}),
                                    UnitDataFactory::hero(3, 0, 1, UnitStatArchetype{})};
            selection.first_map = PartySelect::FirstMap;
            selection.zone = PartySelect::FirstZone;
            screen->confirm(selection);
        }
        // Stops at the first live map, or after 30 frames, half a second of game time.
        for (int i = 0; i < 30 && live_ == 0; ++i) tree_.step(FRAME);
    }
    ~CellGame() { std::filesystem::remove_all(dir_); }

    // Seconds of CPU from the reload's request until the map is live again.
    double reload() {
        // A count rather than a flag lets each reload wait for its own signal: with 1 before, the
        // loop ends when it turns 2.
        const int before = live_;
        // Started ahead of the request, so the result is the elapsed time of the request and of
        // every frame stepped after it.
        const auto start = std::chrono::steady_clock::now();
        ZoneGlob::get().request_map_reload();
        // The cap of 600 frames, ten seconds of game time, keeps a map that never goes live from
        // hanging the run.
        for (int i = 0; i < 600 && live_ == before; ++i) tree_.step(FRAME);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    size_t guards() const { return FoeGlob::get().get_all_active_foes().size(); }

private:
    eng::SceneTree tree_;
    Main* main_ = nullptr;
    eng::Object listener_;
    int live_ = 0;
    std::filesystem::path dir_;
};

// Building the game stays out of the figures, since manual timing counts only the seconds that
// reload() returns. One game serves all ten reloads.
void BM_CellMapWithItsGuardsToLive(benchmark::State& state) {
    CellGame game;
    for (auto _ : state) state.SetIterationTime(game.reload());
    state.counters["guards"] = static_cast<double>(game.guards());
}
BENCHMARK(BM_CellMapWithItsGuardsToLive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Twenty guards wandering an open map.
class WanderingGuards {
public:
    // Sets up an act, an open map and its guards, then lets a second of game time pass before
    // anything is timed.
    explicit WanderingGuards(int count) {
        eng::set_log_to_stderr(false);
        register_game_types();
        world_.start_act();
        auto owned = ZoneGlob::create_map(Zone::IMPERIUM_PRISON, "yard");
        // The plain pointer is taken now because the owner is moved into the canvas below and is
        // empty afterwards.
        map_ = owned.get();
        auto* ground = map_->create_child<eng::NavigationRegion2D>();
        ground->set_polygons({{{-2000.0, -2000.0}, {2000.0, -2000.0}, {2000.0, 2000.0}, {-2000.0, 2000.0}}});
        ground->set_navigation_layers(UnitGlob::NAV_LAYER_PARTY | UnitGlob::NAV_LAYER_FOE);
        world_.zone->map = world_.zone->map_canvas->add_child(std::move(owned));
        for (int i = 0; i < count; ++i) {
            auto foe = FoeGlob::get().assemble_base_foe(FoeGlob::Foe::IMPERIUM_GUARD, "Imperium Guard", 3,
                                                        UnitRank::LESSER, 256);
            if (!foe) continue;
            // Places the guards in rows of five, 400 apart: guard 7 stands at (-100, -500). Twenty
            // of them reach from (-900, -900) to (700, 300), well inside the walkable square.
            foe->get_unit_body()->set_global_position({-900.0 + 400.0 * (i % 5), -900.0 + 400.0 * (i / 5)});
            // Kept for the same reason as the map's pointer: the next line gives the unit away,
            // and its behaviour is still to be added.
            UnitRoot* unit = foe.get();
            map_->add_unit_to_map(std::move(foe));
            // The cast is unchecked, so the behaviour created for these guards has to be a
            // UnitMapHSM.
            machines_.push_back(
                static_cast<UnitMapHSM*>(unit->add_child(ZoneGlob::create_map_behavior(*unit))));
        }
        world_.step(FRAME, 60);
    }
    // This body runs before the members are destroyed, so the zone has dropped the map by the time
    // the world comes down.
    ~WanderingGuards() { world_.zone->map = nullptr; }
    void frame() { world_.step(FRAME); }
    // Updates the state machines directly, without stepping the world, which separates their cost
    // from the rest of frame().
    void think() {
        for (UnitMapHSM* m : machines_) m->update(FRAME);
    }
    // Counts the guards whose body is not stopped, passing over a machine whose unit is gone.
    int moving() const {
        int n = 0;
        for (const UnitMapHSM* m : machines_) {
            const UnitRoot* unit = m->unit_root.get();
            n += unit && !unit->get_unit_body()->is_stopped ? 1 : 0;
        }
        return n;
    }

private:
    test::ServiceWorld world_;
    Map* map_ = nullptr;
    std::vector<UnitMapHSM*> machines_;
};

void BM_TwentyGuardsWandering(benchmark::State& state) {
    WanderingGuards guards(20);
    const bool trees_only = state.range(0) != 0;
    for (auto _ : state) {
        if (trees_only)
            guards.think();
        else
            guards.frame();
    }
    // Taken once after the loop, so it describes the last moment and is no average.
    state.counters["moving"] = guards.moving();
}
BENCHMARK(BM_TwentyGuardsWandering)->ArgNames({"trees_only"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
