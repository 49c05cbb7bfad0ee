#pragma once

#include "engine/ui/container.h"

namespace eng {

// Children in a row (or a column), `separation` apart; children that expand share the space left.
class BoxContainer : public Container {
    ENG_CLASS(BoxContainer)
public:
    explicit BoxContainer(bool vertical = false) : vertical_(vertical) {}
    std::string get_class_name() const override { return "BoxContainer"; }

    void set_vertical(bool v);
    bool is_vertical() const { return vertical_; }
    void set_alignment(BoxAlignment a);
    BoxAlignment get_alignment() const { return alignment_; }
    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;

protected:
    void _sort() override;

private:
    bool vertical_;
    BoxAlignment alignment_ = BoxAlignment::BEGIN;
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
