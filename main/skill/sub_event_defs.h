#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "main/skill/effect_kinds.h"
#include "main/skill/skill_enums.h"

namespace eng {
class Node2D;
}

namespace quib {

// Base of the eight sub-event kinds: whom it reaches and its share of its event.
class SkillSubEventDef {
public:
    SkillSubEventDef(SubEventType event_type, double balance_weight)
        : event_type(event_type), balance_weight(balance_weight) {}
    virtual ~SkillSubEventDef() = default;

    virtual std::string get_sub_event_enum_name() const { return {}; }
    // The scene that shows the sub-event's icon; empty when it has none.
    virtual std::string get_icon_scene_path() const { return {}; }
    // A new node showing the icon; a plain empty node when the sub-event has none or its scene is missing.
    std::unique_ptr<eng::Node2D> get_icon_scene() const;

    Hitmask hitmask = Hitmask::SELF;
    SubEventType event_type;
    double balance_weight;
    // The sub-event's share of the whole budget, set when the skill is finished.
    double total_weight = 0.0;
};

class DamageSubEventDef : public SkillSubEventDef {
public:
    explicit DamageSubEventDef(double weight) : SkillSubEventDef(SubEventType::DAMAGE, weight) {}
    std::string get_sub_event_enum_name() const override { return "DAMAGE"; }
    std::string get_icon_scene_path() const override { return "main/effect/icon/damage/damage"; }
};

class StaggerSubEventDef : public SkillSubEventDef {
public:
    explicit StaggerSubEventDef(double weight) : SkillSubEventDef(SubEventType::STAGGER, weight) {}
    std::string get_sub_event_enum_name() const override { return "STAGGER"; }
    std::string get_icon_scene_path() const override { return "main/effect/icon/staggered/staggered"; }
};

class BuffSubEventDef : public SkillSubEventDef {
public:
    explicit BuffSubEventDef(double weight) : SkillSubEventDef(SubEventType::BUFF, weight) {}
    std::string get_sub_event_enum_name() const override;
    std::string get_icon_scene_path() const override;

    Buff buff_type = Buff::TOUGH;
};

class DebuffSubEventDef : public SkillSubEventDef {
public:
    explicit DebuffSubEventDef(double weight) : SkillSubEventDef(SubEventType::DEBUFF, weight) {}
    std::string get_sub_event_enum_name() const override;
    std::string get_icon_scene_path() const override;

    Debuff debuff_type = Debuff::TOXIN;
};

class HeatSubEventDef : public SkillSubEventDef {
public:
    explicit HeatSubEventDef(double weight) : SkillSubEventDef(SubEventType::HEAT, weight) {}
    std::string get_sub_event_enum_name() const override { return "HEAT"; }
    std::string get_icon_scene_path() const override { return "main/effect/icon/heat_target/heat_target"; }

    // False lowers the target's heat instead.
    bool increase_heat = true;
};

class CameraShakeSubEventDef : public SkillSubEventDef {
public:
    static constexpr double DefaultAmplitude = 8.0;
    static constexpr double DefaultDuration = 0.4;
    static constexpr double DefaultFrequency = 25.0;

    explicit CameraShakeSubEventDef(double weight) : SkillSubEventDef(SubEventType::CAMERA_SHAKE, weight) {}
    std::string get_sub_event_enum_name() const override { return "CAMERA_SHAKE"; }

    double amplitude = DefaultAmplitude;
    double duration = DefaultDuration;
    double frequency = DefaultFrequency;
};

class CameraZoomPunchSubEventDef : public SkillSubEventDef {
public:
    static constexpr double DefaultAmount = 0.06;
    static constexpr double DefaultDuration = 0.3;

    explicit CameraZoomPunchSubEventDef(double weight)
        : SkillSubEventDef(SubEventType::CAMERA_ZOOM_PUNCH, weight) {}
    std::string get_sub_event_enum_name() const override { return "CAMERA_ZOOM_PUNCH"; }

    double amount = DefaultAmount;
    double duration = DefaultDuration;
};

class CameraFocusSubEventDef : public SkillSubEventDef {
public:
    using FocusOn = CameraFocusOn;
    static constexpr double DefaultZoom = 1.4;
    static constexpr double DefaultDuration = 0.7;
    static constexpr double DefaultTweenIn = 0.25;

    explicit CameraFocusSubEventDef(double weight) : SkillSubEventDef(SubEventType::CAMERA_FOCUS, weight) {}
    std::string get_sub_event_enum_name() const override { return "CAMERA_FOCUS"; }

    FocusOn focus_on = FocusOn::TARGET;
    eng::Vector2 zoom{DefaultZoom, DefaultZoom};
    double duration = DefaultDuration;
    double tween_in = DefaultTweenIn;
};

// The definition class of a kind, as the builder and the reader pick it.
std::shared_ptr<SkillSubEventDef> make_sub_event_def(SubEventType type, double balance_weight);

}  // namespace quib
