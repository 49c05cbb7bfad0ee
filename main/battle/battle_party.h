#pragma once

#include <string_view>
#include <vector>

namespace quib {

class UnitRoot;

// What a battle asks of the party: the heroes of the active loadout, who fight, and bringing the
// beaten ones back. The party system fills it in, so the battle need not know the party.
class BattleParty {
public:
    // The name the party system stands under in the root scene, where the battle looks for it.
    static constexpr std::string_view NodeName = "PartySystem";

    virtual ~BattleParty() = default;
    virtual std::vector<UnitRoot*> battle_heroes() const = 0;
    // Each beaten hero comes back with this share of their maximum health, and at least 1.
    virtual void revive_beaten_heroes(double share) = 0;
};

// The active loadout's heroes; none without a party system.
std::vector<UnitRoot*> party_heroes_for_battle();
// Revives the beaten heroes, if there is a party system.
void revive_battle_party(double share);

}  // namespace quib
