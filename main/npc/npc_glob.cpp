#include "main/npc/npc_glob.h"

#include "main/npc/npc_system.h"

namespace quib {

NpcGlob& NpcGlob::get() {
    static NpcGlob glob;
    return glob;
}

NpcSystem* NpcGlob::system() const { return Glob::get().system<NpcSystem>(); }

eng::Node* NpcGlob::find_spawner(const eng::Node* unit) const {
    const NpcSystem* registry = system();
    if (!registry || !unit) return nullptr;
    const auto it = registry->spawner_by_unit.find(unit->get_instance_id());
    return it == registry->spawner_by_unit.end() ? nullptr : it->second.get();
}

void NpcGlob::set_conversation_active(const eng::Node* unit, bool active) const {
    NpcSystem* registry = system();
    if (!registry || !unit) return;
    if (active)
        registry->units_in_conversation.insert(unit->get_instance_id());
    else
        registry->units_in_conversation.erase(unit->get_instance_id());
}

bool NpcGlob::is_in_conversation(const eng::Node* unit) const {
    const NpcSystem* registry = system();
    return registry && unit && registry->units_in_conversation.contains(unit->get_instance_id());
}

}  // namespace quib
