#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace eng {

class Node2D;
class NavMap;

// Steers its parent (a moving body, which owns its position) along a path to a target. The parent
// asks for the next path point each physics step and moves itself; the agent keeps a corridor of
// polygons that follows the parent and replans when the target or the map changes.
//
// With avoidance on, the parent hands its wanted velocity to set_velocity during its physics step;
// after the step of every node, velocity_computed brings back a velocity that keeps clear of the
// other avoiding agents on the agent's avoidance mask, in the same tick.
class NavigationAgent2D : public Node, public Reflected {
    ENG_CLASS(NavigationAgent2D)
public:
    NavigationAgent2D();
    ~NavigationAgent2D() override;
    std::string get_class_name() const override { return "NavigationAgent2D"; }

    void set_target_position(Vector2 target);
    // A new walk to the same target: the last walk's finish no longer holds, and a walk that had
    // ended short of the target plans its way again from where the agent stands now.
    void walk_again();
    Vector2 get_target_position() const { return target_; }
    // The next corner of the path to head for; the parent's own position when there is no path.
    Vector2 get_next_path_position();
    // True once within target_desired_distance of the path's end (or without a path).
    bool is_navigation_finished();
    bool is_target_reached() const { return reached_; }
    // Whether the path's end is within target_desired_distance of the target itself.
    bool is_target_reachable();
    double distance_to_target() const;
    // The path's end: the target, or the reachable point nearest to it.
    Vector2 get_final_position();
    // The corner points planned from where the parent stood when the path was made.
    const std::vector<Vector2>& get_current_navigation_path() const { return path_; }

    // The wanted velocity for avoidance; also the velocity other agents see for this one.
    void set_velocity(Vector2 velocity);
    Vector2 get_velocity() const { return velocity_; }

    void set_radius(double r) { radius_ = r; }
    double get_radius() const { return radius_; }
    void set_max_speed(double s) { max_speed_ = s; }
    double get_max_speed() const { return max_speed_; }
    void set_path_desired_distance(double d) { path_desired_distance_ = d; }
    double get_path_desired_distance() const { return path_desired_distance_; }
    void set_target_desired_distance(double d) { target_desired_distance_ = d; }
    double get_target_desired_distance() const { return target_desired_distance_; }
    void set_navigation_layers(uint32_t layers);
    uint32_t get_navigation_layers() const { return layers_; }
    void set_avoidance_enabled(bool on) { avoidance_enabled_ = on; }
    bool is_avoidance_enabled() const { return avoidance_enabled_; }
    // Which avoiding agents see this one (layers) and which this one keeps clear of (mask).
    void set_avoidance_layers(uint32_t layers) { avoidance_layers_ = layers; }
    uint32_t get_avoidance_layers() const { return avoidance_layers_; }
    void set_avoidance_mask(uint32_t mask) { avoidance_mask_ = mask; }
    uint32_t get_avoidance_mask() const { return avoidance_mask_; }
    void set_neighbor_distance(double d) { neighbor_distance_ = d; }
    double get_neighbor_distance() const { return neighbor_distance_; }
    void set_max_neighbors(int n) { max_neighbors_ = n; }
    int get_max_neighbors() const { return max_neighbors_; }
    // How far ahead, in seconds, avoidance looks for collisions.
    void set_time_horizon(double t) { time_horizon_ = t; }
    double get_time_horizon() const { return time_horizon_; }

    // The parent's world position (the origin without a 2D parent).
    Vector2 get_agent_position() const;

    Signal<Vector2> velocity_computed;
    // Once per target, when the end of the path is reached.
    Signal<> navigation_finished;
    Signal<> target_reached;
    Signal<> path_changed;

    struct State;
    State& state() { return *state_; }

protected:
    void _enter_tree() override;
    void _exit_tree() override;
    void _internal_physics_process(double delta) override;

private:
    void update_path_state();
    bool ensure_path();
    void check_finished();

    std::shared_ptr<NavMap> map_;
    std::unique_ptr<State> state_;
    std::vector<Vector2> path_;
    Vector2 target_;
    Vector2 velocity_;
    double radius_ = 10.0;
    double max_speed_ = 250.0;
    double path_desired_distance_ = 4.0;
    double target_desired_distance_ = 10.0;
    double neighbor_distance_ = 200.0;
    double time_horizon_ = 1.0;
    int max_neighbors_ = 10;
    uint32_t layers_ = 1;
    uint32_t avoidance_layers_ = 1;
    uint32_t avoidance_mask_ = 1;
    bool avoidance_enabled_ = false;
    bool has_target_ = false;
    bool finished_ = true;
    bool reached_ = false;
};

}  // namespace eng
