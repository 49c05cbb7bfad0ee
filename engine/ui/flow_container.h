#pragma once

#include "engine/ui/container.h"

namespace eng {

// Children left to right, wrapping to a new line when the width runs out (top to bottom, wrapping
// to a new column, when vertical).
class FlowContainer : public AxisContainer {
    ENG_CLASS(FlowContainer)
public:
    explicit FlowContainer(bool vertical = false) : AxisContainer(vertical) {}
    std::string get_class_name() const override { return "FlowContainer"; }
    int get_line_count() const { return line_count_; }
    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;

protected:
    void _sort() override;

private:
    int line_count_ = 0;
    double cross_total_ = 0;
};

class HFlowContainer : public FlowContainer {
    ENG_CLASS(HFlowContainer)
public:
    HFlowContainer() : FlowContainer(false) {}
    std::string get_class_name() const override { return "HFlowContainer"; }
};

class VFlowContainer : public FlowContainer {
    ENG_CLASS(VFlowContainer)
public:
    VFlowContainer() : FlowContainer(true) {}
    std::string get_class_name() const override { return "VFlowContainer"; }
};

}  // namespace eng
