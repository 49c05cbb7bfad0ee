#pragma once

#include "engine/core/node2d.h"

namespace eng {

class RenderTarget;

// The view onto the world: the current camera's position (plus offset) sits at the centre of the
// design area, scaled by zoom (2 shows things twice as large).
class Camera2D : public Node2D {
public:
    Camera2D();
    std::string get_class_name() const override { return "Camera2D"; }
    static const ClassInfo& static_class_info();

    void set_zoom(Vector2 zoom);
    Vector2 get_zoom() const { return zoom_; }
    void set_offset(Vector2 offset) { offset_ = offset; }
    Vector2 get_offset() const { return offset_; }
    // A disabled camera is never current.
    void set_enabled(bool on);
    bool is_enabled() const { return enabled_; }

    // Makes this camera the current one of its view (the last camera made current wins; without
    // one, the first enabled camera to enter the tree is current). A camera inside an off-screen
    // view frames that view only; the others frame the window.
    void make_current();
    bool is_current() const;
    static Camera2D* get_current(const SceneTree* tree, const RenderTarget* view = nullptr);
    // The off-screen view this camera sits in, or nullptr for the window's.
    const RenderTarget* get_view() const;

    // World point at the centre of the view.
    Vector2 get_screen_center_position() const { return get_global_position() + offset_; }
    // World to design-screen pixels for a view of `view_size`.
    Transform2D get_canvas_transform(Vector2 view_size) const;

protected:
    void _enter_tree() override;
    void _exit_tree() override;

private:
    Vector2 zoom_{1, 1};
    Vector2 offset_;
    bool enabled_ = true;
    uint64_t current_stamp_ = 0;
    uint64_t enter_order_ = 0;
};

}  // namespace eng
