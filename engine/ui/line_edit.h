#pragma once

#include <string>
#include <vector>

#include "engine/ui/edit_field.h"

namespace eng {

// A one-line text field: typing, caret and selection by keys and pointer, word moves with Ctrl,
// copy, cut and paste through the clipboard, a placeholder while empty, a length limit, and
// text_changed / text_submitted (Enter).
class LineEdit : public EditField {
    ENG_CLASS(LineEdit)
public:
    explicit LineEdit(std::string text = {});
    std::string get_class_name() const override { return "LineEdit"; }

    // Programmatic changes emit nothing.
    void set_text(std::string text);
    // 0: no limit.
    void set_max_length(int chars);
    int get_max_length() const { return max_length_; }
    void set_secret(bool on);
    void set_alignment(HAlign a);
    HAlign get_alignment() const { return align_; }

    void set_caret_column(int column);
    int get_caret_column() const { return buffer_.caret(); }
    void select(int from, int to);
    void select_all() { select(0, buffer_.size()); }
    void deselect();
    int get_selection_from() const { return buffer_.selection_from(); }
    int get_selection_to() const { return buffer_.selection_to(); }

    void copy();
    void cut();
    void paste();
    // As typed: replaces the selection, emits text_changed.
    void insert_text_at_caret(std::string_view text);

    Signal<std::string> text_changed;
    Signal<std::string> text_submitted;
    // Typed or pasted text that did not fit under the length limit.
    Signal<std::string> text_change_rejected;

    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _gui_input(InputEvent& event) override;
    void _draw_control(Canvas& canvas) override;

protected:
    void _theme_changed() override { queue_redraw(); }
    int position_at(Vector2 local) const override;
    void keep_caret_visible() override;

private:
    std::u32string shown() const;
    std::vector<double> char_positions() const;
    void edited(std::string_view rejected = {});

    int max_length_ = 0;
    bool secret_ = false;
    HAlign align_ = HAlign::LEFT;
};

}  // namespace eng
