#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "main/targeting/target_heat.h"
#include "main/unit/unit_enums.h"

namespace quib {

class UnitRoot;

// How much each side's units draw the other side's picks; heat has a floor of 0 when lowered, no ceiling.
class HeatTracker : public TargetHeat {
public:
    static constexpr double HeatPerDamage = 0.02;
    static constexpr double HeatGainOnStaggered = 0.1;
    static constexpr double HeatGainPerStaggerTaken = 0.01;
    static constexpr double HeatGainPerSkillPoint = 0.02;
    static constexpr double HeatPerRank = 0.01;
    static constexpr double RandomHeatStartDelay = 5.0;
    static constexpr double RandomHeatTickInterval = 1.5;
    static constexpr double RandomHeatTickAmount = 0.015;

    struct TargetInfo {
        double heat = 0.0;
    };
    // Units in registration order with their records.
    using UnitMap = std::vector<std::pair<eng::WeakRef<UnitRoot>, TargetInfo>>;

    HeatTracker();

    UnitMap party_units;
    UnitMap foe_units;
    std::string staggered_key;

    // Adds the unit at heat 0 to its team's map and follows its damage, effect and stagger signals.
    void register_new_unit(UnitRoot* unit_root);
    void increase_heat(UnitRoot* unit, double val);
    void decrease_heat(UnitRoot* unit, double val);
    void set_heat(UnitRoot* unit, double val);
    // 0 for a unit that is not registered.
    double get_heat(const UnitRoot* unit) const;
    bool is_registered(const UnitRoot* unit) const;
    void heat_side(UnitTeam team, bool enemies, std::vector<UnitRoot*>& out) override;
    double heat_of(const UnitRoot* unit) const override { return get_heat(unit); }
    UnitMap& get_friendly_dict(UnitTeam team) { return team == UnitTeam::FOE ? foe_units : party_units; }
    UnitMap& get_enemy_dict(UnitTeam team) { return team == UnitTeam::FOE ? party_units : foe_units; }
    // A random unit of that side from the BATTLE stream, a living one when any lives.
    UnitRoot* get_random_unit(UnitTeam team, bool allow_dead = false);

protected:
    void _enter_tree() override;
    void _process(double delta) override;

private:
    TargetInfo* find(const UnitRoot* unit);
    const TargetInfo* find(const UnitRoot* unit) const;
    void drift();
    double random_heat_cooldown_ = RandomHeatStartDelay;
};

}  // namespace quib
