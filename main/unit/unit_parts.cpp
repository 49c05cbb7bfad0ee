/*
 * Gives short bodies to methods of several unit parts, many of which just record what they were
 * told in a flag, a counter or a last value. Casting is the part that runs over time:
 * play_skill_animation hangs a CastBeat node under the skeleton, and the beat emits skill_event
 * and skill_complete from there. Arrow types form a sorted list in which repeats count.
 */
#include <algorithm>
#include <cstddef>

#include "engine/core/log.h"
#include "main/skill/skill.h"
#include "main/unit/unit_arrow.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_clickable.h"
#include "main/unit/unit_controllers.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

namespace {

// Until the figure plays its cast animation, a cast's hits come on a fixed beat: one per skill
// event, then the animation's end.
class CastBeat : public eng::Node {
public:
    static constexpr double Interval = 0.4;

    CastBeat(UnitSkeleton* skeleton, std::size_t events)
        : eng::Node("CastBeat"), skeleton_(skeleton), left_(events) {}

    void _process(double delta) override {
        UnitSkeleton* skeleton = skeleton_.get();
        // A beat that a newer cast has replaced may still be processed before it is deleted, and
        // this check keeps it from sending further hits.
        if (!skeleton || is_queued_for_deletion()) return;
        wait_ -= delta;
        if (wait_ > 0.0) return;
        // Adding the interval instead of resetting to it carries the overshoot over: after a 0.5 s
        // frame the wait is -0.1, then 0.3, so the beat does not drift. Two events give hits at
        // about 0.4 and 0.8 s and completion at 1.2 s; no events give completion at 0.4 s.
        wait_ += Interval;
        if (left_ > 0) {
            --left_;
            skeleton->skill_event.emit("hit");
            return;
        }
        // Queued before the signal, so a listener that starts another cast from skill_complete
        // finds this beat already finished.
        queue_free();
        skeleton->skill_complete.emit();
    }

private:
    eng::WeakRef<UnitSkeleton> skeleton_;
    std::size_t left_;
    double wait_ = Interval;
};

}  // namespace

void UnitBody::on_dead() {
    is_dead = true;
    // Clears the last movement, so none is left over when the unit is revived.
    movement_vector = {};
}

void UnitBody::on_revived() { is_dead = false; }

void UnitSkeleton::request_facing_from_vector(eng::Vector2 direction) {
    // A zero vector has no direction, so the present facing is kept.
    if (direction.x == 0.0 && direction.y == 0.0) return;
    facing = UnitGlob::vector_to_facing(direction);
}

void UnitSkeleton::started_moving() { is_moving = true; }
void UnitSkeleton::stopped_moving() { is_moving = false; }
void UnitSkeleton::play_death_animation() { death_animation_played = true; }
void UnitSkeleton::reverse_death_animation() { death_animation_played = false; }
void UnitSkeleton::on_received_boon() { ++boons_received; }
void UnitSkeleton::on_overcast_updated(double overcast) { shown_overcast = overcast; }
void UnitSkeleton::play_skill_animation(Skill* skill) {
    // Static, so the notice is logged once per run and not once per skeleton.
    static bool told = false;
    if (!told) {
        told = true;
        eng::log_info("the figure's cast animation is not built yet; a cast's hits come on a fixed beat");
    }
    // A new cast replaces what is left of the last one, as a new animation on the skill track would.
    for (eng::Node* child : get_children()) {
        if (dynamic_cast<CastBeat*>(child)) child->queue_free();
    }
    // A null skill still removes the running beat but starts none. A replaced beat does not emit
    // its skill_complete.
    if (skill) add_child(std::make_unique<CastBeat>(this, skill->events.size()));
}
void UnitSkeleton::get_hit() { ++hits_played; }

void UnitArrow::add_type(ArrowType type) {
    // Inserting at the upper bound keeps the list sorted and puts a repeat after its equals.
    // Repeats are kept on purpose, since two sources may show the same type.
    current_types.insert(std::upper_bound(current_types.begin(), current_types.end(), type), type);
}

void UnitArrow::remove_type(ArrowType type) {
    auto it = std::find(current_types.begin(), current_types.end(), type);
    // Takes out a single entry: a type added twice still shows after one removal, so each add
    // needs its own remove.
    if (it != current_types.end()) current_types.erase(it);
}

bool UnitArrow::has_type(ArrowType type) const {
    return std::find(current_types.begin(), current_types.end(), type) != current_types.end();
}

void UnitMapSpaceTracker::stagger() { is_staggered = true; }
void UnitMapSpaceTracker::unstagger() { is_staggered = false; }

void UnitMapSpaceTracker::show_damage_number(int amount, DamagePacket::DamageType) {
    ++damage_numbers_shown;
    last_damage_number = amount;
}

void UnitMapSpaceTracker::show_effect_popup(const std::string& effect_key) {
    ++effect_popups_shown;
    last_effect_popup_key = effect_key;
}

void UnitClickable::adopt_shapes_from(eng::Node* hitbox) {
    if (hitbox) adopted_shapes = hitbox->get_child_count();
}

void UnitController::kill_node() {
    killed = true;
    queue_free();
}

}  // namespace quib
