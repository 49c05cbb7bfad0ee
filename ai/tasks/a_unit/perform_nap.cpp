/*
 * Keeps a unit napping for a random time by counting down two timers in tick, one for the nap and
 * one for replacing the bubble. exit closes the bubble and writes the cooldown and the leg counter
 * to the blackboard, so an aborted nap leaves the same marks as a full one.
 */
#include "ai/tasks/a_unit/perform_nap.h"

#include "ai/tasks/a_unit/field_task_helpers.h"
#include "engine/ai/blackboard.h"
#include "engine/core/random.h"
#include "main/unit/skeleton/emote_bubble/emote_bubble.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(PerformNap, "PerformNap") {
    c.field("cooldown_var", &PerformNap::cooldown_var, eng::StringName("nap_cooldown_until"));
}

EmoteBubble* PerformNap::bubble() const { return bubble_.get(); }

void PerformNap::show_bubble() {
    bubble_ = eng::WeakRef<EmoteBubble>(
        EmoteBubble::spawn(field_tasks::live(get_agent_as<UnitRoot>()), EmoteBubble::Kind::ZZZ, 0.0));
}

void PerformNap::enter() {
    nap_left_ = eng::global_rng().randf_range(_MIN_DURATION, _MAX_DURATION);
    renew_left_ = _ZZZ_RESPAWN;
    show_bubble();
}

eng::BtStatus PerformNap::tick(double dt) {
    if (!field_tasks::live(get_agent_as<UnitRoot>())) return eng::BtStatus::SUCCESS;
    renew_left_ -= dt;
    if (renew_left_ <= 0.0) {
        // The old bubble is closed first, because show_bubble overwrites the only reference to it
        // held here. A nap of 8 seconds renews at about 2.5, 5 and 7.5 seconds.
        if (EmoteBubble* old = bubble_.get()) old->close();
        show_bubble();
        renew_left_ = _ZZZ_RESPAWN;
    }
    nap_left_ -= dt;
    return nap_left_ <= 0.0 ? eng::BtStatus::SUCCESS : eng::BtStatus::RUNNING;
}

void PerformNap::exit() {
    if (EmoteBubble* bubble = bubble_.get()) bubble->close();
    bubble_.reset();
    // However the nap ended, it counts as the rest.
    field_tasks::stamp_cooldown(blackboard(), cooldown_var, _COOLDOWN);
    blackboard().set("wander_legs_since_rest", 0);
}

}  // namespace quib
