#pragma once

#include <memory>
#include <vector>

#include "engine/ui/control.h"

namespace eng {

class BaseButton;

// Toggle buttons of one group: at most one is pressed; with allow_unpress off, pressing the
// pressed one leaves it pressed.
class ButtonGroup : public Object {
public:
    std::string get_class_name() const override { return "ButtonGroup"; }
    bool allow_unpress = false;
    BaseButton* get_pressed_button() const;
    std::vector<BaseButton*> get_buttons() const;
    Signal<BaseButton*> pressed;

private:
    friend class BaseButton;
    std::vector<WeakRef<BaseButton>> buttons_;
};

using ButtonGroupRef = std::shared_ptr<ButtonGroup>;

// What a button does with the pointer and the ui_accept action: pressed on the press or on the
// release, toggled when in toggle mode, nothing while disabled.
class BaseButton : public Control {
    ENG_CLASS(BaseButton)
public:
    enum class ActionMode { BUTTON_PRESS, BUTTON_RELEASE };
    enum class DrawMode { NORMAL, PRESSED, HOVER, DISABLED, HOVER_PRESSED };

    BaseButton();
    ~BaseButton() override;
    std::string get_class_name() const override { return "BaseButton"; }

    void set_toggle_mode(bool on);
    bool is_toggle_mode() const { return toggle_mode_; }
    // Toggle mode only; emits toggled when the state changes.
    void set_pressed(bool on);
    void set_pressed_no_signal(bool on);
    bool is_pressed() const { return pressed_; }
    void set_disabled(bool on);
    bool is_disabled() const { return disabled_; }
    void set_action_mode(ActionMode m) { action_mode_ = m; }
    ActionMode get_action_mode() const { return action_mode_; }
    void set_button_group(ButtonGroupRef group);
    const ButtonGroupRef& get_button_group() const { return group_; }
    // Held down by the pointer or the accept action right now.
    bool is_held() const { return held_; }
    DrawMode get_draw_mode() const;

    // As if clicked (ignored while disabled).
    void press();

    Signal<> pressed;
    Signal<bool> toggled;
    Signal<> button_down;
    Signal<> button_up;

    void _gui_input(InputEvent& event) override;

protected:
    bool _accepts_focus() const override { return !disabled_; }
    void _hover_changed(bool) override { queue_redraw(); }
    void _focus_changed(bool) override;
    virtual void _pressed() {}
    virtual void _toggled(bool) {}

private:
    void down();
    void up(bool fire);
    void apply_pressed(bool on, bool emit);

    ButtonGroupRef group_;
    ActionMode action_mode_ = ActionMode::BUTTON_RELEASE;
    bool toggle_mode_ = false;
    bool pressed_ = false;
    bool disabled_ = false;
    bool held_ = false;
    bool held_by_key_ = false;
};

}  // namespace eng
