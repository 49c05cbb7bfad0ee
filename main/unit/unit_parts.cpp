#include <algorithm>

#include "main/unit/unit_arrow.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

void UnitSkeleton::request_facing_from_vector(eng::Vector2 direction) {
    if (direction.x == 0.0 && direction.y == 0.0) return;
    const UnitFacing turned = UnitGlob::vector_to_facing(direction);
    if (turned == facing) return;
    facing = turned;
    facing_updated.emit(facing);
}

void UnitSkeleton::started_moving() {
    is_moving = true;
    replay_movement_track();
}
void UnitSkeleton::stopped_moving() {
    is_moving = false;
    replay_movement_track();
}
void UnitSkeleton::play_idle_animation() { current_movement_animation = "idle"; }
void UnitSkeleton::replay_movement_track() {
    current_movement_animation = (is_moving && !is_mounted) ? "move" : "idle";
}
void UnitSkeleton::play_death_animation() { death_animation_played = true; }
void UnitSkeleton::reverse_death_animation() { death_animation_played = false; }
void UnitSkeleton::on_received_boon() { ++boons_received; }
void UnitSkeleton::on_overcast_updated(double overcast) { shown_overcast = overcast; }
void UnitSkeleton::play_skill_animation(Skill*) {}
void UnitSkeleton::get_hit() { ++hits_played; }

void UnitArrow::add_type(ArrowType type) {
    current_types.insert(std::upper_bound(current_types.begin(), current_types.end(), type), type);
}

void UnitArrow::remove_type(ArrowType type) {
    auto it = std::find(current_types.begin(), current_types.end(), type);
    if (it != current_types.end()) current_types.erase(it);
}

bool UnitArrow::has_type(ArrowType type) const {
    return std::find(current_types.begin(), current_types.end(), type) != current_types.end();
}

}  // namespace quib
