/*
 * Runs the chief's energy, card piles and card play during a battle. A battle start builds a
 * shuffled deck and turns on the frame update, which adds energy in steps. Full energy deals a
 * hand at once if the hand is empty, or else queues the deal until a card has been played. Playing
 * a card empties the hand into the discard pile, which is shuffled back when the deck runs out.
 * The piles hold weak references to the loadout's cards, which are child nodes of the system.
 */
#include "main/chief/chief_system.h"

#include <algorithm>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "main/battle/battle_glob.h"
#include "main/chief/chief_card.h"
#include "main/chief/chief_gadget.h"
#include "main/chief/chief_glob.h"
#include "main/chief/controls/chief_controls.h"
#include "main/chief/controls/field_gadget_hud.h"
#include "main/chief/gadgets/ui/poison_particles.h"
#include "main/foe/foe_glob.h"
#include "main/main.h"
#include "main/rng/rng_glob.h"
#include "main/skill/skill_glob.h"
#include "main/targeting/target_request.h"
#include "main/targeting/targeting_glob.h"
#include "main/zone/zone_glob.h"

// The card side of the chief: energy, deck, hand and card play. Renown, rewards and saves are in
// chief_renown.cpp, gadget slots in chief_gadget_slots.cpp.

namespace quib {

namespace {

// Removes each reference to the item, not just the first. The item must not be null, since an
// expired reference also yields null and would match.
template <class T>
void erase_ref(std::vector<eng::WeakRef<T>>& list, const T* item) {
    std::erase_if(list, [item](const eng::WeakRef<T>& ref) { return ref.get() == item; });
}

}  // namespace

ChiefSystem::ChiefSystem() {
    set_name(NodeName);
    canvas_layer = create_child<eng::CanvasLayer>();
    canvas_layer->set_name("CanvasLayer");
    modal_layer = create_child<eng::CanvasLayer>();
    modal_layer->set_name("ModalLayer");
    // Energy grows in _process, so processing stays off until a battle starts.
    set_process(false);
}

ChiefSystem::~ChiefSystem() = default;

void ChiefSystem::_ready() {
    // One card effect and one poison burst played at start-up, so their first real use finds
    // everything loaded. Fully transparent: a map that opens while they play shows that corner.
    auto warm_effect = ChiefGlob::get().load_effect("test_skill", 0.0);
    warm_effect->set_position({-100, -100});
    warm_effect->set_modulate(eng::Color(1, 1, 1, 0));
    add_child(std::move(warm_effect));
    auto warm_burst = std::make_unique<PoisonParticles>();
    warm_burst->set_position({-100, -100});
    warm_burst->set_modulate(eng::Color(1, 1, 1, 0));
    add_child(std::move(warm_burst));
    canvas_layer->set_layer(Main::CHIEF);
    modal_layer->set_layer(Main::POPUP);
    set_process(false);
    add_field_gadget_hud();
    BattleGlob& battle = BattleGlob::get();
    battle.battle_started.connect(this, &ChiefSystem::on_battle_started);
    battle.battle_ended.connect(this, &ChiefSystem::on_battle_ended);
    battle.after_battle_victorious.connect(this, &ChiefSystem::on_after_battle_victorious);
    FoeGlob::get().bounty_paid.connect(this, &ChiefSystem::on_foe_bounty_paid);
    ZoneGlob::get().load_map_requested.connect(this, &ChiefSystem::on_load_map_requested);
}

void ChiefSystem::add_field_gadget_hud() {
    auto hud = std::make_unique<FieldGadgetHUD>();
    hud->chief_system = eng::WeakRef<ChiefSystem>(this);
    field_gadget_hud =
        eng::WeakRef<FieldGadgetHUD>(static_cast<FieldGadgetHUD*>(canvas_layer->add_child(std::move(hud))));
}

ChiefControls* ChiefSystem::get_chief_controls() const { return chief_controls.get(); }

FieldGadgetHUD* ChiefSystem::get_field_gadget_hud() const { return field_gadget_hud.get(); }

// The hand starts empty and energy at 50 * 0.5 = 25, so the first hand comes after five ticks of
// 5, about five seconds without pauses.
void ChiefSystem::on_battle_started() {
    build_deck();
    energy = MaxEnergy * BattleStartEnergy;
    if (ChiefControls* old = chief_controls.get()) old->queue_free();
    auto controls = std::make_unique<ChiefControls>();
    controls->chief_system = eng::WeakRef<ChiefSystem>(this);
    controls->card_input_received.connect(this, &ChiefSystem::on_card_input);
    controls->gadget_input_received.connect(this, &ChiefSystem::on_gadget_input);
    chief_controls = eng::WeakRef<ChiefControls>(
        static_cast<ChiefControls*>(canvas_layer->add_child(std::move(controls))));
    is_gaining_energy = true;
    set_process(true);
    energy_tick_counter = EnergyTickTimer;
}

// Stops the energy, removes the gadgets and detaches the controls before they play out their
// ending. Exhausted cards return to the discard pile, so they are lost for one battle only.
void ChiefSystem::on_battle_ended() {
    last_inspected_unit.reset();
    is_gaining_energy = false;
    set_process(false);
    for (auto& ref : active_gadgets) {
        if (ChiefGadget* gadget = ref.get()) gadget->queue_free();
    }
    active_gadgets.clear();
    discard.insert(discard.end(), exhaust.begin(), exhaust.end());
    exhaust.clear();
    if (ChiefControls* controls = chief_controls.get()) {
        // Disconnected first, because the controls live on until final_finish is done and could
        // still send input.
        controls->card_input_received.disconnect_all(this);
        controls->gadget_input_received.disconnect_all(this);
    }
    eng::WeakRef<ChiefControls> ending = chief_controls;
    // Cleared before the closing wait, so a play_card still waiting for a target finds no controls
    // and gives up. The copy above keeps the reference for finish_controls.
    chief_controls.reset();
    finish_controls(ending);
}

eng::Task<void> ChiefSystem::finish_controls(eng::WeakRef<ChiefControls> controls) {
    if (!controls) co_return;
    co_await controls.get()->final_finish();
    // The controls may have been freed during the wait, so the reference is read again.
    if (ChiefControls* done = controls.get()) done->queue_free();
}

void ChiefSystem::_process(double delta) {
    // A queued deal also halts the energy: it stays full until a card is played.
    if (BattleGlob::get().is_battle_paused() || pause_energy_gain || draw_queued) return;
    // One fill step a frame at most; a long frame leaves the counter below 0 for the next ones.
    energy_tick_counter -= delta;
    if (energy_tick_counter <= 0.0) {
        // The leftover time carries over: a frame of 2.5 s takes the counter from 1.0 to -1.5 and
        // then to -0.5, so the next frame fills again. This comes before set_energy_to, which
        // resets the counter when energy is full.
        energy_tick_counter += EnergyTickTimer;
        set_energy_to(energy + EnergyPerTick);
    }
}

// Full energy with cards in hand only sets draw_queued, and energy_maxed waits for deal_new_hand.
// With an empty hand, listeners see 50, then 0, and then energy_maxed once the cards are drawn.
void ChiefSystem::set_energy_to(double val) {
    if (val >= MaxEnergy) {
        val = MaxEnergy;
        energy_tick_counter = EnergyTickTimer;
    }
    energy = val;
    energy_updated.emit(energy);
    if (energy < MaxEnergy) return;
    if (!hand.empty()) {
        draw_queued = true;
        return;
    }
    energy = 0.0;
    energy_updated.emit(0.0);
    draw_cards();
    energy_maxed.emit();
}

// Takes effect at the next draw; no card is dealt here.
void ChiefSystem::increase_hand_size() { hand_size = std::min(hand_size + 1, MaxHandSize); }

void ChiefSystem::build_deck() {
    deck.clear();
    discard.clear();
    hand.clear();
    exhaust.clear();
    draw_queued = false;
    for (auto& ref : loadout) {
        if (ref) deck.push_back(ref);
    }
    RNGGlob::get().shuffle(deck, RNGGlob::Category::BATTLE);
}

// Fills the hand up to hand_size from the back of the deck. With a hand size of 3, an empty hand,
// 1 card in the deck and 4 in the discard pile, it draws 1, shuffles the 4 in, draws 2 more and
// leaves 2. If both piles run out, the hand stays short.
void ChiefSystem::draw_cards() {
    const int wanted = hand_size - static_cast<int>(hand.size());
    for (int i = 0; i < wanted; ++i) {
        if (deck.empty()) {
            if (discard.empty()) break;
            deck.insert(deck.end(), discard.begin(), discard.end());
            discard.clear();
            RNGGlob::get().shuffle(deck, RNGGlob::Category::BATTLE);
        }
        hand.push_back(deck.back());
        deck.pop_back();
    }
}

void ChiefSystem::deal_new_hand() {
    draw_queued = false;
    energy = 0.0;
    energy_tick_counter = EnergyTickTimer;
    energy_updated.emit(0.0);
    draw_cards();
    energy_maxed.emit();
}

// The pause is checked only here, when the input arrives, not again after a target is picked.
void ChiefSystem::on_card_input(ChiefCard* card) {
    if (!card || BattleGlob::get().is_battle_paused()) return;
    play_card(eng::WeakRef<ChiefCard>(card));
}

eng::Task<void> ChiefSystem::play_card(eng::WeakRef<ChiefCard> card_ref) {
    const auto in_hand = [this](const ChiefCard* card) {
        return std::any_of(hand.begin(), hand.end(), [card](const auto& ref) { return ref.get() == card; });
    };
    // Checked by identity, so a second input for a card that has already left the hand does
    // nothing.
    if (!card_ref || !in_hand(card_ref.get())) co_return;
    std::shared_ptr<TargetResult> result;
    if (std::shared_ptr<TargetRequest> request = card_ref.get()->get_target_request()) {
        // The card's request carries its own origin; the system sets none.
        result = co_await TargetingGlob::get().request_target(request);
        // The battle may have ended, or the card been played or freed, while the player was
        // aiming, so everything is checked again after the wait.
        if (!result || !result->valid || !chief_controls || !card_ref || !in_hand(card_ref.get())) co_return;
    }
    ChiefCard* card = card_ref.get();
    if (ChiefControls* controls = chief_controls.get()) controls->unregister_hand();
    erase_ref(hand, card);
    // One play costs the whole hand: with three cards, one is used and the other two are
    // discarded.
    discard.insert(discard.end(), hand.begin(), hand.end());
    hand.clear();
    if (result) {
        card->use_with_target(*result);
    } else {
        card->use();
    }
    // A negative value means the card equips no gadget.
    if (const int gadget = card->equips_gadget(); gadget >= 0) equip_gadget(gadget);
    if (card->exhausts()) {
        exhaust.emplace_back(card);
    } else {
        discard.emplace_back(card);
    }
    card_used.emit(card);
    // Comes last, when the hand is empty and the played card already lies in its pile; unless
    // exhausted, it can be reshuffled into this very hand.
    if (draw_queued) deal_new_hand();
}

// Appends to the loadout without clearing it, and a name listed twice makes two separate cards.
void ChiefSystem::build_loadout(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // The names come from the chief's save file: a card no library holds is left out.
        if (!SkillGlob::get().find_skill_def(SkillGlob::ChiefSkillIndex, name)) {
            ChiefGlob::Log.warning(eng::strf(
                "the chief library has no card '%.100s'; it is left out of the loadout", name.c_str()));
            continue;
        }
        loadout.emplace_back(create_child<ChiefCard>(name));
    }
}

void ChiefSystem::clear_loadout() {
    for (auto& ref : loadout) {
        if (ChiefCard* card = ref.get()) card->queue_free();
    }
    loadout.clear();
    // The piles name loadout cards only, so they go with it.
    deck.clear();
    discard.clear();
    hand.clear();
    exhaust.clear();
}

// The card enters the loadout only; it reaches the deck at the next build_deck.
void ChiefSystem::add_card_to_loadout(const std::string& card_name) {
    build_loadout({card_name});
    sync_save_loadout();
}

// Rebuilds the saved names from the live cards, so a name that build_loadout left out is not
// written back.
void ChiefSystem::sync_save_loadout() {
    save_loadout.clear();
    for (auto& ref : loadout) {
        if (ChiefCard* card = ref.get()) save_loadout.push_back(card->card_name());
    }
}

}  // namespace quib
