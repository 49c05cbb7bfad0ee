/*
 * Keeps a Detour corridor between the parent's position and the target and turns it into the next
 * point to walk to. Queries go through ensure_path(), which plans again when the target, the
 * layers or the map's iteration id no longer match the last plan. get_next_path_position() then
 * drags the corridor's start after the parent and picks a corner, while check_finished() compares
 * the parent with the corridor's end and sends the finish signals. The corridor and its caches
 * live in State and hold polygon refs of one map build, so the iteration check must come before
 * they are used.
 */
#include "engine/nav/navigation_agent_2d.h"

#include <DetourCommon.h>

#include "engine/core/node2d.h"
#include "engine/core/scene_tree.h"
#include "engine/nav/nav_agent_state.h"

namespace eng {

namespace {

// A target that moves less than this keeps the corridor and only slides its end.
constexpr double RETARGET_DISTANCE = 32.0;
constexpr int MAX_CORNERS = 4;
// A corner found at age 0 is handed out again at ages 1, 2 and 3; the fourth call after the search
// looks anew.
constexpr int CORNER_REFRESH_STEPS = 4;

// The agent's filter, built again only when its layers or the map's build change.
const dtQueryFilter& filter_of(NavigationAgent2D::State& s, NavMap& map, uint32_t layers) {
    // The map's iteration counts as well as the layers, because the map hands out its polygon
    // flags afresh when region or link layers change, and an old filter could then test the wrong
    // flags.
    if (s.filter_iteration != map.get_iteration_id() || s.filter_layers != layers) {
        s.filter = map.detail().filter_for(layers);
        s.filter_iteration = map.get_iteration_id();
        s.filter_layers = layers;
    }
    return s.filter;
}

}  // namespace

NavigationAgent2D::NavigationAgent2D() : state_(std::make_unique<State>()) {
    // Lets the finish check run each physics step, even if the parent asks for nothing.
    set_internal_physics_process(true);
}

NavigationAgent2D::~NavigationAgent2D() {
    if (map_) map_->remove_agent(*this);
}

void NavigationAgent2D::_enter_tree() {
    map_ = NavMap::of(*get_tree());
    map_->add_agent(*this);
    state_->needs_plan = true;
}

void NavigationAgent2D::_exit_tree() {
    if (map_) map_->remove_agent(*this);
    map_.reset();
    // The corridor's polygon refs belong to the map just let go.
    state_->has_corridor = false;
}

Vector2 NavigationAgent2D::get_agent_position() const {
    const Node* parent = get_parent();
    if (!parent) return Vector2();
    // Asked many times a step: the parent's kind is looked up again only when the parent changes.
    if (parent->get_instance_id() != state_->parent_id) {
        state_->parent_id = parent->get_instance_id();
        state_->parent_2d = dynamic_cast<const Node2D*>(parent);
    }
    return state_->parent_2d ? state_->parent_2d->get_global_position() : Vector2();
}

void NavigationAgent2D::set_navigation_layers(uint32_t layers) {
    if (layers_ == layers) return;
    layers_ = layers;
    state_->needs_plan = true;
}

void NavigationAgent2D::set_target_position(Vector2 target) {
    // Setting the same target again doesn't restart a finished walk; walk_again() does that.
    if (has_target_ && target == target_) return;
    target_ = target;
    has_target_ = true;
    finished_ = false;
    reached_ = false;
    State& s = *state_;
    // The corridor's end can be slid only if the corridor is from the current build and the agent
    // isn't crossing a link. The distance is measured from the last target accepted, so a target
    // creeping 20 pixels at a time can be followed without a new plan.
    if (s.has_corridor && !s.on_link && s.iteration == (map_ ? map_->get_iteration_id() : 0) &&
        (target - s.planned_target).length() < RETARGET_DISTANCE && map_) {
        NavMap::Detail& d = map_->detail();
        const dtQueryFilter& filter = filter_of(s, *map_, layers_);
        float t[3];
        to_detour(target, t);
        if (s.corridor.moveTargetPosition(t, d.query, &filter)) {
            s.planned_target = target;
            // Any age past CORNER_REFRESH_STEPS makes the next call search for corners again.
            s.corner_age = 1 << 20;
            return;
        }
    }
    s.needs_plan = true;
}

void NavigationAgent2D::walk_again() {
    if (!has_target_ || !finished_) return;
    // A walk that reached its target keeps its corridor, which already ends there.
    if (!reached_) state_->needs_plan = true;
    finished_ = false;
    reached_ = false;
}

bool NavigationAgent2D::ensure_path() {
    if (!map_ || !has_target_) return false;
    // Must come first: a rebuild raises the iteration id that is compared below.
    map_->sync();
    State& s = *state_;
    // A failed plan is remembered too, so an agent with no way doesn't search again each step
    // until something changes.
    if (!s.needs_plan && s.iteration == map_->get_iteration_id() && s.layers == layers_)
        return s.has_corridor;
    NavMap::Detail& d = map_->detail();
    s.needs_plan = false;
    s.iteration = map_->get_iteration_id();
    s.layers = layers_;
    s.on_link = false;
    s.corner_age = 1 << 20;
    s.planned_target = target_;
    const dtQueryFilter& filter = filter_of(s, *map_, layers_);
    float start[3], end[3];
    s.has_corridor = d.plan(get_agent_position(), target_, filter, s.polys, start, end);
    path_.clear();
    if (s.has_corridor) {
        // Relies on a successful plan giving at least one polygon, the one that holds the start.
        s.corridor.reset(s.polys.front(), start);
        s.corridor.setCorridor(end, s.polys.data(), static_cast<int>(s.polys.size()));
        path_ = d.straight(start, end, s.polys);
    }
    // Sent after failed plans as well, with an empty path. The state is stored by now, so a
    // handler that asks for the path doesn't start another plan.
    path_changed.emit();
    return s.has_corridor;
}

Vector2 NavigationAgent2D::get_final_position() {
    if (!ensure_path()) return get_agent_position();
    return from_detour(state_->corridor.getTarget());
}

Vector2 NavigationAgent2D::get_next_path_position() {
    const Vector2 pos = get_agent_position();
    if (!ensure_path()) return pos;
    State& s = *state_;
    NavMap::Detail& d = map_->detail();
    if (s.on_link) {
        // During a crossing the corridor already stands beyond the link, so it isn't dragged along
        // until the parent is close to the far end.
        if (pos.distance_to(s.link_end) > path_desired_distance_) return s.link_end;
        s.on_link = false;
        s.corner_age = 1 << 20;
    }
    const dtQueryFilter& filter = filter_of(s, *map_, layers_);
    float p[3];
    to_detour(pos, p);
    s.corridor.movePosition(p, d.query, &filter);
    // Pushed far off the corridor (by others or a wall): plan again from here.
    if (from_detour(s.corridor.getPos()).distance_to(pos) > std::max(radius_, 16.0)) {
        s.needs_plan = true;
        if (!ensure_path()) return pos;
        s.corridor.movePosition(p, d.query, &filter);
    }
    // The kept corner saves a search while it is still ahead. The entry of a link is not reused,
    // so that the crossing below starts with fresh refs.
    if (++s.corner_age < CORNER_REFRESH_STEPS && pos.distance_to(s.corner) > path_desired_distance_ &&
        !(s.corner_flags & DT_STRAIGHTPATH_OFFMESH_CONNECTION))
        return s.corner;
    float corners[MAX_CORNERS * 3];
    unsigned char flags[MAX_CORNERS];
    dtPolyRef refs[MAX_CORNERS];
    int n = s.corridor.findCorners(corners, flags, refs, MAX_CORNERS, d.query, &filter);
    s.corner_age = 0;
    if (n == 0) return s.corner = from_detour(s.corridor.getTarget());
    for (int i = 0; i < n; ++i) {
        Vector2 c = from_detour(&corners[i * 3]);
        bool close = pos.distance_to(c) <= path_desired_distance_;
        if ((flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) && close) {
            dtPolyRef link_refs[2];
            float a[3], b[3];
            // Moves the corridor past the link and gives the link's two ends; b is the far one. If
            // it fails, the entry itself is returned below.
            if (s.corridor.moveOverOffmeshConnection(refs[i], link_refs, a, b, d.query)) {
                s.on_link = true;
                s.link_end = from_detour(b);
                s.corner_age = 1 << 20;
                return s.link_end;
            }
        }
        // Corners already within reach are skipped, except the last one or a link's entry. With a
        // desired distance of 4 and corners 2 and 30 pixels away, the second is returned.
        if (!close || i == n - 1 || (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) {
            s.corner = c;
            s.corner_flags = flags[i];
            s.corner_ref = refs[i];
            return c;
        }
    }
    return s.corner = from_detour(s.corridor.getTarget());
}

void NavigationAgent2D::check_finished() {
    if (finished_) return;
    if (!has_target_) {
        // No target means finished, without any signal.
        finished_ = true;
        return;
    }
    const Vector2 pos = get_agent_position();
    bool has_path = ensure_path();
    // Without a path the walk ends where the parent stands, at once.
    Vector2 end = has_path ? from_detour(state_->corridor.getTarget()) : pos;
    if (has_path && pos.distance_to(end) > target_desired_distance_) return;
    // Set before the signals, so a handler that calls is_navigation_finished() doesn't send them
    // again.
    finished_ = true;
    // Measured to the wanted target, not the path's end: an agent stopped by a wall 50 pixels
    // short gets navigation_finished but not target_reached.
    reached_ = pos.distance_to(target_) <= target_desired_distance_;
    if (reached_) target_reached.emit();
    navigation_finished.emit();
}

bool NavigationAgent2D::is_navigation_finished() {
    check_finished();
    return finished_;
}

bool NavigationAgent2D::is_target_reachable() {
    return ensure_path() && get_final_position().distance_to(target_) <= target_desired_distance_;
}

double NavigationAgent2D::distance_to_target() const { return get_agent_position().distance_to(target_); }

void NavigationAgent2D::set_velocity(Vector2 velocity) {
    velocity_ = velocity;
    // Without avoidance the wanted velocity is the actual one; with it, the request goes to the
    // map and the current velocity is left as it was.
    if (!avoidance_enabled_) state_->current_velocity = velocity;
    if (avoidance_enabled_ && map_) map_->avoidance_requested(*this);
}

void NavigationAgent2D::_internal_physics_process(double) {
    if (has_target_ && !finished_) check_finished();
}

ENG_DEFINE_CLASS(NavigationAgent2D, "NavigationAgent2D") {
    using A = NavigationAgent2D;
    // The defaults repeat the member initialisers in the header; change both together.
    c.property("radius", &A::get_radius, &A::set_radius, 10.0)
        .property("max_speed", &A::get_max_speed, &A::set_max_speed, 250.0)
        .property("path_desired_distance", &A::get_path_desired_distance, &A::set_path_desired_distance, 4.0)
        .property("target_desired_distance", &A::get_target_desired_distance, &A::set_target_desired_distance,
                  10.0)
        .property("navigation_layers", &A::get_navigation_layers, &A::set_navigation_layers, uint32_t(1))
        .property("avoidance_enabled", &A::is_avoidance_enabled, &A::set_avoidance_enabled, false)
        .property("avoidance_layers", &A::get_avoidance_layers, &A::set_avoidance_layers, uint32_t(1))
        .property("avoidance_mask", &A::get_avoidance_mask, &A::set_avoidance_mask, uint32_t(1))
        .property("neighbor_distance", &A::get_neighbor_distance, &A::set_neighbor_distance, 200.0)
        .property("max_neighbors", &A::get_max_neighbors, &A::set_max_neighbors, 10)
        .property("time_horizon", &A::get_time_horizon, &A::set_time_horizon, 1.0);
}

}  // namespace eng
