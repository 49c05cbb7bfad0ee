/*
 * Holds the chief's progress through a run and moves it to and from the chief file. Tokens exist
 * twice: the tracker has the live counts, and token_dict is the form that is saved, so the
 * dictionary is filled from the tracker before a save and the tracker rebuilt from it after a
 * load. Loaded values pass through check_loaded_fields before the rest of the system is built on
 * them. Won rewards gather in a single pending reward, a child node of the system held by weak
 * reference, until it is shown and accepted.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/balance/balance_glob.h"
#include "main/battle/battle_fatigue_popup/battle_fatigue_popup.h"
#include "main/chief/chief_card.h"
#include "main/chief/chief_gadget.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_system.h"
#include "main/foe/foe_glob.h"
#include "main/foe/foe_system.h"
#include "main/party/reward.h"
#include "main/save/save_glob.h"
#include "main/ui/reward_popup.h"
#include "main/ui/ui_glob.h"

// The chief's run-long state: renown, level and type, the pending reward, the victory hook and what
// the chief file holds.

namespace quib {

namespace {

// The token counts as the chief file holds them: token type to count.
eng::Dictionary tokens_of(const ChiefSavedFields& chief) {
    eng::Dictionary tokens = eng::Dictionary::typed(eng::Variant::INT, eng::Variant::INT);
    for (const auto& [type, count] : chief.token_dict) tokens.set(type, count);
    return tokens;
}

// Replaces the counts as a whole instead of merging them. Pairs whose key or value is not an
// integer are skipped; unknown types and negative counts still pass here and are dealt with in
// check_loaded_fields.
void set_tokens(ChiefSavedFields& chief, const eng::Dictionary& tokens) {
    std::map<int, int> counts;
    for (const eng::KeyValue& kv : tokens) {
        if (kv.key.get_type() == eng::Variant::INT && kv.value.get_type() == eng::Variant::INT)
            counts[static_cast<int>(kv.key.as_int())] = static_cast<int>(kv.value.as_int());
    }
    chief.token_dict = std::move(counts);
}

// The reward won and not yet shown; none is an empty entry, which older files read as.
eng::Dictionary pending_reward_of(const ChiefSystem& chief) {
    const Reward* pending = chief.current_reward.get();
    return pending ? pending->to_save() : eng::Dictionary{};
}

// Gadgets and tokens of a saved reward that the chief does not know are left out, with a line.
void check_loaded_reward(Reward& reward) {
    const auto unknown_token = [](const Reward::TokenGrant& g) {
        return g.token_type < 0 || g.token_type >= ChiefTokens::TypeCount;
    };
    // Erasing can only shrink the lists, so comparing the summed sizes is enough to tell whether
    // something was dropped.
    const size_t before = reward.gadgets.size() + reward.token_grants.size() + reward.token_options.size();
    // Valid types run from 0 to TypeCount - 1, here 0 to 6. The -1 of an empty slot has no place
    // in a reward and goes too.
    std::erase_if(reward.gadgets, [](int type) { return type < 0 || type >= ChiefGadget::TypeCount; });
    std::erase_if(reward.token_grants, unknown_token);
    std::erase_if(reward.token_options, unknown_token);
    if (reward.gadgets.size() + reward.token_grants.size() + reward.token_options.size() != before)
        ChiefGlob::Log.warning(
            "chief file: the pending reward held unknown gadgets or tokens; they are left out");
    // Options are rewards themselves and may hold further options, so the check descends into
    // them; a nested reward logs its own line.
    for (auto& option : reward.choices) {
        if (Reward* r = option.get()) check_loaded_reward(*r);
    }
}

// The old pending reward goes first, even when the file holds none, so that loading never leaves
// the previous run's reward behind.
void set_pending_reward(ChiefSystem& chief, const eng::Dictionary& saved) {
    if (Reward* pending = chief.current_reward.get()) pending->queue_free();
    chief.current_reward.reset();
    if (saved.empty()) return;
    std::unique_ptr<Reward> loaded = Reward::from_save(saved);
    check_loaded_reward(*loaded);
    // The tree takes ownership through add_child; current_reward merely points at the child.
    chief.current_reward = eng::WeakRef<Reward>(static_cast<Reward*>(chief.add_child(std::move(loaded))));
}

}  // namespace

// The chief file's fields in the order the file writes them, each starting as a new chief does.
ENG_DEFINE_CLASS(ChiefSystem, ChiefSystem::NodeName) {
    using S = ChiefSystem;
    // The defaults come from a fresh ChiefSavedFields, the same source reset_active_system_vars
    // uses, so both agree on how a new chief starts.
    const ChiefSavedFields start;
    c.field("save_loadout", &S::save_loadout, start.save_loadout)
        .field("battle_gadgets", &S::battle_gadgets, start.battle_gadgets)
        .field("field_gadgets", &S::field_gadgets, start.field_gadgets)
        .field("gadget_library", &S::gadget_library, start.gadget_library)
        .field("active_battle_slot", &S::active_battle_slot, start.active_battle_slot)
        .field("active_field_slot", &S::active_field_slot, start.active_field_slot)
        .property("token_dict", &tokens_of, &set_tokens, tokens_of(start))
        .field("hand_size", &S::hand_size, start.hand_size)
        .field("defeated_hp_heal", &S::defeated_hp_heal, start.defeated_hp_heal)
        .field("chief_level", &S::chief_level, start.chief_level)
        .field("renown", &S::renown, start.renown)
        .field("max_renown", &S::max_renown, start.max_renown)
        .field("chief_type", &S::chief_type, start.chief_type)
        .property("pending_reward", &pending_reward_of, &set_pending_reward, eng::Dictionary{});
}

// Gains past the cap are lost: with renown 9, a cap of 10 and a gain of 3, renown becomes 10. The
// signal is sent even if nothing changed.
void ChiefSystem::gain_renown(int amount) {
    renown = std::min(renown + amount, max_renown);
    ChiefGlob::get().emit_renown_updated();
}

// Raises the cap alone; the renown in hand stays as it is.
void ChiefSystem::increase_max_renown(int amount) {
    max_renown += amount;
    ChiefGlob::get().emit_renown_updated();
}

// All or nothing: a refused payment changes nothing and sends no signal. Spending exactly what is
// there succeeds and leaves 0.
bool ChiefSystem::spend_renown(int amount) {
    // Spending a negative amount would raise renown past its cap.
    if (amount < 0 || renown < amount) return false;
    renown -= amount;
    ChiefGlob::get().emit_renown_updated();
    return true;
}

// The old loadout is emptied before the new chief's starting cards go in, and the saved copy is
// synced last, once the new loadout stands.
void ChiefSystem::set_chief_type(ChiefGlob::ChiefType type) {
    chief_type = type;
    clear_loadout();
    build_loadout(ChiefGlob::chief_starting_cards(type));
    sync_save_loadout();
}

// Keeps at most one reward pending. A second one is merged into the first, which stays the same
// node, so references to it remain good.
void ChiefSystem::register_reward(std::unique_ptr<Reward> new_reward) {
    if (!new_reward) return;
    if (Reward* pending = current_reward.get()) {
        // The merged-away reward frees itself once its contents have moved across.
        Reward* merged = static_cast<Reward*>(add_child(std::move(new_reward)));
        pending->merge_with(*merged);
        return;
    }
    current_reward = eng::WeakRef<Reward>(static_cast<Reward*>(add_child(std::move(new_reward))));
}

// Returns after the player has accepted. The reference is copied because current_reward can be
// changed during the wait, for instance by a reset or a load.
eng::Task<void> ChiefSystem::activate_reward() {
    eng::WeakRef<Reward> pending = current_reward;
    if (!pending) co_return;
    co_await pending.get()->activate_and_await_accepted();
    // The node may have been freed while waiting, so it is fetched again.
    if (Reward* reward = pending.get()) reward->queue_free();
    // Cleared only if it still means the reward just shown; one that took its place during the
    // wait stays pending.
    if (current_reward.get() == pending.get()) current_reward.reset();
}

// Bounties go through register_reward, so several paid before the reward is shown add up in one.
void ChiefSystem::on_foe_bounty_paid(int xp) {
    auto reward = std::make_unique<Reward>();
    reward->add_xp(xp);
    register_reward(std::move(reward));
}

// Adds the battle's renown and shows what was won. Experience and fatigue are just read for the
// popup here; neither is granted by this method.
void ChiefSystem::on_after_battle_victorious() {
    const int before = renown;
    gain_renown(RenownPerBattle);
    // Measured instead of taken from RenownPerBattle, because the cap may swallow part of it:
    // going from 9 to a cap of 10 shows 1.
    const int renown_gained = renown - before;
    FoeSystem* foes = FoeGlob::get().system();
    const int xp_gained = foes ? foes->last_battle_xp : 0;
    const int fatigue_gained = BalanceGlob::get().fatigue_disabled() ? 0 : BalanceGlob::FatigueGainOnVictory;
    RewardPopup::show_popup(xp_gained, renown_gained, fatigue_gained);
    ActTracker* tracker = ActGlob::get().get_tracker();
    if (tracker && tracker->is_fatigued()) BattleFatiguePopup::show_popup();
}

// Needs an existing tracker. Clearing first removes types that the tracker does not list.
void ChiefSystem::copy_tokens_to_dict() {
    token_dict.clear();
    for (auto& [type, count] : tokens_tracker->token_counts) token_dict[static_cast<int>(type)] = count;
}

// The file is written from token_dict, so skipping the copy would save outdated counts.
void ChiefSystem::save_from_system() {
    copy_tokens_to_dict();
    SaveGlob::get().save_from_file_id(SaveGlob::CHIEF);
}

namespace {

// A number read from the chief file held to its range; out of range it is clamped, with a line.
int clamped(const char* field, int value, int low, int high) {
    if (value >= low && value <= high) return value;
    const int kept = std::clamp(value, low, high);
    ChiefGlob::Log.warning(
        eng::strf("chief file: %s %d is outside %d..%d; %d is used", field, value, low, high, kept));
    return kept;
}

// Gadget slots hold a gadget type or -1; a damaged list is put back to its length and known types.
void check_gadget_slots(const char* field, std::vector<int>& slots) {
    bool damaged = slots.size() != static_cast<size_t>(ChiefSystem::GadgetSlotCount);
    slots.resize(ChiefSystem::GadgetSlotCount, -1);
    for (int& type : slots) {
        if (type >= -1 && type < ChiefGadget::TypeCount) continue;
        type = -1;
        damaged = true;
    }
    if (damaged)
        ChiefGlob::Log.warning(
            eng::strf("chief file: %s held unknown gadgets or slots; they are emptied", field));
}

}  // namespace

// Brings the loaded fields into the ranges that other code relies on, such as slot numbers used as
// indexes. Bad values are repaired or dropped with a log line, so a damaged file still loads.
void ChiefSystem::check_loaded_fields() {
    if (save_loadout.size() > MaxLoadoutCards) {
        ChiefGlob::Log.warning(
            eng::strf("chief file: %zu cards in the loadout, more than %zu; the rest are left out",
                      save_loadout.size(), MaxLoadoutCards));
        // The first cards are kept, in their order.
        save_loadout.resize(MaxLoadoutCards);
    }
    check_gadget_slots("battle_gadgets", battle_gadgets);
    check_gadget_slots("field_gadgets", field_gadgets);
    const size_t library_size = gadget_library.size();
    std::erase_if(gadget_library, [](int type) { return type < 0 || type >= ChiefGadget::TypeCount; });
    if (gadget_library.size() != library_size)
        ChiefGlob::Log.warning("chief file: the gadget library held unknown gadgets; they are left out");
    active_battle_slot = clamped("active_battle_slot", active_battle_slot, 0, GadgetSlotCount - 1);
    active_field_slot = clamped("active_field_slot", active_field_slot, 0, GadgetSlotCount - 1);
    // Erasing from the map invalidates the iterator, so the loop goes on from the one erase
    // returns and steps forward itself only past kept entries.
    for (auto it = token_dict.begin(); it != token_dict.end();) {
        if (it->first >= 0 && it->first < ChiefTokens::TypeCount) {
            ++it;
            continue;
        }
        ChiefGlob::Log.warning(eng::strf("chief file: token type %d is no token; it is left out", it->first));
        it = token_dict.erase(it);
    }
    for (auto& [type, count] : token_dict)
        count = clamped("token count", count, 0, std::numeric_limits<int>::max());
    hand_size = clamped("hand_size", hand_size, 1, MaxHandSize);
    chief_level = clamped("chief_level", chief_level, 1, std::numeric_limits<int>::max());
    // Must come before renown, which is clamped against this value; the other way round, a damaged
    // cap would decide how much renown is kept.
    max_renown = clamped("max_renown", max_renown, 0, std::numeric_limits<int>::max());
    renown = clamped("renown", renown, 0, max_renown);
    // NaN compares false with everything, so the test against 0.0 alone would let it through.
    if (!std::isfinite(defeated_hp_heal) || defeated_hp_heal < 0.0) {
        // Reset before the log line, which prints the value now in use rather than the one from
        // the file.
        defeated_hp_heal = ChiefSavedFields().defeated_hp_heal;
        ChiefGlob::Log.warning(eng::strf(
            "chief file: defeated_hp_heal is not a finite share of health; %g is used", defeated_hp_heal));
    }
}

// The order is fixed: fields are read, then checked, and the tracker and loadout are built from
// the checked values. The cast to ChiefTokens::Type below relies on unknown types having been
// removed.
void ChiefSystem::load_from_save() {
    SaveGlob::get().load_to_object_from_file_id(SaveGlob::CHIEF);
    check_loaded_fields();
    // A new tracker replaces the old one, and pointers to the old one are dead from here on.
    tokens_tracker = std::make_unique<ChiefTokens>();
    for (auto& [type, count] : token_dict)
        tokens_tracker->token_counts[static_cast<ChiefTokens::Type>(type)] = count;
    clear_loadout();
    build_loadout(save_loadout);
    // Sent once at the end, when both rows, the library and the loadout are in place.
    gadget_equipped.emit();
}

// Starts a run with zero tokens, the starting level, the fairy in slot 0 and the starting cards of
// the current chief_type.
void ChiefSystem::initialize_from_party_select(const PartySelectSelection&) {
    token_dict.clear();
    // Enters a zero for each token type, so the tracker and the first save list them all instead
    // of leaving some out.
    for (int type = 0; type < ChiefTokens::TypeCount; ++type) token_dict[type] = 0;
    tokens_tracker = std::make_unique<ChiefTokens>();
    for (auto& [type, count] : token_dict)
        tokens_tracker->token_counts[static_cast<ChiefTokens::Type>(type)] = count;
    chief_level = ChiefSavedFields().chief_level;
    equip_gadget_to_slot(ChiefGadget::FAIRY, 0);
    build_loadout(ChiefGlob::chief_starting_cards(chief_type));
    sync_save_loadout();
    // Comes last so that the file holds the finished start; it also needs the tracker made above.
    save_from_system();
}

// Puts the system back between runs: on-screen children go, a draw or energy gain in progress
// stops, the pending reward is dropped, and renown, gadgets and active slots return to their start
// values.
void ChiefSystem::reset_active_system_vars() {
    Glob::free_children(*canvas_layer);
    last_inspected_unit.reset();
    is_gaining_energy = false;
    set_process(false);
    energy = 0.0;
    draw_queued = false;
    const ChiefSavedFields start;
    chief_level = start.chief_level;
    // Freed explicitly, since clearing the weak reference would leave the node in the tree.
    if (Reward* pending = current_reward.get()) pending->queue_free();
    current_reward.reset();
    for (int type = 0; type < ChiefTokens::TypeCount; ++type) token_dict[type] = 0;
    renown = start.renown;
    max_renown = start.max_renown;
    battle_gadgets = start.battle_gadgets;
    field_gadgets = start.field_gadgets;
    gadget_library = start.gadget_library;
    active_battle_slot = start.active_battle_slot;
    active_field_slot = start.active_field_slot;
    clear_loadout();
    chief_controls.reset();
    // Added after the canvas layer has been emptied and the gadget rows and active slots hold
    // their start values.
    add_field_gadget_hud();
}

}  // namespace quib
