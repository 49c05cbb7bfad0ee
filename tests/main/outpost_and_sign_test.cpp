// The cell's outpost services and its signs, through the real root scene.
#include <gtest/gtest.h>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeletal_sprite.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/canvas_layer.h"
#include "engine/nav/navigation_region_2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/margin_container.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/battle/battle_glob.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_system.h"
#include "main/chief/chief_tokens.h"
#include "main/game_types.h"
#include "main/menu/outpost/outpost_menu.h"
#include "main/party/party_glob.h"
#include "main/party/party_system.h"
#include "main/rng/rng_system.h"
#include "main/save/save_system.h"
#include "main/ui/modal_info_popup.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/map/modal_info_popup_map_node.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/map/outpost_board.h"
#include "main/zone/map/outpost_map_node.h"
#include "main/zone/map/unlock_hero_map_node.h"
#include "main/zone/map_gate.h"
#include "main/zone/zone_system.h"
#include "main/zone/zones/imperium_prison/imperium_cell_script.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

// Each test plays a real new game into the cell and then works one of its services: the outpost's
// methods, its counter menu, the gate it unlocks, a sign or the cellmate's talk. Results are read
// back from the party, chief and act globs, which outlast a map. Map nodes do not, so a test that
// reloads the map has to look its nodes up again.
class CellServicesTest : public MainTest {
protected:
    // The slot must be written before start() and the same number selected afterwards. The seed is
    // set before the party is confirmed, so random draws from there on repeat from run to run. The
    // result can be null, so callers assert on it.
    Map* start_new_game(bool second_hero = true) {
        write_slot(2, "Outpost", false);
        Main& m = start();
        m.save_system->save_slot_selection(2);
        m.rng_system->seed_from_name("Outpost");
        PartySelectSelection selection = two_starting_heroes();
        // Keeps the first hero's record and drops the second, so nobody is left waiting in the
        // cell.
        if (!second_hero) selection.data_array.resize(1);
        m.first_child_of<PartySelect>()->confirm(selection);
        proceed_past_chief_select();
        // The map is read only after these frames, once the confirmed party has been brought into
        // it.
        step_frames(10);
        return ZoneGlob::get().get_map();
    }
    // Searches the current map on every call, so it gives the new outpost after a reload. Null
    // means no map, no node of that name or a node of another type.
    OutpostMapNode* outpost() {
        Map* map = ZoneGlob::get().get_map();
        return map ? dynamic_cast<OutpostMapNode*>(map->get_node_or_null("Outpost")) : nullptr;
    }
    // The predicate accepts the first popup found anywhere under the root; null therefore means
    // that none is open.
    ModalInfoPopup* open_popup() {
        return tree->get_root()->find_descendant<ModalInfoPopup>([](const ModalInfoPopup&) { return true; });
    }
    // Sets the balance outright instead of adding to it, so a test can sit exactly on a price.
    static void set_renown(int renown) { ChiefGlob::get().system()->renown = renown; }
};

TEST_F(CellServicesTest, TheHealCostsTwentyFiveRenownAndBringsTheFallenBack) {
    ASSERT_NE(start_new_game(), nullptr);
    OutpostMapNode* post = outpost();
    ASSERT_NE(post, nullptr);
    ActTracker* act = ActGlob::get().get_tracker();
    ASSERT_NE(act, nullptr);
    EXPECT_TRUE(act->has_unlocked_outposts()) << "visiting the cell records its outpost";

    UnitInfo* hero = PartyGlob::get().get_active_hero_root()->get_unit_info();
    // A dead hero makes the heal prove two things: that it revives and that it refills health.
    hero->set_to_dead();
    ASSERT_TRUE(hero->is_dead);
    // One short of the price. A refused heal must change nothing: the balance stays at 24 and the
    // hero stays dead.
    set_renown(24);
    EXPECT_FALSE(post->can_afford_heal());
    EXPECT_FALSE(post->heal_party());
    EXPECT_EQ(ChiefGlob::get().get_renown(), 24);
    EXPECT_TRUE(hero->is_dead);

    // Exactly the price is enough, and 25 - 25 leaves 0.
    set_renown(25);
    EXPECT_TRUE(post->heal_party());
    EXPECT_EQ(ChiefGlob::get().get_renown(), 0);
    EXPECT_FALSE(hero->is_dead);
    EXPECT_EQ(hero->current_health, hero->max_health);
}

TEST_F(CellServicesTest, TrainingTokensUpgradesAndSoldItems) {
    ASSERT_NE(start_new_game(), nullptr);
    OutpostMapNode* post = outpost();
    ASSERT_NE(post, nullptr);
    ActTracker* act = ActGlob::get().get_tracker();
    ASSERT_NE(act, nullptr);

    // Pays for two trainings at 50 each: 100 to 50 to 0. The third is refused and must not raise
    // the bonus, hence before + 2 below.
    set_renown(100);
    const int before = act->get_stat_bonus(UnitStat::CUNNING);
    EXPECT_TRUE(post->train_stat(UnitStat::CUNNING));
    EXPECT_TRUE(post->train_stat(UnitStat::CUNNING));
    EXPECT_FALSE(post->train_stat(UnitStat::CUNNING)) << "no renown left";
    EXPECT_EQ(act->get_stat_bonus(UnitStat::CUNNING), before + 2);
    EXPECT_EQ(ChiefGlob::get().get_renown(), 0);

    const int hero_tokens = static_cast<int>(ChiefTokens::Type::HERO);
    // With two tokens on hand, a request for three is refused whole: the count stays at 2 instead
    // of dropping to 0.
    ChiefGlob::get().token_tracker()->token_counts[ChiefTokens::Type::HERO] = 2;
    EXPECT_FALSE(post->spend_tokens(hero_tokens, 3));
    EXPECT_EQ(post->get_token_count(hero_tokens), 2);
    EXPECT_TRUE(post->spend_tokens(hero_tokens, 2));
    EXPECT_EQ(post->get_token_count(hero_tokens), 0);

    EXPECT_FALSE(post->is_area_unlocked("jailyard_gate"));
    post->unlock_area("jailyard_gate");
    EXPECT_TRUE(post->is_area_unlocked("jailyard_gate"));

    auto* banner = dynamic_cast<eng::Node2D*>(ZoneGlob::get().get_map()->get_node_or_null("OutpostBanner"));
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->is_visible()) << "not bought yet";
    std::string announced;
    // Connected before the upgrade is unlocked, since the signal fires during that call. The
    // lambda writes to a local string, which lives until the test ends.
    post->upgrade_unlocked.connect(
        post, [&announced](OutpostMapNode*, const std::string& key) { announced = key; });
    post->unlock_upgrade("banner");
    // The banner shows on the map already loaded, with no reload needed.
    EXPECT_TRUE(banner->is_visible());
    EXPECT_EQ(announced, "banner");
    post->mark_sold("cell_key");
    EXPECT_TRUE(post->is_sold_out("cell_key"));
    EXPECT_FALSE(post->is_sold_out("spoon"));

    // The next visit shows the banner from its first frame and remembers the sale.
    ZoneGlob::get().request_map_reload();
    // Gives the reload time to replace the map. From here the earlier post and banner pointers
    // belong to the old map and must not be used.
    step_seconds(2.0);
    ASSERT_NE(outpost(), nullptr);
    auto* again = dynamic_cast<eng::Node2D*>(ZoneGlob::get().get_map()->get_node_or_null("OutpostBanner"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->is_visible());
    // A newly built outpost knows of the sale, so the record is kept outside the map node.
    EXPECT_TRUE(outpost()->is_sold_out("cell_key"));
}

TEST_F(CellServicesTest, TheOutpostCounterSellsEachServiceByKeys) {
    Map* cell = start_new_game();
    ASSERT_NE(cell, nullptr);
    auto* board = dynamic_cast<OutpostBoard*>(cell->get_node_or_null("OutpostBoard"));
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->outpost.get(), outpost());
    // The counter wears a counter's figure, not a sign's, and it loads with its loop.
    auto* look = dynamic_cast<eng::SkeletalSprite*>(board->get_node_or_null("Skeleton"));
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->get_figure_path(), "data/figures/props/outpost_counter.figure.json");
    ASSERT_NE(look->get_skeleton_data(), nullptr);
    EXPECT_NE(look->get_skeleton_data()->find_animation("animation"), nullptr);
    ActTracker* act = ActGlob::get().get_tracker();
    ASSERT_NE(act, nullptr);
    // The purse is measured to run out exactly: 25 for a heal and 50 for one training make 75
    // renown, and the banner, the area and the gear use up the four tokens between them. Changing
    // a price breaks the focus steps below as well as the final purse text.
    set_renown(75);
    ChiefTokens* tokens = ChiefGlob::get().token_tracker();
    tokens->token_counts[ChiefTokens::Type::ECON] = 2;
    tokens->token_counts[ChiefTokens::Type::FAME] = 1;
    tokens->token_counts[ChiefTokens::Type::GEAR] = 1;
    UnitInfo* hero = PartyGlob::get().get_active_hero_root()->get_unit_info();
    // Low enough that the bought heal has a visible effect.
    hero->current_health = 1;
    const int strength = act->get_stat_bonus(UnitStat::STRENGTH);
    const int agility = act->get_stat_bonus(UnitStat::AGILITY);

    // The wake-up talk first, then on foot from the cell to the guard room, along the north wall and
    // round the fight by the fire.
    step_seconds(1.5);
    read_through();
    UnitBody* led = PartyGlob::get().get_active_hero_root()->get_unit_body();
    walk("move_up", 0.8);
    walk("move_left", 3.4);
    // A fight would take over the input, so this check separates a bad route from a failing
    // counter.
    ASSERT_FALSE(BattleGlob::get().is_active()) << "the walk keeps clear of the guard room's fight";
    // The message prints where the hero stopped, which helps to retime the two walks if the cell's
    // layout changes.
    EXPECT_LT(led->get_global_position().distance_to(board->get_global_position()), 70.0)
        << "the board is within reach of the wall side at " << led->get_global_position().x << ","
        << led->get_global_position().y;
    press("interact");
    step_frames(2);
    auto* menu = tree->get_root()->find_descendant<OutpostMenu>([](const OutpostMenu&) { return true; });
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(board->is_showing());
    using S = OutpostMenu::Service;
    // The cast brings both sides to the same base pointer type before they are compared.
    auto focus_is = [&](S service) { return focused() == static_cast<eng::Control*>(menu->button(service)); };

    // Each purchase greys what is bought out or out of reach and hands the focus on.
    ASSERT_TRUE(focus_is(S::BANNER));
    // Up from the first button wraps to the close button at the bottom, and down wraps back to the
    // banner.
    press("ui_up");
    EXPECT_EQ(focused(), static_cast<eng::Control*>(menu->close_button())) << "up goes round the column";
    press("ui_down");
    ASSERT_TRUE(focus_is(S::BANNER));
    press("ui_accept");
    auto* banner = dynamic_cast<eng::Node2D*>(cell->get_node_or_null("OutpostBanner"));
    EXPECT_TRUE(banner->is_visible());
    // A bought service is disabled, so it can't keep the focus; the focus moves on to the next one
    // that can still be bought.
    EXPECT_TRUE(menu->button(S::BANNER)->is_disabled());
    EXPECT_EQ(menu->button(S::BANNER)->get_button_text(), "BANNER RAISED");
    ASSERT_TRUE(focus_is(S::AREA));
    press("ui_accept");
    EXPECT_TRUE(act->is_area_unlocked(OutpostMenu::AreaKey));
    ASSERT_TRUE(focus_is(S::HEAL));
    press("ui_accept");
    EXPECT_EQ(hero->current_health, hero->max_health);
    EXPECT_EQ(ChiefGlob::get().get_renown(), 50);
    // The hero is already at full health, yet HEAL stays enabled because 50 renown still covers
    // its price.
    ASSERT_TRUE(focus_is(S::HEAL)) << "another heal is still within reach";
    press("ui_down");
    press("ui_down");
    ASSERT_TRUE(focus_is(S::TRAIN_AGILITY));
    // This spends the last 50 renown. HEAL and the other training go grey together, and the focus
    // passes to GEAR, which is paid for with a token.
    press("ui_accept");
    EXPECT_EQ(act->get_stat_bonus(UnitStat::AGILITY), agility + 1);
    EXPECT_TRUE(menu->button(S::HEAL)->is_disabled()) << "no renown left";
    EXPECT_TRUE(menu->button(S::TRAIN_CUNNING)->is_disabled());
    ASSERT_TRUE(focus_is(S::GEAR));
    press("ui_accept");
    EXPECT_TRUE(outpost()->is_sold_out(OutpostMenu::GearKey));
    // Buying the gear has two effects: it is marked sold out and it adds one to the strength
    // bonus.
    EXPECT_EQ(act->get_stat_bonus(UnitStat::STRENGTH), strength + 1);
    EXPECT_EQ(menu->purse_label()->get_text(),
              "[center]RENOWN 0   ECON 0   FAME 0   GEAR 0   HERO 0[/center]");

    // With every service disabled, the close button takes the focus, so a player on keys can still
    // leave.
    ASSERT_EQ(focused(), static_cast<eng::Control*>(menu->close_button())) << "nothing left to buy";
    press("ui_accept");
    step_frames(3);
    EXPECT_FALSE(board->is_showing());
    // The open menu blocks the board's area; a block left behind would stop the next interact.
    EXPECT_EQ(board->area()->monitoring_blocks(), 0) << "the counter can be used again";
    EXPECT_EQ(tree->get_root()->find_descendant<OutpostMenu>([](const OutpostMenu&) { return true; }),
              nullptr);
}

// The jailyard's stores gate stays locked, its yard barred to the party, until the outpost sells
// the area; then it opens for the party on the next visit.
TEST_F(CellServicesTest, TheJailyardStoresGateOpensOnceTheOutpostSellsItsArea) {
    ASSERT_NE(start_new_game(), nullptr);
    // Call it once after each map request: it first waits for the load, then returns null if
    // another map is up, so a failed change can't pass for a gate.
    auto stores_gate = [this]() -> MapGate* {
        step_seconds(2.5);
        Map* yard = ZoneGlob::get().get_map();
        if (!yard || yard->get_map_name() != "jailyard") return nullptr;
        return dynamic_cast<MapGate*>(yard->get_node_or_null("StoresGate"));
    };
    // Reads the layers from the current map on each call; a missing region reads as 0.
    auto stores_layers = [] {
        auto* region = dynamic_cast<eng::NavigationRegion2D*>(
            ZoneGlob::get().get_map()->get_node_or_null("MapNavigationNonParty"));
        return region ? region->get_navigation_layers() : 0u;
    };

    ZoneGlob::get().request_map_change("jailyard", Zone::IMPERIUM_PRISON);
    MapGate* gate = stores_gate();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->is_locked());
    EXPECT_EQ(stores_layers(), NavLayer::NON_PARTY);

    // Writes the unlock straight to the tracker. The counter test covers the purchase that sets
    // the same key.
    ActGlob::get().get_tracker()->mark_area_unlocked(OutpostMenu::AreaKey);
    ZoneGlob::get().request_map_reload();
    // The earlier gate went with the old map, so the pointer is replaced before it is used again.
    gate = stores_gate();
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->is_locked());
    EXPECT_EQ(stores_layers(), NavLayer::ALL_UNITS);
}

TEST_F(CellServicesTest, ReadingASignBlocksTheHeroUntilThePopupCloses) {
    Map* cell = start_new_game();
    ASSERT_NE(cell, nullptr);
    auto* sign = dynamic_cast<ModalInfoPopupMapNode*>(cell->get_node_or_null("Props/Signs/MessHallSign"));
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->title, "Mess Hall");
    EXPECT_TRUE(sign->get_configuration_warnings().empty());
    // Puts the hero on the sign instead of walking there. The frames that follow let the sign's
    // area notice the body before interact is pressed.
    PartyGlob::get().get_active_hero_root()->get_unit_body()->set_global_position(
        sign->get_global_position());
    step_frames(3);
    press("interact");
    step_frames(2);
    ASSERT_TRUE(sign->is_showing());
    ModalInfoPopup* popup = open_popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title_label()->get_text(), "Mess Hall");
    EXPECT_EQ(popup->description_label()->get_text(), sign->description);
    ASSERT_NE(popup->display_instance(), nullptr) << "the mess hall's guard shows under the text";
    EXPECT_NE(popup->display_instance()->find_descendant<eng::SkeletalSprite>(
                  [](const eng::SkeletalSprite&) { return true; }),
              nullptr);
    EXPECT_TRUE(popup->display_holder()->is_visible());
    // One block is held while the popup is open and is given back when it closes.
    EXPECT_EQ(sign->area()->monitoring_blocks(), 1);
    eng::AnimationState* state = sign->sprite()->get_animation_state();
    // Reading the sign plays something on track 3, apart from the idle on track 0 that is checked
    // after closing.
    ASSERT_NE(state->get_current(3), nullptr);

    // The close button holds the focus: the interact key's neighbour, accept, closes it.
    EXPECT_EQ(focused(), static_cast<eng::Control*>(popup->close_button()));
    press("ui_accept");
    step_frames(3);
    EXPECT_FALSE(sign->is_showing());
    EXPECT_EQ(sign->area()->monitoring_blocks(), 0) << "the sign can be read again";
    ASSERT_NE(state->get_current(0), nullptr);
    EXPECT_EQ(state->get_current(0)->get_animation()->name, "animation") << "the idle sway is back";
    EXPECT_EQ(open_popup(), nullptr) << "the popup is freed";
}

// Every sign title with a display names a scene that builds.
TEST(SignDisplays, EveryDisplaySceneLoads) {
    // This test has no fixture to start the game, so the types must be registered here before
    // scenes can build their nodes.
    register_game_types();
    // An empty table would skip the loop and let the test pass without checking anything.
    ASSERT_FALSE(ModalInfoPopupMapNode::DisplayScenes().empty());
    for (const auto& [title, path] : ModalInfoPopupMapNode::DisplayScenes()) {
        std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(path);
        ASSERT_NE(scene, nullptr) << title;
        // The test owns each built scene, which is destroyed at the end of its turn through the
        // loop.
        std::unique_ptr<eng::Node> made = scene->instantiate();
        ASSERT_NE(dynamic_cast<eng::Control*>(made.get()), nullptr) << title << " fits in the popup's column";
    }
}

TEST_F(CellServicesTest, WithoutASecondHeroTheCellmateAreaGoesAway) {
    Map* cell = start_new_game(false);
    ASSERT_NE(cell, nullptr);
    auto* script = dynamic_cast<ImperiumCellScript*>(cell->get_node_or_null("ImperiumCellScript"));
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(PartyGlob::get().system()->pending_hero_id, 0);
    // The talk area is there at first even without a cellmate; it goes only when the hero uses it.
    ASSERT_NE(script->hero_dialogue.get(), nullptr);
    PartyGlob::get().get_active_hero_root()->get_unit_body()->set_global_position(
        script->hero_dialogue.get()->get_global_position());
    step_frames(3);
    press("interact");
    step_frames(3);
    // The script's reference reads null once the area is freed, so it can be asked again safely
    // after the interaction.
    EXPECT_EQ(script->hero_dialogue.get(), nullptr) << "freed instead of starting an empty talk";
    EXPECT_EQ(PartyGlob::get().get_active_loadout_hero_roots().size(), 1u);
}

}  // namespace
}  // namespace quib::main_test
