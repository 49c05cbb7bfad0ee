#pragma once

#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "main/skill/skill_enums.h"

namespace quib {

class TargetHeat;
class UnitRoot;

// The battle's heat-weighted target picks for every caster that the player does not steer.
class FoeTargetingSystem : public eng::Node {
public:
    static constexpr double HeatBaseWeight = 0.05;
    static constexpr double StickinessMultiplier = 1.5;

    FoeTargetingSystem() { set_name("FoeTargetingSystem"); }

    eng::WeakRef<TargetHeat> heat_tracker;

    // The units to act on; a single-target hitmask gives at most one.
    std::vector<UnitRoot*> request_targets(eng::Node* owner_node, Hitmask hitmask, double max_range = 0.0);
    // The unit last picked for the attacker, or nullptr.
    UnitRoot* remembered_target(const UnitRoot* attacker) const;

private:
    UnitRoot* weighted_pick(UnitRoot* attacker, const std::vector<UnitRoot*>& pool);
    std::vector<std::pair<eng::WeakRef<UnitRoot>, eng::WeakRef<UnitRoot>>> attacker_memory_;
    // Kept between requests: walking casters ask for their target every frame.
    std::vector<UnitRoot*> pool_, in_range_, live_;
    std::vector<double> weights_;
};

}  // namespace quib
