#include "main/unit/unit_body.h"
#include "main/unit/unit_clickable.h"
#include "main/unit/unit_controllers.h"
#include "main/unit/unit_map_space_tracker.h"

namespace quib {

void UnitBody::on_dead() {
    is_dead = true;
    movement_vector = {};
}

void UnitBody::on_revived() { is_dead = false; }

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
