/*
 * Seeds the blackboard with random traits that other wander tasks read, such as the radius and
 * home pull used by WanderNextPoint. The whole set is drawn in one tick.
 */
#include "ai/tasks/a_unit/roll_wander_personality.h"

#include "engine/ai/blackboard.h"
#include "engine/core/random.h"

namespace quib {

eng::BtStatus RollWanderPersonality::tick(double) {
    eng::Blackboard& vars = blackboard();
    // Only the presence of the key counts, not its value, so storing false would not cause a new
    // roll.
    if (vars.has("wander_personality_seeded")) return eng::BtStatus::SUCCESS;
    eng::RandomNumberGenerator& rng = eng::global_rng();
    vars.set("wander_radius", rng.randf_range(140.0, 260.0));
    vars.set("wander_speed_mult", rng.randf_range(0.95, 1.05));
    vars.set("wander_sociability", rng.randf_range(-1.0, 1.0));
    vars.set("wander_laziness", rng.randf());
    vars.set("wander_curiosity", rng.randf());
    vars.set("wander_home_pull", rng.randf());
    vars.set("wander_stroll_tendency", rng.randf());
    vars.set("wander_legs_since_rest", 0);
    vars.set("wander_personality_seeded", true);
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
