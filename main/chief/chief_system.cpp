#include "main/chief/chief_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "main/party/party_select_selection.h"

namespace quib {

void ChiefSystem::gain_renown(int amount) {
    renown = std::min(renown + amount, max_renown);
    ChiefGlob::get().emit_renown_updated();
}

void ChiefSystem::reset_active_system_vars() {
    Glob::free_children(*this);
    is_gaining_energy = false;
    energy = 0.0;
    chief_level = 1;
    tokens_tracker = std::make_unique<ChiefTokens>();
    token_dict.clear();
    renown = 0;
    max_renown = DefaultMaxRenown;
    battle_gadgets.assign(GadgetSlotCount, -1);
    field_gadgets.assign(GadgetSlotCount, -1);
    gadget_library.clear();
    active_battle_slot = 0;
    active_field_slot = 0;
    save_loadout.clear();
}

void ChiefSystem::save_from_system() {
    token_dict.clear();
    for (auto& [type, count] : tokens_tracker->token_counts) token_dict[static_cast<int>(type)] = count;
    eng::log_warning("[Chief] save_from_system: the chief file is not written yet");
}

void ChiefSystem::load_from_save() {
    eng::log_warning("[Chief] load_from_save: the chief file is not read yet");
    tokens_tracker = std::make_unique<ChiefTokens>();
    for (auto& [type, count] : token_dict)
        tokens_tracker->token_counts[static_cast<ChiefTokens::Type>(type)] = count;
    gadget_equipped.emit();
}

void ChiefSystem::initialize_from_party_select(const PartySelectSelection&) {
    token_dict.clear();
    tokens_tracker = std::make_unique<ChiefTokens>();
    chief_level = 1;
    // Every run starts with the fairy in battle slot 0.
    battle_gadgets[0] = ChiefGadgetType::FAIRY;
    gadget_slot_updated.emit(true, 0);
    gadget_equipped.emit();
    save_loadout = ChiefGlob::chief_starting_cards(chief_type);
    save_from_system();
}

}  // namespace quib
