#pragma once

#include "engine/ui/control.h"

namespace eng {

// A value between a minimum and a maximum, snapped to `step` (0: not snapped), with a page size
// for large moves. value_changed fires on every change made through set_value.
class Range : public Control {
    ENG_CLASS(Range)
public:
    std::string get_class_name() const override { return "Range"; }

    void set_min(double v);
    double get_min() const { return min_; }
    void set_max(double v);
    double get_max() const { return max_; }
    void set_step(double v);
    double get_step() const { return step_; }
    void set_page(double v);
    double get_page() const { return page_; }
    void set_value(double v);
    // Changes the value without value_changed.
    void set_value_no_signal(double v);
    double get_value() const { return value_; }
    // 0..1 of the way from the minimum to the maximum.
    void set_as_ratio(double r);
    double get_as_ratio() const;
    void set_allow_greater(bool on) { allow_greater_ = on; }
    void set_allow_lesser(bool on) { allow_lesser_ = on; }

    Signal<double> value_changed;
    // Minimum, maximum, step or page changed.
    Signal<> changed;

protected:
    virtual void _value_changed(double) {}

private:
    double clamp_value(double v) const;

    double min_ = 0, max_ = 100, step_ = 1, page_ = 0, value_ = 0;
    bool allow_greater_ = false, allow_lesser_ = false;
};

}  // namespace eng
