/*
 * Turns pointer events on a unit's area into signals: a left press is marked as handled on the
 * scene tree and sent on as `clicked` with the unit, and the pointer's entering and leaving go out
 * as hover signals. Picking starts switched off, so `set_enabled(true)` has to come first.
 */
#include "main/unit/unit_clickable.h"

#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/input/input_events.h"
#include "engine/physics/collision_shape_2d.h"
#include "main/unit/unit_root.h"

namespace quib {

UnitClickable::UnitClickable() {
    // Detected by nothing and detecting nothing: it only takes part in picking.
    set_collision_layer(ClickableLayer);
    set_collision_mask(0);
    set_monitoring(false);
    set_pickable(false);
    auto* shape = create_child<eng::CollisionShape2D>(
        std::make_shared<eng::RectangleShape2D>(eng::Vector2(DefaultWidth, DefaultHeight)));
    shape->set_name("CollisionShape2D");
    shape->set_position({0.0, -DefaultHeight / 2.0});
    input_event.connect(this, &UnitClickable::on_input_event);
    mouse_entered.connect(this, [this] { hover_entered.emit(); });
    mouse_exited.connect(this, [this] { hover_exited.emit(); });
}

void UnitClickable::on_input_event(eng::InputEvent& event) {
    const auto* button = dynamic_cast<const eng::InputEventMouseButton*>(&event);
    if (!button || !button->is_pressed() || button->button_index != eng::MouseButton::LEFT) return;
    if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
    clicked.emit(unit_root.get());
}

void UnitClickable::adopt_shapes_from(eng::Node* hitbox) {
    if (!hitbox || hitbox->get_child_count() == 0) return;
    // The clickable's own shapes go first, or they would stay pickable beside the adopted ones.
    for (eng::Node* child : get_children()) {
        if (dynamic_cast<eng::CollisionShapeNode2D*>(child)) remove_child(child);
    }
    // Ownership passes over node by node. The hitbox ends up empty, so a second call with it
    // changes nothing.
    for (eng::Node* child : hitbox->get_children()) {
        std::unique_ptr<eng::Node> moved = hitbox->remove_child(child);
        add_child(std::move(moved));
    }
}

}  // namespace quib
