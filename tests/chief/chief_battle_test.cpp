/*
 * These tests run a whole battle in a headless arena and play the chief's part in it, sometimes by
 * injected key presses and sometimes by direct calls to the chief's handlers. Time moves only when
 * a test steps the world, so the energy, animations and timed frees can be checked at exact
 * moments. A typical test sets up the piles or the gadget row, acts, steps some frames, and
 * compares the chief's state with what the controls or overlays show. Cards move between deck,
 * hand, discard and exhaust as weak references, so most checks compare names taken from them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/ui/flow_container.h"
#include "main/battle/battle_formation/battle_formation.h"
#include "main/chief/card_effect/card_effect.h"
#include "main/chief/chief_card.h"
#include "main/chief/chief_gadget.h"
#include "main/chief/chief_glob.h"
#include "main/chief/controls/chief_card_ui.h"
#include "main/chief/controls/chief_controls.h"
#include "main/chief/controls/gadget_diamond.h"
#include "main/chief/gadgets/fairy/fairy_overlay.h"
#include "main/chief/gadgets/fairy/soul_popup.h"
#include "main/effect/effect_glob.h"
#include "main/input_map.h"
#include "main/main.h"
#include "main/targeting/target_request.h"
#include "main/targeting/targeting_glob.h"
#include "main/ui/glyph/input_key.h"
#include "main/ui/glyph/key_control_node.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_map_space_tracker.h"
#include "tests/battle/battle_arena.h"

namespace quib::test {
namespace {

// Looks only at the dictionary's keys, so it answers whether an effect is present, not how strong
// it is or how long it will last.
bool has_effect(const UnitRoot* unit, const std::string& key) {
    const auto& effects = unit->get_unit_info()->unit_effects_dict;
    return std::any_of(effects.begin(), effects.end(), [&](const auto& entry) { return entry.first == key; });
}

// The flag is set before the signal goes out, so a listener that reads is_dead while handling died
// already sees a dead unit.
void kill(UnitRoot* unit) {
    unit->get_unit_info()->is_dead = true;
    unit->get_unit_info()->died.emit();
}

// Copies the names out, so a pile can be compared with its earlier state after its cards have
// moved. A reference whose card is gone becomes "<freed>", which makes a mismatch readable instead
// of dereferencing null.
std::vector<std::string> pile_names(const std::vector<eng::WeakRef<ChiefCard>>& pile) {
    std::vector<std::string> out;
    for (const auto& ref : pile) out.push_back(ref ? ref->card_name() : "<freed>");
    return out;
}

// A headless battle of the prison arena with the chief's controls on screen; the units stand still so
// nothing ends the battle while the chief plays.
class ChiefBattleTest : public ::testing::Test {
protected:
    // The chief type and both debug flags are set before the arena starts, so the battle begins
    // with the gambler's deck and with units that stand still.
    ChiefBattleTest() {
        install_game_input_map();
        // The input object is shared by the whole process. Resetting its transform lets a test use
        // a world position directly as a mouse position.
        eng::Input::get().set_canvas_transform(eng::Transform2D());
        chief.set_chief_type(ChiefGlob::ChiefType::GHOSTLY_GAMBLER);
        arena.world.battle->debug_passive_heroes = true;
        arena.world.battle->debug_freeze_foes = true;
        arena.start();
        // The controls may need some frames to appear. The wait is bounded at 30 so that a failure
        // to create them ends in a failed check instead of a hang.
        for (int i = 0; i < 30 && !chief.get_chief_controls(); ++i) step();
    }

    // Rounds the time to whole frames of a sixtieth of a second and runs at least one: 4.9 seconds
    // become 294 frames, 0.2 become 12.
    void step(double seconds = 1.0 / 60.0) {
        const int frames = std::max(1, static_cast<int>(seconds * 60.0 + 0.5));
        arena.world.step(1.0 / 60.0, frames);
    }
    // Both halves of the key press go in before the frame runs, so no action stays held to spoil a
    // later press of the same key.
    void press(const std::string& action) {
        eng::Input::get().inject_action(arena.world.tree, action, true);
        eng::Input::get().inject_action(arena.world.tree, action, false);
        step();
    }
    ChiefControls* controls() const { return chief.get_chief_controls(); }
    // Deals at once only when the hand is empty. With cards still in hand, a full bar just queues
    // the next draw.
    void deal_now() { chief.set_energy_to(ChiefSystem::MaxEnergy); }
    // Counts the card effects hanging under the trackers of both sides. Units without a tracker
    // are skipped, and the cast leaves out other kinds of children.
    size_t effects_under_trackers() const {
        size_t n = 0;
        for (UnitRoot* unit : arena.heroes) {
            if (UnitMapSpaceTracker* tracker = unit->get_map_space_tracker())
                for (eng::Node* child : tracker->get_children())
                    n += dynamic_cast<CardUiEffect*>(child) ? 1 : 0;
        }
        for (UnitRoot* unit : arena.foes) {
            if (UnitMapSpaceTracker* tracker = unit->get_map_space_tracker())
                for (eng::Node* child : tracker->get_children())
                    n += dynamic_cast<CardUiEffect*>(child) ? 1 : 0;
        }
        return n;
    }

    // Must stay above the chief reference, which is bound from the arena's world and so needs the
    // arena built first.
    BattleArena arena{34};
    ChiefSystem& chief = *arena.world.chief;
};

// The bar starts at 25 and gains 5 a second. After 4.9 seconds it has had four gains and stands at
// 45; the fifth gain fills it and deals the hand.
TEST_F(ChiefBattleTest, TheBarFillsFromAQuarterAndTheDealTakesTheDecksLastCards) {
    ASSERT_TRUE(BattleGlob::get().is_active());
    ASSERT_NE(controls(), nullptr);
    EXPECT_EQ(controls()->get_parent(), chief.canvas_layer);
    EXPECT_EQ(chief.canvas_layer->get_layer(), Main::CHIEF);
    EXPECT_EQ(controls()->energy_bar()->get_value(), 25.0);
    EXPECT_EQ(controls()->energy_bar()->get_max(), ChiefSystem::MaxEnergy);
    ASSERT_EQ(chief.deck.size(), 6u);
    // Names are taken before the deal because drawing shortens the deck. With six cards drawn from
    // the back, the hand is made of indices 5, 4 and 3, in that order.
    const std::vector<std::string> deck = pile_names(chief.deck);
    const std::vector<std::string> expected_hand{deck[5], deck[4], deck[3]};

    step(4.9);
    EXPECT_TRUE(chief.hand.empty());
    EXPECT_EQ(chief.energy, 45.0);
    step(0.2);
    EXPECT_EQ(pile_names(chief.hand), expected_hand) << "each card is the deck's last";
    EXPECT_EQ(chief.energy, 0.0);
    ASSERT_EQ(controls()->cards.size(), 3u);
    // The widget at index i answers to the action numbered i + 1, so the first card drawn is
    // played with select_1.
    for (int i = 0; i < 3; ++i) {
        ChiefCardUI* card = controls()->cards[static_cast<size_t>(i)].get();
        EXPECT_EQ(card->card_action_name(), "select_" + std::to_string(i + 1));
        EXPECT_EQ(card->card->card_name(), expected_hand[static_cast<size_t>(i)]);
        EXPECT_TRUE(card->key_control_node()->is_visible());
    }
    // The bar eases to 0 while the hand is offered.
    step(0.7);
    EXPECT_EQ(controls()->energy_bar()->get_value(), 0.0);
}

TEST_F(ChiefBattleTest, TheNumberKeysPlayTheirCardAndTheRestOfTheHandIsDiscarded) {
    deal_now();
    step(0.7);
    const std::vector<std::string> hand = pile_names(chief.hand);
    ASSERT_EQ(hand.size(), 3u);
    std::vector<std::string> played;
    chief.card_used.connect(arena.world.main, [&](ChiefCard* card) { played.push_back(card->card_name()); });
    // Plays the middle card. The discard pile then gets the unplayed cards first and the played
    // one last, hence the order 0, 2, 1 below.
    press("select_2");
    EXPECT_EQ(played, std::vector<std::string>{hand[1]});
    EXPECT_TRUE(chief.hand.empty());
    EXPECT_EQ(pile_names(chief.discard), (std::vector<std::string>{hand[0], hand[2], hand[1]}));
    EXPECT_TRUE(controls()->cards.empty());
    EXPECT_GT(effects_under_trackers(), 0u) << "the card's name floats over the units it hit";
    // Long enough for the floating names to end, yet too short for the bar to fill again from
    // zero, so the hand is still empty when the next deal is forced.
    step(3.0);
    EXPECT_EQ(effects_under_trackers(), 0u) << "each card effect frees itself";

    // A one-card hand has no second card.
    chief.hand_size = 1;
    deal_now();
    step(0.5);
    ASSERT_EQ(chief.hand.size(), 1u);
    // The key has no card behind it and must leave the single card in hand untouched.
    press("select_2");
    EXPECT_EQ(chief.hand.size(), 1u);
    press("select_1");
    EXPECT_TRUE(chief.hand.empty());
}

TEST_F(ChiefBattleTest, APausedBattleIgnoresTheCardAndKeepsTheHandPlayable) {
    deal_now();
    step(0.7);
    BattleGlob::get().pause_battle();
    press("select_1");
    EXPECT_EQ(chief.hand.size(), 3u);
    ASSERT_EQ(controls()->cards.size(), 3u);
    BattleGlob::get().resume_battle();
    // The same key works after resuming, which shows that the refused press neither used up the
    // card nor disabled its widget.
    press("select_1");
    EXPECT_TRUE(chief.hand.empty());
}

TEST_F(ChiefBattleTest, AnExhaustingCardLeavesTheBattleAndComesBackAtItsEnd) {
    // The chief owns the new card as its child, while the loadout holds just a weak reference to
    // it.
    chief.loadout.emplace_back(chief.create_child<ChiefCard>("smite"));
    chief.build_deck();
    // Building the deck put the new card there too. Both piles are emptied so that smite is in the
    // hand and nowhere else when it is played.
    chief.hand.clear();
    chief.deck.clear();
    chief.hand.push_back(chief.loadout.back());
    ChiefCard* smite = chief.hand.back().get();
    ASSERT_TRUE(smite->exhausts());
    // Called directly because the hand was filled by hand and not by a deal, so no key has been
    // offered for this card.
    chief.on_card_input(smite);
    EXPECT_EQ(pile_names(chief.exhaust), std::vector<std::string>{"smite"});
    // Compares pointers and not names, since another card could also be called smite.
    EXPECT_TRUE(
        std::none_of(chief.discard.begin(), chief.discard.end(), [&](auto& c) { return c.get() == smite; }));
    // The end of the battle moves exhausted cards to the back of the discard pile, so an exhausted
    // card is lost for one battle and not for the run.
    chief.on_battle_ended();
    EXPECT_TRUE(chief.exhaust.empty());
    EXPECT_EQ(pile_names(chief.discard).back(), "smite");
}

// A card that asks for a point before it is played, and remembers how it was played.
class AimedCard : public ChiefCard {
public:
    // Borrows the definition of "expose" and changes only how it is played. The origin is kept as
    // a raw pointer, so its node must still exist when a request is made.
    explicit AimedCard(eng::Node2D* origin) : ChiefCard("expose"), origin_(origin) {}
    // Returning a request instead of null is what makes the chief ask for a target first.
    std::shared_ptr<TargetRequest> get_target_request() const override {
        auto request = std::make_shared<TargetRequest>();
        request->origin_node = eng::WeakRef<eng::Node2D>(origin_);
        return request;
    }
    // Both ways of playing write to the same list, so a test sees which one ran, how often, and
    // whether the result was valid.
    void use() override { plays.push_back("use"); }
    void use_with_target(const TargetResult& result) override {
        plays.push_back(result.valid ? "with target" : "with invalid target");
    }
    std::vector<std::string> plays;

private:
    eng::Node2D* origin_;
};

TEST_F(ChiefBattleTest, ACardThatAsksForATargetIsPlayedOnlyWithOne) {
    auto* card = chief.create_child<AimedCard>(arena.heroes.front()->get_unit_body());
    chief.hand = {eng::WeakRef<ChiefCard>(card)};
    chief.on_card_input(card);
    step();
    ASSERT_TRUE(TargetingGlob::get().is_targeting());
    // Cancelling must leave the card in hand, so the same card can be put in again below.
    press("ui_cancel");
    EXPECT_TRUE(card->plays.empty()) << "a cancelled target plays nothing";
    EXPECT_EQ(chief.hand.size(), 1u);

    chief.on_card_input(card);
    step();
    ASSERT_TRUE(TargetingGlob::get().is_targeting());
    const eng::Vector2 at =
        arena.heroes.front()->get_unit_body()->get_global_position() + eng::Vector2(40, 0);
    // The move goes to the input state and through the tree as well, so code that polls the
    // pointer and code that handles events agree on the position.
    eng::Input::get().parse_input_event(eng::InputEventMouseMotion(at));
    arena.world.tree.push_input(std::make_shared<eng::InputEventMouseMotion>(at));
    step();
    press("ui_accept");
    EXPECT_EQ(card->plays, std::vector<std::string>{"with target"});
    EXPECT_TRUE(chief.hand.empty());
    EXPECT_EQ(pile_names(chief.discard).back(), "expose");
}

TEST_F(ChiefBattleTest, PoisonAndMedsReachOnlyTheLivingOfTheirSide) {
    ASSERT_GE(arena.foes.size(), 2u);
    kill(arena.foes[0]);
    // A slot holding -1 is empty.
    chief.battle_gadgets = {ChiefGadget::POISON, ChiefGadget::MEDS, -1, -1};
    chief.active_battle_slot = 0;
    chief.on_gadget_input();
    const std::string toxin = EffectGlob::get_debuff_key(EffectGlob::Debuff::TOXIN);
    const std::string quick = EffectGlob::get_buff_key(EffectGlob::Buff::QUICK);
    EXPECT_FALSE(has_effect(arena.foes[0], toxin)) << "the dead take nothing";
    for (size_t i = 1; i < arena.foes.size(); ++i) EXPECT_TRUE(has_effect(arena.foes[i], toxin));
    for (UnitRoot* hero : arena.heroes) EXPECT_FALSE(has_effect(hero, toxin));
    // The used poison leaves its slot and the meds close up into slot 0, so the second use below
    // needs no change of the active slot.
    EXPECT_EQ(chief.battle_gadgets, (std::vector<int>{ChiefGadget::MEDS, -1, -1, -1}));
    ASSERT_EQ(chief.active_gadgets.size(), 1u);
    ChiefGadget* poison = chief.active_gadgets[0].get();
    ASSERT_NE(poison, nullptr);
    // One entry for each living foe: the gadget has to outlive every toxin it applied.
    EXPECT_EQ(poison->queue_free_blocker.size(), arena.foes.size() - 1);

    kill(arena.heroes[0]);
    chief.on_gadget_input();
    EXPECT_FALSE(has_effect(arena.heroes[0], quick));
    for (size_t i = 1; i < arena.heroes.size(); ++i) EXPECT_TRUE(has_effect(arena.heroes[i], quick));
    for (UnitRoot* foe : arena.foes) EXPECT_FALSE(has_effect(foe, quick));
    // Each gadget lives as long as its effects, then frees itself.
    step(5.0);
    EXPECT_FALSE(chief.active_gadgets[0]) << "the poison is gone once its toxins ended";
}

TEST_F(ChiefBattleTest, TheGadgetKeysCycleAndUseTheDiamondsSlots) {
    chief.battle_gadgets = {ChiefGadget::FAIRY, -1, ChiefGadget::POISON, -1};
    chief.active_battle_slot = 0;
    // The row was assigned directly, so the signal is sent by hand to make the diamond redraw.
    chief.gadget_equipped.emit();
    GadgetDiamond* diamond = controls()->gadget_diamond();
    EXPECT_EQ(diamond->active_label()->get_text(), "[center]FAIRY[/center]");
    // Starts at slot 0, passes over the empty slot 1 and stops at slot 2.
    press("cycle_gadget_slot");
    EXPECT_EQ(chief.active_battle_slot, 2);
    EXPECT_EQ(diamond->active_label()->get_text(), "[center]POISN[/center]");
    press("use_gadget");
    EXPECT_EQ(chief.battle_gadgets, (std::vector<int>{ChiefGadget::FAIRY, -1, -1, -1}));
    EXPECT_EQ(chief.active_battle_slot, 0) << "the emptied active slot hands over to the first";
    EXPECT_EQ(controls()->arcs_in_flight(), 1u) << "the poison flies to the foes";
    step(0.8);
    EXPECT_EQ(controls()->arcs_in_flight(), 0u);
}

TEST_F(ChiefBattleTest, TheFairyPausesTheBattleAndClosesStepByStep) {
    chief.battle_gadgets = {ChiefGadget::FAIRY, -1, -1, -1};
    chief.active_battle_slot = 0;
    // Done before the overlay opens, so that it is built with one unit already dead.
    kill(arena.foes[0]);
    press("use_gadget");
    FairyOverlay* overlay = arena.world.battle->first_child_of<FairyOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(BattleGlob::get().is_battle_paused());
    EXPECT_EQ(chief.battle_gadgets[0], ChiefGadget::FAIRY) << "the fairy stays in its slot";
    EXPECT_EQ(overlay->button_for(arena.foes[0]), nullptr) << "the dead have no soul button";
    EXPECT_EQ(overlay->button_count(), arena.heroes.size() + arena.foes.size() - 1);
    // Searches the foe formations in their own order, which need not match the order of the
    // arena's foes list.
    UnitRoot* first_living_foe = nullptr;
    for (const auto& formation : arena.world.battle->formations) {
        if (!formation || formation->team != UnitTeam::FOE) continue;
        for (const auto& [unit, holder] : formation->unit_position_dict) {
            if (!first_living_foe && !unit->get_unit_info()->is_dead) first_living_foe = unit.get();
        }
    }
    ASSERT_NE(first_living_foe, nullptr);
    EXPECT_TRUE(overlay->button_for(first_living_foe)->has_focus()) << "the first living foe is focused";
    const double energy = chief.energy;
    // In a running battle two seconds would add 10 energy.
    step(2.0);
    EXPECT_EQ(chief.energy, energy) << "the chief's energy waits with the battle";

    overlay->button_for(arena.heroes[1])->soul_pressed.emit(arena.heroes[1]);
    SoulPopup* popup = overlay->active_popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(overlay->root()->is_visible());
    ASSERT_GT(popup->deck_container()->get_child_count(), 0);
    popup->open_description(arena.heroes[1]->get_skill_deck()->skill_list.front());
    step();
    press("ui_cancel");
    EXPECT_FALSE(popup->is_description_open()) << "the first cancel closes the description";
    EXPECT_EQ(overlay->active_popup(), popup);
    press("ui_cancel");
    EXPECT_EQ(overlay->active_popup(), nullptr) << "the second closes the soul popup";
    EXPECT_TRUE(overlay->root()->is_visible());
    press("ui_cancel");
    EXPECT_FALSE(BattleGlob::get().is_battle_paused()) << "the third closes the overlay and resumes";
    // The battle has already resumed; this frame lets the closed overlay leave the tree.
    step();
    EXPECT_EQ(arena.world.battle->first_child_of<FairyOverlay>(), nullptr);

    // The next look in the same battle starts at the hero last inspected.
    press("use_gadget");
    overlay = arena.world.battle->first_child_of<FairyOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->button_for(arena.heroes[1])->has_focus());
    // The key that opened the fairy closes it.
    press("use_gadget");
    EXPECT_FALSE(BattleGlob::get().is_battle_paused());
}

TEST_F(ChiefBattleTest, AUnitThatDiesClosesItsSoulPopup) {
    chief.battle_gadgets = {ChiefGadget::FAIRY, -1, -1, -1};
    press("use_gadget");
    FairyOverlay* overlay = arena.world.battle->first_child_of<FairyOverlay>();
    ASSERT_NE(overlay, nullptr);
    overlay->button_for(arena.foes[2])->soul_pressed.emit(arena.foes[2]);
    ASSERT_NE(overlay->active_popup(), nullptr);
    // No frame is stepped afterwards, so the popup has to close while the died signal is being
    // handled.
    kill(arena.foes[2]);
    EXPECT_EQ(overlay->active_popup(), nullptr);
}

}  // namespace
}  // namespace quib::test
