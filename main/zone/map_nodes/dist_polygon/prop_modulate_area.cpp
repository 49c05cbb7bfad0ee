/*
 * Counts the non-static bodies inside a circular area and fades a target node when the first
 * enters and back when the last leaves. Both signal handlers feed body_count and call fade_to only
 * when it changes between 0 and 1, so further bodies cause no new fade. _ready picks the target
 * and connects the signals, so nothing fades before it has run.
 */
#include "main/zone/map_nodes/dist_polygon/prop_modulate_area.h"

#include "engine/core/canvas_item.h"
#include "engine/core/tween.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/shape_2d.h"

namespace quib {

const eng::ClassInfo& PropModulateArea::static_class_info() {
    static const eng::ClassInfo& info = eng::ClassBuilder<PropModulateArea>::make(
        "PropModulateArea", [](eng::ClassBuilder<PropModulateArea>& c) {
            // The 0.09 here repeats the member's initialiser in the header; change both together.
            c.field("final_val_alpha", &PropModulateArea::final_val_alpha, 0.09).base<eng::Area2D>();
        });
    return info;
}

// The caller owns the detached area and may set target_node before adding it to the tree; _ready
// then keeps that choice.
std::unique_ptr<PropModulateArea> PropModulateArea::create_and_return(double radius) {
    auto area = std::make_unique<PropModulateArea>();
    area->set_name("PropModulateArea");
    area->create_child<eng::CollisionShape2D>(std::make_shared<eng::CircleShape2D>(radius));
    return area;
}

PropModulateArea* PropModulateArea::create_and_add_as_child(eng::Node& parent_node, double radius) {
    return static_cast<PropModulateArea*>(parent_node.add_child(create_and_return(radius)));
}

void PropModulateArea::_ready() {
    // A parent that is not a canvas item leaves the target empty, and fade_to then does nothing.
    if (!target_node.get()) target_node = dynamic_cast<eng::CanvasItem*>(get_parent());
    set_monitorable(false);
    // A second _ready must not connect again, or each body would be counted twice.
    if (connected_) return;
    connected_ = true;
    body_entered.connect(this, &PropModulateArea::on_body_entered);
    body_exited.connect(this, &PropModulateArea::on_body_exited);
}

void PropModulateArea::on_body_entered(eng::PhysicsBody2D* body) {
    // Walls and other fixed bodies touching the area never hide the prop.
    if (dynamic_cast<eng::StaticBody2D*>(body)) return;
    if (++body_count == 1) fade_to(final_val_alpha);
}

void PropModulateArea::on_body_exited(eng::PhysicsBody2D* body) {
    // The filter has to match the one on entry, or the count would drift. With two units inside,
    // the first exit takes it from 2 to 1 and changes nothing; the second reaches 0 and restores
    // full opacity.
    if (dynamic_cast<eng::StaticBody2D*>(body)) return;
    if (--body_count == 0) fade_to(1.0);
}

void PropModulateArea::fade_to(double alpha) {
    eng::CanvasItem* target = target_node.get();
    if (!target) return;
    // The running fade is stopped first, so that two tweens never write the same colour.
    if (tween_) tween_->kill();
    tween_ = create_tween();
    // Only alpha gets a new goal; red, green and blue are taken as they are when the fade starts.
    eng::Color to = target->get_modulate();
    to.a = alpha;
    tween_->tween_property(target, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate, to,
                           FadeSeconds);
}

}  // namespace quib
