#pragma once

#include <array>
#include <memory>
#include <string>

#include "main/battle/heat_tracker.h"
#include "main/skill/skill_def.h"

namespace quib {

// The skill vocabulary shared by definitions, casts and projections, and the builder that
// assembles every definition read from a library.
class SkillDefs {
public:
    using SubEventType = quib::SubEventType;
    using Hitmask = quib::Hitmask;

    static constexpr std::array<Hitmask, 3> MultiTargetHitmasks{Hitmask::ALL_FRIENDS, Hitmask::ALL_ENEMIES,
                                                                Hitmask::OTHER_FRIENDS};
    static constexpr double MultiTargetDivisor = 3.0;
    static constexpr double BaseWeight = 8.0;
    static constexpr double JobWeight = 10.0;
    static constexpr double CooldownWeightRatio = 0.5;
    static constexpr double OvercastWeightRatio = 0.7;
    static constexpr double PassiveWeightRatio = 1.0;
    static constexpr double DefaultRange = SkillDef::DefaultRange;
    static constexpr double PowerPointsPerLevel = 0.5;
    static constexpr double DamagePerPointInstant = 0.8;
    static constexpr double DamagePerPointDOT = 1.0;
    static constexpr double StaggerPerPointInstant = 0.1875;
    static constexpr double HeatPerPointInstant = HeatTracker::HeatGainPerSkillPoint;
    // How far an event's non-visual weights may stray from 1.0.
    static constexpr double WeightSumTolerance = 0.001;
    // The library whose skills start from BaseWeight.
    static constexpr int BaseLibraryIndex = 6;

    static bool is_visual_only_sub_event(SubEventType type);
    static bool is_multi_target(Hitmask hitmask);
    // The budget a skill of this library starts from without an explicit base.
    static double library_base_weight(int library_id);
    // Sum of an event's sub-event weights that consume points.
    static double non_visual_weight_sum(const SkillEventDef& event);

    // The builder's shared state: one skill is built at a time.
    static SkillDefPtr working_def;
    static double working_weight;
    static std::shared_ptr<SkillEventDef> working_event;
    static std::shared_ptr<SkillSubEventDef> working_sub_event;
    static std::shared_ptr<SkillPassiveDef> working_passive;

    // Starts a skill and makes it the working skill.
    static SkillDefPtr new_def(int library_id, const std::string& skill_name, SkillDef::Cast cast_type);
    static void set_skill_hitmask(Hitmask hitmask);

    static void create_event(double balance_weight);
    static void create_sub_event(SubEventType type, double balance_weight);
    static void set_sub_event_hitmask(Hitmask hitmask);
    static void set_buff_type(Buff buff);
    static void set_debuff_type(Debuff debuff);
    static void set_heat_increase(bool increase);
    static void set_camera_shake_params(double amplitude, double duration,
                                        double frequency = CameraShakeSubEventDef::DefaultFrequency);
    static void set_camera_zoom_punch_params(double amount, double duration);
    static void set_camera_focus_params(CameraFocusOn focus_on, eng::Vector2 zoom, double duration,
                                        double tween_in = CameraFocusSubEventDef::DefaultTweenIn);
    static void finish_sub_event();
    // Checks the event's weights and appends it to the working skill.
    static void finish_event();

    static void create_passive(double balance_weight);
    static void finish_passive();

    static void add_metadata(const std::string& name, eng::Variant value);
    static void add_granted_passive(const std::string& passive_id);

    // Computes the budget and every sub-event's total weight; gives back the finished skill.
    static SkillDefPtr finish_skill();
    // Drops a half-built skill so the next one starts clean.
    static void abandon_skill();
};

}  // namespace quib
