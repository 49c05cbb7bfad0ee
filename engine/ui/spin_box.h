#pragma once

#include "engine/ui/range.h"

namespace eng {

class LineEdit;

// A number box: a text field for the value with up and down arrows beside it. Typed text is read
// when submitted or when the field loses focus; what is not a number puts the value back.
class SpinBox : public Range {
    ENG_CLASS(SpinBox)
public:
    SpinBox();
    std::string get_class_name() const override { return "SpinBox"; }

    void set_prefix(std::string p);
    void set_suffix(std::string s);
    void set_editable(bool on);
    bool is_editable() const { return editable_; }
    LineEdit* get_line_edit() const { return field_; }
    // Reads the field's text as the value now.
    void apply();

    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _gui_input(InputEvent& event) override;
    void _draw_control(Canvas& canvas) override;

protected:
    void _value_changed(double) override { show_value(); }
    void _resized() override;

private:
    void show_value();
    double arrows_width() const;

    LineEdit* field_ = nullptr;
    std::string prefix_, suffix_;
    bool editable_ = true;
};

}  // namespace eng
