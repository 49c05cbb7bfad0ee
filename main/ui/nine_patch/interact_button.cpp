/*
 * Drives the button from signals: placing the map's units connects it to the interactable areas,
 * and those areas then show, hide or pulse it. A press only injects the "interact" action; the
 * pulse comes when an area reports the interaction. Showing and hiding animate the button's own
 * scale while the pulse animates a child's, so the two tweens never write the same property.
 */
#include "main/ui/nine_patch/interact_button.h"

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "main/zone/map/map.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/zone_glob.h"

namespace quib {

InteractButton::InteractButton() {
    // Only stored at this point, since the button is not in the tree yet; the base _ready() copies
    // it to the label.
    set_button_text("Interact");
    scale_node_ = create_child<eng::Control>();
    scale_node_->set_name("InteractButtonScale");
    scale_node_->set_unique_name_in_owner(true);
    scale_node_->set_mouse_filter(eng::MouseFilter::IGNORE);
    scale_node_->set_anchors_preset(eng::LayoutPreset::FULL_RECT);
    pressed.connect(this, &InteractButton::on_pressed);
}

void InteractButton::_ready() {
    NinePatchButton::_ready();
    set_visible(false);
    ZoneGlob::get().map_units_placed.connect(this, &InteractButton::connect_to_map);
    ZoneGlob::get().map_exited.connect(this, &InteractButton::reset_state);
}

void InteractButton::connect_to_map() {
    Map* map = ZoneGlob::get().get_map();
    if (!map) return;
    for (const eng::WeakRef<OnOffArea>& ref : map->on_off_areas) {
        OnOffArea* area = ref.get();
        // Areas are held weakly, so one may already be gone.
        if (!area || !area->is_interactable) continue;
        area->hero_entered.connect(this, &InteractButton::show_button);
        area->hero_exited.connect(this, &InteractButton::hide_button);
        area->interact_triggered.connect(this, &InteractButton::on_interact);
    }
}

void InteractButton::show_button() {
    // Killing a running hide also drops its final callback, which would otherwise make the button
    // vanish again after it was shown.
    if (scale_tween_) scale_tween_->kill();
    // Taken from the current size each time, so the button grows from its centre. It overshoots to
    // 1.1 in 0.12 s and settles at 1 in 0.03 s.
    set_pivot_offset(get_size() * 0.5);
    set_visible(true);
    set_scale({0, 0});
    scale_tween_ = create_tween();
    scale_tween_->tween_property(this, &eng::Control::get_scale, &eng::Control::set_scale, MaxScale,
                                 ToMaxTime);
    scale_tween_->tween_property(this, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2{1, 1},
                                 ToOneTime);
}

void InteractButton::hide_button() {
    if (scale_tween_) scale_tween_->kill();
    set_scale({1, 1});
    scale_tween_ = create_tween();
    scale_tween_->tween_property(this, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2{0, 0},
                                 ToMaxTime * 2);
    // Visibility goes last, after the 0.24 s shrink, or the animation would not be seen.
    scale_tween_->tween_callback([this] { set_visible(false); }, this);
}

void InteractButton::on_interact() {
    if (pulse_tween_) pulse_tween_->kill();
    scale_node_->set_pivot_offset(scale_node_->get_size() * 0.5);
    // A pulse cut short leaves an in-between scale, so each one restarts from 1, rises to 2.2 and
    // returns, 0.24 s in all.
    scale_node_->set_scale({1, 1});
    pulse_tween_ = create_tween();
    pulse_tween_->tween_property(scale_node_, &eng::Control::get_scale, &eng::Control::set_scale,
                                 MaxScale * 2.0, ToMaxTime);
    pulse_tween_->tween_property(scale_node_, &eng::Control::get_scale, &eng::Control::set_scale,
                                 eng::Vector2{1, 1}, ToMaxTime);
}

void InteractButton::on_pressed() {
    if (eng::SceneTree* tree = get_tree()) eng::Input::get().inject_action(*tree, "interact");
}

void InteractButton::reset_state() {
    set_visible(false);
    scale_node_->set_scale({1, 1});
    if (scale_tween_) scale_tween_->kill();
    if (pulse_tween_) pulse_tween_->kill();
}

}  // namespace quib
