/*
 * Holds the weight rules for skills and the builder that assembles a definition step by step. The
 * builder keeps one working skill, event, sub-event and passive at a time: a create call opens a
 * part, setters fill it, and the matching finish call attaches it to its parent and lets go of it.
 * Sub-events must therefore be finished before their event, and events and passives before the
 * skill. finish_skill comes last, because it derives the power points and total weights from
 * everything gathered so far.
 */
#include "main/skill/skill_defs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "main/passive/passive_glob.h"
#include "main/skill/skill_glob.h"

namespace quib {

// These kinds are left out of the sum in non_visual_weight_sum, so a camera effect can be added to
// an event without rebalancing its other sub-events.
bool SkillDefs::is_visual_only_sub_event(SubEventType type) {
    return type == SubEventType::CAMERA_SHAKE || type == SubEventType::CAMERA_ZOOM_PUNCH ||
           type == SubEventType::CAMERA_FOCUS;
}

bool SkillDefs::is_multi_target(Hitmask hitmask) {
    return std::find(MultiTargetHitmasks.begin(), MultiTargetHitmasks.end(), hitmask) !=
           MultiTargetHitmasks.end();
}

double SkillDefs::library_base_weight(int library_id) {
    // Only the base library has its own weight; every other id, including an unknown one, gets the
    // job weight.
    return library_id == BaseLibraryIndex ? BaseWeight : JobWeight;
}

// Damage of 0.7, stagger of 0.3 and a camera shake of 0.5 give 1.0, as the shake is not counted.
// An event without sub-events gives 0.
double SkillDefs::non_visual_weight_sum(const SkillEventDef& event) {
    double sum = 0.0;
    for (const auto& sub : event.sub_events) {
        if (!is_visual_only_sub_event(sub->event_type)) sum += sub->balance_weight;
    }
    return sum;
}

// Drops any part left open from an earlier skill, so it cannot end up in this one. The returned
// pointer shares the definition with the builder, and changes made through it before finish_skill
// count towards the power points.
SkillDefPtr SkillDefBuilder::new_def(int library_id, const std::string& skill_name,
                                     SkillDef::Cast cast_type) {
    working_def = std::make_shared<SkillDef>(library_id, skill_name, cast_type);
    working_event.reset();
    working_sub_event.reset();
    working_passive.reset();
    return working_def;
}

void SkillDefBuilder::set_skill_hitmask(Hitmask hitmask) {
    ENG_DEV_CHECK(working_def, "set_skill_hitmask: no skill under construction");
    if (working_def) working_def->casting_hitmask = hitmask;
}

// The static cast relies on the generator giving a SkillEventDef for EVENT. An event that is still
// open is replaced without being added to the skill.
void SkillDefBuilder::create_event(double balance_weight) {
    working_event = std::static_pointer_cast<SkillEventDef>(
        SkillSubDefGenerator::generate(SkillSubDefType::EVENT, balance_weight));
}

void SkillDefBuilder::create_sub_event(SubEventType type, double balance_weight) {
    working_sub_event = make_sub_event_def(type, balance_weight);
}

void SkillDefBuilder::set_sub_event_hitmask(Hitmask hitmask) {
    ENG_DEV_CHECK(working_sub_event, "set_sub_event_hitmask: no sub-event under construction");
    if (working_sub_event) working_sub_event->hitmask = hitmask;
}

namespace {

// Gives null both for another kind and when no sub-event is open, since a dynamic_cast of null is
// null. The setters below test the result and then change nothing.
template <typename Kind>
Kind* working_kind(const SkillDefBuilder& build, const char* operation) {
    auto* kind = dynamic_cast<Kind*>(build.working_sub_event.get());
    ENG_DEV_CHECK(kind, eng::strf("%s: the working sub-event is not of this kind", operation));
    return kind;
}

}  // namespace

void SkillDefBuilder::set_buff_type(Buff buff) {
    if (auto* kind = working_kind<BuffSubEventDef>(*this, "set_buff_type")) kind->buff_type = buff;
}

void SkillDefBuilder::set_debuff_type(Debuff debuff) {
    if (auto* kind = working_kind<DebuffSubEventDef>(*this, "set_debuff_type")) kind->debuff_type = debuff;
}

void SkillDefBuilder::set_heat_increase(bool increase) {
    if (auto* kind = working_kind<HeatSubEventDef>(*this, "set_heat_increase"))
        kind->increase_heat = increase;
}

void SkillDefBuilder::set_camera_shake_params(double amplitude, double duration, double frequency) {
    if (auto* kind = working_kind<CameraShakeSubEventDef>(*this, "set_camera_shake_params")) {
        kind->amplitude = amplitude;
        kind->duration = duration;
        kind->frequency = frequency;
    }
}

void SkillDefBuilder::set_camera_zoom_punch_params(double amount, double duration) {
    if (auto* kind = working_kind<CameraZoomPunchSubEventDef>(*this, "set_camera_zoom_punch_params")) {
        kind->amount = amount;
        kind->duration = duration;
    }
}

void SkillDefBuilder::set_camera_focus_params(CameraFocusOn focus_on, eng::Vector2 zoom, double duration,
                                              double tween_in) {
    if (auto* kind = working_kind<CameraFocusSubEventDef>(*this, "set_camera_focus_params")) {
        kind->focus_on = focus_on;
        kind->zoom = zoom;
        kind->duration = duration;
        kind->tween_in = tween_in;
    }
}

void SkillDefBuilder::finish_sub_event() {
    ENG_DEV_CHECK(working_event && working_sub_event,
                  "finish_sub_event: no event or sub-event under construction");
    // Tested again after the check, so that null is not dereferenced if execution goes on. Without
    // an open event the sub-event is dropped by the reset below.
    if (working_event && working_sub_event) working_event->sub_events.push_back(working_sub_event);
    working_sub_event.reset();
}

// Compares the non-visual weights with 1 and adds the event either way. Two sub-events of 0.6 sum
// to 1.2, and the message then names the skill and that sum. The flag only chooses how strongly
// this is reported: a warning for file data, an error and a developer check for skills built in
// code.
void SkillDefBuilder::finish_event(bool from_file) {
    ENG_DEV_CHECK(working_def && working_event, "finish_event: no skill or event under construction");
    if (!working_def || !working_event) return;
    const double sum = SkillDefs::non_visual_weight_sum(*working_event);
    if (std::abs(sum - 1.0) > SkillDefs::WeightSumTolerance) {
        const std::string text = eng::strf("%s: non-visual sub-event weights sum to %g, expected 1.0",
                                           working_def->skill_name.c_str(), sum);
        // The event is kept as written; the content check reports a library file's weights.
        if (from_file) {
            SkillGlob::Log.warning(text);
        } else {
            SkillGlob::Log.error(text);
            ENG_DEV_CHECK(false, text);
        }
    }
    working_def->events.push_back(working_event);
    working_event.reset();
}

void SkillDefBuilder::create_passive(double balance_weight) {
    working_passive = std::static_pointer_cast<SkillPassiveDef>(
        SkillSubDefGenerator::generate(SkillSubDefType::PASSIVE, balance_weight));
}

// The passive is released even when there is no skill to take it, so it cannot be attached to a
// later one.
void SkillDefBuilder::finish_passive() {
    ENG_DEV_CHECK(working_def && working_passive, "finish_passive: no skill or passive under construction");
    if (working_def && working_passive) working_def->passives.push_back(working_passive);
    working_passive.reset();
}

void SkillDefBuilder::add_metadata(const std::string& name, eng::Variant value) {
    ENG_DEV_CHECK(working_def, "add_metadata: no skill under construction");
    if (working_def) working_def->add_metadata(name, std::move(value));
}

void SkillDefBuilder::add_granted_passive(const std::string& passive_id) {
    ENG_DEV_CHECK(working_def, "add_granted_passive: no skill under construction");
    if (working_def) working_def->granted_passives.push_back(passive_id);
}

// Hands the definition over and leaves the builder without one, so a second call gives null.
// Cooldown, overcast and granted passives must be set by now, as later changes do not reach the
// power points.
SkillDefPtr SkillDefBuilder::finish_skill() {
    ENG_DEV_CHECK(working_def, "finish_skill: no skill under construction");
    SkillDefPtr def = std::move(working_def);
    working_def.reset();
    if (!def) return nullptr;

    double base = SkillDefs::library_base_weight(def->library_id);
    // 0 is a valid override; only a negative value means none. The weight is cleared right after,
    // so it applies to this skill alone.
    if (working_weight >= 0.0) base = working_weight;
    working_weight = -1.0;

    double points = base + SkillDefs::CooldownWeightRatio * def->cooldown +
                    SkillDefs::OvercastWeightRatio * def->overcast;
    for (const auto& id : def->granted_passives) {
        // An id without a definition adds nothing to the points but stays in the skill's list.
        if (auto passive = PassiveGlob::get().get_def(id))
            points += SkillDefs::PassiveWeightRatio * passive->balance_weight;
    }
    def->power_points = points;

    for (const auto& event : def->events) {
        // An event weight of 0.5 and a sub-event weight of 0.4 give a total of 0.2, the
        // sub-event's share of the whole skill. Visual-only sub-events get a total too.
        for (const auto& sub : event->sub_events)
            sub->total_weight = event->balance_weight * sub->balance_weight;
    }
    return def;
}

// Clears the override along with the open parts; otherwise the next skill made with this builder
// would take over the weight of the abandoned one.
void SkillDefBuilder::abandon_skill() {
    working_def.reset();
    working_weight = -1.0;
    working_event.reset();
    working_sub_event.reset();
    working_passive.reset();
}

}  // namespace quib
