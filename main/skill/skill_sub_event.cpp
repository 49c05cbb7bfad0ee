/*
 * Creates sub-events from their definitions and provides the shared steps of a hit: choosing
 * targets, then turning skill points into output. A hit that needs targets calls gather_targets,
 * which refills targets_to_hit, reports each unit to the skill and then tells the skill's
 * modifiers. The conversions take the sub-event's weighted share plus the incoming remainder and
 * report both the output and the points left unspent.
 */
#include "main/skill/skill_sub_event.h"

#include <algorithm>
#include <cmath>

#include "main/skill/skill.h"
#include "main/skill/skill_battle.h"
#include "main/skill/skill_defs.h"
#include "main/skill/skill_effect_sub_events.h"
#include "main/skill/skill_sub_events.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

const char* kind_word(SubEventType type) {
    switch (type) {
        case SubEventType::DAMAGE: return "Damage";
        case SubEventType::STAGGER: return "Stagger";
        case SubEventType::BUFF: return "Buff";
        case SubEventType::DEBUFF: return "Debuff";
        case SubEventType::HEAT: return "Heat";
        case SubEventType::CAMERA_SHAKE: return "CameraShake";
        case SubEventType::CAMERA_ZOOM_PUNCH: return "CameraZoomPunch";
        case SubEventType::CAMERA_FOCUS: return "CameraFocus";
    }
    return "";
}

std::unique_ptr<SkillSubEvent> make_kind(std::shared_ptr<const SkillSubEventDef> def) {
    switch (def->event_type) {
        case SubEventType::DAMAGE: return std::make_unique<SkillDamageSubEvent>(std::move(def));
        case SubEventType::STAGGER: return std::make_unique<SkillStaggerSubEvent>(std::move(def));
        case SubEventType::BUFF: return std::make_unique<SkillBuffSubEvent>(std::move(def));
        case SubEventType::DEBUFF: return std::make_unique<SkillDebuffSubEvent>(std::move(def));
        case SubEventType::HEAT: return std::make_unique<SkillHeatSubEvent>(std::move(def));
        case SubEventType::CAMERA_SHAKE: return std::make_unique<SkillCameraShakeSubEvent>(std::move(def));
        case SubEventType::CAMERA_ZOOM_PUNCH:
            return std::make_unique<SkillCameraZoomPunchSubEvent>(std::move(def));
        case SubEventType::CAMERA_FOCUS: return std::make_unique<SkillCameraFocusSubEvent>(std::move(def));
    }
    // A value matching no case still gets a usable sub-event: the base one gathers targets and
    // passes the remainder on.
    return std::make_unique<SkillSubEvent>(std::move(def));
}

// A null unit, or one without unit info, counts as not living.
bool is_living(UnitRoot* unit) {
    const UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    return info && !info->is_dead;
}

}  // namespace

std::unique_ptr<SkillSubEvent> make_sub_event(std::shared_ptr<const SkillSubEventDef> def,
                                              const std::string& event_node_name) {
    // The name is built first because def is moved away on the next line. An event node called
    // "Slash" with a DAMAGE definition gives "SlashDamageSubEvent".
    const std::string name = event_node_name + kind_word(def->event_type) + "SubEvent";
    std::unique_ptr<SkillSubEvent> sub = make_kind(std::move(def));
    sub->set_name(name);
    return sub;
}

SkillSubEvent::SkillSubEvent(std::shared_ptr<const SkillSubEventDef> def) : sub_event_def(std::move(def)) {
    // Without a definition the hitmask stays SELF, and points_for uses a weight of 0.
    if (sub_event_def) hitmask = sub_event_def->hitmask;
}

bool SkillSubEvent::is_multi_target() const { return SkillDefs::is_multi_target(hitmask); }

double SkillSubEvent::on_hit(Skill& skill, double remainder) {
    gather_targets(skill);
    return remainder;
}

void SkillSubEvent::gather_targets(Skill& skill) {
    targets_to_hit.clear();
    SkillBattle* battle = skill_battle();
    const double range = skill.get_effective_cast_range();
    // Wrapped in a lambda so that the battle is asked just in the branches that need its list;
    // without a battle the list is empty.
    auto offered = [&] {
        return battle ? battle->skill_request_targets(skill.owner_node.get(), hitmask, range)
                      : std::vector<UnitRoot*>{};
    };
    auto first_offered = [&]() -> UnitRoot* {
        const std::vector<UnitRoot*> units = offered();
        return units.empty() ? nullptr : units.front();
    };
    std::vector<UnitRoot*> found;
    if (is_multi_target()) {
        found = offered();
    } else if (skill.owner_type == Skill::OwnerType::UNIT) {
        // The cast's own target fits only if this sub-event aims at the same side as the cast. One
        // with another hitmask, such as a self buff on an attack, takes the first unit the battle
        // offers for its own mask.
        found.push_back(hitmask == skill.casting_hitmask ? skill.casting_target.get() : first_offered());
    } else if (skill.owner_type == Skill::OwnerType::CHIEF) {
        UnitRoot* ally = battle ? battle->skill_player_ally_target() : nullptr;
        // A chief's friendly sub-event prefers the player's ally target while that unit lives; in
        // other cases it falls back to the first unit offered.
        if ((hitmask == Hitmask::FRIEND || hitmask == Hitmask::OTHER_FRIEND) && is_living(ally)) {
            found.push_back(ally);
        } else {
            found.push_back(first_offered());
        }
    }
    for (UnitRoot* unit : found) {
        // Null entries and repeats are dropped, so a list of A, null, A becomes A, and
        // note_target_hit runs once per unit in a hit.
        if (!unit || std::find(targets_to_hit.begin(), targets_to_hit.end(), unit) != targets_to_hit.end())
            continue;
        targets_to_hit.push_back(unit);
        skill.note_target_hit(unit);
    }
    // Looping over a copy lets a hook add or remove modifiers without breaking the iteration. The
    // copy holds plain pointers, so a hook must not destroy a modifier that is still to be called.
    // The hooks run even when no target was found.
    const std::vector<SkillModifier*> snapshot = skill.modifiers;
    for (SkillModifier* modifier : snapshot) modifier->on_sub_event_hit(skill, *this);
}

// The weight applies to the effective points alone; the remainder is added whole. Weight 0.5, 12
// effective points and a remainder of 3 give 9 points, or 3 per target for a whole side.
double SkillSubEvent::points_for(const Skill& skill, double remainder) const {
    const double total_weight = sub_event_def ? sub_event_def->total_weight : 0.0;
    double points = total_weight * skill.get_effective_power_points() + remainder;
    if (is_multi_target()) points /= SkillDefs::MultiTargetDivisor;
    return points;
}

// Gives whole output and returns the unused fraction as points, so output_per_point must not be 0.
// At 0.5 output per point, 9 points make 4.5: the output is 4 and 1 point is left.
SkillSubEvent::Conversion SkillSubEvent::convert_points(const Skill& skill, double output_per_point,
                                                        double remainder) const {
    const double raw = points_for(skill, remainder) * output_per_point;
    Conversion out;
    // A hair of rounding must not cost a whole point of output.
    out.output = std::floor(raw + 1e-9);
    // When the rounding allowance lifts the output just above raw, the difference is negative, and
    // max turns it into 0.
    out.leftover = std::max(0.0, raw - out.output) / output_per_point;
    // points_for divided the points among the targets, so the leftover is scaled back up to stay
    // in points of the whole skill.
    if (is_multi_target()) out.leftover *= SkillDefs::MultiTargetDivisor;
    return out;
}

// Nothing is rounded off, so all points are spent and the leftover is 0.
SkillSubEvent::Conversion SkillSubEvent::convert_points_continuous(const Skill& skill,
                                                                   double output_per_point,
                                                                   double remainder) const {
    return Conversion{points_for(skill, remainder) * output_per_point, 0.0};
}

}  // namespace quib
