/*
 * Drives map loading, unit placement, spawn points, interaction areas and unit spawners through a
 * ServiceWorld, or through a bare scene tree where the services are not needed. Signals are mostly
 * recorded as short words in a vector, and comparing the whole vector checks order, repeats and
 * silence at once. Time moves when a test steps the world or tree, so what is expected before a
 * step and after it differs on purpose. Nodes are owned by the tree, and the raw pointers held
 * here just borrow them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/input/input_events.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/shape_2d.h"
#include "main/foe/foe_glob.h"
#include "main/game_types.h"
#include "main/party/party_glob.h"
#include "main/party/party_system.h"
#include "main/unit/unit_arrow.h"
#include "main/unit/unit_body.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/map_nodes/map_wall/wall_segment.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

// The map names are set before load_map runs, because the previous map decides which spawn point
// the party arrives at. The second half loads again with a menu pending, to show that the same
// call then announces nothing.
TEST(ZoneMap, LoadingAnnouncesEachStepInOrderAndRingsThePartyRoundItsSpawnPoint) {
    register_game_types();
    ServiceWorld world;
    world.zone->current_zone = Zone::IMPERIUM_PRISON;
    world.zone->current_map = "imperium_cell";
    world.zone->last_map = "prison_overlook";
    std::vector<UnitRoot*> heroes{world.spawn_hero(1, 50, 50), world.spawn_hero(2, 50, 50),
                                  world.spawn_hero(3, 50, 50)};
    std::vector<std::string> heard;
    ZoneGlob& zones = ZoneGlob::get();
    // The lambda copies the name pointer, since the parameter is gone once hear returns; the
    // literals passed in live for the whole program. The vector is captured by reference, so all
    // five signals write to one list.
    auto hear = [&](eng::Signal<>& s, const char* name) {
        s.connect(world.main, [&heard, name] { heard.push_back(name); });
    };
    hear(zones.map_terrain_ready, "terrain");
    hear(zones.map_nav_settled, "nav");
    hear(PartyGlob::get().heroes_added_to_map, "heroes");
    hear(zones.map_units_placed, "units");
    hear(zones.map_script_intro, "intro");
    // The returned handle is kept so that completion can be checked after the frames have run,
    // apart from the signals themselves.
    auto load = world.zone->load_map();
    EXPECT_TRUE(heard.empty()) << "the terrain waits one frame";
    // Three frames are enough for the terrain's wait and for the steps that follow it.
    world.step(1.0 / 60.0, 3);
    ASSERT_TRUE(load.is_done());
    EXPECT_EQ(heard, (std::vector<std::string>{"terrain", "nav", "heroes", "units", "intro"}));
    Map* map = zones.get_map();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->get_map_name(), "imperium_cell");
    EXPECT_EQ(map->get_name(), "ImperiumCellMap");
    EXPECT_EQ(map->display_name, "Imperium Cell");
    EXPECT_EQ(map->get_parent(), world.zone->map_canvas);
    EXPECT_TRUE(zones.get_current_zone_data()->is_map_visited("imperium_cell"));
    EXPECT_TRUE(zones.get_current_zone_data()->is_map_visited_in_step("imperium_cell"));

    // Arriving from the overlook: its spawn point at (660, 250) facing left, the first hero 100 ahead.
    ASSERT_NE(map->spawn_anchor.get(), nullptr);
    EXPECT_EQ(map->spawn_anchor->get_name(), "FromOverlook");
    for (size_t i = 0; i < heroes.size(); ++i) {
        const eng::Vector2 at = heroes[i]->get_unit_body()->get_global_position();
        // Each hero has to lie on the circle of radius 100 around the anchor, whichever slot it
        // got. The tolerance absorbs the rounding of the sine and cosine.
        EXPECT_NEAR((at - eng::Vector2(660, 250)).length(), 100.0, 1e-6) << i;
        EXPECT_EQ(heroes[i]->get_parent(), map);
        EXPECT_EQ(heroes[i]->get_skeleton()->current_facing, UnitFacing::LEFT);
    }
    // Facing left, slot 0 lies straight ahead of the anchor: 660 - 100 = 560 across, with the
    // height unchanged at 250.
    EXPECT_NEAR(heroes[0]->get_unit_body()->get_global_position().x, 560.0, 1e-6);
    EXPECT_NEAR(heroes[0]->get_unit_body()->get_global_position().y, 250.0, 1e-6);

    // A pending menu stands in for the map: nothing loads and the wait ends at once.
    heard.clear();
    eng::LogCapture log;
    world.zone->menu_info =
        eng::Dictionary{{"menu_id", static_cast<int64_t>(ZoneGlob::MenuType::DESTINATION)}};
    // The wait is already over before a frame has passed. The two frames after it give a deferred
    // announcement the chance to show up, and none does.
    EXPECT_TRUE(world.zone->load_map().is_done());
    world.step(1.0 / 60.0, 2);
    EXPECT_TRUE(heard.empty());
    // The load adds the way back to the pending menu's own dictionary: the current map, not the
    // previous one.
    EXPECT_EQ(world.zone->menu_info.get("return_map").as_string(), "imperium_cell");
    EXPECT_TRUE(log.contains("the destination menu has no screen to open", eng::LogLevel::WARNING));
    world.zone->menu_info = eng::Dictionary();
}

// With one hero there is no ring, so the hero stands exactly on the anchor and the position is
// compared with plain equality instead of a tolerance. The second half loads a map that has no
// scene, and expects log messages and a map that still exists.
TEST(ZoneMap, ALoneHeroStandsOnTheAnchorAndAMapWithoutSceneStillLoads) {
    register_game_types();
    ServiceWorld world;
    world.zone->current_zone = Zone::IMPERIUM_PRISON;
    world.zone->current_map = "prison_overlook";
    world.zone->last_map = "imperium_cell";
    UnitRoot* hero = world.spawn_hero(1, 50, 50);
    // The handle is dropped here; the load still runs to its end during the steps.
    world.zone->load_map();
    world.step(1.0 / 60.0, 3);
    EXPECT_EQ(hero->get_unit_body()->get_global_position(), eng::Vector2(140, 300));
    EXPECT_EQ(hero->get_skeleton()->current_facing, UnitFacing::RIGHT);

    eng::LogCapture log;
    world.zone->current_map = "sewer";
    world.zone->load_map();
    world.step(1.0 / 60.0, 3);
    EXPECT_TRUE(log.contains("the map scene main/zone/zones/imperium_prison/sewer/map is not built yet"));
    EXPECT_TRUE(log.contains("map sewer has no spawn point", eng::LogLevel::ERROR));
    // A missing scene and a missing spawn point are reported, yet the zone still ends up with a
    // map object rather than null.
    ASSERT_NE(ZoneGlob::get().get_map(), nullptr);
}

// Covers both ways of adding a unit: handing over a unique_ptr, and passing a raw pointer to a
// unit that already has a parent, which is then moved under the map.
TEST(ZoneMap, UnitsJoinTheMapInOrderAndLeaveItsListOnly) {
    eng::SceneTree tree;
    Map* map = tree.get_root()->create_child<Map>();
    auto first = std::make_unique<UnitRoot>();
    // The pointer is taken before the move below, which leaves first empty.
    UnitRoot* a = first.get();
    map->add_unit_to_map(std::move(first));
    UnitRoot* b = tree.get_root()->create_child<UnitRoot>();
    map->add_unit_to_map(b);
    // Adding the same unit twice changes nothing: the size checked next is 2, not 3.
    map->add_unit_to_map(b);
    ASSERT_EQ(map->map_units.size(), 2u);
    EXPECT_EQ(map->map_units[0].get(), a);
    EXPECT_EQ(b->get_parent(), map);
    map->remove_unit_from_map(a);
    EXPECT_EQ(map->map_units.size(), 1u);
    EXPECT_EQ(a->get_parent(), map) << "it stays a child until freed";
}

// The lookup order is a spawn point whose last_map_name matches, then the one flagged as default,
// then the first one. The map is filled before it joins the tree, so its nodes are already in
// place when it enters.
TEST(ZoneMap, ArrivalsTakeTheirSpawnPointElseTheDefaultElseTheFirst) {
    eng::SceneTree tree;
    auto owned = std::make_unique<Map>();
    Map* map = owned.get();
    auto* plain = map->create_child<SpawnPoint>();
    auto* from_cell = map->create_child<SpawnPoint>();
    from_cell->last_map_name = "imperium_cell";
    auto* fallback = map->create_child<SpawnPoint>();
    fallback->set_as_default = true;
    // The bonfire sits under a plain node, one level down, so a search of the map's direct
    // children alone would miss it.
    auto* fire = map->create_child<eng::Node2D>()->create_child<BonfireMapNode>();
    fire->bonfire_id = "yard";
    tree.get_root()->add_child(std::move(owned));
    EXPECT_EQ(map->get_spawn_point_by_last_map("imperium_cell"), from_cell);
    // No spawn point names party_select, so the flagged one wins although it was added last.
    EXPECT_EQ(map->get_spawn_point_by_last_map("party_select"), fallback);
    // The flag is cleared after the map has joined the tree and the answer changes, so the default
    // is looked up on each request and not fixed at entry.
    fallback->set_as_default = false;
    EXPECT_EQ(map->get_spawn_point_by_last_map("party_select"), plain);
    EXPECT_EQ(map->find_bonfire_by_id("yard"), fire) << "bonfires are collected below the top level too";
    EXPECT_EQ(map->find_bonfire_by_id("gate"), nullptr);

    from_cell->set_global_position({100, 0});
    EXPECT_EQ(from_cell->get_spawn_positions_for_circle(50, 1),
              std::vector<eng::Vector2>{eng::Vector2(100, 0)});
    // Four slots are a quarter turn apart on a circle of radius 50 around (100, 0). Slot 0 is at
    // (150, 0) and slot 1 at (100, 50), so the angle grows towards positive y.
    const auto around = from_cell->get_spawn_positions_for_circle(50, 4);
    ASSERT_EQ(around.size(), 4u);
    EXPECT_NEAR(around[0].x, 150, 1e-9) << "the first straight ahead";
    EXPECT_NEAR(around[1].y, 50, 1e-9);
    // Turning the point turns the ring with it: straight ahead is now down, so slot 0 moves from
    // (150, 0) to (100, 50).
    from_cell->facing = UnitFacing::DOWN;
    EXPECT_NEAR(from_cell->get_spawn_positions_for_circle(50, 4)[0].y, 50, 1e-9);
}

// One area with a 100 by 100 box at the origin, and two unit bodies that the tests move in and
// out. The five signals go to one list, so a test can check how presence, hero and interaction
// messages interleave.
class OnOffAreaTest : public ::testing::Test {
protected:
    OnOffAreaTest() {
        area = tree.get_root()->create_child<OnOffArea>();
        // The mask has to cover the layer unit bodies are on, or the area would not notice them.
        area->set_collision_mask(UnitBody::UnitCollisionLayer);
        area->create_child<eng::CollisionShape2D>(
            std::make_shared<eng::RectangleShape2D>(eng::Vector2(100, 100)));
        area->hero_entered.connect([this] { heard.push_back("in"); });
        area->hero_exited.connect([this] { heard.push_back("out"); });
        area->presence_entered.connect([this] { heard.push_back("present"); });
        area->presence_exited.connect([this] { heard.push_back("empty"); });
        area->interact_triggered.connect([this] { heard.push_back("interact"); });
        body = tree.get_root()->create_child<UnitBody>();
        other = tree.get_root()->create_child<UnitBody>();
        // Both bodies are parked far outside the box before the first frame runs, so the list is
        // still empty when a test begins.
        for (UnitBody* b : {body, other}) b->set_global_position(Outside);
        tick();
    }
    static constexpr eng::Vector2 Outside{500, 500};
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.step(1.0 / 60.0);
    }
    // The frame after the move lets the area notice the new overlap; without it the signals would
    // not have come by the time a test compares.
    void move(UnitBody* b, eng::Vector2 to) {
        b->set_global_position(to);
        tick();
    }
    // An echo is the repeat sent while a key is held down, as opposed to a fresh press.
    void press_interact(bool echo = false) {
        auto event = std::make_shared<eng::InputEventAction>("interact", true);
        event->set_echo(echo);
        tree.push_input(event);
        tick();
    }
    eng::SceneTree tree;
    OnOffArea* area = nullptr;
    UnitBody* body = nullptr;
    UnitBody* other = nullptr;
    std::vector<std::string> heard;
};

// The first body in gives "present" and "in". The second entering and the first leaving give
// nothing, because the area stays occupied throughout; the last one leaving gives "empty" and then
// "out".
TEST_F(OnOffAreaTest, PresenceAndTheHeroAnnounceOnlyTheirEdges) {
    move(body, {0, 0});
    move(other, {10, 0});
    move(body, Outside);
    EXPECT_EQ(heard, (std::vector<std::string>{"present", "in"}));
    move(other, Outside);
    EXPECT_EQ(heard, (std::vector<std::string>{"present", "in", "empty", "out"}));
}

TEST_F(OnOffAreaTest, InteractionNeedsSomeoneInsideAndNoBlock) {
    press_interact();
    move(body, {0, 0});
    press_interact();
    press_interact(true);
    area->is_interactable = false;
    press_interact();
    area->is_interactable = true;
    // The list restarts here, so the next comparison holds just what the block, the press under it
    // and its removal cause.
    heard.clear();

    // An interaction block reports the hero leaving at once, and back when it goes.
    area->add_to_interact_block_stack();
    press_interact();
    area->remove_from_interact_block_stack();
    // The press made under the block adds no "interact" between the two words.
    EXPECT_EQ(heard, (std::vector<std::string>{"out", "in"}));
    heard.clear();

    // Monitoring blocks stack: the bodies leave at the frame's end and come back with the last pop.
    area->add_to_monitoring_block_stack();
    area->add_to_monitoring_block_stack();
    tick();
    EXPECT_FALSE(area->is_occupied());
    area->remove_from_monitoring_block_stack();
    tick();
    EXPECT_FALSE(area->is_occupied()) << "one block still stands";
    area->remove_from_monitoring_block_stack();
    // One pop more than there were pushes; the count checked below stays at 0 instead of going
    // negative, which would swallow a later block.
    area->remove_from_monitoring_block_stack();
    tick(2);
    EXPECT_TRUE(area->is_occupied());
    EXPECT_EQ(area->monitoring_blocks(), 0) << "a pop on an empty stack leaves it empty";
    press_interact();
    // The first block brings "empty" and "out" on the next frame, the first pop brings nothing,
    // the last pop brings the body back as "present" and "in", and the press adds "interact".
    EXPECT_EQ(heard, (std::vector<std::string>{"empty", "out", "present", "in", "interact"}));

    // A use that switches monitoring off stays off.
    area->should_turn_off_monitoring_on_use = true;
    press_interact();
    tick();
    EXPECT_FALSE(area->is_occupied());
    // The use pushes one monitoring block of its own, so it takes a matching pop to wake the area
    // again.
    EXPECT_EQ(area->monitoring_blocks(), 1);
}

// The flag starts out false. The four calls are therefore no change, shown, no change, hidden,
// which gives one signal of each kind; a start at true would have counted two hidden ones.
TEST_F(OnOffAreaTest, TheMinimapFlagAnnouncesOnlyChanges) {
    int shown = 0, hidden = 0;
    area->shown_on_minimap.connect([&] { ++shown; });
    area->hidden_from_minimap.connect([&] { ++hidden; });
    area->set_show_on_minimap(false);
    area->set_show_on_minimap(true);
    area->set_show_on_minimap(true);
    area->set_show_on_minimap(false);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

// Three spawners sit on the map: a foe, an inmate and one without a skeleton scene. Nothing is
// placed until map_units_placed is emitted, which this test does by hand instead of running a
// load.
TEST(ZoneSpawners, SpawnersPlaceTheirUnitsWhenTheMapsUnitsArePlaced) {
    ServiceWorld world;
    auto owned = std::make_unique<Map>();
    Map* map = owned.get();
    auto* foes = map->create_child<FoeSpawner>();
    foes->foe_id = static_cast<int>(FoeGlob::Foe::SPIKECLOPS);
    foes->foe_name = "Spiky";
    foes->level = 2;
    foes->unit_rank = UnitRank::WEAK;
    foes->encounter_id = 3;
    foes->set_position({120, 80});
    auto* inmates = map->create_child<NpcSpawner>();
    inmates->npc_name = "Inmate";
    inmates->skeleton_scene = "main/npc/imperium_prison/imperium_prisoner/skeleton";
    inmates->facing = UnitFacing::LEFT;
    inmates->map_task_tags = {"sweep"};
    inmates->set_position({300, 40});
    // The capture opens before the faulty spawner joins the tree, because its error is logged on
    // joining and not when units are placed.
    eng::LogCapture log;
    auto* lost = map->create_child<NpcSpawner>();
    lost->npc_name = "Nobody";
    world.main->add_child(std::move(owned));
    // No load runs here, so the zone is told its map directly. The last line of the test clears
    // the pointer again before the world goes away.
    world.zone->map = map;
    EXPECT_TRUE(log.contains("NpcSpawner 'Nobody' has no skeleton_scene assigned", eng::LogLevel::ERROR));
    eng::Node* added_foe = nullptr;
    foes->foe_added_to_map.connect([&](eng::Node* n) { added_foe = n; });

    ZoneGlob::get().emit_map_units_placed();
    ASSERT_EQ(map->map_units.size(), 2u) << "the spawner without a scene places nobody";
    UnitRoot* spiky = map->map_units[0].get();
    UnitRoot* inmate = map->map_units[1].get();
    EXPECT_EQ(added_foe, spiky);
    EXPECT_EQ(spiky->get_name(), "SpikyRoot");
    EXPECT_EQ(spiky->unit_data->level, 2);
    // The foe is also registered under its spawner's encounter_id, 3, so the encounter can find it
    // without going through the map.
    EXPECT_EQ(FoeGlob::get().get_active_foes_for(3), std::vector<UnitRoot*>{spiky});
    EXPECT_EQ(spiky->get_unit_body()->get_global_position(), eng::Vector2(120, 80));
    EXPECT_EQ(inmate->get_name(), "InmateRoot");
    EXPECT_EQ(inmate->unit_data->unit_type, UnitType::NPC);
    EXPECT_EQ(inmate->get_unit_body()->get_global_position(), eng::Vector2(300, 40));
    EXPECT_EQ(inmate->get_skeleton()->current_facing, UnitFacing::LEFT);
    EXPECT_NE(inmate->get_skeleton()->get_skeleton_data(), nullptr);
    world.zone->map = nullptr;
}

// The mark belongs to the unit that turned an empty area into an occupied one. It is not handed on
// when that unit leaves and another remains; it goes when the area empties or is blocked.
TEST(OnOffAreaArrows, TheUnitThatOccupiesAnAreaShowsItsInteractionUntilItEmptiesOrIsBlocked) {
    ServiceWorld world;
    OnOffArea* area = world.main->create_child<OnOffArea>();
    UnitRoot* led = world.spawn_hero(1, 50, 50);
    UnitRoot* other = world.spawn_hero(2, 50, 50);
    world.party->make_hero_active(led, false);
    auto marked = [](UnitRoot* unit) { return unit->get_unit_arrow()->has_type(UnitArrow::Type::EVENT); };

    world.step(1.0 / 60.0);
    // The body signals are emitted directly, so neither unit has to be moved and no physics frame
    // is needed between the steps.
    const auto enter = [&](UnitRoot* u) { area->body_entered.emit(u->get_unit_body()); };
    const auto leave = [&](UnitRoot* u) { area->body_exited.emit(u->get_unit_body()); };
    enter(led);
    EXPECT_TRUE(marked(led));
    enter(other);
    leave(led);
    EXPECT_TRUE(marked(led)) << "the mark stays where it was put while the area holds someone";
    EXPECT_FALSE(marked(other));
    leave(other);
    EXPECT_FALSE(marked(led));

    // This time the other hero finds the area empty, so the mark goes to that one.
    enter(other);
    EXPECT_TRUE(marked(other));
    area->add_to_interact_block_stack();
    EXPECT_FALSE(marked(other)) << "a block takes the mark away";
    area->remove_from_interact_block_stack();
    leave(other);

    area->is_interactable = false;
    enter(led);
    EXPECT_FALSE(marked(led)) << "nothing to interact with, nothing to show";
    leave(led);
    // Comparing the whole list shows that EVENT is gone and that the default and active hero
    // arrows came through untouched, in this order.
    EXPECT_EQ(led->get_unit_arrow()->current_types,
              (std::vector<UnitArrow::Type>{UnitArrow::Type::DEFAULT, UnitArrow::Type::ACTIVE_HERO}));
}

// With a limit of 2 the third request is refused, and one release makes room for one more. Three
// releases then meet two taken slots and the count stops at 0. A limit of 0 means unlimited, so
// five requests in a row succeed.
TEST(ZoneSpawners, ChatsAreLimitedPerSpawner) {
    NpcSpawner spawner;
    spawner.max_chats = 2;
    EXPECT_TRUE(spawner.try_acquire_chat_slot());
    EXPECT_TRUE(spawner.try_acquire_chat_slot());
    EXPECT_FALSE(spawner.try_acquire_chat_slot());
    spawner.release_chat_slot();
    EXPECT_TRUE(spawner.try_acquire_chat_slot());
    spawner.release_chat_slot();
    spawner.release_chat_slot();
    spawner.release_chat_slot();
    EXPECT_EQ(spawner.active_chats, 0) << "never below 0";
    spawner.max_chats = 0;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(spawner.try_acquire_chat_slot()) << "no limit";
}

// Pins the default wall measurements, so changing one in the type has to be matched here.
TEST(ZoneWalls, SkinsStartFromTheirDefaults) {
    WallSkin skin;
    EXPECT_EQ(skin.face_depth, 64.0);
    EXPECT_EQ(skin.cap_height, 24.0);
    EXPECT_EQ(skin.cap_depth, 0.0);
    EXPECT_EQ(skin.corner_angle_threshold_deg, 20.0);
    WallSegment segment;
    EXPECT_TRUE(segment.corner_decal_at_start && segment.corner_decal_at_end);
}

}  // namespace
}  // namespace quib::test
