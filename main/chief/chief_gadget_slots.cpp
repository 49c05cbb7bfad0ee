#include "engine/core/log.h"
#include "main/battle/battle_glob.h"
#include "main/chief/chief_gadget.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_system.h"
#include "main/party/party_glob.h"

// The chief's gadget rows: equipping, stashing, using up and closing up slots, and one use.

namespace quib {

bool ChiefSystem::is_battle_context() const { return BattleGlob::get().is_active(); }

std::vector<int> ChiefSystem::get_active_gadgets() const {
    return is_battle_context() ? battle_gadgets : field_gadgets;
}

int ChiefSystem::get_active_slot() const {
    return is_battle_context() ? active_battle_slot : active_field_slot;
}

void ChiefSystem::set_active_slot(int slot) {
    const bool battle = is_battle_context();
    (battle ? active_battle_slot : active_field_slot) = slot;
    active_slot_changed.emit(battle, slot);
}

void ChiefSystem::equip_gadget(int gadget_type) {
    const bool battle = ChiefGadget::get_context(gadget_type) == ChiefGadget::BATTLE;
    std::vector<int>& row = gadget_row(battle);
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        if (row[static_cast<size_t>(i)] == -1) {
            equip_gadget_to_slot(gadget_type, i);
            return;
        }
    }
    ChiefGlob::Log.warning(
        eng::strf("equip_gadget(%s): every slot is full and the slot picker is not built "
                  "yet; the gadget is dropped",
                  ChiefGadget::type_key(gadget_type)));
}

void ChiefSystem::equip_gadget_to_slot(int gadget_type, int slot_index) {
    const bool battle = ChiefGadget::get_context(gadget_type) == ChiefGadget::BATTLE;
    std::vector<int>& row = gadget_row(battle);
    if (slot_index < 0 || slot_index >= static_cast<int>(row.size())) return;
    int& slot = row[static_cast<size_t>(slot_index)];
    if (slot != -1 && ChiefGadget::is_key_item(slot)) return;
    // A displaced gadget is kept in the library.
    if (slot != -1) gadget_library.push_back(slot);
    slot = gadget_type;
    gadget_slot_updated.emit(battle, slot_index);
    gadget_equipped.emit();
}

void ChiefSystem::stash_gadget(int gadget_type) {
    gadget_library.push_back(gadget_type);
    gadget_equipped.emit();
}

void ChiefSystem::equip_gadget_from_position(int gadget_type, eng::Vector2 from_position) {
    equip_gadget(gadget_type);
    gadget_equipped_from_position.emit(gadget_type, from_position);
}

void ChiefSystem::consume_slot(bool battle, int slot) {
    gadget_row(battle)[static_cast<size_t>(slot)] = -1;
    compact_slots(battle);
    gadget_equipped.emit();
}

void ChiefSystem::compact_slots(bool battle) {
    std::vector<int>& row = gadget_row(battle);
    const std::vector<int> before = row;
    std::vector<int> packed;
    for (int g : row) {
        if (g != -1) packed.push_back(g);
    }
    packed.resize(row.size(), -1);
    row = packed;
    for (size_t i = 0; i < row.size(); ++i) {
        if (row[i] != before[i]) gadget_slot_updated.emit(battle, static_cast<int>(i));
    }
    int& active = battle ? active_battle_slot : active_field_slot;
    if (active >= 0 && active < static_cast<int>(row.size()) && row[static_cast<size_t>(active)] == -1) {
        active = 0;
        active_slot_changed.emit(battle, 0);
    }
}

void ChiefSystem::on_gadget_input() {
    if (BattleGlob::get().is_battle_paused()) return;
    const bool battle = is_battle_context();
    const int slot = battle ? active_battle_slot : active_field_slot;
    std::vector<int>& row = gadget_row(battle);
    if (slot < 0 || slot >= static_cast<int>(row.size())) return;
    const int type = row[static_cast<size_t>(slot)];
    if (type == -1) return;
    if (battle) {
        auto* gadget = create_child<ChiefGadget>(static_cast<ChiefGadget::Type>(type));
        active_gadgets.emplace_back(gadget);
        if (!ChiefGadget::is_persistent(type)) consume_slot(true, slot);
        gadget->use();
        return;
    }
    std::vector<UnitRoot*> heroes = PartyGlob::get().get_active_loadout_hero_roots();
    if (heroes.empty()) return;
    if (ChiefGadget::get_target_request(type)) {
        ChiefGlob::Log.warning(
            eng::strf("gadget %s: aiming field gadgets is not built yet", ChiefGadget::type_key(type)));
        return;
    }
    if (!ChiefGadget::can_use_field(type)) return;
    auto* gadget = create_child<ChiefGadget>(static_cast<ChiefGadget::Type>(type));
    if (!ChiefGadget::is_persistent(type)) consume_slot(false, slot);
    gadget->use_field(heroes.front());
    gadget->queue_free();
}

}  // namespace quib
