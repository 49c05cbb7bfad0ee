#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"
#include "main/unit/unit_enums.h"

namespace quib {

class UnitRoot;

// A spot on a map where a non-player character goes to work a while: it offers tasks by tag, holds
// up to `capacity` claims, and cools down after each release.
class TaskProp : public eng::Node2D {
public:
    static const eng::ClassInfo& static_class_info();

    eng::StringName task_id;
    std::vector<eng::StringName> task_tags;
    int priority = 0;
    int capacity = 1;
    // Where a unit stands to work it; the prop itself without one.
    eng::WeakRef<eng::Node2D> interact_point;
    UnitFacing facing = UnitFacing::RIGHT;
    double post_cooldown = 0.0;
    // 0: any distance.
    double max_assignment_range = 0.0;
    // Empty: no bark on arrival.
    eng::StringName dialogue_id;
    eng::StringName bark_prefix = "idle_";

    eng::Signal<TaskProp*, UnitRoot*> task_claimed;
    eng::Signal<TaskProp*, UnitRoot*> task_started;
    eng::Signal<TaskProp*, UnitRoot*> task_completed;
    eng::Signal<TaskProp*, UnitRoot*> task_released;
    eng::Signal<> interrupt_requested;

    bool get_is_enabled() const { return is_enabled_; }
    // Switching a prop off while units hold claims asks them to stop.
    void set_is_enabled(bool enabled);

    eng::Vector2 get_interact_position() const;
    bool is_on_cooldown() const;
    void start_cooldown(double duration);
    bool has_capacity() const;
    bool is_claimed_by(const UnitRoot* unit) const;
    bool is_available_for(const UnitRoot* unit) const;
    bool try_claim(UnitRoot* unit);
    void on_unit_arrived(UnitRoot* unit);
    void complete(UnitRoot* unit);
    void release(UnitRoot* unit);
    void request_interrupt() { interrupt_requested.emit(); }
    bool matches_tags(const std::vector<eng::StringName>& tags) const;

    // The live claimants in order of claiming; a freed unit's claim is gone with it.
    std::vector<UnitRoot*> claimants() const;
    uint64_t cooldown_end_msec() const { return cooldown_end_msec_; }

    // Gives back every claim `unit` holds on the props of `props`: a battle or a freed unit leaves
    // no claim behind.
    static void release_everywhere(const std::vector<eng::WeakRef<eng::Node>>& props, UnitRoot* unit);

private:
    static uint64_t now_msec();
    void drop_freed_claimants() const;
    void play_bark(UnitRoot* unit);

    bool is_enabled_ = true;
    mutable std::vector<eng::WeakRef<UnitRoot>> claimants_;
    uint64_t cooldown_end_msec_ = 0;
};

}  // namespace quib
