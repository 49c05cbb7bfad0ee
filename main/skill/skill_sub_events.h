#pragma once

#include "main/skill/skill_defs.h"
#include "main/skill/skill_sub_event.h"

namespace quib {

class UnitRoot;

// How an attacker's cunning against the battle's average scales the stagger it deals.
struct CunningStagger {
    static constexpr double CunningStaggerScale = 10.0;
    static constexpr double CunningStaggerInfluenceUp = 2.0;
    static constexpr double CunningStaggerInfluenceDown = 0.66;
    // 1 + influence x tanh((cunning - average) / scale): 0.34 far below the average, 3.0 far above.
    static double factor(double cunning, double average);
    // The owning unit's cunning; 0 for a chief card or no owner.
    static double attacker_cunning(const Skill& skill);
};

class SkillDamageSubEvent : public SkillSubEvent {
public:
    static constexpr double DamageAdditionAmount = SkillDefs::DamagePerPointInstant;
    static constexpr double StaggerOnHitBase = 0.15;
    static constexpr double KnockbackImpulse = 210.0;

    using SkillSubEvent::SkillSubEvent;
    std::string get_class_name() const override { return "SkillDamageSubEvent"; }
    double on_hit(Skill& skill, double remainder) override;
};

class SkillStaggerSubEvent : public SkillSubEvent {
public:
    static constexpr double StaggerAdditionAmount = SkillDefs::StaggerPerPointInstant;

    using SkillSubEvent::SkillSubEvent;
    std::string get_class_name() const override { return "SkillStaggerSubEvent"; }
    double on_hit(Skill& skill, double remainder) override;
};

class SkillHeatSubEvent : public SkillSubEvent {
public:
    static constexpr double HeatAdditionAmount = SkillDefs::HeatPerPointInstant;

    using SkillSubEvent::SkillSubEvent;
    std::string get_class_name() const override { return "SkillHeatSubEvent"; }
    double on_hit(Skill& skill, double remainder) override;
};

// The camera kinds take no points; the remainder passes through them.
class SkillCameraShakeSubEvent : public SkillSubEvent {
public:
    using SkillSubEvent::SkillSubEvent;
    std::string get_class_name() const override { return "SkillCameraShakeSubEvent"; }
    double on_hit(Skill& skill, double remainder) override;
};

class SkillCameraZoomPunchSubEvent : public SkillSubEvent {
public:
    using SkillSubEvent::SkillSubEvent;
    std::string get_class_name() const override { return "SkillCameraZoomPunchSubEvent"; }
    double on_hit(Skill& skill, double remainder) override;
};

class SkillCameraFocusSubEvent : public SkillSubEvent {
public:
    using SkillSubEvent::SkillSubEvent;
    std::string get_class_name() const override { return "SkillCameraFocusSubEvent"; }
    double on_hit(Skill& skill, double remainder) override;
};

}  // namespace quib
