#include "main/npc/npc_glob.h"

#include "main/npc/npc_system.h"

namespace quib {

NpcGlob& NpcGlob::get() {
    static NpcGlob glob;
    return glob;
}

NpcSystem* NpcGlob::system() const { return Glob::get().system<NpcSystem>(); }

void NpcGlob::register_unit(eng::Node* unit_root, eng::Node* spawner) {
    if (NpcSystem* s = system()) s->register_unit(unit_root, spawner);
}

void NpcGlob::unregister_unit(eng::Node* unit_root) {
    if (NpcSystem* s = system()) s->unregister_unit(unit_root);
}

eng::Node* NpcGlob::find_spawner(eng::Node* unit_root) const {
    NpcSystem* s = system();
    return s ? s->find_spawner(unit_root) : nullptr;
}

void NpcGlob::set_conversation_active(eng::Node* unit_root, bool active) {
    if (NpcSystem* s = system()) s->set_conversation_active(unit_root, active);
}

bool NpcGlob::is_in_conversation(eng::Node* unit_root) const {
    NpcSystem* s = system();
    return s && s->is_in_conversation(unit_root);
}

void NpcGlob::clear_map_entries() {
    if (NpcSystem* s = system()) s->clear_map_entries();
}

}  // namespace quib
