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

}  // namespace eng
