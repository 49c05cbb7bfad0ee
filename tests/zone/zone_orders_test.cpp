/*
 * Exercises map changes, reloads, entries and exits against a service world, then zone records,
 * navigation regions, the maps on disk, forks and foe spawners. The fixture notes three zone
 * signals in the order they arrive, along with the hero's position when first placed. A request
 * closes the old map and ends by asking for a load; the tests then go through the fixture's
 * load(), which also replaces a hero freed with the old map. After load() the hero pointer may
 * therefore be a new one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/input/input_events.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/shape_2d.h"
#include "engine/scene/node_registry.h"
#include "engine/scene/resource_loader.h"
#include "main/foe/foe_glob.h"
#include "main/game_types.h"
#include "main/party/party_glob.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_info.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_exits.h"
#include "main/zone/map/map_navigation.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/map/map_script.h"
#include "main/zone/zone_data.h"
#include "tests/chief/service_world.h"
#include "tests/support/frames.h"

namespace quib::test {
namespace {

using test_clock::Frame;

// The service world with a map of the prison loaded through the zone system.
class ZoneOrdersTest : public ::testing::Test {
protected:
    ZoneOrdersTest() {
        register_game_types();
        world.start_act();
        world.zone->current_zone = Zone::IMPERIUM_PRISON;
        // Counts the prison as entered already; a first entry goes through the chief menu instead
        // of straight to a map.
        world.zone->set_zone_as_visited(Zone::IMPERIUM_PRISON);
        ZoneGlob::get().map_exited.connect(world.main, [this] { heard.push_back("exited"); });
        ZoneGlob::get().map_shutting_down.connect(world.main, [this] { heard.push_back("shutting down"); });
        ZoneGlob::get().load_map_requested.connect(world.main, [this] { heard.push_back("load requested"); });
        // Where the party stood as it was placed, before any physics moved it.
        PartyGlob::get().heroes_added_to_map.connect(
            world.main, [this] { placed_at = hero->get_unit_body()->get_global_position(); });
    }
    // Loads as the session's next-map order does: the heroes freed with the last map come back first.
    void load(const std::string& map, const std::string& from) {
        // The hero spawned with the fixture serves the first load. Later, when a map change has
        // freed it, the loadout is emptied before a replacement is spawned, so that the new hero
        // does not join the old one's entry.
        if (!hero_ref.is_valid() || hero_ref->is_queued_for_deletion()) {
            world.party->loadout.clear();
            world.party->active_loadout_map.clear();
            hero_ref = world.spawn_hero(1, 50, 50);
        }
        hero = hero_ref.get();
        world.zone->current_map = map;
        // The entrance depends on where the party comes from: prison_overlook entered from
        // imperium_cell places the hero at (140, 300).
        world.zone->last_map = from;
        world.zone->load_map();
        // Loading spans frames, so the map and the placed party can be relied on only after these
        // steps. The assertion below ends load() alone; a calling test runs on after it.
        world.step(Frame, 3);
        ASSERT_NE(ZoneGlob::get().get_map(), nullptr);
    }
    eng::Vector2 hero_at() const { return placed_at; }

    // Declared first because hero_ref and hero are initialised from it. They are set before the
    // constructor body runs, so the first hero exists before the act starts.
    ServiceWorld world;
    eng::WeakRef<UnitRoot> hero_ref{world.spawn_hero(1, 50, 50)};
    UnitRoot* hero = hero_ref.get();
    std::vector<std::string> heard;
    eng::Vector2 placed_at;
};

TEST_F(ZoneOrdersTest, AChangeShutsDownSavesExitsAndRequestsTheNextMapInOrder) {
    load("imperium_cell", "party_select");
    auto change = ZoneGlob::get().request_map_change("prison_overlook");
    EXPECT_TRUE(change.is_done()) << "nothing to darken and no rewards: it runs at once";
    EXPECT_EQ(heard, (std::vector<std::string>{"shutting down", "exited", "load requested"}));
    EXPECT_EQ(world.zone->last_map, "imperium_cell");
    EXPECT_EQ(world.zone->current_map, "prison_overlook");
    EXPECT_EQ(world.zone->map, nullptr);
    EXPECT_FALSE(world.zone->is_map_shutting_down);
}

TEST_F(ZoneOrdersTest, ChangesAreRefusedWhileBlockedAndForMapsWithoutAScene) {
    load("imperium_cell", "party_select");
    struct Case {
        const char* name;
        std::string to_map;
        bool battle;
        const char* line;
    };
    // A refusal for a battle is silent and one for a missing scene logs an error, so a null line
    // means the case must log none. 'steps' is refused although it is a plain word, because a zone
    // record keeps its step entries under that key.
    const Case cases[] = {
        {"a battle runs", "prison_overlook", true, nullptr},
        {"no such map", "sewer", false,
         "the map 'sewer' of zone 1 has no scene; the party stays on 'imperium_cell'"},
        {"a hostile name", "../../../main", false, "has no scene"},
        {"a notebook key", "steps", false, "has no scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        world.battle->is_active = c.battle;
        EXPECT_FALSE(world.zone->will_accept_map_change(Zone::IMPERIUM_PRISON, c.to_map));
        ZoneGlob::get().request_map_change(c.to_map);
        world.step(Frame);
        EXPECT_TRUE(heard.empty()) << "nothing shut down";
        EXPECT_EQ(world.zone->current_map, "imperium_cell");
        EXPECT_NE(world.zone->map, nullptr);
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line, eng::LogLevel::ERROR));
        } else {
            EXPECT_EQ(log.count(eng::LogLevel::ERROR), 0u) << "a blocked request is silent";
        }
    }
    world.battle->is_active = false;
    EXPECT_FALSE(ZoneGlob::is_valid_map_name("progress"));
    EXPECT_FALSE(ZoneGlob::is_valid_map_name("steps"));
    EXPECT_TRUE(ZoneGlob::is_valid_map_name("prison_overlook"));
}

TEST_F(ZoneOrdersTest, ReloadingEntersWhereThePartyCameInUnlessTheBonfireIsUsed) {
    load("prison_overlook", "imperium_cell");
    const eng::Vector2 from_cell(140, 300);
    EXPECT_EQ(hero_at(), from_cell);
    // Zone, map and id together name the saved bonfire; the later steps change the map and then
    // the id to reach the two fallbacks.
    world.zone->bonfire_save_zone = static_cast<int>(Zone::IMPERIUM_PRISON);
    world.zone->bonfire_save_map = "prison_overlook";
    world.zone->bonfire_save_id = "overlook_fire";

    ZoneGlob::get().request_map_reload(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"shutting down", "exited", "load requested"}));
    load("prison_overlook", "imperium_cell");
    EXPECT_EQ(hero_at(), from_cell) << "without the bonfire the party enters as before";

    ZoneGlob::get().request_map_reload(true);
    load("prison_overlook", "imperium_cell");
    EXPECT_EQ(hero_at(), eng::Vector2(670, 300)) << "round the bonfire's own spawn point";
    EXPECT_EQ(hero->get_skeleton()->current_facing, UnitFacing::UP) << "facing the bonfire's way";
    Map* map = ZoneGlob::get().get_map();
    EXPECT_TRUE(map->did_spawn_at_bonfire());
    EXPECT_FALSE(map->has_safe_bonfire_anchor()) << "spawning at the saved bonfire does not make it visited";

    // A saved bonfire on another map is passed over; a missing one falls back with a warning.
    world.zone->bonfire_save_map = "imperium_cell";
    ZoneGlob::get().request_map_reload(true);
    load("prison_overlook", "imperium_cell");
    EXPECT_EQ(hero_at(), from_cell);
    world.zone->bonfire_save_map = "prison_overlook";
    world.zone->bonfire_save_id = "ashes";
    // Capturing starts at the last reload, so the warning must come from looking up 'ashes' and
    // not from an earlier load.
    eng::LogCapture log;
    ZoneGlob::get().request_map_reload(true);
    load("prison_overlook", "imperium_cell");
    EXPECT_EQ(hero_at(), from_cell);
    EXPECT_TRUE(log.contains("Saved bonfire 'ashes' not found on map 'prison_overlook' - using spawn point",
                             eng::LogLevel::WARNING));
}

TEST_F(ZoneOrdersTest, AFirstEntryIntoThePrisonOpensTheChiefMenuAndANewGameForgetsTheOldVisits) {
    world.zone->current_zone = Zone::DEBUG_ZONE;
    // Replaces the fixture's list, which held the prison; with the debug zone alone in it, the
    // move below counts as a first entry.
    world.zone->visited_zones = {Zone::DEBUG_ZONE};
    world.zone->set_zone_as_visited(Zone::DEBUG_ZONE);
    world.zone->current_map = "tutorial";
    load("tutorial", "party_select");
    ZoneGlob::get().request_map_change("imperium_cell", Zone::IMPERIUM_PRISON);
    EXPECT_EQ(world.zone->current_zone, Zone::IMPERIUM_PRISON);
    EXPECT_EQ(world.zone->last_zone, Zone::DEBUG_ZONE);
    EXPECT_EQ(world.zone->menu_info.get("menu_id").as_int(),
              static_cast<int64_t>(ZoneGlob::MenuType::CHIEF_SELECT));
    EXPECT_EQ(world.zone->menu_info.get("zone").as_int(), static_cast<int64_t>(Zone::IMPERIUM_PRISON));
    ASSERT_NE(world.zone->get_zone_data(Zone::IMPERIUM_PRISON), nullptr);

    // The menu's choice loads the cell as coming from the chief menu.
    world.zone->on_chief_chosen(0);
    world.step(Frame);
    EXPECT_EQ(world.zone->last_map, "chief_menu");
    EXPECT_EQ(world.zone->current_map, "imperium_cell");
    EXPECT_TRUE(world.zone->menu_info.empty());

    // Filled again because the choice above emptied it; otherwise the reset would have nothing to
    // clear and the check would prove nothing.
    world.zone->menu_info =
        eng::Dictionary{{"menu_id", static_cast<int64_t>(ZoneGlob::MenuType::DESTINATION)}};
    world.zone->reset_active_system_vars();
    EXPECT_TRUE(world.zone->visited_zones.empty()) << "a second slot does not inherit the first's visits";
    EXPECT_TRUE(world.zone->menu_info.empty());
    EXPECT_EQ(world.zone->get_zone_data(Zone::IMPERIUM_PRISON), nullptr);
}

TEST_F(ZoneOrdersTest, AResetDuringTheLoadEndsItWithoutTheStepsStillToCome) {
    std::vector<std::string> steps;
    ZoneGlob::get().map_terrain_ready.connect(world.main, [&] { steps.push_back("terrain"); });
    ZoneGlob::get().map_units_placed.connect(world.main, [&] { steps.push_back("units"); });
    ZoneGlob::get().map_script_intro.connect(world.main, [&] { steps.push_back("intro"); });
    world.zone->current_map = "imperium_cell";
    // Called directly instead of through load() to keep the handle and to reset before any frame
    // runs, while the load is still waiting ahead of its terrain step.
    auto interrupted = world.zone->load_map();
    world.zone->reset_active_system_vars();
    // One frame more than load() allows, so a step that was merely late would still be caught.
    world.step(Frame, 4);
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(interrupted.is_running());
    EXPECT_EQ(world.zone->map, nullptr);
}

TEST_F(ZoneOrdersTest, AnExitUsedWhileItsChangeIsRefusedStaysUsable) {
    load("prison_overlook", "imperium_cell");
    auto* exit = dynamic_cast<MapExitOnOffArea*>(ZoneGlob::get().get_map()->get_node_or_null("ExitToCell"));
    ASSERT_NE(exit, nullptr);
    // The area notices just the layers in its mask; without the unit layer the hero would stand in
    // it unseen.
    exit->set_collision_mask(UnitBody::UnitCollisionLayer);
    world.battle->is_active = true;
    hero->get_unit_body()->set_global_position({20, 300});
    world.step(Frame, 60);
    EXPECT_FALSE(exit->has_fired());
    EXPECT_EQ(world.zone->current_map, "prison_overlook");
    world.battle->is_active = false;
    // The hero has not been moved since the refusal, so the change comes from the exit asking
    // again while the hero stands in it. Had the refused try counted as its use, the map would
    // stay as it is.
    world.step(Frame, 40);
    EXPECT_EQ(world.zone->current_map, "imperium_cell");
}

TEST_F(ZoneOrdersTest, AMenuExitClosesTheMapForTheDestinationMenu) {
    load("prison_overlook", "imperium_cell");
    Map* map = ZoneGlob::get().get_map();
    auto owned = std::make_unique<MenuMapExitOnOffArea>();
    owned->destination_option = "yard";
    owned->dest_current_location = "Overlook";
    auto* exit = static_cast<MenuMapExitOnOffArea*>(map->add_child(std::move(owned)));
    exit->set_collision_mask(UnitBody::UnitCollisionLayer);
    exit->create_child<eng::CollisionShape2D>(std::make_shared<eng::CircleShape2D>(30.0));
    // Placed on the hero so that the two overlap; the following frames let the area register the
    // body before interact is pressed.
    exit->set_global_position(hero->get_unit_body()->get_global_position());
    world.step(Frame, 2);
    world.battle->is_active = true;
    world.tree.push_input(std::make_shared<eng::InputEventAction>("interact", true));
    world.step(Frame);
    EXPECT_TRUE(heard.empty()) << "used during a battle it does nothing";
    EXPECT_EQ(exit->monitoring_blocks(), 0) << "and stays usable";
    world.battle->is_active = false;
    // The press made during the battle was spent without effect and is not kept for later, so a
    // second is needed.
    world.tree.push_input(std::make_shared<eng::InputEventAction>("interact", true));
    world.step(Frame);
    EXPECT_EQ(heard, (std::vector<std::string>{"shutting down", "exited", "load requested"}));
    EXPECT_EQ(world.zone->menu_info.get("menu_id").as_int(),
              static_cast<int64_t>(ZoneGlob::MenuType::DESTINATION));
    EXPECT_EQ(world.zone->menu_info.get("option").as_string(), "yard");
    EXPECT_EQ(world.zone->menu_info.get("location").as_string(), "Overlook");
    EXPECT_EQ(world.zone->current_map, "prison_overlook") << "the menu chooses the next map";
}

TEST(ZoneData, TheNotebookKeepsMapAndStepEntriesApart) {
    ZoneData record(Zone::IMPERIUM_PRISON);
    EXPECT_FALSE(record.has_map_entry("gate_locked", std::string("yard")));
    EXPECT_FALSE(record.is_map_visited(std::string("yard"))) << "asking creates nothing";
    record.map_visited(std::string("yard"));
    record.save_map_entry("gate_locked", true, std::string("yard"));
    EXPECT_TRUE(record.get_map_entry("gate_locked", std::string("yard")).as_bool());

    // Trailing arguments give the place: a step entry takes a step, a map entry a map, and a map
    // step entry both. The same name can therefore stand in several places, and 'bruiser' saved
    // for the yard in step 3 is not found in step 0.
    record.save_step_entry("riot", 2, 3);
    EXPECT_TRUE(record.has_step_entry("riot", 3));
    EXPECT_FALSE(record.is_map_visited_in_step(std::string("yard"), 3));
    EXPECT_EQ(record.data.get("steps").as_dictionary().get(int64_t(3)).as_dictionary().size(), 1u)
        << "a new bucket holds only its progress";
    record.map_visited_in_step(std::string("yard"), 3);
    EXPECT_TRUE(record.is_map_visited_in_step(std::string("yard"), 3));
    record.save_map_step_entry("bruiser", 1, std::string("yard"), 3);
    EXPECT_EQ(record.get_map_step_entry("bruiser", std::string("yard"), 3).as_int(), 1);
    EXPECT_FALSE(record.has_map_step_entry("bruiser", std::string("yard"), 0));

    std::vector<std::pair<int, int>> advanced;
    eng::Object listener;
    ZoneGlob::get().zone_step_advanced.connect(
        &listener, [&](Zone, int from, int to) { advanced.emplace_back(from, to); });
    record.advance_zone_step();
    EXPECT_EQ(advanced, (std::vector<std::pair<int, int>>{{0, 1}}));
    // Stands for a loaded record that has no steps. ensure_steps() prepares it for the save, and
    // the entry, given without a step, lands under step 1, which the advance above reached.
    record.data = eng::Dictionary();
    record.ensure_steps();
    record.save_step_entry("after_load", true);
    EXPECT_TRUE(record.has_step_entry("after_load", 1)) << "a file without steps still takes step entries";
}

TEST(ZoneNavigation, ARegionOrLinkServesEveryUnitUntilItsSceneSaysOtherwise) {
    MapNavigation region;
    MapNavigationLink link;
    EXPECT_EQ(region.get_navigation_layers(), NavLayer::ALL_UNITS);
    EXPECT_EQ(link.get_navigation_layers(), NavLayer::ALL_UNITS);
    register_game_types();
    const auto* type = eng::node_registry().find("MapNavigation");
    ASSERT_NE(type, nullptr);
    auto built = type->create();
    // Sets the field by name through the registry, with the layer passed as an int64_t. The result
    // is asserted so that the last check cannot rest on a value that never arrived.
    ASSERT_TRUE(type->find_field("navigation_layers").set(built.get(), int64_t(NavLayer::PARTY)));
    EXPECT_EQ(static_cast<MapNavigation*>(built.get())->get_navigation_layers(), NavLayer::PARTY);
}

}  // namespace
}  // namespace quib::test

namespace quib::test {
namespace {

TEST(ZoneContent, EveryCommittedMapBuildsWithItsExitsListedAndASpawnPoint) {
    register_game_types();
    ServiceWorld world;
    for (Zone zone : {Zone::DEBUG_ZONE, Zone::IMPERIUM_PRISON}) {
        const std::string folder = ZoneGlob::get_zone_map_path(zone);
        // Walks the folders on disk, so a map added there is tested without being named here.
        for (const std::string& name : eng::ResourceLoader::list_folder(folder, eng::ListFilter::DIRS)) {
            SCOPED_TRACE(folder + "/" + name);
            eng::LogCapture log;
            std::unique_ptr<Map> map = ZoneGlob::create_map(zone, name);
            EXPECT_EQ(log.count(eng::LogLevel::WARNING) + log.count(eng::LogLevel::ERROR), 0u);
            EXPECT_TRUE(map->get_configuration_warnings().empty());
            EXPECT_NE(map->first_child_of<MapNavigation>(), nullptr) << "units need somewhere to walk";
            EXPECT_NE(map->first_child_of<SpawnPoint>(), nullptr);
            for (const std::string& to : map->exit_maps) {
                // An exit that changes zone leads to a map of the zone it names.
                bool found = ZoneSystem::map_exists(zone, to);
                for (eng::Node* node : map->get_children())
                    if (auto* exit = dynamic_cast<MapExitOnOffArea*>(node);
                        exit && exit->to_map == to && exit->should_change_zone)
                        found = found || ZoneSystem::map_exists(exit->new_zone, to);
                EXPECT_TRUE(found) << to;
            }
        }
    }
    Map lonely;
    lonely.exit_maps = {"cave"};
    auto* exit = lonely.create_child<MapExitOnOffArea>();
    exit->to_map = "glade";
    EXPECT_EQ(lonely.get_configuration_warnings(),
              (std::vector<std::string>{"MapExitOnOffArea targets 'glade' but exit_maps doesn't list it.",
                                        "exit_maps lists 'cave' but no MapExitOnOffArea targets it."}));
}

TEST(ZoneForks, AForkOfAnotherActOrStepLeavesNothingForTheMapToCollect) {
    ServiceWorld world;
    world.start_act();
    world.zone->current_zone = Zone::IMPERIUM_PRISON;
    world.zone->set_zone_as_visited(Zone::IMPERIUM_PRISON);
    // Set before any fork joins the tree. With act 1 and step 2, one fork of each kind matches and
    // one does not; act_one leaves its match at the default, which suits act 1.
    world.zone->get_zone_data(Zone::IMPERIUM_PRISON)->zone_step = 2;
    auto owned = std::make_unique<Map>();
    Map* map = owned.get();
    auto* act_two = map->create_child<ActFork>();
    act_two->match_act_id = 2;
    act_two->create_child<SpawnPoint>()->set_name("ActTwoSpawn");
    auto* act_one = map->create_child<ActFork>();
    act_one->create_child<SpawnPoint>()->set_name("ActOneSpawn");
    auto* step_zero = map->create_child<StepFork>();
    step_zero->create_child<SpawnPoint>()->set_name("StepZeroSpawn");
    auto* step_two = map->create_child<StepFork>();
    step_two->match_zone_step = 2;
    step_two->create_child<SpawnPoint>()->set_name("StepTwoSpawn");
    // The forks get their match values and spawn points before the map joins the tree, so
    // everything is in place when the spawn points are collected. The map pointer stays valid
    // after the move, as ownership passes but the node stays the same.
    world.zone->map_canvas->add_child(std::move(owned));
    ASSERT_EQ(MapScript::current_act_id(), 1);
    std::vector<std::string> collected;
    for (const auto& ref : map->spawn_points) collected.push_back(ref->get_name());
    EXPECT_EQ(collected, (std::vector<std::string>{"ActOneSpawn", "StepTwoSpawn"}));
    // The spawn list is checked before this frame and the child count after it, so a fork must be
    // out of the list at once and not just when it has been freed.
    world.step(Frame);
    EXPECT_EQ(map->get_child_count(), 2u) << "the other forks freed themselves";
}

TEST(ZoneSpawners, AFoeKeepsTheHealthItHadWhenThePartyLostToItToday) {
    ServiceWorld world;
    ActTracker* tracker = world.start_act();
    world.zone->current_zone = Zone::IMPERIUM_PRISON;
    world.zone->current_map = "yard";
    auto owned = std::make_unique<Map>();
    Map* map = owned.get();
    const auto spawner = [&](const char* name, int encounter) {
        auto* s = map->create_child<FoeSpawner>();
        s->foe_id = static_cast<int>(FoeGlob::Foe::SPIKECLOPS);
        s->foe_name = name;
        s->encounter_id = encounter;
        return s;
    };
    spawner("Wounded", 3);
    spawner("Fallen", 3);
    spawner("Fresh", 3);
    spawner("Unrecorded", 0);
    // Health is recorded under the foe's name: 4 for Wounded brings it back at 4, 0 for Fallen
    // keeps it out, and Fresh, absent from the record, still comes in. Unrecorded has an entry of
    // 1 to show that encounter 0 ignores it.
    tracker->save_partial_encounter(static_cast<int>(Zone::IMPERIUM_PRISON), "yard", 3,
                                    eng::Dictionary{{"Wounded", 4}, {"Fallen", 0}, {"Unrecorded", 1}});
    world.main->add_child(std::move(owned));
    world.zone->map = map;
    // The spawners are set off by this signal, so the map is attached and the record saved before
    // it is sent.
    ZoneGlob::get().emit_map_units_placed();
    std::vector<std::string> names;
    for (const auto& ref : map->map_units) names.push_back(ref->get_unit_info()->display_name);
    EXPECT_EQ(names, (std::vector<std::string>{"Wounded", "Fresh", "Unrecorded"}))
        << "the fallen foe stays out";
    EXPECT_EQ(map->map_units[0]->unit_data->current_health, 4);
    EXPECT_GT(map->map_units[2]->unit_data->current_health, 1) << "encounter 0 consults no record";
    // Wounded and Fresh: Fallen never came in and Unrecorded belongs to encounter 0.
    EXPECT_EQ(FoeGlob::get().get_active_foes_for(3).size(), 2u);
    // The map was attached by hand and belongs to main, so the pointer is taken back before the
    // world is torn down.
    world.zone->map = nullptr;
}

}  // namespace
}  // namespace quib::test
