/*
 * Draws a white bead and lets the indicator tint and scale it to show its state. Until the node is
 * ready a change is just stored, and _ready then applies it at once without animation; later
 * changes switch the colour immediately and tween the scale.
 */
#include "main/ui/widget/on_off_indicator/on_off_ui_indicator.h"

#include "engine/core/tween.h"
#include "engine/render/canvas.h"
#include "main/ui/unique_part.h"

namespace quib {

void OnOffLamp::_draw(eng::Canvas& canvas) {
    // The dark rim reaches 2 past the bead: with radius 12 it spans 28, exactly the control's
    // minimum size of LampSize + 4.
    canvas.draw_circle({0, 0}, radius + 2.0, eng::Color(0.1, 0.08, 0.08, 1.0), true, 1.0, true);
    canvas.draw_circle({0, 0}, radius, eng::Color(1, 1, 1, 1), true, 1.0, true);
    // A glint up and to the left, so the bead reads as lit glass.
    canvas.draw_circle({-radius * 0.35, -radius * 0.35}, radius * 0.3, eng::Color(1, 1, 1, 0.75), true, 1.0,
                       true);
}

OnOffUiIndicator::OnOffUiIndicator() {
    set_name("OnOffUiIndicator");
    set_mouse_filter(eng::MouseFilter::IGNORE);
    set_custom_minimum_size({LampSize + 4.0, LampSize + 4.0});
    auto lamp = std::make_unique<OnOffLamp>();
    lamp->radius = LampSize / 2;
    lamp->set_position({LampSize / 2 + 2.0, LampSize / 2 + 2.0});
    sprite_ = add_unique_part(*this, *this, "Sprite2D", std::move(lamp));
}

OnOffUiIndicator::~OnOffUiIndicator() = default;

void OnOffUiIndicator::_ready() {
    ready_ = true;
    set_modulate(is_active_ ? ActiveColor : InactiveColor);
    const double scale = is_active_ ? ActiveScale : InactiveScale;
    sprite_->set_scale({scale, scale});
}

void OnOffUiIndicator::set_is_active(bool on) {
    if (on == is_active_) return;
    is_active_ = on;
    if (!ready_) return;
    set_modulate(on ? ActiveColor : InactiveColor);
    // A quick second change stops the running tween first, so two tweens never pull the scale
    // towards different ends; the new one starts from the scale reached so far.
    if (tween_) tween_->kill();
    const double scale = on ? ActiveScale : InactiveScale;
    tween_ = create_tween();
    tween_->tween_property(sprite_, &eng::Node2D::get_scale, &eng::Node2D::set_scale,
                           eng::Vector2(scale, scale), TweenTime);
}

bool OnOffUiIndicator::is_animating() const { return tween_ && tween_->is_running(); }

}  // namespace quib
