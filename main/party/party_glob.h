#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "main/glob.h"

namespace quib {

class PartySystem;
class UnitRoot;

class PartyGlob {
public:
    static PartyGlob& get();

    DebugCommands DEBUG_COMMANDS{{"Full heal party", "full_heal", {}},
                                 {"Revive dead heroes", "res_dead_heroes", {}}};

    PartySystem* system() const;

    UnitRoot* get_active_hero_root() const;
    // The loadout's units on the current map in loadout order; empty between maps.
    std::vector<UnitRoot*> get_active_loadout_hero_roots() const;
    bool is_party_defeated() const;
    void block_input_controller();
    void unblock_input_controller();
    void full_heal();
    void res_dead_heroes(double ressed_percent = 0.0);

    eng::Signal<int> available_heroes_added;
    eng::Signal<UnitRoot*> active_hero_updated;
    eng::Signal<> heroes_added_to_map;

    void emit_heroes_added_to_map() { heroes_added_to_map.emit(); }

private:
    PartyGlob() = default;
};

}  // namespace quib
