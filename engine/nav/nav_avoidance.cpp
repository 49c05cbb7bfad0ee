/*
 * Gathers the agents that ask for a safe velocity during a tick and answers them all together. A
 * request queues the agent and starts one zero-length physics timer for the whole batch; when it
 * fires, the queue is swapped out and Detour's sampler picks a velocity for each agent against its
 * nearest neighbours. The `queued` flag keeps an agent from entering twice, and avoidance_pending_
 * keeps a second timer from starting.
 */
#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/nav/nav_agent_state.h"
#include "engine/nav/nav_detour.h"

namespace eng {

namespace {

// Only the horizon differs between agents; the weights and the sampling pattern are shared.
dtObstacleAvoidanceParams avoidance_params(double horizon) {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = static_cast<float>(horizon);
    p.gridSize = 33;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 5;
    return p;
}

struct Neighbour {
    NavigationAgent2D* agent;
    Vector2 position;
    double distance_sq;
};

}  // namespace

void NavMap::avoidance_requested(NavigationAgent2D& agent) {
    if (agent.state().queued) return;
    agent.state().queued = true;
    avoidance_queue_.emplace_back(&agent);
    if (avoidance_pending_) return;
    auto* tree = dynamic_cast<SceneTree*>(object_from_id(tree_id_));
    if (!tree) return;
    avoidance_pending_ = true;
    // Physics timers run after every node's physics step of the tick, so the safe velocities reach the
    // bodies in the tick that asked for them.
    tree->create_timer(0.0, true, true)->timeout.connect(this, &NavMap::run_avoidance);
}

void NavMap::run_avoidance() {
    // Cleared before any agent is told, so a request made from a velocity_computed handler starts
    // a new timer and lands in a fresh queue.
    avoidance_pending_ = false;
    std::vector<WeakRef<NavigationAgent2D>> queue;
    queue.swap(avoidance_queue_);
    struct Result {
        WeakRef<NavigationAgent2D> agent;
        Vector2 velocity;
    };
    std::vector<Result> results;
    std::vector<Neighbour> near;
    // Positions once per tick: each agent looks at every other.
    struct Seen {
        NavigationAgent2D* agent;
        Vector2 position;
    };
    std::vector<Seen> seen;
    seen.reserve(agents_.size());
    for (NavigationAgent2D* o : agents_)
        if (o->is_avoidance_enabled()) seen.push_back({o, o->get_agent_position()});
    dtObstacleAvoidanceQuery& q = *detail_->avoidance;
    for (auto& ref : queue) {
        NavigationAgent2D* a = ref.get();
        if (!a) continue;
        a->state().queued = false;
        Vector2 wanted = a->get_velocity();
        if (!a->is_avoidance_enabled()) {
            // Without avoidance the wanted velocity is the answer, still delivered through the
            // same signal.
            results.push_back({ref, wanted});
            continue;
        }
        Vector2 pos;
        for (const Seen& s : seen)
            if (s.agent == a) pos = s.position;
        near.clear();
        for (const Seen& s : seen) {
            NavigationAgent2D* o = s.agent;
            // This is one-sided: `a` can avoid `o` while `o` ignores `a`.
            if (o == a || (o->get_avoidance_layers() & a->get_avoidance_mask()) == 0) continue;
            // Reach is measured to the neighbour's rim: with a distance of 50 and a radius of 10,
            // an agent 59 away counts and one 60 away does not.
            double reach = a->get_neighbor_distance() + o->get_radius();
            double d2 = (s.position - pos).length_squared();
            if (d2 < reach * reach) near.push_back({o, s.position, d2});
        }
        // A negative limit becomes 0, and `keep` never passes the end of `near`, as partial_sort
        // needs.
        size_t keep = std::min(near.size(), static_cast<size_t>(std::max(0, a->get_max_neighbors())));
        std::partial_sort(
            near.begin(), near.begin() + keep, near.end(),
            [](const Neighbour& x, const Neighbour& y) { return x.distance_sq < y.distance_sq; });
        // The query is shared by the whole map, so the previous agent's circles must go first.
        q.reset();
        for (size_t i = 0; i < keep; ++i) {
            NavigationAgent2D* o = near[i].agent;
            float p[3], v[3], dv[3];
            to_detour(near[i].position, p);
            to_detour(o->state().current_velocity, v);
            to_detour(o->get_velocity(), dv);
            q.addCircle(p, static_cast<float>(o->get_radius()), v, dv);
        }
        float p[3], v[3], dv[3], out[3];
        to_detour(pos, p);
        to_detour(a->state().current_velocity, v);
        to_detour(wanted, dv);
        dtObstacleAvoidanceParams params = avoidance_params(a->get_time_horizon());
        q.sampleVelocityAdaptive(p, static_cast<float>(a->get_radius()),
                                 static_cast<float>(a->get_max_speed()), v, dv, out, &params, nullptr);
        results.push_back({ref, from_detour(out)});
    }
    // Every agent decided on the same picture of the others before any of them is told.
    for (auto& r : results)
        if (NavigationAgent2D* a = r.agent.get()) a->state().current_velocity = r.velocity;
    // The weak reference is asked again here because an earlier handler may have freed this agent.
    for (auto& r : results)
        if (NavigationAgent2D* a = r.agent.get()) a->velocity_computed.emit(r.velocity);
}

}  // namespace eng
