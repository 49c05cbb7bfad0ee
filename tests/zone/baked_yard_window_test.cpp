#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/render/multimesh_instance_2d.h"
#include "main/game_types.h"
#include "main/job/job_glob.h"
#include "main/ui/minimap/field_minimap.h"
#include "main/ui/minimap/minimap_fog.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/map_nodes/props/prop.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"
#include "tests/chief/service_world.h"
#include "tests/support/frames.h"
#include "tests/support/shot_window.h"

namespace quib::test {
namespace {

using test_clock::Frame;

// The yard as baked, in a real window: the party walks through its grass, swaying in the wind, into
// the yard's map space, where the grove's trees sort among the units and fade while one stands
// behind them; the minimap clears its fog along the way. Shots of each (QUIB_SHOT_DIR keeps them).
TEST(BakedYardInAWindow, ThePartyWalksThroughTheGrassAndBehindTheGroveWhileTheMinimapClears) {
    test_support::ShotWindow window;
    if (!window.open(eng::Color(0.05, 0.05, 0.06, 1)))
        GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    ServiceWorld world;
    register_game_types();
    window.app.get_renderer().attach(world.tree);
    world.start_act();
    world.zone->current_zone = Zone::IMPERIUM_PRISON;
    world.zone->set_zone_as_visited(Zone::IMPERIUM_PRISON);
    world.zone->current_map = "jailyard";
    world.zone->last_map = "chief_menu";
    // A new game's party of three in their figures, come to the yard from the cell's menu.
    std::vector<UnitRoot*> party;
    for (auto [id, job] : {std::pair{1, JobGlob::Job::BRUTE}, std::pair{2, JobGlob::Job::RANGER},
                           std::pair{3, JobGlob::Job::MONK}})
        if (UnitRoot* unit = world.add_party_hero(*world.main, id, job, 5)) party.push_back(unit);
    ASSERT_EQ(party.size(), 3u);
    world.party->make_hero_active(party[0], false);
    eng::Task<void> load = world.zone->load_map();
    for (int i = 0; i < 10 && !load.is_done(); ++i) world.step(Frame);
    ASSERT_TRUE(load.is_done());
    ZoneGlob::get().emit_map_live();
    Map* map = ZoneGlob::get().get_map();
    ASSERT_NE(map, nullptr);
    auto* camera = dynamic_cast<QuibCamera2D*>(map->get_node_or_null("MapCamera"));
    ASSERT_NE(camera, nullptr);
    camera->auto_follow_active_hero = false;
    world.step(Frame, 2);

    auto* space = dynamic_cast<MapSpace*>(map->get_node_or_null("YardSpace"));
    ASSERT_NE(space, nullptr);
    std::vector<GroveTree*> trees;
    size_t grass = 0;
    for (eng::Node* child : space->get_children()) {
        if (auto* tree = dynamic_cast<GroveTree*>(child)) trees.push_back(tree);
        if (dynamic_cast<eng::MultiMeshInstance2D*>(child)) ++grass;
    }
    EXPECT_GE(grass, 5u) << "every grass polygon's batch joined the space";
    ASSERT_FALSE(trees.empty());

    auto* minimap = world.zone->map_overlay_canvas->first_child_of<FieldMinimap>();
    ASSERT_NE(minimap, nullptr);
    auto revealed = [&] {
        const auto& cells = minimap->fog()->cells();
        return std::count(cells.begin(), cells.end(), MinimapFog::Revealed);
    };

    // Down the south-west yard's grass, clear of the yard's fights, the party in a file.
    for (size_t i = 0; i < party.size(); ++i)
        party[i]->get_unit_body()->set_global_position({120.0 + 30.0 * double(i), 600.0 - 40.0 * double(i)});
    world.step(Frame, 2);
    const auto before = revealed();
    for (int frame = 0; frame < 90; ++frame) {
        for (UnitRoot* unit : party) unit->get_unit_body()->movement_vector = {0.0, 1.0};
        world.step(Frame);
    }
    for (UnitRoot* unit : party) unit->get_unit_body()->movement_vector = {};
    EXPECT_GT(revealed(), before) << "the fog clears where the party walks";
    const UnitMapSpaceTracker* led = party[0]->get_map_space_tracker();
    ASSERT_NE(led, nullptr);
    EXPECT_EQ(led->get_parent(), space) << "the led hero sorts in the yard's space, among the grass";
    camera->set_position(party[0]->get_unit_body()->get_global_position() + eng::Vector2(0, -40));
    camera->set_zoom({1.6, 1.6});
    world.step(Frame, 4);
    window.save("quib_baked_yard_grass.png");

    // Behind the front tree of the grove: it fades, and the hero is drawn before it.
    GroveTree* front = trees.front();
    for (GroveTree* tree : trees)
        if (tree->get_position().y > front->get_position().y) front = tree;
    party[0]->get_unit_body()->set_global_position(front->get_position() + eng::Vector2(0, -30));
    world.step(Frame, 30);
    EXPECT_LT(front->get_modulate().a, 0.5) << "the tree fades while a hero stands behind it";
    EXPECT_EQ(led->get_parent(), space) << "the hero and the tree sort in one space";
    camera->set_position(front->get_position() + eng::Vector2(0, -60));
    world.step(Frame, 2);
    window.save("quib_baked_yard_grove.png");
}

}  // namespace
}  // namespace quib::test
