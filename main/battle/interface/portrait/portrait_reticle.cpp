#include "main/battle/interface/portrait/portrait_reticle.h"

#include "engine/render/canvas.h"

namespace quib {

PortraitReticle::PortraitReticle() {
    set_name("TargetReticle");
    set_mouse_filter(eng::MouseFilter::IGNORE);
    hide();
}

void PortraitReticle::set_state(State state) {
    if (state == state_) return;
    state_ = state;
    set_visible(state != State::NONE);
    queue_redraw();
}

void PortraitReticle::_draw_control(eng::Canvas& canvas) {
    if (state_ == State::NONE) return;
    const eng::Color colour = state_ == State::ENEMY ? EnemyColor : AllyColor;
    // The stroke is centred on its path, so the path runs half a border inside the edge.
    const double half = BorderWidth / 2;
    const eng::Rect2 path{{half, half}, get_size() - eng::Vector2(BorderWidth, BorderWidth)};
    canvas.draw_rounded_rect(path, colour, CornerRadius - half, false, BorderWidth, true);
}

}  // namespace quib
