#pragma once

#include "engine/ui/control.h"

namespace eng {

// A control that places its children: it lays them out when they come, go, change their minimum
// size, flags or visibility, and when it is resized. Layout runs once per change, late in the frame.
class Container : public Control {
    ENG_CLASS(Container)
public:
    Container();
    std::string get_class_name() const override { return "Container"; }

    void queue_sort();
    // Places `child` inside `rect` following its size flags.
    void fit_child_in_rect(Control* child, const Rect2& rect);
    // Lays out at once.
    void sort_now();

    // After the children were placed.
    Signal<> sort_children;

protected:
    virtual void _sort() {}
    void _enter_tree() override;
    void _resized() override { queue_sort(); }
    // The children it lays out: visible control children that are not top level.
    std::vector<Control*> layout_children() const;

private:
    friend class Gui;
    bool sort_pending_ = false;
};

// A container laying its children along one axis: a row, or a column when vertical.
class AxisContainer : public Container {
public:
    void set_vertical(bool v);
    bool is_vertical() const { return vertical_; }
    void set_alignment(BoxAlignment a);
    BoxAlignment get_alignment() const { return alignment_; }

protected:
    explicit AxisContainer(bool vertical) : vertical_(vertical) {}

    bool vertical_;
    BoxAlignment alignment_ = BoxAlignment::BEGIN;
};

}  // namespace eng
