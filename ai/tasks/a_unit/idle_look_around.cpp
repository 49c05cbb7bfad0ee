/*
 * Plays a short series of glances on an idle unit. enter decides by chance whether to start, draws
 * the number of glances and makes the first; tick waits out each one and makes the next. A chat
 * partner ends the task with failure, while a run that never starts or has used up its glances
 * succeeds.
 */
#include "ai/tasks/a_unit/idle_look_around.h"

#include <algorithm>
#include <vector>

#include "ai/tasks/a_unit/field_task_helpers.h"
#include "engine/ai/blackboard.h"
#include "engine/core/random.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

void IdleLookAround::enter() {
    // Starts as finished, so each early return below makes the next tick succeed at once, unless a
    // chat partner fails it.
    finished_ = true;
    glances_left_ = 0;
    wait_left_ = 0.0;
    UnitRoot* unit = field_tasks::live(get_agent_as<UnitRoot>());
    if (!unit || !unit->get_skeleton()) return;
    const eng::Blackboard& vars = blackboard();
    // Only after a real rest, never in the middle of a stroll.
    if (vars.get("wander_legs_since_rest", 0).as_int(0) > 0) return;
    eng::RandomNumberGenerator& rng = eng::global_rng();
    const double laziness = std::clamp(vars.get("wander_laziness", 0.5).as_float(0.5), 0.0, 1.0);
    // Laziness 0 gives a chance of 0.3, the default 0.5 gives 0.6 and 1 gives 0.9.
    if (rng.randf() > _BASE_ACTIVATION_CHANCE + laziness * _LAZY_ACTIVATION_SCALE) return;
    finished_ = false;
    glances_left_ = static_cast<int>(rng.randi_range(1, 3));
    glance(unit);
}

void IdleLookAround::glance(UnitRoot* unit) {
    --glances_left_;
    eng::RandomNumberGenerator& rng = eng::global_rng();
    UnitSkeleton* skeleton = unit->get_skeleton();
    bool faced = false;
    if (rng.randf() < _FACE_NEIGHBOR_CHANCE) {
        if (UnitRoot* other = field_tasks::nearest_unit(unit, _NEIGHBOR_SENSE_RADIUS)) {
            const eng::Vector2 offset = other->get_global_position() - unit->get_global_position();
            // A neighbour on the very same spot gives no direction, so the glance falls back to a
            // random facing.
            if (offset != eng::Vector2()) {
                skeleton->request_facing_from_vector(offset);
                faced = true;
            }
        }
    }
    if (!faced) {
        std::vector<UnitFacing> others;
        for (UnitFacing f : _CARDINALS)
            if (f != skeleton->current_facing) others.push_back(f);
        // At most one of the four facings was left out, so the list has at least three entries and
        // the index range is never empty.
        skeleton->request_facing_update(
            others[static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(others.size()) - 1))]);
    }
    wait_left_ = rng.randf_range(_GLANCE_MIN, _GLANCE_MAX);
}

eng::BtStatus IdleLookAround::tick(double dt) {
    UnitRoot* unit = field_tasks::live(get_agent_as<UnitRoot>());
    // Tested before finished_, so a new chat partner turns even a finished run into a failure.
    if (field_tasks::has_chat_partner(unit)) return eng::BtStatus::FAILURE;
    if (finished_) return eng::BtStatus::SUCCESS;
    wait_left_ -= dt;
    if (wait_left_ > 0.0) return eng::BtStatus::RUNNING;
    // The count is tested after the wait, so the last glance is held for its full time too. A unit
    // or skeleton lost on the way ends the run here, before glance would use it.
    if (glances_left_ <= 0 || !unit || !unit->get_skeleton()) {
        finished_ = true;
        return eng::BtStatus::SUCCESS;
    }
    glance(unit);
    return eng::BtStatus::RUNNING;
}

}  // namespace quib
