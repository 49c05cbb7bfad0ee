#pragma once

#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace eng {

// Switches its target (its parent unless another node is named) on while its rectangle is in the
// current camera's view and off while it is not, so props and units far off screen cost nothing.
// It checks every frame, whatever its target's state, and announces each change.
class OnScreenEnabler2D : public Node2D {
public:
    OnScreenEnabler2D();
    std::string get_class_name() const override { return "OnScreenEnabler2D"; }
    static const ClassInfo& static_class_info();

    // In this node's space.
    void set_rect(Rect2 rect) { rect_ = rect; }
    Rect2 get_rect() const { return rect_; }
    // The design area the camera frames (the game's window design size by default).
    void set_view_size(Vector2 size) { view_size_ = size; }
    Vector2 get_view_size() const { return view_size_; }
    void set_target(ObjectRef target);
    ObjectRef get_target() const;

    // Whether the rectangle was in view at the last check (true before the first).
    bool is_on_screen() const { return on_screen_; }
    // Checks now, as every frame does.
    void update_on_screen();

    Signal<> screen_entered;
    Signal<> screen_exited;

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    Node* target_node() const;

    Rect2 rect_{-10, -10, 20, 20};
    Vector2 view_size_{1408, 792};
    WeakRef<Node> target_;
    bool on_screen_ = true;
    bool checked_ = false;
    bool switched_off_ = false;
    ProcessMode mode_before_ = ProcessMode::INHERIT;
};

}  // namespace eng
