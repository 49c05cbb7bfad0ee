#pragma once

#include <string>

#include "engine/core/object.h"

namespace quib {

class UnitInfo;

// One amount of damage on its way to a unit's battle state.
struct DamagePacket {
    enum class DamageType { DIRECT, DOT };

    static constexpr double WeakBaseReduction = 0.5;
    static constexpr double WeakCascadeBonus = 0.15;
    static constexpr double StrengthDamageScale = 10.0;
    static constexpr double StrengthDamageInfluenceUp = 2.0;
    static constexpr double StrengthDamageInfluenceDown = 0.66;
    static constexpr double OpenDamageMultiplier = 0.3;
    static constexpr double OpenCascadeBonus = 0.15;
    static constexpr double StagDamageMultiplier = 0.5;

    DamagePacket() = default;
    // `origin_name` is the skill's display name or the effect's name that caused the damage.
    DamagePacket(eng::Object* source_, int amount, DamageType type, eng::Object* origin_ = nullptr,
                 std::string origin_name_ = {});

    eng::WeakRef<eng::Object> source;
    int damage_amount = 0;
    DamageType damage_type = DamageType::DIRECT;
    eng::WeakRef<eng::Object> origin;
    std::string origin_name;

    int get_pre_resist_damage_to(const UnitInfo& target) const;
    int get_damage_to(const UnitInfo& target) const;
    std::string get_origin_label() const { return origin_name; }
};

}  // namespace quib
