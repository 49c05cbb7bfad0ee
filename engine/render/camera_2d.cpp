/*
 * Picks which camera frames a view and turns it into a world-to-screen transform. Cameras join one
 * shared list on entering the tree and leave it on exit, so get_current can scan that list without
 * walking the scene. One counter stamps both make_current and tree entry, so a later event has a
 * larger number.
 */
#include "engine/render/camera_2d.h"

#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/render/render_target.h"

namespace eng {

namespace {

std::vector<Camera2D*>& cameras() {
    static std::vector<Camera2D*> list;
    return list;
}
uint64_t next_stamp() {
    static uint64_t stamp = 0;
    return ++stamp;
}

}  // namespace

Camera2D::Camera2D() { set_process_priority(1000); }

void Camera2D::set_zoom(Vector2 zoom) {
    // A zero zoom would make the view transform singular.
    zoom_ = {std::abs(zoom.x) < 1e-6 ? 1e-6 : zoom.x, std::abs(zoom.y) < 1e-6 ? 1e-6 : zoom.y};
}

void Camera2D::set_enabled(bool on) { enabled_ = on; }

void Camera2D::make_current() {
    enabled_ = true;
    current_stamp_ = next_stamp();
}

void Camera2D::_enter_tree() {
    Node2D::_enter_tree();
    enter_order_ = next_stamp();
    cameras().push_back(this);
}

void Camera2D::_exit_tree() {
    auto& list = cameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    Node2D::_exit_tree();
}

const RenderTarget* Camera2D::get_view() const {
    for (const Node* n = get_parent(); n; n = n->get_parent())
        if (auto* t = dynamic_cast<const RenderTarget*>(n)) return t;
    return nullptr;
}

Camera2D* Camera2D::get_current(const SceneTree* tree, const RenderTarget* view) {
    Camera2D* best = nullptr;
    for (Camera2D* c : cameras()) {
        if (c->get_tree() != tree || !c->enabled_ || c->get_view() != view) continue;
        if (!best) {
            best = c;
            continue;
        }
        // Cameras on which make_current was not called share stamp 0, so among them the earliest
        // to enter wins. Real stamps start at 1 and outrank them.
        if (c->current_stamp_ != best->current_stamp_) {
            if (c->current_stamp_ > best->current_stamp_) best = c;
        } else if (c->enter_order_ < best->enter_order_) {
            best = c;
        }
    }
    return best;
}

bool Camera2D::is_current() const { return is_inside_tree() && get_current(get_tree(), get_view()) == this; }

Transform2D Camera2D::get_canvas_transform(Vector2 view_size) const {
    Vector2 center = get_screen_center_position();
    Transform2D t;
    t.x = {zoom_.x, 0};
    t.y = {0, zoom_.y};
    // The origin lands center on the middle of the view: with a view 800 wide, zoom 2 and center.x
    // 100 it is 400 - 200 = 200, and 100 * 2 + 200 gives 400.
    t.origin = view_size * 0.5 - Vector2(center.x * zoom_.x, center.y * zoom_.y);
    return t;
}

}  // namespace eng
