#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/input_events.h"
#include "engine/input/keys.h"

namespace eng {

class SceneTree;

enum class MouseMode { VISIBLE, HIDDEN };

// The action map and the input state the game polls. One per process; tests call reset().
//
// Frames: "just pressed" and "just released" hold for exactly one frame update. A change counts
// for the next frame update to begin (flush_frame() starts it); the input follows the current
// scene tree's frames by itself, so headless tests parse or inject events and step the tree.
class Input {
public:
    static Input& get();
    // No actions, nothing held, identity transforms, visible pointer.
    void reset();

    // The action map.
    void add_action(std::string_view action, double deadzone = DEFAULT_DEADZONE);
    void erase_action(std::string_view action);
    bool has_action(std::string_view action) const;
    std::vector<std::string> get_actions() const;
    void action_set_deadzone(std::string_view action, double deadzone);
    double action_get_deadzone(std::string_view action) const;
    // Bindings: key, mouse button, gamepad button or gamepad axis events (an axis binding names a
    // direction by the sign of its value). Unknown actions are ignored.
    void action_add_event(std::string_view action, std::shared_ptr<InputEvent> binding);
    void action_erase_event(std::string_view action, const InputEvent& binding);
    void action_erase_events(std::string_view action);
    bool action_has_event(std::string_view action, const InputEvent& binding) const;
    std::vector<std::shared_ptr<InputEvent>> action_get_events(std::string_view action) const;

    // How an event relates to an action: whether a binding matches it, and if so the press it means.
    struct Match {
        bool matched = false;
        bool pressed = false;
        double strength = 0.0;
    };
    Match match_event(const InputEvent& event, std::string_view action, bool exact = false) const;
    bool event_is_action(const InputEvent& event, std::string_view action, bool exact = false) const {
        return match_event(event, action, exact).matched;
    }

    // Polling.
    bool is_action_pressed(std::string_view action) const;
    bool is_action_just_pressed(std::string_view action) const;
    bool is_action_just_released(std::string_view action) const;
    double get_action_strength(std::string_view action) const;
    // pos - neg strengths.
    double get_axis(std::string_view negative, std::string_view positive) const;
    // The four actions as a vector of length at most 1; zero inside `deadzone` (the actions' mean
    // deadzone when negative).
    Vector2 get_vector(std::string_view negative_x, std::string_view positive_x, std::string_view negative_y,
                       std::string_view positive_y, double deadzone = -1.0) const;
    bool is_anything_pressed() const;
    bool is_key_pressed(Key key) const;
    bool is_mouse_button_pressed(MouseButton button) const;
    uint32_t get_mouse_button_mask() const { return mouse_mask_; }
    bool is_joy_button_pressed(int device, JoyButton button) const;
    double get_joy_axis(int device, JoyAxis axis) const;

    // Feeds an event into the state (the platform does this for every event before the tree sees it).
    void parse_input_event(const InputEvent& event);
    void parse_input_event(const std::shared_ptr<InputEvent>& event) {
        if (event) parse_input_event(*event);
    }
    // Presses or releases an action from the game itself, without an event.
    void action_press(std::string_view action, double strength = 1.0);
    void action_release(std::string_view action);
    // Injects an action event into the tree's input stream as a bound key would: the state is
    // updated and the event runs through the three dispatch stages at once.
    void inject_action(SceneTree& tree, std::string_view action, bool pressed = true, double strength = 1.0);

    // Starts the next frame update: the previous frame's presses stop being "just" pressed.
    void flush_frame();
    uint64_t get_frame() const { return frame_; }
    // Follows `tree`'s frames (done by itself for SceneTree::current()).
    void attach_to_tree(SceneTree& tree);

    // The pointer in screen (viewport) coordinates, and in world coordinates through the canvas
    // transform (world to screen) that the renderer feeds from the current camera.
    Vector2 get_mouse_position() const { return mouse_position_; }
    Vector2 get_global_mouse_position() const {
        return canvas_transform_.affine_inverse().xform(mouse_position_);
    }
    void set_canvas_transform(const Transform2D& world_to_screen) { canvas_transform_ = world_to_screen; }
    const Transform2D& get_canvas_transform() const { return canvas_transform_; }
    // Window pixels to viewport (design) coordinates, fed by the platform as the window is stretched.
    void set_window_to_viewport(const Transform2D& t) { window_to_viewport_ = t; }
    const Transform2D& get_window_to_viewport() const { return window_to_viewport_; }
    // Window size in pixels, for touch positions (the platform reports them as fractions).
    void set_window_size(Vector2 size) { window_size_ = size; }
    Vector2 get_window_size() const { return window_size_; }

    void set_mouse_mode(MouseMode mode);
    MouseMode get_mouse_mode() const { return mouse_mode_; }

    static constexpr double DEFAULT_DEADZONE = 0.5;

private:
    Input();

    struct Action {
        double deadzone = DEFAULT_DEADZONE;
        std::vector<std::shared_ptr<InputEvent>> bindings;
        std::map<uint64_t, double> held;  // strength of each binding source held now
        uint64_t pressed_frame = UINT64_MAX;
        uint64_t released_frame = UINT64_MAX;
    };

    const Action* find(std::string_view action) const;
    Action* find(std::string_view action);
    void follow_current_tree() const;
    void set_source(Action& action, uint64_t source, bool pressed, double strength);
    void update_devices(const InputEvent& event);

    std::map<std::string, Action, std::less<>> actions_;
    std::set<Key> keys_;
    std::set<std::pair<int, JoyButton>> joy_buttons_;
    std::map<std::pair<int, JoyAxis>, double> joy_axes_;
    uint32_t mouse_mask_ = 0;
    Vector2 mouse_position_;
    Transform2D canvas_transform_;
    Transform2D window_to_viewport_;
    Vector2 window_size_{1408, 792};
    MouseMode mouse_mode_ = MouseMode::VISIBLE;
    uint64_t frame_ = 0;
    mutable ObjectId followed_tree_ = 0;
};

}  // namespace eng
