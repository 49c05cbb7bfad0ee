/*
 * Holds the two ends of a passage and tells the navigation map when they change. Edits to the
 * ends, the direction or the enabled state ask for a rebuild through changed(), while a change of
 * layers takes the cheaper way of switching polygon flags. Outside the tree map_ is null and
 * setters just store their value, which the map can read once the link is added.
 */
#include "engine/nav/navigation_link_2d.h"

#include "engine/core/scene_tree.h"
#include "engine/nav/nav_map.h"

namespace eng {

void NavigationLink2D::set_start_position(Vector2 p) {
    start_ = p;
    changed();
}

void NavigationLink2D::set_end_position(Vector2 p) {
    end_ = p;
    changed();
}

void NavigationLink2D::set_bidirectional(bool on) {
    bidirectional_ = on;
    changed();
}

void NavigationLink2D::set_navigation_layers(uint32_t layers) {
    if (layers_ == layers) return;
    layers_ = layers;
    if (map_) map_->layers_changed();
}

void NavigationLink2D::set_enabled(bool on) {
    enabled_ = on;
    changed();
}

void NavigationLink2D::changed() {
    if (map_) map_->link_changed();
}

void NavigationLink2D::_enter_tree() {
    Node2D::_enter_tree();
    map_ = NavMap::of(*get_tree());
    map_->add_link(*this);
}

void NavigationLink2D::_exit_tree() {
    // The map holds a raw pointer to this link, so it must be told before the reference to it is
    // dropped.
    if (map_) map_->remove_link(*this);
    map_.reset();
    Node2D::_exit_tree();
}

ENG_DEFINE_CLASS(NavigationLink2D, "NavigationLink2D") {
    using L = NavigationLink2D;
    c.property("start_position", &L::get_start_position, &L::set_start_position, Vector2())
        .property("end_position", &L::get_end_position, &L::set_end_position, Vector2())
        .property("bidirectional", &L::is_bidirectional, &L::set_bidirectional, true)
        .property("navigation_layers", &L::get_navigation_layers, &L::set_navigation_layers, uint32_t(1))
        .property("enabled", &L::is_enabled, &L::set_enabled, true);
}

}  // namespace eng
