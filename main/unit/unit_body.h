#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/nav/navigation_agent_2d.h"
#include "engine/physics/character_body_2d.h"
#include "main/unit/map_space_visitor.h"

namespace quib {

class UnitRoot;

// The unit's moving body. Controllers write `movement_vector` each physics step; the body turns it
// into velocity with acceleration, friction, braking and a throttle-scaled cap, slides along walls and
// tells the skeleton where to face and when it starts and stops moving.
class UnitBody : public eng::CharacterBody2D, public MapSpaceVisitor {
public:
    static constexpr double MinSlideMotionPerSec = 60.0;
    static constexpr double VeloLowScalar = 5.0;
    static constexpr double BrakeDecayRate = 50.0;
    static constexpr double CunningKnockbackPerPoint = 0.02;
    static constexpr double KnockbackSuppressDuration = 0.35;

    // Units stand on physics layer 1, where map spaces and approach areas watch for them, and slide
    // against the walls on the same layer.
    static constexpr uint32_t UnitCollisionLayer = 1u << 0;
    static constexpr uint32_t WallCollisionMask = 1u << 0;
    static constexpr double FootRadius = 8.0;
    static constexpr double NavAgentRadius = 10.0;

    UnitBody();
    std::string get_class_name() const override { return "UnitBody"; }

    double acceleration_ = 1500.0;
    double friction_ = 400.0;
    double braking_power_ = 7500.0;
    double sliding_power_ = 4500.0;
    double max_speed_ = 250.0;
    eng::WeakRef<eng::NavigationAgent2D> nav_agent;

    eng::WeakRef<UnitRoot> unit_root;
    double speed_scalar = 1.0;
    double knockback_scalar = 1.0;
    eng::Vector2 movement_vector;
    bool is_stopped = true;
    bool is_dead = false;
    // Knockback leaves it standing (the target dummy).
    bool no_knockback = false;

    // Effective values: the base values times `speed_scalar`.
    double acceleration = 1500.0;
    double friction = 400.0;
    double braking_power = 7500.0;
    double sliding_power = 4500.0;
    double max_speed = 250.0;

    eng::Signal<eng::Vector2> facing_check_requested;
    eng::Signal<> started_moving;
    eng::Signal<> stopped_moving;

    eng::NavigationAgent2D* get_nav_agent() const { return nav_agent.get(); }
    // The navigation layers the unit walks on (its agent's).
    void set_nav_layers(uint32_t layers);
    uint32_t get_nav_layers() const;

    void apply_knockback(eng::Vector2 impulse);
    void on_dead();
    // Hands the space to the unit's tracker, which moves the drawn unit there.
    void map_space_entered(MapSpaceBase* map_space) override;
    void map_space_exited(MapSpaceBase* map_space) override;
    void on_revived();
    void on_battle_started();
    void on_battle_ended();
    void _apply_speed_scalar();

    static bool is_velocity_low(eng::Vector2 v);

    void _ready() override;
    void _physics_process(double delta) override;

private:
    void move_with(eng::Vector2 velocity);
    // Ends a blow's slide where the figure would reach into a wall.
    void stop_blow_at_walls(eng::Vector2 from);
    void on_velocity_computed(eng::Vector2 safe_velocity);
    void come_to_rest();

    double _knockback_timer = 0.0;
    bool _apply_avoidance_this_frame = false;
};

}  // namespace quib
