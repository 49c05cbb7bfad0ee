#include <algorithm>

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

void ChiefSystem::load_from_save() {
    SaveGlob::get().load_to_object_from_file_id(SaveGlob::CHIEF);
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
