/*
 * Projects a sub-event as text by turning its share of the cast's power points into whole units of
 * damage, stacks, seconds or ticks. project_sub_event() adds the remainder carried in, divides the
 * points for a whole-side target, then picks the wording by event type. A caller walks the
 * sub-events in cast order and feeds each returned remainder into the next call. Nothing is kept
 * between calls, so the carry lives only in those results.
 */
#include "main/skill/projection/skill_projection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "main/skill/skill_defs.h"
#include "main/skill/skill_effect_sub_events.h"
#include "main/skill/sub_event_defs.h"

namespace quib {

namespace {

// The same tolerance a firing sub-event grants: a hair of rounding must not cost a whole unit.
double whole(double value) { return std::floor(value + 1e-9); }

// The text still lacks its target, which project_sub_event() appends. The remainder is in points,
// already scaled back to the amount before a whole-side division.
struct EffectOutput {
    std::string text;
    double remainder = 0.0;
};

// With a reduction_amount of 3, 7 points give "x2" and leave 1. The factor k undoes the whole-side
// division: if the divisor were 2, 14 points would arrive here as 7 and the 1 left over would be
// carried as 2.
EffectOutput stacks(double points, const EffectPrice& price, double k) {
    const double n = whole(points / price.reduction_amount);
    return {eng::strf("x%d", static_cast<int>(n)), (points - n * price.reduction_amount) * k};
}

// Only full steps buy time: at 3 points for 0.5 s, 7 points show "1.0s" and 1 point is left, again
// times k.
EffectOutput seconds(double points, const EffectPrice& price, double k) {
    const double w = whole(points / price.reduction_amount);
    return {eng::strf("%.1fs", w * price.duration_per_reduction), (points - w * price.reduction_amount) * k};
}

EffectOutput buff_output(BuffType buff, double points, bool multi) {
    // The table is indexed by the enum's value, so its rows must stay in the order of BuffType.
    const EffectPrice& price = SkillBuffSubEvent::DurationDict[static_cast<size_t>(buff)];
    const double k = multi ? SkillDefs::MultiTargetDivisor : 1.0;
    return SkillBuffSubEvent::is_stack_buff(buff) ? stacks(points, price, k) : seconds(points, price, k);
}

EffectOutput debuff_output(DebuffType debuff, double points, bool multi) {
    const EffectPrice& price = SkillDebuffSubEvent::DurationDict[static_cast<size_t>(debuff)];
    const double k = multi ? SkillDefs::MultiTargetDivisor : 1.0;
    if (SkillDebuffSubEvent::is_stack_debuff(debuff)) return stacks(points, price, k);
    if (!SkillDebuffSubEvent::is_tick_debuff(debuff)) return seconds(points, price, k);
    // For a single target, points below the price read "0 ticks" and are all carried on.
    const double t = whole(points / price.reduction_amount);
    // A side-wide tick debuff that buys nothing still lands one tick on its first target.
    if (t == 0.0 && multi) return {"1 tick", 0.0};
    const int ticks = static_cast<int>(t);
    return {eng::strf("%d %s", ticks, ticks == 1 ? "tick" : "ticks"),
            (points - t * price.reduction_amount) * k};
}

}  // namespace

std::string SkillProjection::hitmask_to_english(Hitmask hitmask) {
    switch (hitmask) {
        case Hitmask::SELF: return "self";
        case Hitmask::FRIEND:
        case Hitmask::OTHER_FRIEND: return "ally";
        case Hitmask::ENEMY: return "foe";
        case Hitmask::ALL_FRIENDS:
        case Hitmask::OTHER_FRIENDS: return "all allies";
        case Hitmask::ALL_ENEMIES: return "all foes";
    }
    // Reached only by a value outside the cases above.
    return {};
}

SkillProjection::Result SkillProjection::project_sub_event(const SkillSubEventDef& def,
                                                           double effective_power_points, double remainder) {
    const bool multi = SkillDefs::is_multi_target(def.hitmask);
    const std::string target = hitmask_to_english(def.hitmask);
    // The remainder joins before the division, so a whole side shares it too: weight 0.5 of 100
    // points plus 4 carried gives 54 to divide. The divisor is a constant, not the number of units
    // present.
    double points = def.total_weight * effective_power_points + remainder;
    if (multi) points /= SkillDefs::MultiTargetDivisor;

    switch (def.event_type) {
        case SubEventType::DAMAGE: {
            const double raw = points * SkillDefs::DamagePerPointInstant;
            const double damage = whole(raw);
            // whole() may round up, as 16.9999999999 becomes 17, so the difference is clamped at
            // 0. At 2 damage per point, 8.75 points make 17.5, show 17 and leave 0.25 points.
            double leftover = std::max(0.0, raw - damage) / SkillDefs::DamagePerPointInstant;
            if (multi) leftover *= SkillDefs::MultiTargetDivisor;
            return {eng::strf("%d dmg to %s", static_cast<int>(damage), target.c_str()), leftover};
        }
        // Stagger and heat are shown as fractions, so every point is spent and nothing is carried.
        case SubEventType::STAGGER:
            return {
                eng::strf("%.2f stagger to %s", points * SkillDefs::StaggerPerPointInstant, target.c_str()),
                0.0};
        case SubEventType::HEAT: {
            const auto* heat = dynamic_cast<const HeatSubEventDef*>(&def);
            // A definition that is not a HeatSubEventDef counts as raising heat.
            const bool raises = !heat || heat->increase_heat;
            return {eng::strf("%s%.2f heat to %s", raises ? "+" : "-",
                              points * SkillDefs::HeatPerPointInstant, target.c_str()),
                    0.0};
        }
        case SubEventType::BUFF: {
            const auto* buff = dynamic_cast<const BuffSubEventDef*>(&def);
            const EffectOutput out = buff_output(buff ? buff->buff_type : BuffType::TOUGH, points, multi);
            return {out.text + " to " + target, out.remainder};
        }
        case SubEventType::DEBUFF: {
            const auto* debuff = dynamic_cast<const DebuffSubEventDef*>(&def);
            const EffectOutput out =
                debuff_output(debuff ? debuff->debuff_type : DebuffType::TOXIN, points, multi);
            return {out.text + " to " + target, out.remainder};
        }
        case SubEventType::CAMERA_SHAKE:
        case SubEventType::CAMERA_ZOOM_PUNCH:
        case SubEventType::CAMERA_FOCUS: return {};
    }
    return {};
}

}  // namespace quib
