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

void ChiefSystem::gain_renown(int amount) {
    renown = std::min(renown + amount, max_renown);
    ChiefGlob::get().emit_renown_updated();
}

void ChiefSystem::increase_max_renown(int amount) {
    max_renown += amount;
    ChiefGlob::get().emit_renown_updated();
}

bool ChiefSystem::spend_renown(int amount) {
    // Spending a negative amount would raise renown past its cap.
    if (amount < 0 || renown < amount) return false;
    renown -= amount;
    ChiefGlob::get().emit_renown_updated();
    return true;
}

void ChiefSystem::set_chief_type(ChiefGlob::ChiefType type) {
    chief_type = type;
    clear_loadout();
    build_loadout(ChiefGlob::chief_starting_cards(type));
    sync_save_loadout();
}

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

eng::Task<void> ChiefSystem::activate_reward() {
    eng::WeakRef<Reward> pending = current_reward;
    if (!pending) co_return;
    co_await pending.get()->activate_and_await_accepted();
    if (Reward* reward = pending.get()) reward->queue_free();
    if (current_reward.get() == pending.get()) current_reward.reset();
}

void ChiefSystem::on_after_battle_victorious() {
    const int before = renown;
    gain_renown(RenownPerBattle);
    const int renown_gained = renown - before;
    FoeSystem* foes = FoeGlob::get().system();
    const int xp_gained = foes ? foes->last_battle_xp : 0;
    const int fatigue_gained = BalanceGlob::get().fatigue_disabled ? 0 : BalanceGlob::FatigueGainOnVictory;
    RewardPopup::show_popup(xp_gained, renown_gained, fatigue_gained);
    ActTracker* tracker = ActGlob::get().get_tracker();
    if (tracker && tracker->is_fatigued()) BattleFatiguePopup::show_popup();
}

void ChiefSystem::copy_tokens_to_dict() {
    token_dict.clear();
    for (auto& [type, count] : tokens_tracker->token_counts) token_dict[static_cast<int>(type)] = count;
}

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

void ChiefSystem::check_loaded_fields() {
    if (save_loadout.size() > MaxLoadoutCards) {
        ChiefGlob::Log.warning(
            eng::strf("chief file: %zu cards in the loadout, more than %zu; the rest are left out",
                      save_loadout.size(), MaxLoadoutCards));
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
    for (auto it = token_dict.begin(); it != token_dict.end();) {
        if (it->first >= 0 && it->first < ChiefTokens::TypeCount) {
            ++it;
            continue;
        }
        ChiefGlob::Log.warning(eng::strf("chief file: token type %d is no token; it is left out", it->first));
        it = token_dict.erase(it);
    }
    hand_size = clamped("hand_size", hand_size, 1, MaxHandSize);
    chief_level = clamped("chief_level", chief_level, 1, std::numeric_limits<int>::max());
    max_renown = clamped("max_renown", max_renown, 0, std::numeric_limits<int>::max());
    renown = clamped("renown", renown, 0, max_renown);
    if (!std::isfinite(defeated_hp_heal) || defeated_hp_heal < 0.0) {
        ChiefGlob::Log.warning("chief file: defeated_hp_heal is not a finite share of health; 0.3 is used");
        defeated_hp_heal = 0.3;
    }
}

void ChiefSystem::load_from_save() {
    SaveGlob::get().load_to_object_from_file_id(SaveGlob::CHIEF);
    check_loaded_fields();
    tokens_tracker = std::make_unique<ChiefTokens>();
    for (auto& [type, count] : token_dict)
        tokens_tracker->token_counts[static_cast<ChiefTokens::Type>(type)] = count;
    clear_loadout();
    build_loadout(save_loadout);
    gadget_equipped.emit();
}

void ChiefSystem::initialize_from_party_select(const PartySelectSelection&) {
    token_dict.clear();
    for (int type = 0; type < ChiefTokens::TypeCount; ++type) token_dict[type] = 0;
    tokens_tracker = std::make_unique<ChiefTokens>();
    for (auto& [type, count] : token_dict)
        tokens_tracker->token_counts[static_cast<ChiefTokens::Type>(type)] = count;
    chief_level = 1;
    equip_gadget_to_slot(ChiefGadget::FAIRY, 0);
    build_loadout(ChiefGlob::chief_starting_cards(chief_type));
    sync_save_loadout();
    save_from_system();
}

void ChiefSystem::reset_active_system_vars() {
    Glob::free_children(*canvas_layer);
    is_gaining_energy = false;
    set_process(false);
    energy = 0.0;
    draw_queued = false;
    chief_level = 1;
    if (Reward* pending = current_reward.get()) pending->queue_free();
    current_reward.reset();
    for (int type = 0; type < ChiefTokens::TypeCount; ++type) token_dict[type] = 0;
    renown = 0;
    max_renown = DefaultMaxRenown;
    battle_gadgets = ChiefGadget::make_empty_slots();
    field_gadgets = ChiefGadget::make_empty_slots();
    gadget_library.clear();
    active_battle_slot = 0;
    active_field_slot = 0;
    clear_loadout();
    ChiefGlob::Log.warning("reset: the field gadget display is not built yet");
}

}  // namespace quib
