/*
 * Slides two letterbox bars by moving one offset of each: the bottom side of the top bar and the
 * top side of the bottom bar. Showing and hiding both end in slide_to, which replaces a running
 * tween and starts from the heights the bars have at that moment. A missing bar reads as height 0
 * and is skipped when heights are set.
 */
#include "main/zone/cinematic_bars.h"

#include <algorithm>
#include <cmath>

#include "engine/core/tween.h"
#include "main/zone/quib_camera_2d.h"

namespace quib {

CinematicBars::CinematicBars() {
    set_name("CinematicBars");
    set_mouse_filter(eng::MouseFilter::IGNORE);
}

eng::Control* CinematicBars::top() const { return dynamic_cast<eng::Control*>(get_node_or_null(TopBarName)); }
eng::Control* CinematicBars::bottom() const {
    return dynamic_cast<eng::Control*>(get_node_or_null(BottomBarName));
}

double CinematicBars::top_height() const {
    const eng::Control* bar = top();
    return bar ? bar->get_offset(eng::Side::BOTTOM) : 0.0;
}

double CinematicBars::bottom_height() const {
    const eng::Control* bar = bottom();
    // The offset runs upward from the bottom edge and is negative, so -130 reads as a height of
    // 130.
    return bar ? -bar->get_offset(eng::Side::TOP) : 0.0;
}

bool CinematicBars::is_sliding() const { return tween_ && tween_->is_valid(); }

void CinematicBars::set_heights(double top_h, double bottom_h) {
    if (eng::Control* bar = top()) bar->set_offset(eng::Side::BOTTOM, top_h);
    if (eng::Control* bar = bottom()) bar->set_offset(eng::Side::TOP, -bottom_h);
}

void CinematicBars::show_bars(double height_pct, double duration) {
    // The cap of 0.5 lets the bars meet in the middle but not overlap.
    slide_to(QuibCamera2D::viewport_size().y * std::clamp(height_pct, 0.0, 0.5), duration);
}

void CinematicBars::hide_bars(double duration) { slide_to(0.0, duration); }

void CinematicBars::slide_to(double height, double duration) {
    // The old tween goes first, or two tweens would write the same offsets.
    if (tween_) tween_->kill();
    tween_.reset();
    if (duration <= 0.0) {
        set_heights(height, height);
        return;
    }
    const double from_top = top_height(), from_bottom = bottom_height();
    // The bar with the longer way sets the time. Going from 50 to 100 in 0.5 s takes 0.5 * 50 /
    // 100 = 0.25 s; hiding from 50 divides by 1 instead of 0, and the resulting 25 is cut to 0.5
    // s.
    const double distance = std::max(std::abs(height - from_top), std::abs(height - from_bottom));
    // A partial slide takes its share of the time; a slide out from any visible height the whole of it.
    const double scaled = std::clamp(duration * distance / std::max(height, 1.0), 0.05, duration);
    tween_ = create_tween();
    tween_->tween_method<double>(
        [this, from_top, from_bottom, height](const double& t) {
            set_heights(from_top + (height - from_top) * t, from_bottom + (height - from_bottom) * t);
        },
        0.0, 1.0, scaled, this);
}

}  // namespace quib
