/*
 * Declares a box layout whose axis is chosen at construction, with two subclasses that fix it and
 * supply their own theme type list, while measuring and sorting stay in the base.
 */
#pragma once

#include "engine/ui/container.h"

namespace eng {

// Children in a row (or a column), `separation` apart; children that expand share the space left.
class BoxContainer : public AxisContainer {
    ENG_CLASS(BoxContainer)
public:
    // Horizontal unless told otherwise, which is also what a default-constructed box gets.
    explicit BoxContainer(bool vertical = false) : AxisContainer(vertical) {}
    std::string get_class_name() const override { return "BoxContainer"; }

    // Overridden in both subclasses, whose lists put their own name before BoxContainer.
    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;

protected:
    void _sort() override;
};

class HBoxContainer : public BoxContainer {
    ENG_CLASS(HBoxContainer)
public:
    HBoxContainer() : BoxContainer(false) {}
    std::string get_class_name() const override { return "HBoxContainer"; }
    std::span<const std::string_view> theme_types() const override;
};

class VBoxContainer : public BoxContainer {
    ENG_CLASS(VBoxContainer)
public:
    VBoxContainer() : BoxContainer(true) {}
    std::string get_class_name() const override { return "VBoxContainer"; }
    std::span<const std::string_view> theme_types() const override;
};

}  // namespace eng
