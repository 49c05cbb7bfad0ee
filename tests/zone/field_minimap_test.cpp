/*
 * Checks the field minimap from outside: where it sits, the order it paints in, and how its fog
 * opens, is stored and stands still in battle. The fixture prepares a zone and a hero; enter()
 * then hangs a small map into the world, announces its units and steps one frame, after which the
 * minimap is found on the overlay canvas. Tests move the hero's body, step the world, and read the
 * fog cells, the zone's stored entry or the vertices the painter puts on a canvas.
 */
#include "main/ui/minimap/field_minimap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/variant.h"
#include "engine/render/canvas.h"
#include "main/battle/battle_glob.h"
#include "main/game_types.h"
#include "main/ui/minimap/minimap_fog.h"
#include "main/ui/minimap/minimap_painter.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_navigation.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/zone_data.h"
#include "tests/chief/service_world.h"
#include "tests/support/frames.h"

namespace quib::test {
namespace {

using test_clock::Frame;

// The yard: a 1000 x 600 walkable square with a bonfire and a marked area, the led hero standing in
// its middle, on the prison's map "jailyard".
class FieldMinimapTest : public ::testing::Test {
protected:
    // The hero is made active before a map exists, and enter() puts this same hero on each map it
    // builds.
    FieldMinimapTest() {
        register_game_types();
        world.start_act();
        world.zone->current_zone = Zone::IMPERIUM_PRISON;
        world.zone->current_map = "jailyard";
        world.zone->set_zone_as_visited(Zone::IMPERIUM_PRISON);
        hero = world.spawn_hero(1, 50, 50);
        world.party->make_hero_active(hero, false);
        move_hero({500, 300});
    }

    // Builds a new map and returns its minimap, or null if none appeared, which the tests assert
    // against. It can be called again within a test, but the former minimap must be gone by then,
    // because the first one on the overlay canvas is returned.
    FieldMinimap* enter(int source = MinimapResource::SOURCE_NAVIGATION, double reveal_radius = 128.0) {
        auto owned = std::make_unique<Map>();
        owned->disable_map_name_popup = true;
        // The settings are filled in before the map joins the canvas, so the minimap starts out
        // with them.
        owned->minimap = std::make_shared<MinimapResource>();
        owned->minimap->source = source;
        owned->minimap->reveal_radius = reveal_radius;
        owned->minimap->bounds_padding = 0;
        owned->create_child<MapNavigation>()->set_polygons({{{0, 0}, {1000, 0}, {1000, 600}, {0, 600}}});
        owned->create_child<BonfireMapNode>()->set_position({100, 100});
        auto* area = owned->create_child<OnOffArea>();
        area->set_position({900, 500});
        area->set_show_on_minimap(true);
        map = owned.get();
        world.zone->map_canvas->add_child(std::move(owned));
        world.zone->map = map;
        // The hero has to be in the list before the signal below, so that its listeners find him
        // on the map.
        map->map_units.emplace_back(hero);
        ZoneGlob::get().emit_map_units_placed();
        world.step(Frame);
        return world.zone->map_overlay_canvas->first_child_of<FieldMinimap>();
    }
    void move_hero(eng::Vector2 at) { hero->get_unit_body()->set_global_position(at); }
    size_t revealed(const FieldMinimap* minimap) const {
        const auto& cells = minimap->fog()->cells();
        return size_t(std::count(cells.begin(), cells.end(), MinimapFog::Revealed));
    }
    ZoneData& zone_data() { return *world.zone->get_zone_data(Zone::IMPERIUM_PRISON); }

    ServiceWorld world;
    UnitRoot* hero = nullptr;
    // Borrowed from the canvas that owns it; each enter() points it at the newest map.
    Map* map = nullptr;
};

TEST_F(FieldMinimapTest, TheMinimapIsA240SquareSixteenPixelsFromTheBottomLeftCorner) {
    FieldMinimap* minimap = enter();
    ASSERT_NE(minimap, nullptr);
    EXPECT_TRUE(minimap->is_visible());
    EXPECT_EQ(minimap->get_name(), "FieldMinimap");
    const eng::Vector2 screen = minimap->get_parent_area_size();
    // Y grows downwards, so the top edge lies 16 + 240 pixels above the screen's bottom: on a
    // screen 1080 high, at 824.
    EXPECT_EQ(minimap->get_rect(), eng::Rect2(16, screen.y - 16 - 240, 240, 240));
    EXPECT_EQ(minimap->painter()->get_rect(), eng::Rect2(0, 0, 240, 240));
    EXPECT_TRUE(minimap->is_clipping_contents());
}

TEST_F(FieldMinimapTest, GeometryIsDrawnUnderTheFogAndTheDotsOverIt) {
    FieldMinimap* minimap = enter();
    ASSERT_NE(minimap, nullptr);
    MinimapPainter* painter = minimap->painter();
    ASSERT_TRUE(painter->player.has_value());
    // The hero stands at (500, 300) on ground of 1000 x 600, so he falls on the middle of the
    // 240-pixel square.
    EXPECT_EQ(painter->to_minimap(*painter->player), eng::Vector2(120, 120))
        << "the hero in the map's middle";
    eng::Canvas canvas;
    painter->_draw(canvas);
    // Each command told by its colour, the fog by its texture.
    const MinimapResource& look = *map->minimap;
    // Names a draw command by its texture or, without one, by the colour of its first vertex.
    // Textures are settled first, so the fog is never judged by vertex colour.
    auto what = [&](const eng::DrawCommand& c) -> std::string {
        if (c.texture) return c.texture == painter->fog_texture ? "fog" : "other texture";
        const eng::Vertex& v = canvas.vertices()[c.first_vertex];
        // The first name that fits wins, so the order check relies on these colours being
        // distinct.
        for (auto [name, colour] : {std::pair{"background", look.background_color},
                                    {"fill", look.nav_fill_color},
                                    {"line", look.line_color},
                                    {"marker", look.marker_color},
                                    {"bonfire", look.bonfire_color},
                                    {"hero", look.player_dot_color}}) {
            if (std::abs(v.r - colour.r) < 1e-3 && std::abs(v.g - colour.g) < 1e-3 &&
                std::abs(v.b - colour.b) < 1e-3)
                return name;
        }
        return "unknown";
    };
    std::vector<std::string> order;
    for (const eng::DrawCommand& c : canvas.commands()) order.push_back(what(c));
    // The bonfire's halo, then its dot.
    EXPECT_EQ(order, (std::vector<std::string>{"background", "fill", "line", "fog", "marker", "bonfire",
                                               "bonfire", "hero"}));
}

// The ground polygon alone does not count when walls are the source. The minimap node is still
// made and found; it is only invisible.
TEST_F(FieldMinimapTest, AMapWithoutAnythingToDrawShowsNoMinimap) {
    FieldMinimap* minimap = enter(MinimapResource::SOURCE_WALLS);
    ASSERT_NE(minimap, nullptr);
    EXPECT_FALSE(minimap->is_visible()) << "walls asked for, none on the map";
}

// The fog is compared byte for byte with the zone's stored entry, once on arrival and once after a
// walk. A second visit must then start from that entry.
TEST_F(FieldMinimapTest, TheFogClearsAsTheHeroWalksAndIsKeptInTheZoneData) {
    FieldMinimap* minimap = enter();
    ASSERT_NE(minimap, nullptr);
    const size_t arrival = revealed(minimap);
    EXPECT_GT(arrival, 0u) << "the cells round the arrival point after the first frame";
    // A radius of 128 cannot uncover ground of 1000 x 600 from one spot, so some cells must remain
    // covered.
    EXPECT_LT(arrival, minimap->fog()->cells().size());
    ASSERT_TRUE(zone_data().has_map_entry(MinimapFog::FOG_SAVE_KEY, "jailyard"));
    EXPECT_EQ(zone_data().get_map_entry(MinimapFog::FOG_SAVE_KEY, "jailyard").as_byte_array(),
              minimap->fog()->cells());

    // The walk is 300 units, more than twice the radius of 128, so the new circle does not overlap
    // the one at arrival and has to add cells.
    move_hero({800, 300});
    world.step(Frame);
    EXPECT_GT(revealed(minimap), arrival);
    EXPECT_EQ(zone_data().get_map_entry(MinimapFog::FOG_SAVE_KEY, "jailyard").as_byte_array(),
              minimap->fog()->cells());

    // Leaving and coming back shows the same cells.
    const std::vector<uint8_t> explored = minimap->fog()->cells();
    // Both are queued for deletion and a step is run, so that the second enter() does not pick up
    // the old minimap.
    minimap->queue_free();
    map->queue_free();
    world.step(Frame);
    // Back to the first arrival point: the circle revealed there is already part of the explored
    // cells, so the comparison can be exact.
    move_hero({500, 300});
    FieldMinimap* again = enter();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->fog()->cells(), explored);
}

// The battle signals are emitted by hand, with no battle behind them. The hero walks while the
// minimap is hidden; the new spot may open only once the battle has ended, and then within one
// frame.
TEST_F(FieldMinimapTest, DuringABattleTheMinimapIsHiddenAndTheFogStaysAsItWas) {
    FieldMinimap* minimap = enter();
    ASSERT_NE(minimap, nullptr);
    const size_t before = revealed(minimap);
    BattleGlob::get().battle_started.emit();
    EXPECT_FALSE(minimap->is_visible());
    move_hero({900, 500});
    world.step(Frame, 3);
    EXPECT_EQ(revealed(minimap), before);
    BattleGlob::get().battle_ended.emit();
    EXPECT_TRUE(minimap->is_visible());
    world.step(Frame);
    EXPECT_GT(revealed(minimap), before);
}

// A reveal radius of zero switches the fog off: the cells count as revealed from the start, and
// the zone data gets no entry for the map.
TEST_F(FieldMinimapTest, WithTheFogOffTheMapIsOpenAndNothingIsStored) {
    FieldMinimap* minimap = enter(MinimapResource::SOURCE_NAVIGATION, 0.0);
    ASSERT_NE(minimap, nullptr);
    EXPECT_EQ(revealed(minimap), minimap->fog()->cells().size());
    EXPECT_FALSE(zone_data().has_map_entry(MinimapFog::FOG_SAVE_KEY, "jailyard"));
}

TEST_F(FieldMinimapTest, InFollowViewTheMinimapScrollsWithTheHeroAndFogsWhatLiesBeyondTheMap) {
    FieldMinimap* minimap = enter();
    ASSERT_NE(minimap, nullptr);
    // Changed after the minimap is already up, so the next step has to pick up the new view size.
    map->minimap->follow_player_view_size = {800, 800};
    move_hero({100, 100});
    world.step(Frame);
    MinimapPainter* painter = minimap->painter();
    // The view is centred on the hero without being held to the map: 100 - 400 = -300 on both
    // axes.
    EXPECT_EQ(painter->view_bounds, eng::Rect2(-300, -300, 800, 800));
    eng::Canvas canvas;
    painter->_draw(canvas);
    size_t bands = 0;
    for (const eng::DrawCommand& c : canvas.commands()) {
        const eng::Vertex& v = canvas.vertices()[c.first_vertex];
        // The bands outside the map are told by having no texture, no red and an alpha between 0.7
        // and 0.8.
        if (!c.texture && v.r == 0.0f && v.a > 0.7f && v.a < 0.8f) ++bands;
    }
    // The view reaches from -300 to 500 on both axes and the ground starts at 0, ending beyond 500
    // each way. Only the top and the left have something outside to cover.
    EXPECT_EQ(bands, 2u) << "above the map and to its left";
}

// The walls' outline as drawn: the box of the vertices in the map line's colour.
eng::Rect2 outline_box(const eng::Canvas& canvas, eng::Color colour) {
    eng::Rect2 box;
    // An empty box sits at the origin and would pull (0, 0) into the result, so the first matching
    // vertex starts the box instead of expanding it. With no match the empty box is returned.
    bool any = false;
    for (const eng::Vertex& v : canvas.vertices()) {
        if (std::abs(v.r - colour.r) > 1e-3 || std::abs(v.g - colour.g) > 1e-3 ||
            std::abs(v.b - colour.b) > 1e-3 || v.a < 0.5f)
            continue;
        box = any ? box.expand({v.x, v.y}) : eng::Rect2({v.x, v.y}, {});
        any = true;
    }
    return box;
}

void expect_near(const eng::Rect2& a, const eng::Rect2& b, const char* what) {
    EXPECT_NEAR(a.position.x, b.position.x, 1e-3) << what;
    EXPECT_NEAR(a.position.y, b.position.y, 1e-3) << what;
    EXPECT_NEAR(a.size.x, b.size.x, 1e-3) << what;
    EXPECT_NEAR(a.size.y, b.size.y, 1e-3) << what;
}

// The map's shapes are made once and moved with the view; a changed outline or look is made again.
TEST_F(FieldMinimapTest, TheWallsFollowTheViewAsTheHeroWalksAndShowAChangedOutlineOrLook) {
    FieldMinimap* minimap = enter();
    ASSERT_NE(minimap, nullptr);
    map->minimap->follow_player_view_size = {800, 800};
    MinimapPainter* painter = minimap->painter();
    const eng::Color line = map->minimap->line_color;
    // Moves the hero, lets one frame carry the view along, and paints on a fresh canvas so that
    // vertices of earlier calls do not widen the box.
    auto drawn = [&](eng::Vector2 hero_at, eng::Color colour) {
        move_hero(hero_at);
        world.step(Frame);
        eng::Canvas canvas;
        painter->_draw(canvas);
        return outline_box(canvas, colour);
    };
    // 240 pixels showing 800 world units, a one-pixel line round an outline that stays in sight.
    auto expected = [](eng::Vector2 hero_at, eng::Vector2 from, eng::Vector2 to) {
        // That is 0.3 pixels a unit. With the hero at (400, 250) the view starts at (0, -150), so
        // the corner (200, 100) lands on (60, 75) and the box starts at (59.5, 74.5). Its size is
        // 400 x 300 units, 120 x 90 pixels, plus one for the line: 121 x 91.
        const double k = 240.0 / 800.0;
        const eng::Vector2 view = hero_at - eng::Vector2(400, 400);
        return eng::Rect2((from - view) * k - eng::Vector2(0.5, 0.5), (to - from) * k + eng::Vector2(1, 1));
    };
    // The first corner is repeated at the end to close the outline.
    auto square = [](eng::Vector2 from, eng::Vector2 to) {
        return std::vector<std::vector<eng::Vector2>>{{from, {to.x, from.y}, to, {from.x, to.y}, from}};
    };
    painter->lines = square({200, 100}, {600, 400});
    expect_near(drawn({400, 250}, line), expected({400, 250}, {200, 100}, {600, 400}), "on arrival");
    expect_near(drawn({450, 300}, line), expected({450, 300}, {200, 100}, {600, 400}), "after a walk");

    // The hero stays where he was, so only the new outline can account for a different box; shapes
    // kept from the last paint would fail here.
    painter->lines = square({300, 200}, {500, 350});
    expect_near(drawn({450, 300}, line), expected({450, 300}, {300, 200}, {500, 350}), "a new outline");

    // A copy is changed and handed over, which leaves the map's own settings as they were.
    MinimapResource look = *map->minimap;
    look.line_color = eng::Color(1, 0, 0, 1);
    painter->set_settings(look);
    expect_near(drawn({450, 300}, look.line_color), expected({450, 300}, {300, 200}, {500, 350}),
                "in the new colour");

    // Walked away west: the outline runs off the minimap's right edge and is cut there.
    const eng::Rect2 cut = drawn({0, 300}, look.line_color);
    // The view now starts at x = -400, so the left edge at 300 falls on 700 * 0.3 = 210, less half
    // a pixel of line. The right edge at 500 would fall on 270, past the 240 the minimap has.
    EXPECT_NEAR(cut.position.x, (300 + 400) * 0.3 - 0.5, 1e-3);
    EXPECT_NEAR(cut.end().x, 240.0, 1e-3);
}

}  // namespace
}  // namespace quib::test
