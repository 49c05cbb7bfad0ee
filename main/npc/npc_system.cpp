/*
 * Keeps two registries, spawners and conversation marks, keyed by instance id rather than by
 * pointer, so an entry never leads back to a unit that is gone. Spawners are held weakly: an
 * unregistered unit and one whose spawner was freed both give null.
 */
#include "main/npc/npc_system.h"

namespace quib {

void NpcSystem::register_unit(const eng::Node* unit, eng::Node* spawner) {
    if (unit) spawner_by_unit[unit->get_instance_id()] = eng::WeakRef<eng::Node>(spawner);
}

void NpcSystem::unregister_unit(const eng::Node* unit) {
    if (unit) spawner_by_unit.erase(unit->get_instance_id());
}

eng::Node* NpcSystem::find_spawner(const eng::Node* unit) const {
    if (!unit) return nullptr;
    auto it = spawner_by_unit.find(unit->get_instance_id());
    return it == spawner_by_unit.end() ? nullptr : it->second.get();
}

void NpcSystem::set_conversation_active(const eng::Node* unit, bool active) {
    // This covers unmarking too: the mark of a queued unit stays as it was until
    // clear_map_entries.
    if (!unit || unit->is_queued_for_deletion()) return;
    if (active)
        units_in_conversation.insert(unit->get_instance_id());
    else
        units_in_conversation.erase(unit->get_instance_id());
}

bool NpcSystem::is_in_conversation(const eng::Node* unit) const {
    return unit && units_in_conversation.count(unit->get_instance_id()) > 0;
}

void NpcSystem::clear_map_entries() {
    spawner_by_unit.clear();
    units_in_conversation.clear();
}

void NpcSystem::reset_active_system_vars() {
    clear_map_entries();
    // Only the pointers are dropped; the handles are neither deleted nor notified here.
    dialogue_foreground = nullptr;
    dialogue_queue.clear();
    dialogue_block_count = 0;
}

}  // namespace quib
