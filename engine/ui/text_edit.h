#pragma once

#include <string>
#include <vector>

#include "engine/ui/edit_field.h"

namespace eng {

// A multi-line text field: the one-line field's editing keys and clipboard, plus Enter for a new
// line, Up/Down and Page Up/Down between lines, and vertical scrolling by the wheel and the caret.
class TextEdit : public EditField {
    ENG_CLASS(TextEdit)
public:
    explicit TextEdit(std::string text = {});
    std::string get_class_name() const override { return "TextEdit"; }

    void set_text(std::string text);
    int get_line_count() const;
    std::string get_line(int line) const;
    int get_caret_line() const;
    int get_caret_column() const;
    void set_caret(int line, int column);
    void select_all();
    void insert_text_at_caret(std::string_view text);

    Signal<> text_changed;

    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _gui_input(InputEvent& event) override;
    void _draw_control(Canvas& canvas) override;

protected:
    int position_at(Vector2 local) const override;
    void keep_caret_visible() override;

private:
    double line_height() const;
    // Line starts as character positions.
    std::vector<int> line_starts() const;
    int move_vertically(int pos, int lines) const;
    void edited();
};

}  // namespace eng
