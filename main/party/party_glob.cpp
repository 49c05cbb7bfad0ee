#include "main/party/party_glob.h"

#include "engine/core/log.h"
#include "main/party/party_system.h"
#include "main/unit/unit_root.h"

namespace quib {

PartyGlob& PartyGlob::get() {
    static PartyGlob glob;
    return glob;
}

PartySystem* PartyGlob::system() const { return Glob::get().system<PartySystem>("PartySystem"); }

UnitRoot* PartyGlob::get_active_hero_root() const {
    PartySystem* s = system();
    return s ? s->active_hero_root.get() : nullptr;
}

std::vector<UnitRoot*> PartyGlob::get_active_loadout_hero_roots() const {
    std::vector<UnitRoot*> roots;
    if (PartySystem* s = system()) {
        for (auto& [id, root] : s->active_loadout_map) {
            if (UnitRoot* r = root.get()) roots.push_back(r);
        }
    }
    return roots;
}

bool PartyGlob::is_party_defeated() const {
    eng::log_warning("[Party] is_party_defeated: unit battle states are not read yet");
    return false;
}

void PartyGlob::block_input_controller() {
    eng::log_warning("[Party] block_input_controller: the led hero's input controller is not built yet");
}

void PartyGlob::unblock_input_controller() {
    eng::log_warning("[Party] unblock_input_controller: the led hero's input controller is not built yet");
}

void PartyGlob::full_heal() { eng::log_warning("[Party] full_heal: party healing is not built yet"); }

void PartyGlob::res_dead_heroes(double) {
    eng::log_warning("[Party] res_dead_heroes: reviving heroes is not built yet");
}

}  // namespace quib
