/*
 * Plays a prison yard in a real window and waits for three moments in turn: a chat, a sparring
 * match with a hit landed, and a nap. For each one the world is stepped with drawing switched off
 * until a predicate yields a node, then drawing comes back, the camera moves to that node and a
 * shot is saved. The moments share one world that keeps running, so each search starts from the
 * state the one before it left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ai/blackboard.h"
#include "engine/core/canvas_layer.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "main/game_types.h"
#include "main/npc/npc_system.h"
#include "main/props/fight_station.h"
#include "main/ui/ui_system.h"
#include "main/unit/skeleton/emote_bubble/emote_bubble.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/unit_behavior/unit_map_hsm.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"
#include "tests/chief/service_world.h"
#include "tests/support/shot_window.h"

namespace quib::test {
namespace {

// The first unit on the map that does it, or none.
const UnitRoot* who(const Map& map, const std::function<bool(const UnitRoot&)>& does) {
    // The null test comes before the predicate, so predicates may take a live reference.
    for (const auto& ref : map.map_units)
        if (const UnitRoot* unit = ref.get(); unit && does(*unit)) return unit;
    return nullptr;
}

// A nap is read off the bubble under the unit's tracker. One that is already closing does not
// count, so the shot is not taken of a bubble on its way out.
bool napping(const UnitRoot& unit) {
    const UnitMapSpaceTracker* tracker = unit.get_map_space_tracker();
    if (!tracker) return false;
    for (const eng::Node* child : tracker->get_children())
        if (const auto* bubble = dynamic_cast<const EmoteBubble*>(child);
            bubble && bubble->kind == EmoteBubble::Kind::ZZZ && !bubble->_closing)
            return true;
    return false;
}

// The yard's prisoners in a real window: they pair up and chat, nap, and spar in the ring. A shot
// of each (QUIB_SHOT_DIR keeps them to look at).
TEST(FieldLifeInAWindow, TheYardsPrisonersChatNapAndSpar) {
    test_support::ShotWindow window;
    if (!window.open(eng::Color(0.05, 0.05, 0.06, 1)))
        GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    ServiceWorld world;
    // A fixed seed makes the draws from the global generator repeat from run to run.
    eng::global_rng().set_seed(37);
    world.main->create_child<UiSystem>();
    world.main->create_child<NpcSystem>()->set_name(NpcSystem::NodeName);
    register_game_types();
    // The world has a tree of its own, so the window's renderer has to be attached to it before
    // anything shows.
    window.app.get_renderer().attach(world.tree);
    world.zone->current_zone = Zone::IMPERIUM_PRISON;
    world.zone->current_map = "jailyard";
    auto owned = ZoneGlob::create_map(Zone::IMPERIUM_PRISON, "jailyard");
    ASSERT_NE(owned, nullptr);
    Map* map = owned.get();
    world.zone->map = world.zone->map_canvas->add_child(std::move(owned));
    ZoneGlob::get().emit_map_units_placed();
    auto* camera = dynamic_cast<QuibCamera2D*>(map->get_node_or_null("MapCamera"));
    ASSERT_NE(camera, nullptr);
    // Following is turned off so that the positions set for the shots below are not overridden by
    // the hero's.
    camera->auto_follow_active_hero = false;
    auto* ring = dynamic_cast<FightStation*>(map->get_node_or_null("Props/TaskProps/SparringRing"));
    ASSERT_NE(ring, nullptr);

    // One yard prisoner is lazy and strolls on a lot, so a nap comes soon.
    world.step(1.0 / 60.0, 2);
    for (const auto& ref : map->map_units) {
        const UnitRoot* unit = ref.get();
        auto* machine = unit ? unit->first_child_of<UnitMapHSM>() : nullptr;
        // Units without this machine are passed over; the break below ends the search at the first
        // one that has it.
        if (!machine) continue;
        eng::Blackboard& vars = *machine->get_shared_blackboard();
        vars.set("wander_laziness", 1.0);
        vars.set("wander_stroll_tendency", 1.0);
        break;
    }

    const auto chatting = [](const UnitRoot& u) {
        const UnitMapSpaceTracker* t = u.get_map_space_tracker();
        return t && t->chat_bubble.get();
    };
    // Each entry gives the node to frame, or null while its moment has not come.
    const struct {
        const char* name;
        std::function<const eng::Node2D*()> happens;
    } moments[] = {
        {"chatting",
         [&]() -> const eng::Node2D* {
             const UnitRoot* u = who(*map, chatting);
             return u ? u->get_map_space_tracker() : nullptr;
         }},
        {"sparring",
         [&]() -> const eng::Node2D* {
             // A running match is not enough: the shot waits for the first hit from the west side.
             return ring->is_match_running() && ring->west_hits() > 0 ? ring : nullptr;
         }},
        {"napping",
         [&]() -> const eng::Node2D* {
             const UnitRoot* u = who(*map, napping);
             return u ? u->get_map_space_tracker() : nullptr;
         }},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.name);
        // The yard lives undrawn until the moment comes.
        auto draw = std::move(world.tree.draw_hook);
        // A move does not promise to leave the source empty, so the hook is cleared explicitly.
        world.tree.draw_hook = nullptr;
        // The limit is 60 * 120 = 7200 steps of a sixtieth, two simulated minutes for each moment.
        // The predicate is asked first, so a moment already under way costs no step.
        int frames = 0;
        while (!m.happens() && frames++ < 60 * 120) world.step(1.0 / 60.0);
        world.tree.draw_hook = std::move(draw);
        // The loop ends on success and on the limit alike, so the predicate is asked once more to
        // tell them apart.
        const eng::Node2D* spot = m.happens();
        ASSERT_NE(spot, nullptr) << "within two minutes on the yard";
        camera->set_position(spot->get_global_position() + eng::Vector2(0, -80));
        camera->set_zoom({1.3, 1.3});
        world.step(1.0 / 60.0, 12);  // bubbles grown in
        window.save((std::string("quib_field_life_") + m.name + ".png").c_str());
    }
    // The canvas owns the map; the zone lets go of it before the world is torn down.
    world.zone->map = nullptr;
}

}  // namespace
}  // namespace quib::test
