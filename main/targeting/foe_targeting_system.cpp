/*
 * Chooses which units a skill or attack reaches, from a hitmask and a range. `request_targets`
 * gets the wanted side from the heat tracker, narrows it by distance, then returns either every
 * living match or one unit drawn at random by heat. The single pick is remembered per attacker,
 * and `weighted_pick` favours that unit next time.
 */
#include "main/targeting/foe_targeting_system.h"

#include <algorithm>

#include "engine/core/exact_cast.h"
#include "engine/core/log.h"
#include "main/rng/rng_glob.h"
#include "main/targeting/target_heat.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

// A unit without info counts as dead, so it is not chosen from a side.
bool is_dead(const UnitRoot* unit) {
    const UnitInfo* info = unit->get_unit_info();
    return !info || info->is_dead;
}

// Companions are left out of single picks only; group hitmasks still reach them.
bool is_companion(const UnitRoot* unit) {
    return unit->unit_data && unit->unit_data->unit_type == UnitType::COMPANION;
}

bool is_multi_target(Hitmask hitmask) {
    return hitmask == Hitmask::ALL_FRIENDS || hitmask == Hitmask::ALL_ENEMIES ||
           hitmask == Hitmask::OTHER_FRIENDS;
}

bool is_enemy_side(Hitmask hitmask) { return hitmask == Hitmask::ENEMY || hitmask == Hitmask::ALL_ENEMIES; }

}  // namespace

// Returns null for an attacker with no entry and also when the remembered target has been freed,
// as both sides are weak references.
UnitRoot* FoeTargetingSystem::remembered_target(const UnitRoot* attacker) const {
    for (const auto& [who, target] : attacker_memory_) {
        if (who.get() == attacker) return target.get();
    }
    return nullptr;
}

std::vector<UnitRoot*> FoeTargetingSystem::request_targets(eng::Node* owner_node, Hitmask hitmask,
                                                           double max_range) {
    auto* owner = eng::exact_or_dynamic_cast<UnitRoot>(owner_node);
    // Handled before the heat tracker is fetched, so it works without one. The owner is returned
    // even if dead or out of range.
    if (hitmask == Hitmask::SELF) {
        ENG_DEV_CHECK(owner != nullptr, "request_targets: SELF needs a unit as owner");
        return owner ? std::vector<UnitRoot*>{owner} : std::vector<UnitRoot*>{};
    }
    TargetHeat* heat = heat_tracker.get();
    if (!heat) return {};
    // An owner that is not a unit, or has no unit info, is treated as being on the party's side.
    UnitTeam team = UnitTeam::PARTY;
    if (owner && owner->get_unit_info()) team = owner->get_unit_info()->team;
    // These member vectors are scratch space overwritten by each call. `weighted_pick` reads one
    // of them as its pool, so it must fill other vectors, `live_` and `weights_`.
    std::vector<UnitRoot*>& pool = pool_;
    heat->heat_side(team, is_enemy_side(hitmask), pool);
    std::vector<UnitRoot*>& in_range = in_range_;
    in_range = pool;
    // A range of zero or less means no limit, and a unit exactly at the limit stays in.
    if (max_range > 0.0 && owner) {
        const eng::Vector2 origin = owner->get_global_position();
        std::erase_if(in_range, [&](UnitRoot* unit) {
            return unit->get_global_position().distance_to(origin) > max_range;
        });
    }

    // Group hitmasks take only what is in range; the result may be empty, with no fallback to the
    // whole side.
    if (is_multi_target(hitmask)) {
        std::vector<UnitRoot*> targets;
        for (UnitRoot* unit : in_range) {
            if (is_dead(unit)) continue;
            if (hitmask == Hitmask::OTHER_FRIENDS && unit == owner) continue;
            targets.push_back(unit);
        }
        return targets;
    }

    // Out of reach of everyone: the caster picks from the whole side and closes in.
    const std::vector<UnitRoot*>& candidates = in_range.empty() ? pool : in_range;
    UnitRoot* pick = weighted_pick(owner, candidates);
    if (!pick) return {};
    if (owner) {
        // Each attacker has one entry, overwritten by its newest pick. Picks made without an owner
        // are not remembered.
        auto it = std::find_if(attacker_memory_.begin(), attacker_memory_.end(),
                               [owner](const auto& entry) { return entry.first.get() == owner; });
        if (it == attacker_memory_.end()) {
            attacker_memory_.emplace_back(eng::WeakRef<UnitRoot>(owner), eng::WeakRef<UnitRoot>(pick));
        } else {
            it->second = eng::WeakRef<UnitRoot>(pick);
        }
    }
    return {pick};
}

UnitRoot* FoeTargetingSystem::weighted_pick(UnitRoot* attacker, const std::vector<UnitRoot*>& pool) {
    UnitRoot* previous = attacker ? remembered_target(attacker) : nullptr;
    if (previous && is_dead(previous)) previous = nullptr;
    const TargetHeat* heat = heat_tracker.get();
    std::vector<UnitRoot*>& live = live_;
    std::vector<double>& weights = weights_;
    live.clear();
    weights.clear();
    double total = 0.0;
    for (UnitRoot* unit : pool) {
        if (is_dead(unit) || is_companion(unit)) continue;
        // Heat below zero counts as zero. The base weight is added before the stickiness factor,
        // so the previous target is favoured even when it has no heat.
        double weight = std::max(0.0, heat ? heat->heat_of(unit) : 0.0) + HeatBaseWeight;
        if (unit == previous) weight *= StickinessMultiplier;
        live.push_back(unit);
        weights.push_back(weight);
        total += weight;
    }
    if (live.empty()) return nullptr;
    // With weights 1, 3 and 2 the total is 6; a draw of 3.5 passes the first unit (sum 1) and
    // stops at the second (sum 4).
    const double drawn = RNGGlob::get().randf(RNGGlob::Category::BATTLE) * total;
    double running = 0.0;
    for (size_t i = 0; i < live.size(); ++i) {
        running += weights[i];
        if (running >= drawn) return live[i];
    }
    // Covers a draw that no running sum reaches, so a non-empty list always yields a unit.
    return live.back();
}

}  // namespace quib
