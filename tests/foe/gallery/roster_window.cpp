// One unit of every kind, assembled as the game assembles it, standing side by side in a window;
// saves a screenshot for a look at how they read together:
//   roster_window shot.png      (from the build folder, so data/ is found)

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/platform/app.h"
#include "engine/render/renderer.h"
#include "main/foe/foe_glob.h"
#include "main/foe/foe_system.h"
#include "main/game_types.h"
#include "main/glob.h"
#include "main/hero/hero_glob.h"
#include "main/merc/merc_glob.h"
#include "main/rng/rng_system.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"

using namespace quib;

// Returns 0 only when the screenshot was saved. A failed start, a unit that could not be assembled
// and a failed save all return 1.
int main(int argc, char** argv) {
    const std::string shot = argc > 1 ? argv[1] : "roster.png";
    eng::WindowSettings settings;
    settings.title = "Roster";
    settings.sound = false;
    eng::App app(settings);
    if (!app.init()) return 1;
    app.get_renderer().set_clear_color(eng::Color(0.36, 0.5, 0.32));
    register_game_types();

    eng::Node* main = app.get_tree().get_root()->create_child<eng::Node>();
    main->set_name("Main");
    auto* streams = main->create_child<RNGSystem>();
    streams->set_name(RNGSystem::NodeName);
    auto* foes = main->create_child<FoeSystem>();
    foes->set_name(FoeSystem::NodeName);
    // Both systems are named and attached before their parent becomes the root scene, and all of
    // this comes before the first unit is assembled.
    Glob::get().set_root_scene(main);
    // A fixed seed name gives the foes the same random jobs and skills on each run, so screenshots
    // can be compared.
    streams->seed_from_name("Roster");

    std::vector<std::unique_ptr<UnitRoot>> units;
    for (int job = 0; job < 6; ++job) {
        units.push_back(HeroGlob::assemble_base_hero(job, 0));
        // A hero is assembled without a record, so one is attached here. The foes further down get
        // theirs during assembly.
        UnitGlob::attach_data_to_unit(UnitDataFactory::hero(job, 0, 3, HeroGlob::get_stat_archetype(job, 0)),
                                      units.back().get());
    }
    auto merc = MercGlob::create_preset_data(MercGlob::Merc::SELLSWORD);
    units.push_back(MercGlob::assemble_base_merc(merc));
    UnitGlob::attach_data_to_unit(merc, units.back().get());
    units.push_back(UnitGlob::assemble_npc("Inmate", "main/npc/imperium_prison/imperium_prisoner/skeleton", {}));
    const FoeGlob::Foe kinds[] = {FoeGlob::Foe::SPIKECLOPS, FoeGlob::Foe::BEAKER, FoeGlob::Foe::HALLOWEEN_RIPPER,
                                  FoeGlob::Foe::IMPERIUM_GUARD, FoeGlob::Foe::VENUS_SKULL_TRAP};
    for (FoeGlob::Foe kind : kinds)
        units.push_back(FoeGlob::get().assemble_base_foe(kind, FoeGlob::get_foe_key(kind), 4, UnitRank::TRAINED, 0));
    units.push_back(FoeGlob::get().assemble_target_dummy(0));
    // The pointer stays good when the unit later moves into the tree, because only its owner
    // changes and not its address.
    UnitRoot* hero = units.front().get();
    units.push_back(UnitGlob::assemble_companion_unit("slime", hero));

    // Two rows: the party's kinds above, the foes' below.
    for (size_t i = 0; i < units.size(); ++i) {
        if (!units[i]) {
            std::fprintf(stderr, "unit %zu could not be assembled\n", i);
            return 1;
        }
        // Six heroes, the mercenary and the inmate fill indices 0 to 7. Another party unit needs a
        // higher bound here and in the x formula. The companion comes last, at index 14, and so
        // stands in the lower row at 90 + 6 x 160 = 1050.
        const bool party = i < 8;
        const double x = party ? 90.0 + static_cast<double>(i) * 150.0 : 90.0 + static_cast<double>(i - 8) * 160.0;
        const eng::Vector2 feet(x, party ? 280.0 : 620.0);
        units[i]->get_unit_body()->set_global_position(feet);
        // Not every unit need have a tracker. One that exists is moved along with the body so that
        // both start at the same spot.
        if (auto* tracker = units[i]->get_map_space_tracker()) tracker->set_global_position(feet);
        main->add_child(std::move(units[i]));
    }
    // The main loop turns forty times before the capture, so the picture does not show the very
    // first frame.
    for (int i = 0; i < 40; ++i) app.iterate();
    const bool ok = app.save_screenshot(shot);
    std::printf("%s %s\n", ok ? "saved" : "could not save", shot.c_str());
    // The global object outlives the app, so it must let go of the main node before the app and
    // its tree are destroyed.
    Glob::get().set_root_scene(nullptr);
    return ok ? 0 : 1;
}
