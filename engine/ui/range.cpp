/*
 * Holds a bounded, stepped value and announces its changes. Every write passes through
 * clamp_value, and the limit setters write the value again so that it fits the new limits before
 * changed is emitted.
 */
#include "engine/ui/range.h"

#include <algorithm>
#include <cmath>

namespace eng {

double Range::clamp_value(double v) const {
    if (!std::isfinite(v)) return value_;
    // Steps count from the minimum, and snapping comes before the limits, so an uneven maximum
    // stays reachable: for 0..10 with step 3, 11 snaps to 12 and is cut to 10.
    if (step_ > 0) v = min_ + std::round((v - min_) / step_) * step_;
    double hi = std::max(min_, max_ - page_);
    if (!allow_greater_) v = std::min(v, hi);
    if (!allow_lesser_) v = std::max(v, min_);
    return v;
}

void Range::set_value_no_signal(double v) {
    double c = clamp_value(v);
    if (c == value_) return;
    value_ = c;
    queue_redraw();
}

void Range::set_value(double v) {
    double c = clamp_value(v);
    // Stopping on an equal value also ends loops between handlers that set each other.
    if (c == value_) return;
    value_ = c;
    queue_redraw();
    _value_changed(value_);
    value_changed.emit(value_);
}

void Range::set_min(double v) {
    min_ = v;
    set_value(value_);
    changed.emit();
    queue_redraw();
}
void Range::set_max(double v) {
    max_ = v;
    set_value(value_);
    changed.emit();
    queue_redraw();
}
void Range::set_step(double v) {
    step_ = std::max(0.0, v);
    set_value(value_);
    changed.emit();
}
void Range::set_page(double v) {
    page_ = std::max(0.0, v);
    set_value(value_);
    changed.emit();
    queue_redraw();
}

void Range::set_as_ratio(double r) { set_value(min_ + (max_ - min_) * std::clamp(r, 0.0, 1.0)); }

double Range::get_as_ratio() const {
    double span = max_ - min_;
    // Avoids dividing by zero on an empty range.
    if (span <= 0) return 0;
    return std::clamp((value_ - min_) / span, 0.0, 1.0);
}

}  // namespace eng
