/*
 * Keeps the chief's two gadget rows, battle and field, and turns the gadget key into one use of
 * the active slot. A gadget arrives in the first free slot, in a slot the player picks, or in the
 * library, and a used one leaves through consume_slot, which closes the gap behind it. An empty
 * slot is -1. Both rows share the same code, with a battle flag choosing the row and its active
 * slot. Changes are announced by signals after the data is written.
 */
#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "main/battle/battle_glob.h"
#include "main/chief/chief_gadget.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_system.h"
#include "main/chief/controls/gadget_slot_picker/gadget_slot_picker.h"
#include "main/party/party_glob.h"
#include "main/targeting/target_request.h"
#include "main/targeting/targeting_glob.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"

// The chief's gadget rows: equipping, stashing, using up and closing up slots, and one use.

namespace quib {

bool ChiefSystem::is_battle_context() const { return BattleGlob::get().is_active(); }

// Returns a copy, so a caller that edits it leaves the row as it was.
std::vector<int> ChiefSystem::get_active_gadgets() const {
    return is_battle_context() ? battle_gadgets : field_gadgets;
}

int ChiefSystem::get_active_slot() const {
    return is_battle_context() ? active_battle_slot : active_field_slot;
}

// Takes the number unchecked; on_gadget_input and compact_slots test the range before they index
// with it.
void ChiefSystem::set_active_slot(int slot) {
    // Read once, so that the slot written and the signal sent name the same row.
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
    // Every slot is full: the player picks one to replace, the stash, or nothing.
    if (GadgetSlotPicker* open = slot_picker.get()) open->queue_free();
    auto* picker = modal_layer->create_child<GadgetSlotPicker>();
    slot_picker = eng::WeakRef<GadgetSlotPicker>(picker);
    // The choice comes after this method has returned, so the gadget type is captured by value.
    picker->slot_chosen.connect(this,
                                [this, gadget_type](int slot) { equip_gadget_to_slot(gadget_type, slot); });
    picker->stash_chosen.connect(this, [this, gadget_type] { stash_gadget(gadget_type); });
    picker->setup(gadget_type, row);
}

GadgetSlotPicker* ChiefSystem::get_slot_picker() const { return slot_picker.get(); }

void ChiefSystem::equip_gadget_to_slot(int gadget_type, int slot_index) {
    const bool battle = ChiefGadget::get_context(gadget_type) == ChiefGadget::BATTLE;
    std::vector<int>& row = gadget_row(battle);
    // An index outside the row drops the call without a signal, and the gadget is not stashed
    // either.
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

// The slot must lie within the row, as nothing is checked here. Compaction moves later gadgets
// forward, so a slot number kept from before may name another gadget afterwards.
void ChiefSystem::consume_slot(bool battle, int slot) {
    gadget_row(battle)[static_cast<size_t>(slot)] = -1;
    compact_slots(battle);
    gadget_equipped.emit();
}

// Moves the gadgets to the front in their old order and fills up with -1. With {6, 1, 0, -1} and
// slot 1 used up, the row arrives as {6, -1, 0, -1} and leaves as {6, 0, -1, -1}; slots 1 and 2
// are signalled.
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
    // In that example an active slot 1 stays, now on gadget 0. Had it been 2, it would point at an
    // empty slot and go back to 0.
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
        // The type was copied out above, because this call empties the slot and may shift another
        // gadget into it.
        if (!ChiefGadget::is_persistent(type)) consume_slot(true, slot);
        gadget->use();
        return;
    }
    std::vector<UnitRoot*> heroes = PartyGlob::get().get_active_loadout_hero_roots();
    if (heroes.empty()) return;
    if (ChiefGadget::get_target_request(type)) {
        use_aimed_field_gadget(type, slot, eng::WeakRef<UnitRoot>(heroes.front()));
        return;
    }
    // Tested before anything is created or consumed, so a refused gadget stays in its slot.
    if (!ChiefGadget::can_use_field(type)) return;
    auto* gadget = create_child<ChiefGadget>(static_cast<ChiefGadget::Type>(type));
    if (!ChiefGadget::is_persistent(type)) consume_slot(false, slot);
    gadget->use_field(heroes.front());
    gadget->queue_free();
}

// Runs across a wait for the player's target, in which the gadget node or the user may vanish;
// both are held weakly and tested again afterwards.
eng::Task<void> ChiefSystem::use_aimed_field_gadget(int type, int slot, eng::WeakRef<UnitRoot> user) {
    auto* gadget = create_child<ChiefGadget>(static_cast<ChiefGadget::Type>(type));
    eng::WeakRef<ChiefGadget> held(gadget);
    std::shared_ptr<TargetRequest> request = ChiefGadget::get_target_request(type);
    if (UnitRoot* unit = user.get()) request->origin_node = eng::WeakRef<eng::Node2D>(unit->get_unit_body());
    std::shared_ptr<TargetResult> result = co_await TargetingGlob::get().request_target(request);
    if (!held) co_return;
    // Without a valid target, or with the user gone, the gadget node is freed and the slot keeps
    // its gadget.
    if (!result || !result->valid || !user) {
        held.get()->queue_free();
        co_return;
    }
    // The slot may have changed while the target was picked; only the same gadget is used up.
    if (!ChiefGadget::is_persistent(type) && field_gadgets[static_cast<size_t>(slot)] == type)
        consume_slot(false, slot);
    held.get()->use_with_target(user.get(), *result);
    held.get()->queue_free();
}

}  // namespace quib
