/*
 * Checks the two popups that end a lost or exhausted run: what they say, which buttons they offer,
 * and what their buttons do to the party, the day and the map. The fixture starts an act and hangs
 * a map with one bonfire in the zone system, since the popups read the current map, its last
 * visited bonfire and the act tracker. Tests set that state first, then show a popup, press its
 * button through the handler and step the world so that delayed work can finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/input/input_events.h"
#include "engine/ui/color_rect.h"
#include "main/battle/battle_defeat_popup/battle_defeat_popup.h"
#include "main/battle/battle_fatigue_popup/battle_fatigue_popup.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "main/unit/unit_body.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_nodes.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

TEST(DefeatPopup, NamesTheKillerAndItsSkillAsFarAsTheyAreKnown) {
    struct Case {
        const char* killer;
        const char* skill;
        const char* text;
    };
    // A killer or a skill alone fills the same sentence; with both, the skill follows the killer's
    // name as a possessive.
    const Case cases[] = {{"", "", "Defeated."},
                          {"Spike", "", "Slain by Spike."},
                          {"", "Toxin", "Slain by Toxin."},
                          {"Spike", "Backstab", "Slain by Spike's Backstab."}};
    for (const Case& c : cases) EXPECT_EQ(BattleDefeatPopup::make_killed_by_text(c.killer, c.skill), c.text);
}

class PopupTest : public ::testing::Test {
protected:
    PopupTest() {
        tracker = world.start_act();
        world.zone->current_map = "prison_overlook";
        auto map = ZoneGlob::create_map(Zone::IMPERIUM_PRISON, "prison_overlook");
        // The bonfire pointer is taken while the map is still held here; the map then moves into
        // the canvas, which keeps both alive.
        bonfire = map->create_child<BonfireMapNode>();
        world.zone->map = world.zone->map_canvas->add_child(std::move(map));
    }
    // Runs before world is destroyed, so the zone system no longer points at the map while the
    // tree is torn down.
    ~PopupTest() override { world.zone->map = nullptr; }
    // Declared before world, so it is built first and destroyed last and covers the world's own
    // set-up and teardown.
    eng::LogCapture log;
    ServiceWorld world;
    ActTracker* tracker = nullptr;
    BonfireMapNode* bonfire = nullptr;
};

TEST_F(PopupTest, TheButtonsFollowTheBonfireAndTheOutposts) {
    BattleDefeatPopup* popup = BattleDefeatPopup::show_popup("Spike", "Backstab");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(BattleDefeatPopup::show_popup("x", "y"), nullptr) << "one defeat popup at a time";
    EXPECT_TRUE(popup->is_open());
    EXPECT_EQ(popup->killed_by_label()->get_text(), "Slain by Spike's Backstab.");
    EXPECT_EQ(popup->return_button()->get_text(), "Return to Checkpoint");
    EXPECT_EQ(popup->return_button()->get_button_text(), "Return to Checkpoint");
    EXPECT_FALSE(popup->outpost_button()->is_visible());
    const std::string tip = popup->tip_label()->get_text();
    // A search from the back that may start only at position 0 is a prefix test. "Tip: " has five
    // characters, so substr(5) below leaves the bare tip to look up in TIPS.
    ASSERT_EQ(tip.rfind("Tip: ", 0), 0u);
    EXPECT_NE(std::find(BattleDefeatPopup::TIPS.begin(), BattleDefeatPopup::TIPS.end(), tip.substr(5)),
              BattleDefeatPopup::TIPS.end());
    // The popup has to be gone before the next show_popup, which returns null while one is open.
    popup->free();

    // A visited bonfire changes the return button's text, and an unlocked outpost brings up the
    // second button. Both are set before the popup is shown.
    ZoneGlob::get().get_map()->last_visited_bonfire = eng::WeakRef<BonfireMapNode>(bonfire);
    tracker->mark_outpost_unlocked("imperium_cell");
    popup = BattleDefeatPopup::show_popup("", "");
    EXPECT_EQ(popup->return_button()->get_text(), "Return to Bonfire");
    EXPECT_TRUE(popup->outpost_button()->is_visible());
    popup->free();
    world.zone->current_map = "imperium_cell";
    popup = BattleDefeatPopup::show_popup("", "");
    EXPECT_FALSE(popup->outpost_button()->is_visible()) << "not on the outpost map itself";
    popup->free();

    BattleFatiguePopup* tired = BattleFatiguePopup::show_popup();
    EXPECT_EQ(BattleFatiguePopup::show_popup(), nullptr) << "one fatigue popup at a time";
    EXPECT_EQ(tired->return_button()->get_text(), "Return to Outpost");
    EXPECT_EQ(tired->desc_label()->get_text(),
              "The party is too fatigued to continue.\nReturn to Outpost to rest.");
}

TEST_F(PopupTest, NeitherCancelNorABackdropClickDismissesThem) {
    BattleDefeatPopup* defeat = BattleDefeatPopup::show_popup("Spike", "");
    world.step(0.016);
    // The null entry means the fatigue popup, which is made only when its turn comes, with the
    // defeat popup still open beneath it. The casts give the list a single element type.
    for (ModalPopup* popup : {static_cast<ModalPopup*>(defeat), static_cast<ModalPopup*>(nullptr)}) {
        if (!popup) popup = BattleFatiguePopup::show_popup();
        world.step(0.016);
        auto click = std::make_shared<eng::InputEventMouseButton>();
        click->button_index = eng::MouseButton::LEFT;
        click->set_pressed(true);
        // The click is emitted straight on the backdrop, so no mouse position is needed; the
        // cancel action goes through the tree's normal input path. The step afterwards gives a
        // delayed close the chance to show itself.
        popup->backdrop()->gui_input.emit(*click);
        auto cancel = std::make_shared<eng::InputEventAction>("ui_cancel", true);
        world.tree.push_input(cancel);
        world.step(0.016);
        EXPECT_TRUE(popup->is_open()) << popup->get_class_name();
    }
}

TEST_F(PopupTest, ReturningFromDefeatRevivesWithTheChiefsShareAtTheBonfire) {
    UnitRoot* hero = world.spawn_hero(1, 100, 100);
    hero->get_unit_info()->max_health = 100;
    hero->get_unit_info()->current_health = 0;
    hero->get_unit_info()->set_to_dead();
    hero->get_unit_body()->set_global_position({900, 40});
    bonfire->set_position({250, 150});
    ZoneGlob::get().get_map()->last_visited_bonfire = eng::WeakRef<BonfireMapNode>(bonfire);
    BattleDefeatPopup* popup = BattleDefeatPopup::show_popup("Spike", "");
    // The popup is gone after the step below, so its end is checked through a weak reference and
    // the raw pointer is not used again.
    eng::WeakRef<BattleDefeatPopup> ref(popup);
    popup->on_return_pressed();
    world.step(0.016);
    // With the chief left as created, 30 of 100 maximum health come back.
    EXPECT_EQ(hero->get_unit_info()->current_health, 30);
    EXPECT_EQ(hero->get_unit_body()->get_global_position(), eng::Vector2(250, 150))
        << "a lone hero on the bonfire";
    EXPECT_FALSE(ref);
}

TEST_F(PopupTest, AChiefWhoHealsHalfRevivesTheBeatenAtHalfHealth) {
    // The share is read when the party is revived, so it must be set before the button is pressed:
    // 0.5 of 100 gives 50.
    world.chief->defeated_hp_heal = 0.5;
    UnitRoot* hero = world.spawn_hero(1, 100, 100);
    hero->get_unit_info()->max_health = 100;
    hero->get_unit_info()->current_health = 0;
    hero->get_unit_info()->set_to_dead();
    BattleDefeatPopup::show_popup("Spike", "")->on_return_pressed();
    world.step(0.016);
    EXPECT_EQ(hero->get_unit_info()->current_health, 50);
}

// A map of its own with a bonfire and two spawn points, collected when it becomes ready.
TEST_F(PopupTest, ABeatenPartyIsPlacedRoundTheBonfireElseTheSpawnPointItCameBy) {
    auto owned = std::make_unique<Map>();
    Map* map = owned.get();
    auto* fire = map->create_child<BonfireMapNode>();
    fire->set_position({300, 200});
    // The default spawn point is a decoy. It keeps its initial position, so a party placed round
    // it would miss the expected points.
    auto* fallback = map->create_child<SpawnPoint>();
    fallback->set_as_default = true;
    auto* arrival = map->create_child<SpawnPoint>();
    arrival->last_map_name = "imperium_cell";
    arrival->facing = UnitFacing::LEFT;
    arrival->set_position({600, 100});
    // The fixture's bonfire goes with the old map, so this test works with fire alone. The new map
    // is in place before the heroes are spawned.
    world.zone->map->queue_free();
    world.zone->map = world.zone->map_canvas->add_child(std::move(owned));
    // Matches arrival's last_map_name, which makes that spawn point win over the default one.
    world.zone->last_map = "imperium_cell";
    std::vector<UnitRoot*> heroes;
    for (int id = 1; id <= 3; ++id) {
        heroes.push_back(world.spawn_hero(id, 10, 100));
        heroes.back()->get_skeleton()->current_facing = UnitFacing::UP;
    }
    // Three heroes stand 120 degrees apart on a circle of radius 100. The first is at (100, 0)
    // from the centre and the others at (-50, s) and (-50, -s), where s = 100 * sin 120 = about
    // 86.6. Round the bonfire at (300, 200) the first hero is therefore at (400, 200).
    const double s = std::sqrt(3.0) * 50.0;
    struct Case {
        const char* name;
        bool bonfire_visited;
        std::vector<eng::Vector2> at;
    };
    // The circle is not turned, neither by the bonfire nor by the spawn point's facing.
    const Case cases[] = {
        {"the bonfire last visited", true, {{400, 200}, {250, 200 + s}, {250, 200 - s}}},
        {"the spawn point for the map the party came from",
         false,
         {{700, 100}, {550, 100 + s}, {550, 100 - s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty reference means no bonfire was visited, which sends the placement on to the
        // spawn points.
        map->last_visited_bonfire =
            c.bonfire_visited ? eng::WeakRef<BonfireMapNode>(fire) : eng::WeakRef<BonfireMapNode>();
        map->reposition_party_at_safe_anchor();
        world.step(0.016);
        for (size_t i = 0; i < heroes.size(); ++i) {
            EXPECT_LT(heroes[i]->get_unit_body()->get_global_position().distance_to(c.at[i]), 1e-6) << i;
            EXPECT_EQ(heroes[i]->get_skeleton()->current_facing, UnitFacing::UP) << "facings are kept";
            EXPECT_EQ(heroes[i]->get_parent(), map);
        }
    }
    EXPECT_EQ(map->map_units.size(), 3u) << "listed once however often placed";
}

TEST_F(PopupTest, TheTiredPartyRevivesWithOneHealthAndEndsTheDay) {
    UnitRoot* hero = world.spawn_hero(1, 0, 100);
    hero->get_unit_info()->max_health = 100;
    hero->get_unit_info()->current_health = 0;
    hero->get_unit_info()->set_to_dead();
    tracker->fatigue = ActTracker::FatigueMax;
    BattleFatiguePopup* popup = BattleFatiguePopup::show_popup();
    EXPECT_EQ(popup->return_button()->get_text(), "Return to Checkpoint");
    // The handler runs on over several frames. The revival and the disabled button are there as
    // soon as it returns; the new day and the closed map are checked after the steps.
    auto pressed = popup->on_button_pressed();
    EXPECT_EQ(hero->get_unit_info()->current_health, 1);
    EXPECT_TRUE(popup->return_button()->is_disabled());
    world.step(0.1, 5);
    EXPECT_TRUE(pressed.is_done());
    EXPECT_EQ(tracker->fatigue, 0);
    EXPECT_EQ(tracker->day, 2);
    EXPECT_EQ(hero->unit_data->current_health, 81) << "1 from the revival, then 80 from the day's end";
    EXPECT_EQ(world.zone->map, nullptr) << "the map was closed to load again";
    EXPECT_EQ(world.zone->current_map, "prison_overlook");
}

}  // namespace
}  // namespace quib::test
