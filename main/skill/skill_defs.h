#pragma once

#include <array>
#include <memory>
#include <string>

#include "main/skill/skill_def.h"

namespace quib {

// The skill vocabulary shared by definitions, casts and projections.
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
    // The battle's heat tracker gains as much for a skill point.
    static constexpr double HeatPerPointInstant = 0.02;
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
};

// Assembles one skill definition at a time; whoever reads or writes skills keeps its own.
class SkillDefBuilder {
public:
    // The skill under construction and its open event, sub-event and passive.
    SkillDefPtr working_def;
    double working_weight = -1.0;
    std::shared_ptr<SkillEventDef> working_event;
    std::shared_ptr<SkillSubEventDef> working_sub_event;
    std::shared_ptr<SkillPassiveDef> working_passive;

    // Starts a skill and makes it the working skill.
    SkillDefPtr new_def(int library_id, const std::string& skill_name, SkillDef::Cast cast_type);
    void set_skill_hitmask(SkillDefs::Hitmask hitmask);

    void create_event(double balance_weight);
    void create_sub_event(SkillDefs::SubEventType type, double balance_weight);
    void set_sub_event_hitmask(SkillDefs::Hitmask hitmask);
    void set_buff_type(Buff buff);
    void set_debuff_type(Debuff debuff);
    void set_heat_increase(bool increase);
    void set_camera_shake_params(double amplitude, double duration,
                                 double frequency = CameraShakeSubEventDef::DefaultFrequency);
    void set_camera_zoom_punch_params(double amount, double duration);
    void set_camera_focus_params(CameraFocusOn focus_on, eng::Vector2 zoom, double duration,
                                 double tween_in = CameraFocusSubEventDef::DefaultTweenIn);
    void finish_sub_event();
    // Checks the event's weights and appends it to the working skill. Weights off in code fail the
    // developer check; weights read from a library file are the content check's to report, so the
    // reader passes `from_file` and the event is kept with a warning.
    void finish_event(bool from_file = false);

    void create_passive(double balance_weight);
    void finish_passive();

    void add_metadata(const std::string& name, eng::Variant value);
    void add_granted_passive(const std::string& passive_id);

    // Computes the budget and every sub-event's total weight; gives back the finished skill.
    SkillDefPtr finish_skill();
    // Drops a half-built skill so the next one starts clean.
    void abandon_skill();
};

}  // namespace quib
