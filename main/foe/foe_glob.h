#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "main/glob.h"

namespace quib {

class FoeSystem;
class UnitRoot;

// The foe roster: the foe kinds and the foes alive on the map by encounter.
class FoeGlob {
public:
    static FoeGlob& get();

    enum class Foe {
        SPIKECLOPS = 0,
        BEAKER,
        HALLOWEEN_RIPPER,
        IMPERIUM_GUARD,
        VENUS_SKULL_TRAP,
        TARGET_DUMMY
    };

    DebugCommands DEBUG_COMMANDS{{"Kill all foes", "kill_all", {}}, {"Full heal foes", "full_heal", {}}};

    FoeSystem* system() const;
    // That encounter's foes in registration order; -1 means encounter 0.
    std::vector<UnitRoot*> get_active_foes_for(int encounter_id) const;
    std::vector<UnitRoot*> get_all_active_foes() const;
    // Unregisters the foe, takes it off the map's units and destroys it.
    void remove_foe(UnitRoot* foe, int encounter_id);
    void full_heal();
    void kill_all();

    eng::Signal<UnitRoot*> foe_registered;
    eng::Signal<UnitRoot*> foe_unregistered;
    void emit_foe_registered(UnitRoot* foe) { foe_registered.emit(foe); }
    void emit_foe_unregistered(UnitRoot* foe) { foe_unregistered.emit(foe); }

private:
    FoeGlob() = default;
};

}  // namespace quib
