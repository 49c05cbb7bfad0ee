#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace eng {
class ColorRect;
class InputEvent;
class SceneTree;
}  // namespace eng

namespace quib {

// The base of every modal screen: a dimming backdrop that blocks the pointer, closing on a backdrop
// click or on "ui_cancel", a focus trap while it is the top popup, and the focus given back on close.
// All popups share one stack, held by the run's interface node, that the rest of the game asks whether
// a modal screen is up; without that node a popup opens on no stack.
class ModalPopup : public eng::Control {
    ENG_CLASS(ModalPopup)
public:
    ModalPopup();
    ~ModalPopup() override;
    std::string get_class_name() const override { return "ModalPopup"; }

    // Receives focus on open and whenever the trap pulls focus back; unset, the first focusable control.
    void set_default_focus(eng::Control* control) { default_focus_ = control; }
    eng::Control* get_default_focus() const { return default_focus_.get(); }
    bool close_on_backdrop_click = true;
    bool close_on_ui_cancel = true;
    eng::Color backdrop_color{0, 0, 0, 0.5};
    void set_modal_enabled(bool on);
    bool is_modal_enabled() const { return modal_enabled_; }

    virtual void open();
    virtual void close();
    bool is_open() const { return open_; }
    eng::ColorRect* backdrop() const { return backdrop_; }

    static bool any_open();
    // True in the frame in which a popup closed itself on "ui_cancel".
    static bool cancel_consumed_this_frame();
    // Also true in the frame after one a popup closed in on a key the window delivered between frames,
    // the frame that polls that same press.
    static bool cancel_consumed_by_this_press();
    // The open modal popups, the top last.
    static std::vector<ModalPopup*> stack();

    eng::Signal<> opened;
    eng::Signal<> closed;

protected:
    void _ready() override;
    void _exit_tree() override;
    void _unhandled_input(eng::InputEvent& event) override;

    bool is_top() const;
    // The control the trap and the opening give focus to; nullptr when there is none.
    eng::Control* choose_default_focus() const;

private:
    void apply_modal();
    void leave_stack();
    void watch_focus(bool on);
    void on_focus_changed(eng::Control* focused);
    void on_backdrop_input(eng::InputEvent& event);
    void focus_default_at_end_of_frame();

    eng::ColorRect* backdrop_ = nullptr;
    eng::WeakRef<eng::Control> default_focus_;
    eng::WeakRef<eng::Control> previous_focus_;
    eng::Connection focus_watch_;
    bool modal_enabled_ = true;
    bool open_ = false;
    bool ready_ = false;
};

}  // namespace quib
