/*
 * Forwards each registry call to the NpcSystem node, which holds the data; no pointer to it is
 * kept here, as the node is looked up afresh on every call. When the lookup gives null, writes do
 * nothing and queries answer null or false.
 */
#include "main/npc/npc_glob.h"

#include "main/npc/npc_system.h"

namespace quib {

NpcGlob& NpcGlob::get() {
    // Constructed on the first call and kept until the program exits.
    static NpcGlob glob;
    return glob;
}

NpcSystem* NpcGlob::system() const { return Glob::get().system<NpcSystem>(); }

void NpcGlob::register_unit(const eng::Node* unit, eng::Node* spawner) {
    if (NpcSystem* s = system()) s->register_unit(unit, spawner);
}

void NpcGlob::unregister_unit(const eng::Node* unit) {
    if (NpcSystem* s = system()) s->unregister_unit(unit);
}

eng::Node* NpcGlob::find_spawner(const eng::Node* unit) const {
    NpcSystem* s = system();
    return s ? s->find_spawner(unit) : nullptr;
}

void NpcGlob::set_conversation_active(const eng::Node* unit, bool active) const {
    if (NpcSystem* s = system()) s->set_conversation_active(unit, active);
}

bool NpcGlob::is_in_conversation(const eng::Node* unit) const {
    NpcSystem* s = system();
    return s && s->is_in_conversation(unit);
}

void NpcGlob::clear_map_entries() {
    if (NpcSystem* s = system()) s->clear_map_entries();
}

}  // namespace quib
