/*
 * Creates run-time modifiers from shared definitions and supplies their hooks. The base hooks
 * change nothing, so a subclass overrides just those it needs; the power boost works by rewriting
 * the skill's cached effective points.
 */
#include "main/skill/skill_modifier.h"

#include "main/skill/skill.h"

namespace quib {

std::unique_ptr<SkillModifier> SkillModifierDef::create_modifier_instance() const {
    // shared_from_this needs a definition already held by a shared_ptr.
    return std::make_unique<SkillModifier>(shared_from_this());
}

SkillModifier::SkillModifier(std::shared_ptr<const SkillModifierDef> def) : modifier_def(std::move(def)) {
    if (modifier_def) set_name(node_name_for(modifier_def->modifier_name));
}

std::string SkillModifier::node_name_for(const std::string& modifier_name) {
    return Skill::node_name_for(modifier_name) + "Modifier";
}

void SkillModifier::on_cast(Skill&) {}
void SkillModifier::on_tick(Skill&, double) {}
void SkillModifier::on_trigger_event(Skill&) {}
double SkillModifier::modify_remainder(Skill&, double remainder) { return remainder; }
void SkillModifier::on_sub_event_hit(Skill&, SkillSubEvent&) {}

std::unique_ptr<SkillModifier> PowerBoostModifierDef::create_modifier_instance() const {
    return std::make_unique<PowerBoostModifier>(
        std::static_pointer_cast<const PowerBoostModifierDef>(shared_from_this()));
}

// The base gets a copy of the pointer before it is moved into boost_def_, so both stay set.
PowerBoostModifier::PowerBoostModifier(std::shared_ptr<const PowerBoostModifierDef> def)
    : SkillModifier(def), boost_def_(std::move(def)) {}

// With ratio 0.5 and flat 2, 10 cached points become 17; another call would build on that and give
// 27.5. The remainder is left alone.
double PowerBoostModifier::modify_remainder(Skill& skill, double remainder) {
    skill.effective_power_points_cache =
        skill.effective_power_points_cache * (1.0 + boost_def_->boost_ratio) + boost_def_->flat_boost;
    modifier_activated.emit();
    return remainder;
}

}  // namespace quib
