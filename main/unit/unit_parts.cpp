#include <algorithm>

#include "main/unit/unit_arrow.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_clickable.h"
#include "main/unit/unit_controllers.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

void UnitBody::on_dead() {
    is_dead = true;
    movement_vector = {};
}

void UnitBody::on_revived() { is_dead = false; }

void UnitSkeleton::request_facing_from_vector(eng::Vector2 direction) {
    if (direction.x == 0.0 && direction.y == 0.0) return;
    facing = UnitGlob::vector_to_facing(direction);
}

void UnitSkeleton::started_moving() { is_moving = true; }
void UnitSkeleton::stopped_moving() { is_moving = false; }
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
