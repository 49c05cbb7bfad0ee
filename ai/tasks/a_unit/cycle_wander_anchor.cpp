/*
 * Picks the next wander home at random from a list of anchors and stores its index, which the next
 * run reads to avoid a repeat. A single anchor is chosen each time, and an empty list succeeds
 * without changing a variable.
 */
#include "ai/tasks/a_unit/cycle_wander_anchor.h"

#include "engine/ai/blackboard.h"
#include "engine/core/random.h"

namespace quib {

ENG_DEFINE_CLASS(CycleWanderAnchor, "CycleWanderAnchor") {
    c.field("start_pos_var", &CycleWanderAnchor::start_pos_var, eng::StringName("starting_pos"))
        .field("anchors_var", &CycleWanderAnchor::anchors_var, eng::StringName("anchor_positions"))
        .field("last_index_var", &CycleWanderAnchor::last_index_var, eng::StringName("last_anchor_index"));
}

eng::BtStatus CycleWanderAnchor::tick(double) {
    eng::Blackboard& vars = blackboard();
    const eng::Array anchors = vars.get(anchors_var).as_array();
    const int64_t n = static_cast<int64_t>(anchors.size());
    if (n == 0) return eng::BtStatus::SUCCESS;
    int64_t index = 0;
    if (n >= 2) {
        eng::RandomNumberGenerator& rng = eng::global_rng();
        // The default of -1 matches no index, so a first run keeps its first draw.
        const int64_t last = vars.get(last_index_var, -1).as_int(-1);
        // A draw equal to last is replaced by a step of 1 to n - 1 places round the list: with n =
        // 4 and last = 2, second draws of 0, 1 and 2 give 3, 0 and 1.
        index = rng.randi_range(0, n - 1);
        // Uniform over the other anchors.
        if (index == last) index = (last + 1 + rng.randi_range(0, n - 2)) % n;
    }
    vars.set(start_pos_var, anchors[static_cast<size_t>(index)].as_vector2());
    vars.set(last_index_var, index);
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
