/*
 * Forwards two battle requests to the BattleParty that Glob finds; without one, there are no
 * heroes and reviving does nothing.
 */
#include "main/battle/battle_party.h"

#include "main/glob.h"

namespace quib {

std::vector<UnitRoot*> party_heroes_for_battle() {
    const BattleParty* party = Glob::get().system<BattleParty>();
    return party ? party->battle_heroes() : std::vector<UnitRoot*>{};
}

void revive_battle_party(double share) {
    if (BattleParty* party = Glob::get().system<BattleParty>()) party->revive_beaten_heroes(share);
}

}  // namespace quib
