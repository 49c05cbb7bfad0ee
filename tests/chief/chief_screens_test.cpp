/*
 * These tests check the chief's screens and widgets in a light service world, without running a
 * full battle. Each one puts the chief or the zone into a known state, builds or finds a widget,
 * presses its buttons by emitting their signals, and reads back labels, visibility, focus and the
 * chief's own data. Where a test assigns a row or a map directly, it also emits the signal the
 * widgets listen to, because they do not notice the assignment by themselves. Frames are stepped
 * wherever an animation or a deferred free has to finish.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "main/chief/chief_card.h"
#include "main/chief/chief_gadget.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_select/chief_select_menu.h"
#include "main/chief/controls/chief_card_ui.h"
#include "main/chief/controls/field_gadget_hud.h"
#include "main/chief/controls/gadget_diamond.h"
#include "main/chief/controls/gadget_slot_picker/gadget_slot_picker.h"
#include "main/chief/gadgets/test_beacon_mark.h"
#include "main/game_types.h"
#include "main/input_map.h"
#include "main/skill/skill_def.h"
#include "main/targeting/target_request.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/reward_popup.h"
#include "main/unit/unit_body.h"
#include "main/zone/map/map.h"
#include "tests/chief/service_world.h"
#include "tests/support/frames.h"

namespace quib::test {
namespace {

using test_clock::Frame;

class ChiefScreensTest : public ::testing::Test {
protected:
    ChiefScreensTest() {
        install_game_input_map();
        register_game_types();
    }
    // Turns seconds into a whole number of frames, rounded to the nearest and never less than one,
    // so a call without arguments runs a single frame.
    void step(double seconds = Frame) {
        world.step(Frame, std::max(1, static_cast<int>(seconds / Frame + 0.5)));
    }

    ServiceWorld world;
    ChiefSystem& chief = *world.chief;
};

// Reads the names from the class's field registration and compares the order too. A field that is
// added, renamed or moved must be matched in this list.
TEST_F(ChiefScreensTest, TheChiefFileHoldsItsFieldsInOrder) {
    std::vector<std::string> fields;
    for (const eng::FieldInfo& field : ChiefSystem::static_class_info().fields())
        fields.push_back(field.name.str());
    EXPECT_EQ(fields, (std::vector<std::string>{"save_loadout", "battle_gadgets", "field_gadgets",
                                                "gadget_library", "active_battle_slot", "active_field_slot",
                                                "token_dict", "hand_size", "defeated_hp_heal", "chief_level",
                                                "renown", "max_renown", "chief_type", "pending_reward"}));
}

TEST_F(ChiefScreensTest, ACappedVictoryShowsOnlyTheRenownActuallyGained) {
    UnitRoot* hero = world.spawn_hero(1, 10, 10);
    hero->get_unit_body()->set_global_position({300, 200});
    step();
    // A win is worth 15 renown and the cap is 100. From 90 only 10 can be gained, so the line says
    // 10; from 100 nothing is gained, and an empty string stands for a hidden line.
    for (const auto& [before, line] : {std::pair{90, "+10 Renown"}, std::pair{100, ""}}) {
        chief.renown = before;
        world.finish_battle(true);
        RewardPopup* popup = ZoneGlob::get().ui_canvas()->first_child_of<RewardPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(chief.renown, 100);
        EXPECT_EQ(popup->renown_label()->is_visible(), *line != '\0');
        if (*line) {
            EXPECT_EQ(popup->renown_label()->get_text(), line);
        }
        // Freed at once so that the next round's search finds the new popup and not this one.
        popup->free();
    }
}

TEST_F(ChiefScreensTest, ACardWithoutItsTextIsShownBlankAndExhaustIsMarked) {
    // Old Red is chosen because its starting loadout contains smite, the exhausting card looked
    // for below.
    chief.set_chief_type(ChiefGlob::ChiefType::OLD_RED);
    ChiefCard* smite = nullptr;
    for (auto& card : chief.loadout) {
        if (card->card_name() == "smite") smite = card.get();
    }
    ASSERT_NE(smite, nullptr);
    const std::string text = ChiefCardUI::description_text(*smite);
    EXPECT_NE(text.find("[color=#e89820][font_size=22]Exhaust.[/font_size][/color]"), std::string::npos)
        << text;

    // A card whose definition lost its text shows none, with a line.
    auto bare_def = std::make_shared<SkillDef>(*smite->skill_def());
    // The text is erased from a copy. The original definition may be shared with other smite
    // cards, which must keep theirs.
    bare_def->metadata.erase("chief_description");
    auto* bare = chief.create_child<ChiefCard>("smite");
    // Replaces the definition of this one card through its const accessor; the smite in the
    // loadout still uses the original.
    const_cast<SkillDefPtr&>(bare->skill_def()) = bare_def;
    // Capturing starts before the widget is made, so the error is caught whether it is logged on
    // creation or on entering the tree.
    eng::LogCapture log;
    auto widget = ChiefGlob::get().get_card_ui_inst(bare, 0);
    ChiefCardUI* shown = static_cast<ChiefCardUI*>(world.main->add_child(std::move(widget)));
    EXPECT_TRUE(log.contains("has no chief_description", eng::LogLevel::ERROR));
    EXPECT_EQ(shown->description_text_label()->get_text(), "");
    EXPECT_EQ(shown->title_text()->get_text(), "[center]" + bare->get_card_name() + "[/center]");
}

TEST_F(ChiefScreensTest, AChangeOfChiefLeavesNoFreedCardInAnyPile) {
    chief.set_chief_type(ChiefGlob::ChiefType::GHOSTLY_GAMBLER);
    chief.build_deck();
    chief.set_energy_to(ChiefSystem::MaxEnergy);
    // After the deal the hand and the deck hold cards and the exhaust pile is empty. One card is
    // moved by hand so that the exhaust pile is tested as well.
    chief.exhaust.push_back(chief.deck.back());
    chief.deck.pop_back();
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and could not share one list.
    for (auto change : {+[](ChiefSystem& c) { c.set_chief_type(ChiefGlob::ChiefType::OLD_RED); },
                        +[](ChiefSystem& c) { c.reset_active_system_vars(); }}) {
        change(chief);
        // Lets deferred frees take place, so that a reference left behind in a pile now reads as
        // null and fails the check.
        step();
        for (const auto* pile : {&chief.deck, &chief.discard, &chief.hand, &chief.exhaust})
            for (const auto& card : *pile) EXPECT_TRUE(card) << "a pile still names a freed card";
        // Fills the piles again for the next change. After the reset the loadout is empty, so this
        // also has to work with no cards at all.
        chief.build_deck();
        chief.set_energy_to(ChiefSystem::MaxEnergy);
    }
}

TEST_F(ChiefScreensTest, AFullRowAsksWhereTheNewGadgetGoes) {
    using G = ChiefGadget;
    // The answer presses one of the picker's buttons; row and library are what the chief should
    // hold afterwards.
    struct Case {
        const char* name;
        std::function<void(GadgetSlotPicker&)> answer;
        std::vector<int> row;
        std::vector<int> library;
    };
    // Replacing slot 2 sends its poison to the library. Stashing sends the new fairy there and
    // leaves the row alone. Cancelling changes neither, so the fairy is dropped.
    const Case cases[] = {
        {"over slot 2",
         [](GadgetSlotPicker& p) { p.slot_button(2)->pressed.emit(); },
         {G::POISON, G::MEDS, G::FAIRY, G::MEDS},
         {G::POISON}},
        {"into the stash",
         [](GadgetSlotPicker& p) { p.stash_button()->pressed.emit(); },
         {G::POISON, G::MEDS, G::POISON, G::MEDS},
         {G::FAIRY}},
        {"nowhere",
         [](GadgetSlotPicker& p) { p.cancel_button()->pressed.emit(); },
         {G::POISON, G::MEDS, G::POISON, G::MEDS},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from a full row and an empty library, since the case before may
        // have changed both.
        chief.battle_gadgets = {G::POISON, G::MEDS, G::POISON, G::MEDS};
        chief.gadget_library.clear();
        // With no free slot the gadget is not placed; the chief opens a picker and waits for the
        // answer.
        ChiefGlob::get().equip_gadget(G::FAIRY);
        GadgetSlotPicker* picker = chief.get_slot_picker();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->get_parent(), chief.modal_layer);
        EXPECT_EQ(picker->header_label()->get_text(), "[center]Replace a slot, or stash?[/center]");
        EXPECT_EQ(picker->incoming_label()->get_text(), "FAIRY");
        EXPECT_EQ(picker->slot_label(0)->get_text(), "[center]POISN[/center]");
        c.answer(*picker);
        EXPECT_EQ(chief.battle_gadgets, c.row);
        EXPECT_EQ(chief.gadget_library, c.library);
        // The picker goes away within a frame of its answer, so the pointer held here must not be
        // used after this step.
        step();
        EXPECT_EQ(chief.get_slot_picker(), nullptr);
    }
}

TEST_F(ChiefScreensTest, TheDiamondCyclesFilledSlotsAndHidesWhenItsRowEmpties) {
    auto* diamond = world.main->create_child<GadgetDiamond>();
    // Set before initialize so that the diamond reads the field row and the field's active slot
    // from the start.
    diamond->context = ChiefGadget::FIELD;
    chief.field_gadgets = {-1, -1, ChiefGadget::TEST_BEACON, -1};
    chief.active_field_slot = 0;
    diamond->initialize(&chief);
    // The active slot is empty, so a placeholder is shown in place of a gadget's name.
    EXPECT_EQ(diamond->active_label()->get_text(), "[center]GADGET[/center]");
    EXPECT_TRUE(diamond->slot_buttons()[0]->is_disabled()) << "empty slots cannot be clicked";
    step(0.3);
    EXPECT_TRUE(diamond->is_visible());
    diamond->cycle_slot();
    EXPECT_EQ(chief.active_field_slot, 2);
    EXPECT_EQ(diamond->active_label()->get_text(), "[center]TEST_[/center]") << "the kind's key, cut to five";
    // With a single filled slot, cycling comes round to the same slot.
    diamond->cycle_slot();
    EXPECT_EQ(chief.active_field_slot, 2);
    chief.field_gadgets = ChiefGadget::make_empty_slots();
    // Assigning the row tells the diamond nothing; this signal makes it look again and start to
    // shrink.
    chief.gadget_equipped.emit();
    step(0.3);
    EXPECT_FALSE(diamond->is_visible()) << "an empty row's diamond shrinks away";
}

TEST_F(ChiefScreensTest, TheBeaconAsksForAPointNearByAndItsMarkFadesAway) {
    std::shared_ptr<TargetRequest> request = ChiefGadget::get_target_request(ChiefGadget::TEST_BEACON);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->mode, TargetRequest::Mode::POINT);
    EXPECT_EQ(request->max_range, 400.0);
    EXPECT_EQ(request->label, "Place beacon");
    // A null request means the gadget is used at once, without a target.
    EXPECT_EQ(ChiefGadget::get_target_request(ChiefGadget::SNACK), nullptr);

    // The map is both placed under the canvas and named as the zone's map, because the beacon
    // leaves its mark on the zone's current map.
    auto* map = world.zone->map_canvas->create_child<Map>();
    world.zone->map = map;
    ChiefGadget beacon(ChiefGadget::TEST_BEACON);
    TargetResult result;
    result.valid = true;
    result.position = {120, 80};
    beacon.use_with_target(nullptr, result);
    auto* mark = map->first_child_of<TestBeaconMark>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->get_global_position(), eng::Vector2(120, 80));
    EXPECT_EQ(mark->get_z_index(), 50);
    // Halfway through its life the mark has grown and is partly transparent. The next step brings
    // the total to 2.1 seconds, just past its end.
    step(1.0);
    EXPECT_GT(mark->get_scale().x, 1.0);
    EXPECT_LT(mark->get_modulate().a, 1.0);
    step(1.1);
    EXPECT_EQ(map->first_child_of<TestBeaconMark>(), nullptr) << "the mark frees itself after two seconds";
    // The pointer was set by hand and is cleared by hand, so the zone does not name this map while
    // the world is torn down.
    world.zone->map = nullptr;
}

TEST_F(ChiefScreensTest, TheFieldDisplayShowsOnTheMapAndWaitsWhileATargetIsPicked) {
    FieldGadgetHUD* hud = chief.get_field_gadget_hud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->get_parent(), chief.canvas_layer);
    EXPECT_FALSE(hud->is_visible()) << "no map, no display";
    auto* map = world.zone->map_canvas->create_child<Map>();
    world.zone->map = map;
    ZoneGlob::get().map_live.emit();
    EXPECT_TRUE(hud->is_visible());
    world.battle->is_targeting = true;
    UnitRoot* hero = world.spawn_hero(1, 10, 10);
    (void)hero;
    ActTracker* tracker = world.start_act();
    // Above zero because the snack refuses to be eaten without fatigue.
    tracker->fatigue = 6;
    chief.field_gadgets = {ChiefGadget::SNACK, -1, -1, -1};
    eng::Input::get().inject_action(world.tree, "use_gadget", true);
    step();
    EXPECT_EQ(tracker->fatigue, 6) << "a running target pick keeps the gadget keys";
    world.battle->is_targeting = false;
    // The key is still held from the ignored press. It has to be released before a second press
    // counts as a new one.
    eng::Input::get().inject_action(world.tree, "use_gadget", false);
    eng::Input::get().inject_action(world.tree, "use_gadget", true);
    step();
    // The snack takes 4 of the 6.
    EXPECT_EQ(tracker->fatigue, 2);
    world.zone->map = nullptr;
}

TEST_F(ChiefScreensTest, ThePrisonOffersTheGamblerWithItsDeckAndOldRedLocked) {
    // Stays empty until the callback runs, so the last check also fails if the choice was never
    // reported.
    std::optional<int> chosen;
    std::unique_ptr<eng::Control> owned = ChiefGlob::get().make_chief_select_menu(
        static_cast<int>(ZoneGlob::Zone::IMPERIUM_PRISON), [&](int type) { chosen = type; });
    // The tree takes ownership here, and the menu is used through a plain pointer from then on.
    auto* menu = static_cast<ChiefSelectMenu*>(world.main->add_child(std::move(owned)));
    step();
    EXPECT_EQ(menu->title_label()->get_text(), "[center]CHOOSE YOUR CHIEF - IMPERIUM PRISON[/center]");
    EXPECT_EQ(menu->selected_chief(), ChiefGlob::ChiefType::GHOSTLY_GAMBLER);
    EXPECT_NE(menu->chief_sprite(), nullptr);
    EXPECT_EQ(menu->selector(0)->get_button_text(), "GHOSTLY GAMBLER");
    // A locked chief is still shown, but it can be neither pressed nor reached by focus. A
    // selector with no chief at all is hidden.
    NinePatchButton* old_red = menu->selector(1);
    EXPECT_TRUE(old_red->is_visible());
    EXPECT_TRUE(old_red->is_disabled());
    EXPECT_EQ(old_red->get_focus_mode(), eng::FocusMode::NONE);
    EXPECT_FALSE(menu->selector(2)->is_visible());

    ChiefSelectMenuDeckPaged* deck = menu->paged_deck();
    EXPECT_EQ(deck->page_count(), 2);
    EXPECT_EQ(deck->shown_cards().size(), 3u);
    EXPECT_EQ(deck->page_label()->get_text(), "[center]COMMON / UNCOMMON[/center]");
    EXPECT_TRUE(deck->prev_button()->is_disabled());
    auto* holder = dynamic_cast<eng::Control*>(menu->find_child("ChiefSpriteHolder"));
    ASSERT_NE(holder, nullptr);
    // Taken before paging so that it can be compared once the new page has settled.
    const eng::Vector2 holder_at = holder->get_global_position();
    deck->next_button()->pressed.emit();
    step(0.5);
    EXPECT_EQ(deck->page(), 1);
    // Paging swaps the cards in place; the chief's picture beside them stays where it stood.
    EXPECT_EQ(holder->get_global_position(), holder_at);
    EXPECT_TRUE(deck->next_button()->is_disabled());
    EXPECT_FALSE(deck->prev_button()->is_disabled());
    EXPECT_EQ(deck->page_label()->get_text(), "[center]COMMON[/center]");
    ASSERT_FALSE(deck->shown_cards().empty());
    // The next button was just disabled on the last page, so focus has to be on something usable:
    // the first card shown.
    EXPECT_TRUE(deck->shown_cards().front()->card_button()->has_focus());

    menu->proceed_button()->pressed.emit();
    EXPECT_EQ(chosen, static_cast<int>(ChiefGlob::ChiefType::GHOSTLY_GAMBLER));
}

// Underscores become spaces and each word gets a capital. The function is static, so no menu or
// world is needed.
TEST(ChiefSelectMenuDeckRow, CardNamesReadAsWords) {
    EXPECT_EQ(ChiefSelectMenuDeckRow::pretty_card_name("amp_up"), "Amp Up");
    EXPECT_EQ(ChiefSelectMenuDeckRow::pretty_card_name("smite"), "Smite");
}

}  // namespace
}  // namespace quib::test
