#include "main/npc/npc_glob.h"

#include "main/npc/npc_system.h"

namespace quib {

NpcGlob& NpcGlob::get() {
    static NpcGlob glob;
    return glob;
}

NpcSystem* NpcGlob::system() const { return Glob::get().system<NpcSystem>(); }

}  // namespace quib
