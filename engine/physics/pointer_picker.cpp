/*
 * Passes mouse events that reach unhandled input to the physics world of this node's tree, at
 * their global position; other events are ignored.
 */
#include "engine/physics/pointer_picker.h"

#include "engine/core/scene_tree.h"
#include "engine/input/input_events.h"
#include "engine/physics/physics_world.h"

namespace eng {

void PointerPicker::_unhandled_input(InputEvent& event) {
    auto* mouse = dynamic_cast<InputEventMouse*>(&event);
    if (!mouse || !get_tree()) return;
    PhysicsWorld::of(*get_tree())->handle_pointer_input(event, mouse->global_position);
}

}  // namespace eng
