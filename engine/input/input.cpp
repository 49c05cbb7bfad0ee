/*
 * Turns input events into device state and named action state, and answers polls about both.
 * parse_input_event updates the device state, then matches the event against the actions'
 * bindings; a match adds or removes one source in an action's held map, and the action is pressed
 * while that map is not empty. Press and release edges are stamped one ahead of a frame counter
 * that a scene tree's process_frame signal advances, so the just-pressed and just-released polls
 * hold for one frame. match_event runs the same binding test without touching any of this state.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/scene_tree.h"
#include "engine/input/sdl_input.h"

namespace eng {

namespace {

// The kind sits in the top byte of a source id, so a key and a mouse button with the same number
// stay separate entries in an action's held map.
constexpr uint64_t KIND_KEY = 1ull << 56;
constexpr uint64_t KIND_MOUSE = 2ull << 56;
constexpr uint64_t KIND_JOY_BUTTON = 3ull << 56;
constexpr uint64_t KIND_JOY_AXIS = 4ull << 56;
constexpr uint64_t KIND_ACTION = 5ull << 56;

// Narrowing to 16 bits first keeps a negative device from spreading its sign into the kind byte:
// -1 fills just bits 16 to 31, and device 2 gives 0x20000.
uint64_t device_bits(int device) { return static_cast<uint64_t>(static_cast<uint16_t>(device)) << 16; }

bool is_wheel(MouseButton b) {
    return b == MouseButton::WHEEL_UP || b == MouseButton::WHEEL_DOWN || b == MouseButton::WHEEL_LEFT ||
           b == MouseButton::WHEEL_RIGHT;
}

// Without exact, the binding's modifiers are a minimum: a Ctrl+S binding accepts Ctrl+Shift+S, but
// a Ctrl+Shift+S binding refuses Ctrl+S.
bool modifiers_match(const InputEventWithModifiers& binding, const InputEventWithModifiers& event,
                     bool exact) {
    if (exact)
        return binding.shift == event.shift && binding.ctrl == event.ctrl && binding.alt == event.alt &&
               binding.meta == event.meta;
    return (!binding.shift || event.shift) && (!binding.ctrl || event.ctrl) && (!binding.alt || event.alt) &&
           (!binding.meta || event.meta);
}

// A release is matched with pressed false, which is different from an event that does not concern
// the binding at all. The source is meaningful only when matched is true.
struct BindingMatch {
    bool matched = false;
    bool pressed = false;
    double strength = 0.0;
    uint64_t source = 0;
};

// The binding's type picks the branch, and an event of another type comes back unmatched. Buttons
// and keys get their strength of 1 or 0 at the end; the joypad axis branch sets its own and
// returns early.
BindingMatch match_binding(const InputEvent& binding, const InputEvent& event, double deadzone, bool exact) {
    BindingMatch m;
    if (auto* b = dynamic_cast<const InputEventKey*>(&binding)) {
        auto* e = dynamic_cast<const InputEventKey*>(&event);
        // NONE is refused explicitly, as two unset keycodes would otherwise compare equal and
        // match.
        if (!e || e->keycode == Key::NONE || e->keycode != b->keycode || !modifiers_match(*b, *e, exact))
            return m;
        m.matched = true;
        m.pressed = e->is_pressed();
        m.source = KIND_KEY | static_cast<uint32_t>(e->keycode);
    } else if (auto* b = dynamic_cast<const InputEventMouseButton*>(&binding)) {
        auto* e = dynamic_cast<const InputEventMouseButton*>(&event);
        if (!e || e->button_index == MouseButton::NONE || e->button_index != b->button_index ||
            !modifiers_match(*b, *e, exact))
            return m;
        m.matched = true;
        m.pressed = e->is_pressed();
        m.source = KIND_MOUSE | static_cast<uint32_t>(e->button_index);
    } else if (auto* b = dynamic_cast<const InputEventJoypadButton*>(&binding)) {
        auto* e = dynamic_cast<const InputEventJoypadButton*>(&event);
        if (!e || e->button_index == JoyButton::INVALID || e->button_index != b->button_index) return m;
        m.matched = true;
        m.pressed = e->is_pressed();
        m.source = KIND_JOY_BUTTON | device_bits(e->get_device()) | static_cast<uint32_t>(e->button_index);
    } else if (auto* b = dynamic_cast<const InputEventJoypadMotion*>(&binding)) {
        auto* e = dynamic_cast<const InputEventJoypadMotion*>(&event);
        if (!e || e->axis == JoyAxis::INVALID || e->axis != b->axis) return m;
        // Both directions of the axis belong to the binding: moving the other way releases it.
        const bool negative = b->axis_value < 0.0;
        // With a binding towards negative and a deadzone of 0.5, an axis value of -0.7 is a press
        // of strength 0.7, while -0.3, 0 and +0.7 all match as releases.
        const bool same_direction = e->axis_value == 0.0 || (e->axis_value < 0.0) == negative;
        const double amount = std::min(1.0, std::fabs(e->axis_value));
        m.matched = true;
        // The test against 0 matters when the deadzone is 0: a centred stick would otherwise pass
        // as pressed.
        m.pressed = same_direction && amount > 0.0 && amount >= deadzone;
        m.strength = m.pressed ? amount : 0.0;
        // The lowest bit holds the binding's direction, so both halves of an axis can be bound to
        // one action. Swinging from one side to the other then removes one source and adds the
        // other instead of both writing the same entry.
        m.source = KIND_JOY_AXIS | device_bits(e->get_device()) | (static_cast<uint32_t>(e->axis) << 1) |
                   (negative ? 1u : 0u);
        return m;
    }
    if (m.matched) m.strength = m.pressed ? 1.0 : 0.0;
    return m;
}

}  // namespace

Input& Input::get() {
    static Input input;
    return input;
}

Input::Input() {
    // The matcher is installed when get() first builds the instance. The lambda looks the instance
    // up on each call, so it captures nothing.
    set_action_matcher([](const InputEvent& event, std::string_view action, bool exact) {
        return Input::get().event_is_action(event, action, exact);
    });
}

// The frame counter and the followed tree are kept: the tree's signal stays connected and goes on
// advancing the counter.
void Input::reset() {
    actions_.clear();
    keys_.clear();
    joy_buttons_.clear();
    joy_axes_.clear();
    mouse_mask_ = 0;
    mouse_position_ = {};
    canvas_transform_ = {};
    window_to_viewport_ = {};
    window_size_ = {1408, 792};
    mouse_mode_ = MouseMode::VISIBLE;
}

const Input::Action* Input::find(std::string_view action) const {
    auto it = actions_.find(action);
    return it == actions_.end() ? nullptr : &it->second;
}

Input::Action* Input::find(std::string_view action) {
    auto it = actions_.find(action);
    return it == actions_.end() ? nullptr : &it->second;
}

void Input::add_action(std::string_view action, double deadzone) {
    // Adding an action that exists changes its deadzone and keeps its bindings and held sources.
    Action& a = actions_[std::string(action)];
    a.deadzone = std::clamp(deadzone, 0.0, 1.0);
}

void Input::erase_action(std::string_view action) {
    auto it = actions_.find(action);
    if (it != actions_.end()) actions_.erase(it);
}

bool Input::has_action(std::string_view action) const { return find(action) != nullptr; }

std::vector<std::string> Input::get_actions() const {
    std::vector<std::string> names;
    names.reserve(actions_.size());
    for (const auto& [name, a] : actions_) names.push_back(name);
    return names;
}

void Input::action_set_deadzone(std::string_view action, double deadzone) {
    // A new deadzone applies from the next matched event; sources already held are not measured
    // again.
    if (Action* a = find(action)) a->deadzone = std::clamp(deadzone, 0.0, 1.0);
}

double Input::action_get_deadzone(std::string_view action) const {
    const Action* a = find(action);
    return a ? a->deadzone : DEFAULT_DEADZONE;
}

namespace {

// Two bindings are the same when each matches the other's press.
bool same_binding(const InputEvent& a, const InputEvent& b) {
    // Requiring equal dynamic types also makes the static_cast below valid.
    if (typeid(a) != typeid(b)) return false;
    // Axis bindings are compared here because match_binding accepts either direction of an axis.
    // Values of -1 and -0.5 are the same binding, -1 and 1 are two.
    if (auto* ma = dynamic_cast<const InputEventJoypadMotion*>(&a)) {
        auto* mb = static_cast<const InputEventJoypadMotion*>(&b);
        return ma->axis == mb->axis && (ma->axis_value < 0.0) == (mb->axis_value < 0.0);
    }
    // The exact match keeps S and Ctrl+S apart as separate bindings. The deadzone passed has no
    // influence, since only matched is read.
    BindingMatch m = match_binding(a, b, 0.0, true);
    return m.matched;
}

}  // namespace

void Input::action_add_event(std::string_view action, std::shared_ptr<InputEvent> binding) {
    Action* a = find(action);
    // An action event is refused as a binding, because match_binding has no branch for it and it
    // could never match.
    if (!a || !binding || dynamic_cast<InputEventAction*>(binding.get())) return;
    for (const auto& existing : a->bindings)
        if (same_binding(*existing, *binding)) return;
    a->bindings.push_back(std::move(binding));
}

void Input::action_erase_event(std::string_view action, const InputEvent& binding) {
    Action* a = find(action);
    if (!a) return;
    std::erase_if(a->bindings, [&](const auto& b) { return same_binding(*b, binding); });
}

void Input::action_erase_events(std::string_view action) {
    if (Action* a = find(action)) a->bindings.clear();
}

bool Input::action_has_event(std::string_view action, const InputEvent& binding) const {
    const Action* a = find(action);
    if (!a) return false;
    return std::any_of(a->bindings.begin(), a->bindings.end(),
                       [&](const auto& b) { return same_binding(*b, binding); });
}

std::vector<std::shared_ptr<InputEvent>> Input::action_get_events(std::string_view action) const {
    const Action* a = find(action);
    // The list is a copy, but its pointers share the events with the action, so changing an event
    // changes the live binding.
    return a ? a->bindings : std::vector<std::shared_ptr<InputEvent>>{};
}

Input::Match Input::match_event(const InputEvent& event, std::string_view action, bool exact) const {
    Match result;
    // An action event is matched by name alone, so this works even for an action that was never
    // added.
    if (auto* e = dynamic_cast<const InputEventAction*>(&event)) {
        if (e->action != action) return result;
        result.matched = true;
        result.pressed = e->is_pressed();
        result.strength = e->is_pressed() ? e->strength : 0.0;
        return result;
    }
    const Action* a = find(action);
    if (!a) return result;
    // The first match is taken even at strength 0, so a release is still reported. With both
    // directions of an axis bound, a value of 0.8 gives 0 from one binding and 0.8 from the other,
    // and the result is pressed at 0.8.
    for (const auto& binding : a->bindings) {
        BindingMatch m = match_binding(*binding, event, a->deadzone, exact);
        if (!m.matched) continue;
        // With several bindings the strongest press wins.
        if (!result.matched || m.strength > result.strength) {
            result.matched = true;
            result.pressed = m.pressed;
            result.strength = m.strength;
        }
    }
    return result;
}

// Const so that the polls can call it too: the frame counter has to be tied to the current tree
// before a stamp is set or compared.
void Input::follow_current_tree() const {
    SceneTree* tree = SceneTree::current();
    if (tree && tree->get_instance_id() != followed_tree_) const_cast<Input*>(this)->attach_to_tree(*tree);
}

void Input::attach_to_tree(SceneTree& tree) {
    static std::set<ObjectId> attached;
    followed_tree_ = tree.get_instance_id();
    // Each tree is connected once, even after switching away and back. A second connection would
    // advance the counter twice per frame and jump over stamps. The followed id is set before this
    // return, so a known tree is not attached again on every call.
    if (!attached.insert(followed_tree_).second) return;
    tree.process_frame.connect([] { Input::get().flush_frame(); });
}

void Input::flush_frame() { ++frame_; }

// Edges are stamped only when the held map goes from empty to not empty or back. With two keys on
// one action, pressing the second and releasing the first stamp nothing; releasing the last one
// stamps the release. A source of strength 0 still counts as held.
void Input::set_source(Action& action, uint64_t source, bool pressed, double strength) {
    const bool was = !action.held.empty();
    if (pressed) {
        action.held[source] = std::clamp(strength, 0.0, 1.0);
    } else {
        action.held.erase(source);
    }
    const bool now = !action.held.empty();
    // Counts for the next frame update to begin.
    if (!was && now) action.pressed_frame = frame_ + 1;
    if (was && !now) action.released_frame = frame_ + 1;
}

void Input::update_devices(const InputEvent& event) {
    if (auto* k = dynamic_cast<const InputEventKey*>(&event)) {
        if (k->keycode == Key::NONE) return;
        if (k->is_pressed()) {
            keys_.insert(k->keycode);
        } else {
            keys_.erase(k->keycode);
        }
    } else if (auto* mb = dynamic_cast<const InputEventMouseButton*>(&event)) {
        // Read before the wheel check, so a wheel event moves the stored position too.
        if (mb->has_position()) mouse_position_ = mb->get_position();
        // A wheel notch is never held down, so it stays out of the button mask.
        if (is_wheel(mb->button_index)) return;
        const uint32_t bit = mouse_button_bit(mb->button_index);
        mouse_mask_ = mb->is_pressed() ? (mouse_mask_ | bit) : (mouse_mask_ & ~bit);
    } else if (auto* mm = dynamic_cast<const InputEventMouseMotion*>(&event)) {
        if (mm->has_position()) mouse_position_ = mm->get_position();
    } else if (auto* jb = dynamic_cast<const InputEventJoypadButton*>(&event)) {
        if (jb->is_pressed()) {
            joy_buttons_.insert({jb->get_device(), jb->button_index});
        } else {
            joy_buttons_.erase({jb->get_device(), jb->button_index});
        }
    } else if (auto* jm = dynamic_cast<const InputEventJoypadMotion*>(&event)) {
        joy_axes_[{jm->get_device(), jm->axis}] = jm->axis_value;
    }
}

void Input::parse_input_event(const InputEvent& event) {
    follow_current_tree();
    update_devices(event);
    if (auto* e = dynamic_cast<const InputEventAction*>(&event)) {
        // Shares its source with action_press, so a release event undoes that call but leaves keys
        // or buttons holding the action.
        if (Action* a = find(e->action)) set_source(*a, KIND_ACTION, e->is_pressed(), e->strength);
        return;
    }
    // A repeat changes nothing that is held.
    if (event.is_echo()) return;
    auto* wheel = dynamic_cast<const InputEventMouseButton*>(&event);
    const bool momentary = wheel && is_wheel(wheel->button_index);
    for (auto& [name, a] : actions_) {
        for (const auto& binding : a.bindings) {
            // Matching is not exact here, so holding Shift does not stop a plain key binding from
            // working.
            BindingMatch m = match_binding(*binding, event, a.deadzone, false);
            if (!m.matched) continue;
            set_source(a, m.source, m.pressed, m.strength);
            // A wheel notch is a press and a release in one.
            if (momentary && m.pressed) set_source(a, m.source, false, 0.0);
        }
    }
}

void Input::action_press(std::string_view action, double strength) {
    follow_current_tree();
    if (Action* a = find(action)) set_source(*a, KIND_ACTION, true, strength);
}

// Drops every source, including keys that are still physically down; their echoes are ignored, so
// such a key needs a new press to count again. An action that is not held gets no release stamp.
void Input::action_release(std::string_view action) {
    follow_current_tree();
    Action* a = find(action);
    if (!a || a->held.empty()) return;
    a->held.clear();
    a->released_frame = frame_ + 1;
}

void Input::inject_action(SceneTree& tree, std::string_view action, bool pressed, double strength) {
    auto event = std::make_shared<InputEventAction>(std::string(action), pressed, strength);
    // The polled state is updated before the tree receives the event.
    parse_input_event(*event);
    tree.push_input(event);
}

bool Input::is_action_pressed(std::string_view action) const {
    const Action* a = find(action);
    return a && !a->held.empty();
}

bool Input::is_action_just_pressed(std::string_view action) const {
    follow_current_tree();
    const Action* a = find(action);
    // A press at counter 10 is stamped 11, so this is true from the flush that reaches 11 until
    // the next one. A press and release between two flushes makes both just-pressed and
    // just-released true, though the action is no longer held.
    return a && a->pressed_frame == frame_;
}

bool Input::is_action_just_released(std::string_view action) const {
    follow_current_tree();
    const Action* a = find(action);
    return a && a->released_frame == frame_;
}

double Input::get_action_strength(std::string_view action) const {
    const Action* a = find(action);
    if (!a) return 0.0;
    double strength = 0.0;
    // The strongest source wins and strengths are not added: a key at 1 and a stick at 0.4 give 1.
    for (const auto& [source, s] : a->held) strength = std::max(strength, s);
    return strength;
}

double Input::get_axis(std::string_view negative, std::string_view positive) const {
    return get_action_strength(positive) - get_action_strength(negative);
}

Vector2 Input::get_vector(std::string_view negative_x, std::string_view positive_x,
                          std::string_view negative_y, std::string_view positive_y, double deadzone) const {
    Vector2 v{get_axis(negative_x, positive_x), get_axis(negative_y, positive_y)};
    // A negative deadzone asks for the mean of the four actions' own deadzones.
    if (deadzone < 0.0) {
        deadzone = 0.25 * (action_get_deadzone(negative_x) + action_get_deadzone(positive_x) +
                           action_get_deadzone(negative_y) + action_get_deadzone(positive_y));
    }
    // The deadzone is applied to the length of the vector, not to each axis. With a deadzone of
    // 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5, and a length of 1 stays 1.
    const double length = v.length();
    if (length <= deadzone || length == 0.0) return {};
    // Two keys give (1, 1), which is cut to about (0.71, 0.71), so diagonals are no faster. Past
    // this line the deadzone is below 1, so the division by 1 - deadzone cannot be by zero.
    if (length > 1.0) return v * (1.0 / length);
    // Past the deadzone the length grows from 0 again, so a stick starts moving smoothly.
    return v * (((length - deadzone) / (1.0 - deadzone)) / length);
}

bool Input::is_anything_pressed() const {
    // Joypad axes are not looked at here; a stick counts only when it holds an action.
    if (!keys_.empty() || mouse_mask_ != 0 || !joy_buttons_.empty()) return true;
    return std::any_of(actions_.begin(), actions_.end(),
                       [](const auto& a) { return !a.second.held.empty(); });
}

bool Input::is_key_pressed(Key key) const { return keys_.count(key) > 0; }

bool Input::is_mouse_button_pressed(MouseButton button) const {
    return (mouse_mask_ & mouse_button_bit(button)) != 0;
}

bool Input::is_joy_button_pressed(int device, JoyButton button) const {
    return joy_buttons_.count({device, button}) > 0;
}

double Input::get_joy_axis(int device, JoyAxis axis) const {
    auto it = joy_axes_.find({device, axis});
    // An axis that has sent no event reads as 0; otherwise this is the last value received, with
    // no deadzone applied.
    return it == joy_axes_.end() ? 0.0 : it->second;
}

void Input::set_mouse_mode(MouseMode mode) {
    mouse_mode_ = mode;
    // SDL is told only whether the mode is VISIBLE, so all other modes look the same to it.
    apply_sdl_mouse_mode(mode == MouseMode::VISIBLE);
}

}  // namespace eng
