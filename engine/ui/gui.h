#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/ui_types.h"

namespace eng {

class Control;
class InputEvent;
class InputEventJoypadMotion;
class SceneTree;

// The interface state of one scene tree: which control has the focus and the pointer, the popups
// that keep the focus inside them, and the containers waiting to lay out. It installs itself as
// the tree's interface input stage when the first control enters the tree.
class Gui : public Object {
public:
    explicit Gui(SceneTree& tree);
    ~Gui() override;
    std::string get_class_name() const override { return "Gui"; }

    // The state of `tree`, made on first use.
    static Gui& of(SceneTree& tree);
    static Gui* find(const SceneTree* tree);

    // The size root controls' anchors resolve against (the design size by default).
    void set_viewport_size(Vector2 size);
    Vector2 get_viewport_size() const { return viewport_size_; }

    // Focus.
    Control* get_focus_owner() const { return focus_.get(); }
    void set_focus(Control* c);
    void release_focus();
    Signal<Control*> focus_changed;

    // A trap keeps the focus among `root` and its descendants while it is the top trap: focus
    // movement wraps inside it, and focus taken outside is handed back to it.
    void push_focus_trap(Control* root);
    void remove_focus_trap(Control* root);
    Control* get_focus_trap() const;

    // The screen a focus move starts in when nothing has the focus, at its first control (its last
    // for a move back); the top trap comes first. Without either, those keys stay the game's.
    void set_focus_home(Control* screen) { focus_home_ = screen; }
    Control* get_focus_home() const { return focus_home_.get(); }

    // A popup on this stack closes (through `close`) when a press lands outside it; the press is
    // then used up. The top popup also sees ui_cancel first.
    void push_popup(Control* popup, std::function<void()> close);
    void remove_popup(Control* popup);
    Control* get_top_popup() const;

    Control* get_hovered() const { return hovered_.get(); }
    // The top-most control under a point in screen coordinates that takes pointer events.
    Control* pick(Vector2 screen_point) const;

    // The interface stage: delivers the event and marks it handled when a control used it.
    void input(InputEvent& event);

    // Layout: containers queue their sort; everything queued is laid out before input, at the
    // end of the frame, or now.
    void queue_sort(Control* c);
    void flush_layout();
    bool is_layout_pending() const { return !pending_sort_.empty(); }
    // How many container sorts ran (an idle screen adds none).
    uint64_t get_sort_count() const { return sort_count_; }

    // Internal: root controls enter and leave.
    void register_root(Control* c);
    void unregister_root(Control* c);
    void control_exiting(Control* c);
    void broadcast_theme_changed();

private:
    struct Trap {
        WeakRef<Control> root;
        WeakRef<Control> previous;
    };
    struct PopupEntry {
        WeakRef<Control> popup;
        std::function<void()> close;
    };

    std::vector<Control*> roots_in_draw_order() const;
    Control* pick_in(Control* c, Vector2 screen_point) const;
    void deliver_pointer(InputEvent& event, Control* target);
    bool deliver_to(Control* c, InputEvent& event, bool pointer);
    void update_hover(Control* c);
    bool handle_focus_actions(InputEvent& event);
    bool fresh_stick_push(const InputEventJoypadMotion& event);
    void schedule_flush();

    SceneTree& tree_;
    Vector2 viewport_size_{1408, 792};
    WeakRef<Control> focus_;
    WeakRef<Control> focus_home_;
    WeakRef<Control> hovered_;
    WeakRef<Control> pressed_;  // takes the pointer until its buttons are all up
    std::vector<Trap> traps_;
    std::vector<PopupEntry> popups_;
    std::vector<WeakRef<Control>> roots_;
    std::vector<WeakRef<Control>> pending_sort_;
    std::map<std::string, bool, std::less<>> stick_held_;
    uint64_t sort_count_ = 0;
    bool flush_scheduled_ = false;
    bool flushing_ = false;
    bool accepted_ = false;
    friend class Control;
};

// The default bindings of the ui_ actions (arrows, tab, enter, escape, the gamepad's pad and face
// buttons), added only for actions not yet in the action map.
void install_ui_actions();

}  // namespace eng
