/*
 * Works out damage in stages: the source's weakness and strength, then the target's openness and
 * stagger, then its resist. Damage of type DOT scales with strength but skips the other stages.
 * Fractions are truncated along the way, so the order of the stages affects the result.
 */
#include "main/unit/damage_packet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/exact_cast.h"
#include "main/effect/effect_glob.h"
#include "main/unit/unit_battle_link.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

DamagePacket::DamagePacket(eng::Object* source_, int amount, DamageType type, eng::Object* origin_,
                           std::string origin_name_)
    : source(source_),
      damage_amount(amount),
      damage_type(type),
      origin(origin_),
      origin_name(std::move(origin_name_)) {}

int DamagePacket::get_pre_resist_damage_to(const UnitInfo& target) const {
    double amount = damage_amount;
    // A source that is gone or is no unit leaves the amount as it was dealt.
    UnitRoot* source_unit = eng::exact_or_dynamic_cast<UnitRoot>(source.get());
    UnitInfo* source_info = source_unit ? source_unit->get_unit_info() : nullptr;
    if (source_info) {
        if (damage_type == DamageType::DIRECT && source_info->is_weak()) {
            const int tier =
                EffectGlob::get_cascade_tier(source_info->get_debuff_stack_count(DebuffType::WEAK));
            // At tier 1 the cut is 0.65: 25 loses trunc(16.25) = 16 and leaves 9.
            amount =
                std::max(0.0, amount - std::trunc(amount * (WeakBaseReduction + WeakCascadeBonus * tier)));
        }
        // tanh stays between -1 and 1, so the factor runs from about 0.34 to 3 and is 1 at average
        // strength.
        const double t =
            std::tanh((source_info->get_stat_value(UnitStat::STRENGTH) - unit_battle::avg_battle_strength()) /
                      StrengthDamageScale);
        const double k = t >= 0.0 ? StrengthDamageInfluenceUp : StrengthDamageInfluenceDown;
        amount = std::trunc(amount * (1.0 + k * t));
    }
    if (damage_type == DamageType::DIRECT) {
        // Both bonuses are taken from the same amount and added, not compounded: 10 against an
        // open, staggered target at tier 0 becomes 10 + 3 + 5 = 18.
        double bonus = 0.0;
        if (target.is_open()) {
            const int tier = EffectGlob::get_cascade_tier(target.get_debuff_stack_count(DebuffType::OPEN));
            bonus += amount * (OpenDamageMultiplier + OpenCascadeBonus * tier);
        }
        if (target.is_staggered) bonus += amount * StagDamageMultiplier;
        amount += std::trunc(bonus);
    }
    return static_cast<int>(amount);
}

int DamagePacket::get_damage_to(const UnitInfo& target) const {
    const int pre = get_pre_resist_damage_to(target);
    if (damage_type == DamageType::DOT) return pre;
    return std::max(0, pre - target.get_resist());
}

}  // namespace quib
