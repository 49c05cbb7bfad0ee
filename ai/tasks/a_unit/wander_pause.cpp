/*
 * Settles what a unit does between two legs of its stroll. On entry, blackboard traits and random
 * draws give either a rest of zero, which the first tick ends at once, or a length that tick
 * counts down by dt. A chat partner makes the tick fail, even when the rest is already over.
 */
#include "ai/tasks/a_unit/wander_pause.h"

#include <algorithm>

#include "ai/tasks/a_unit/field_task_helpers.h"
#include "ai/tasks/task_vars.h"
#include "engine/ai/blackboard.h"
#include "engine/core/random.h"
#include "main/unit/unit_root.h"

namespace quib {

void WanderPause::enter() {
    eng::Blackboard& vars = blackboard();
    eng::RandomNumberGenerator& rng = eng::global_rng();
    const double laziness = std::clamp(vars.get("wander_laziness", 0.5).as_float(0.5), 0.0, 1.0);
    const double stroll = std::clamp(vars.get("wander_stroll_tendency", 0.3).as_float(0.3), 0.0, 1.0);
    const int64_t legs = vars.get("wander_legs_since_rest", 0).as_int(0);
    const bool forced = legs >= _MAX_STROLL_CHAIN;
    // With a tendency of 0.3 the chance to go straight on is 0.3 * 0.55 = 0.165. Counted from 0,
    // three such skips bring legs to 3, and the next entry has to rest.
    if (!forced && rng.randf() < stroll * _STROLL_CONTINUE_SCALE) {
        vars.set("wander_legs_since_rest", legs + 1);
        remaining_ = 0.0;
        return;
    }
    vars.set("wander_legs_since_rest", 0);
    // Tested before the forced rest, so a forced rest can become a nap too.
    if (rng.randf() < _LAZY_NAP_CHANCE_BASE + laziness * _LAZY_NAP_CHANCE_SCALE)
        remaining_ = rng.randf_range(_NAP_MIN, _NAP_MAX);
    else if (forced)
        remaining_ = rng.randf_range(_REST_AFTER_CHAIN_MIN, _REST_AFTER_CHAIN_MAX);
    else
        remaining_ = rng.randf_range(_BASE_MIN, _BASE_MAX);
}

eng::BtStatus WanderPause::tick(double dt) {
    if (field_tasks::has_chat_partner(blackboard().get_object_as<UnitRoot>(task_vars::unit_root())))
        return eng::BtStatus::FAILURE;
    if (remaining_ <= 0.0) return eng::BtStatus::SUCCESS;
    remaining_ -= dt;
    return eng::BtStatus::RUNNING;
}

}  // namespace quib
