/*
 * Checks what a map brings to the screen and into play around it: the name banner, the lighting,
 * the overlay's tint and minimap, the collected node lists and the spawned units. Some tests load
 * a committed map through the zone system, others build a bare Map by hand, hand it to the zone
 * where needed and emit the units-placed signal themselves. Time moves only when a test steps the
 * world, so the banner's checks depend on the sum of all steps since the load. One test
 * instantiates the jailyard scene without putting it in a tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/canvas_layer.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/render/light_2d.h"
#include "engine/scene/node_registry.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_parser.h"
#include "engine/ui/color_rect.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_system.h"
#include "main/game_types.h"
#include "main/ui/map_name_popup.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/map/zone_lighting.h"
#include "main/zone/map_nodes/dist_polygon/dist_polygon.h"
#include "tests/chief/service_world.h"
#include "tests/support/frames.h"

namespace quib::test {
namespace {

using test_clock::Frame;

// Steps the world until `seconds` of game time have passed.
void run_for(ServiceWorld& world, double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame; a plain cast would lose a frame
    // whenever the division lands just under a whole number.
    world.step(Frame, static_cast<int>(seconds / Frame + 0.5));
}

// Gives null for a missing layer as well as for a layer without such a child.
template <class T>
T* first_on(eng::CanvasLayer* layer) {
    return layer ? layer->first_child_of<T>() : nullptr;
}

// The prison's first map loaded through the zone system on day 3, the loadout one hero.
class MapOnScreen : public ::testing::Test {
protected:
    MapOnScreen() {
        register_game_types();
        // The day is set before any map loads; the banner's "DAY 3" comes from here.
        world.start_act()->day = 3;
        world.zone->current_zone = Zone::IMPERIUM_PRISON;
        world.zone->set_zone_as_visited(Zone::IMPERIUM_PRISON);
        world.spawn_hero(1, 50, 50);
    }
    // The map's name has to be set before load_map(), which takes no argument. The three frames
    // stepped here are part of the time that has passed when a caller starts its own waits.
    Map* load(const std::string& map) {
        world.zone->current_map = map;
        world.zone->last_map = "party_select";
        world.zone->load_map();
        world.step(Frame, 3);
        return ZoneGlob::get().get_map();
    }
    ServiceWorld world;
};

TEST_F(MapOnScreen, TheNameBannerSlidesInAfterTheMapSettlesShowsTheDayAndLeavesOnItsOwn) {
    Map* map = load("imperium_cell");
    ASSERT_NE(map, nullptr);
    eng::CanvasLayer* overlay = world.zone->map_overlay_canvas;
    // With the three frames from load() this still falls short of 0.8 s; the next 0.15 s carries
    // it past, to a banner that has only just begun to slide.
    run_for(world, 0.7);
    EXPECT_EQ(first_on<MapNamePopup>(overlay), nullptr) << "the map settles for 0.8 s first";
    run_for(world, 0.15);
    MapNamePopup* banner = first_on<MapNamePopup>(overlay);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->name_label()->get_text(), "Imperium Cell");
    EXPECT_EQ(banner->day_label()->get_text(), "DAY 3");
    const double rest_x = 48.0;
    // A start 640 px left of 48 is -592, and the check asks for less than -452, which leaves room
    // for the few frames the slide has already run.
    EXPECT_LT(banner->panel()->get_position().x, rest_x - 500) << "it starts 640 px to the left";
    EXPECT_EQ(banner->day_control()->get_scale().x, 0.0);

    run_for(world, 1.0);
    EXPECT_NEAR(banner->panel()->get_position().x, rest_x, 1e-6);
    run_for(world, 0.7);
    EXPECT_NEAR(banner->day_control()->get_scale().x, 1.0, 1e-6) << "the day grows in 0.6 s";
    // About 5.05 s after the load, the banner must still be in place; the last wait takes it to
    // about 6.45 s, when it must be gone.
    run_for(world, 2.5);
    EXPECT_NEAR(banner->panel()->get_position().x, rest_x, 1e-6) << "it rests 3.5 s";
    // A weak reference, because the banner deletes itself during the wait and a plain pointer
    // could not be asked about afterwards.
    eng::WeakRef<MapNamePopup> left(banner);
    run_for(world, 1.4);
    EXPECT_FALSE(left.is_valid()) << "after sliding back out it frees itself";
}

TEST_F(MapOnScreen, TheBannerGivesWayToABattleThatStartsAsTheMapLoads) {
    ASSERT_NE(load("imperium_cell"), nullptr);
    eng::CanvasLayer* overlay = world.zone->map_overlay_canvas;
    // Past the 0.8 s of settling and well inside the banner's rest, so there is a banner for the
    // battle to remove.
    run_for(world, 1.5);
    eng::WeakRef<MapNamePopup> banner(first_on<MapNamePopup>(overlay));
    ASSERT_TRUE(banner.is_valid());
    BattleGlob::get().battle_started.emit();
    // No step lies between the signal and this check, so the hiding must happen inside the
    // signal's handler; the freeing may take until the next frame.
    EXPECT_FALSE(banner.get()->is_visible()) << "gone at once, before the battle's titles come in";
    run_for(world, Frame);
    EXPECT_FALSE(banner.is_valid());

    // The flag is set without sending battle_started again, so the second load has to look at the
    // battle's state itself.
    world.battle->is_active = true;
    ASSERT_NE(load("prison_overlook"), nullptr);
    run_for(world, 1.5);
    EXPECT_EQ(first_on<MapNamePopup>(overlay), nullptr) << "a battle already on: no banner at all";
}

TEST_F(MapOnScreen, AMapThatHidesItsNameShowsNoBanner) {
    auto owned = std::make_unique<Map>();
    // Set before the map enters the tree. The wait of 1.5 s is as long as the one that finds a
    // banner in the battle test above.
    owned->disable_map_name_popup = true;
    world.zone->map_canvas->add_child(std::move(owned));
    run_for(world, 1.5);
    EXPECT_EQ(first_on<MapNamePopup>(world.zone->map_overlay_canvas), nullptr);
}

TEST_F(MapOnScreen, EveryMapCarriesTheLightingThatTintsItsLayerAndDescribesItsKeyLights) {
    Map* map = load("prison_overlook");
    ASSERT_NE(map, nullptr);
    auto* lighting = map->get_node_as<ZoneLighting>("ZoneLighting_inh");
    ASSERT_NE(lighting, nullptr) << "it comes from the base map scene";
    auto* modulate = lighting->get_node_as<eng::CanvasModulate>("CanvasModulate");
    ASSERT_NE(modulate, nullptr);
    EXPECT_EQ(modulate->get_color(), eng::Color(1, 1, 1, 1));
    const eng::Color dusk(0.4, 0.45, 0.7, 1);
    lighting->set_ambient_color(dusk);
    // Read without stepping a frame, so the setter itself must pass the colour on to the
    // CanvasModulate.
    EXPECT_EQ(modulate->get_color(), dusk) << "a change in the tree reaches the layer at once";

    auto* torch = lighting->get_node("KeyLights")->create_child<eng::PointLight2D>();
    torch->set_position({120, 80});
    torch->set_energy(1.5);
    // A plain node beside the torch, there to be skipped: the snapshot must list one light, not
    // two.
    lighting->get_node("KeyLights")->create_child<eng::Node2D>();
    const eng::Dictionary snapshot = lighting->get_snapshot();
    EXPECT_EQ(snapshot.get("ambient_color").as_color(), dusk);
    const eng::Array lights = snapshot.get("key_lights").as_array();
    ASSERT_EQ(lights.size(), 1u) << "only point lights are key lights";
    const eng::Dictionary entry = lights[0].as_dictionary();
    // The offset is the position the torch was given under KeyLights.
    EXPECT_EQ(entry.get("offset").as_vector2(), eng::Vector2(120, 80));
    EXPECT_DOUBLE_EQ(entry.get("energy").as_float(), 1.5);
    // The torch left these at their defaults, so only their presence is checked, not their values.
    for (const char* key :
         {"color", "texture", "texture_scale", "blend_mode", "range_layer_min", "range_layer_max"})
        EXPECT_TRUE(entry.has(key)) << key;
}

TEST_F(MapOnScreen, PlacingTheUnitsTintsTheOverlayAndShowsTheMinimapOnlyForAMapWithOne) {
    struct Case {
        const char* what;
        int minimap_source;
        bool shown;
    };
    for (const Case& c : {Case{"no minimap", 0, false}, Case{"a minimap", 1, true}}) {
        SCOPED_TRACE(c.what);
        auto owned = std::make_unique<Map>();
        // Keeps the banner off the overlay, so the count of zero at the end speaks for the tint
        // and the minimap alone.
        owned->disable_map_name_popup = true;
        owned->minimap = std::make_shared<MinimapResource>();
        // Both cases have a minimap resource and differ only in its source: 0 means the map has
        // none, so a resource being present is not enough to show one.
        owned->minimap->source = c.minimap_source;
        Map* map = owned.get();
        world.zone->map_canvas->add_child(std::move(owned));
        // The map did not come through load_map(), so the zone is told of it by hand before the
        // signal goes out.
        world.zone->map = map;
        eng::CanvasLayer* overlay = world.zone->map_overlay_canvas;
        ZoneGlob::get().emit_map_units_placed();
        auto* tint = first_on<eng::ColorRect>(overlay);
        ASSERT_NE(tint, nullptr);
        EXPECT_EQ(tint->get_color(), eng::Color::hex(0x34405550));
        // The tint must let the mouse through to what lies beneath it.
        EXPECT_EQ(tint->get_mouse_filter(), eng::MouseFilter::IGNORE);
        EXPECT_EQ(overlay->get_node_or_null("FieldMinimap") != nullptr, c.shown);
        world.zone->reset_active_system_vars();
        // The frame gives removals queued by the reset time to run before the children are
        // counted.
        world.step(Frame);
        EXPECT_EQ(overlay->get_child_count(), 0u) << "both go with the map";
    }
}

TEST(MapLists, TheActMapLoadersSubtreeStaysOutOfTheMapsLists) {
    eng::SceneTree tree;
    auto owned = std::make_unique<Map>();
    owned->disable_map_name_popup = true;
    auto* loader = owned->create_child<eng::Node2D>();
    // Only the loader is put in the group, not its children, so the whole subtree must be skipped
    // when the map collects its nodes. It is marked before the map enters the tree, since the
    // lists are read right after that.
    loader->add_to_group(Map::UncollectedGroup);
    loader->create_child<SpawnPoint>()->set_name("EncounterSpawn");
    loader->create_child<BonfireMapNode>()->bonfire_id = "loader_fire";
    owned->create_child<SpawnPoint>()->set_name("Door");
    Map* map = static_cast<Map*>(tree.get_root()->add_child(std::move(owned)));
    ASSERT_EQ(map->spawn_points.size(), 1u);
    EXPECT_EQ(map->spawn_points[0]->get_name(), "Door");
    EXPECT_EQ(map->find_bonfire_by_id("loader_fire"), nullptr);
}

// A stand-in for the unit's field state machine: it only keeps the unit it was made for.
class FieldLife : public eng::Node, public eng::Reflected {
    ENG_CLASS(FieldLife)
public:
    eng::ObjectRef unit_root;
};
// Reflects the field under the name unit_root; the spawner test reads back the unit's id from it.
ENG_DEFINE_CLASS(FieldLife, "TestFieldLife") { c.field("unit_root", &FieldLife::unit_root); }

// The field state machine's scene, answered from the cache in place of its file.
std::shared_ptr<eng::PackedScene> cache_field_life_scene() {
    // Guards the registration, so that a second call in the same process does not add the type
    // again.
    static bool registered = false;
    if (!registered) eng::node_registry().add<FieldLife, eng::Node>("TestFieldLife");
    registered = true;
    std::string error;
    // The type here must match the name registered above, or the parsed scene could not be built
    // as a FieldLife.
    const eng::JsonParseResult file =
        eng::parse_json(R"({"scene": 1, "root": {"name": "UnitMapHsm", "type": "TestFieldLife"}})");
    auto scene = eng::scene_detail::parse_scene(file.value.as_dictionary(), ZoneGlob::UnitMapHsmScene, error);
    // The cache key is the scene's path with the file ending added; the path alone would be a
    // different key.
    eng::ResourceLoader::set_cached(std::string(ZoneGlob::UnitMapHsmScene) + ".scene.json", scene);
    return scene;
}

TEST(ZoneSpawners, AnAnchorPolygonSpawnsAnInmateOnEachAnchorAndEveryUnitGetsItsFieldLife) {
    register_game_types();
    // Held until the test ends, so the cached scene stays alive through every case.
    const auto scene = cache_field_life_scene();
    struct Case {
        const char* what;
        DistPolygon::Types type;
        int anchors;
        size_t inmates;
    };
    // Anchors count only for the anchor type: the grass polygon has three and still yields one
    // inmate. An anchor polygon with none falls back to a single inmate too, so the spawner never
    // comes up empty here.
    const Case cases[] = {
        {"three anchors", DistPolygon::Types::NODE2D_ANCHORS, 3, 3},
        {"an anchor polygon without anchors", DistPolygon::Types::NODE2D_ANCHORS, 0, 1},
        {"a grass polygon", DistPolygon::Types::GRASS, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServiceWorld world;
        auto owned = std::make_unique<Map>();
        owned->disable_map_name_popup = true;
        Map* map = owned.get();
        auto* crowd = map->create_child<DistPolygon>();
        crowd->set_distribution_type(c.type);
        crowd->did_calculate = true;
        crowd->set_position({1000, 0});
        crowd->set_polygon({{0, 0}, {300, 0}, {300, 300}, {0, 300}});
        for (int i = 0; i < c.anchors; ++i) {
            auto* anchor = crowd->create_child<eng::Node2D>();
            // Local to the polygon, which stands at x 1000: anchors 0, 1 and 2 end up at x 1050,
            // 1150 and 1250, all at y 50.
            anchor->set_position({50.0 + 100 * i, 50});
            crowd->anchor_points.emplace_back(anchor);
        }
        auto* inmates = map->create_child<NpcSpawner>();
        inmates->npc_name = "Inmate";
        inmates->skeleton_scene = "main/npc/imperium_prison/imperium_prisoner/skeleton";
        inmates->wander_polygon = eng::WeakRef<eng::Node2D>(crowd);
        inmates->set_position({300, 40});
        world.main->add_child(std::move(owned));
        world.zone->map = map;
        // An anchor polygon only marks places, so it hides once it is in the tree; a grass polygon
        // stays visible.
        EXPECT_EQ(crowd->is_visible(), c.type != DistPolygon::Types::NODE2D_ANCHORS);

        ZoneGlob::get().emit_map_units_placed();
        // An assertion, because the loop below indexes map_units up to this count.
        ASSERT_EQ(map->map_units.size(), c.inmates);
        for (size_t i = 0; i < c.inmates; ++i) {
            UnitRoot* inmate = map->map_units[i].get();
            const eng::Vector2 expected =
                c.inmates == 1 ? eng::Vector2(300, 40) : eng::Vector2(1050.0 + 100 * i, 50);
            EXPECT_EQ(inmate->get_unit_body()->get_global_position(), expected) << i;
            auto* life = inmate->first_child_of<FieldLife>();
            ASSERT_NE(life, nullptr) << "each spawned unit gets a field state machine";
            EXPECT_EQ(life->unit_root.id, inmate->get_instance_id());
        }
        // The pointer was set by hand, so it is cleared by hand before this case's world is torn
        // down.
        world.zone->map = nullptr;
    }
}

TEST(ZoneContent, TheJailyardsCrowdKeepsItsAnchorsFromTheSceneFile) {
    register_game_types();
    // Started before the load, so errors from parsing and from instantiating are both counted.
    // Warnings do not fail this test.
    eng::LogCapture log;
    auto scene = eng::ResourceLoader::load_scene(ZoneGlob::get_map_path(Zone::IMPERIUM_PRISON, "jailyard"));
    ASSERT_TRUE(scene);
    std::unique_ptr<eng::Node> map = scene->instantiate();
    ASSERT_TRUE(map);
    auto* crowd = map->get_node_as<DistPolygon>("Distributions/YardCrowd");
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(crowd->get_distribution_type(), DistPolygon::Types::NODE2D_ANCHORS);
    // These are the positions written in the scene file, in order; moving an anchor there means
    // changing them here.
    EXPECT_EQ(crowd->get_anchor_positions(), (std::vector<eng::Vector2>{{300, 700}, {420, 760}, {500, 840}}));
    auto* spawner = map->get_node_as<NpcSpawner>("InmateSpawner");
    ASSERT_NE(spawner, nullptr);
    // The reference must already resolve after instantiate(), as the map is never added to a tree.
    EXPECT_EQ(spawner->wander_polygon.get(), crowd);
    EXPECT_EQ(log.count(eng::LogLevel::ERROR), 0u);
}

}  // namespace
}  // namespace quib::test
