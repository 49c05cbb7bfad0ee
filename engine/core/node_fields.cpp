// The fields that scene files set on the core node types, in the order a scene applies them.

#include "engine/core/canvas_item.h"
#include "engine/core/canvas_layer.h"
#include "engine/core/class_info.h"
#include "engine/core/node.h"
#include "engine/core/node2d.h"
#include "engine/core/timer.h"

namespace eng {

const ClassInfo& Node::static_class_info() {
    // The static is bound on the first call and later calls return the same ClassInfo, so the
    // lambda that lists the fields is handed over once. The other tables below follow the same
    // pattern.
    static const ClassInfo& info = ClassBuilder<Node>::make("Node", [](ClassBuilder<Node>& c) {
        // An entry gives the field's name, its getter, its setter and its default. Entries are
        // applied in this order, so moving one changes what the later setters find already in
        // place. Node is the root of these tables and therefore names no base.
        c.property(
             "name", [](const Node& n) { return n.get_name(); },
             [](Node& n, const std::string& name) { n.set_name(name); }, std::string())
            .property("process_mode", &Node::get_process_mode, &Node::set_process_mode,
                      Node::ProcessMode::INHERIT)
            .property("process_priority", &Node::get_process_priority, &Node::set_process_priority, 0)
            .property("physics_process_priority", &Node::get_physics_process_priority,
                      &Node::set_physics_process_priority, 0);
    });
    return info;
}

const ClassInfo& CanvasItem::static_class_info() {
    static const ClassInfo& info =
        ClassBuilder<CanvasItem>::make("CanvasItem", [](ClassBuilder<CanvasItem>& c) {
            // Scene names and accessor names differ in places: z_as_relative is read through
            // is_z_relative(), and top_level through is_set_as_top_level(). Renaming a string here
            // changes the scene format, while renaming an accessor does not.
            c.property("visible", &CanvasItem::is_visible, &CanvasItem::set_visible, true)
                .property("modulate", &CanvasItem::get_modulate, &CanvasItem::set_modulate, Color(1, 1, 1, 1))
                .property("self_modulate", &CanvasItem::get_self_modulate, &CanvasItem::set_self_modulate,
                          Color(1, 1, 1, 1))
                .property("z_index", &CanvasItem::get_z_index, &CanvasItem::set_z_index, 0)
                .property("z_as_relative", &CanvasItem::is_z_relative, &CanvasItem::set_z_as_relative, true)
                .property("y_sort_enabled", &CanvasItem::is_y_sort_enabled, &CanvasItem::set_y_sort_enabled,
                          false)
                .property("top_level", &CanvasItem::is_set_as_top_level, &CanvasItem::set_as_top_level, false)
                .base<Node>();
        });
    return info;
}

const ClassInfo& Node2D::static_class_info() {
    static const ClassInfo& info = ClassBuilder<Node2D>::make("Node2D", [](ClassBuilder<Node2D>& c) {
        // The defaults repeat the member initializers in node2d.h, scale (1, 1) and zero
        // elsewhere, and have to change together with them. Rotation uses the radian accessors, so
        // a quarter turn is written as about 1.5708, not 90. On a fresh node, a field set to its
        // default returns early in the setter and sends no notice.
        c.property("position", &Node2D::get_position, &Node2D::set_position, Vector2())
            .property("rotation", &Node2D::get_rotation, &Node2D::set_rotation, 0.0)
            .property("scale", &Node2D::get_scale, &Node2D::set_scale, Vector2(1, 1))
            .property("skew", &Node2D::get_skew, &Node2D::set_skew, 0.0)
            .base<CanvasItem>();
    });
    return info;
}

const ClassInfo& CanvasLayer::static_class_info() {
    static const ClassInfo& info =
        ClassBuilder<CanvasLayer>::make("CanvasLayer", [](ClassBuilder<CanvasLayer>& c) {
            // The base is Node and not CanvasItem, so visible, rotation and scale are listed here
            // as the layer's own fields and share nothing with the entries of the same name above.
            c.property("layer", &CanvasLayer::get_layer, &CanvasLayer::set_layer, 1)
                .property("visible", &CanvasLayer::is_visible, &CanvasLayer::set_visible, true)
                .property("offset", &CanvasLayer::get_offset, &CanvasLayer::set_offset, Vector2())
                .property("rotation", &CanvasLayer::get_rotation, &CanvasLayer::set_rotation, 0.0)
                .property("scale", &CanvasLayer::get_scale, &CanvasLayer::set_scale, Vector2(1, 1))
                .property("follow_viewport", &CanvasLayer::is_following_viewport,
                          &CanvasLayer::set_follow_viewport, false)
                .property("follow_viewport_scale", &CanvasLayer::get_follow_viewport_scale,
                          &CanvasLayer::set_follow_viewport_scale, 1.0)
                .base<Node>();
        });
    return info;
}

const ClassInfo& Timer::static_class_info() {
    static const ClassInfo& info = ClassBuilder<Timer>::make("Timer", [](ClassBuilder<Timer>& c) {
        // autostart comes after wait_time and one_shot, so both are already set when it is
        // applied.
        c.property("wait_time", &Timer::get_wait_time, &Timer::set_wait_time, 1.0)
            .property("one_shot", &Timer::is_one_shot, &Timer::set_one_shot, false)
            .property("autostart", &Timer::has_autostart, &Timer::set_autostart, false)
            .property("process_callback", &Timer::get_timer_process_callback,
                      &Timer::set_timer_process_callback, Timer::ProcessCallback::IDLE)
            .base<Node>();
    });
    return info;
}

}  // namespace eng
