#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "main/skill/skill_def.h"

namespace quib {

class Skill;
class SkillSubEvent;

// Something a cast carries for a while (a power boost, a drain); the skill calls its hooks.
class SkillModifier : public eng::Node {
public:
    explicit SkillModifier(std::shared_ptr<const SkillModifierDef> def);
    std::string get_class_name() const override { return "SkillModifier"; }

    // "power_boost" gives the node PowerBoostModifier.
    static std::string node_name_for(const std::string& modifier_name);

    virtual void on_cast(Skill& skill);
    virtual void on_tick(Skill& skill, double delta);
    virtual void on_trigger_event(Skill& skill);
    virtual double modify_remainder(Skill& skill, double remainder);
    virtual void on_sub_event_hit(Skill& skill, SkillSubEvent& sub_event);

    std::shared_ptr<const SkillModifierDef> modifier_def;
    eng::Signal<> modifier_activated;
};

// Scales the cast's effective points once: effective x (1 + ratio) + flat. Negative values drain.
class PowerBoostModifierDef : public SkillModifierDef {
public:
    explicit PowerBoostModifierDef(double boost_ratio, double flat_boost = 0.0)
        : SkillModifierDef("power_boost"), boost_ratio(boost_ratio), flat_boost(flat_boost) {}

    std::unique_ptr<SkillModifier> create_modifier_instance() const override;

    double boost_ratio;
    double flat_boost;
};

class PowerBoostModifier : public SkillModifier {
public:
    explicit PowerBoostModifier(std::shared_ptr<const PowerBoostModifierDef> def);
    std::string get_class_name() const override { return "PowerBoostModifier"; }

    double modify_remainder(Skill& skill, double remainder) override;

private:
    std::shared_ptr<const PowerBoostModifierDef> boost_def_;
};

}  // namespace quib
