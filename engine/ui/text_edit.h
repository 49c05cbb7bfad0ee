#pragma once

#include <string>
#include <vector>

#include "engine/ui/control.h"
#include "engine/ui/edit_buffer.h"

namespace eng {

// A multi-line text field: the one-line field's editing keys and clipboard, plus Enter for a new
// line, Up/Down and Page Up/Down between lines, and vertical scrolling by the wheel and the caret.
class TextEdit : public Control {
    ENG_CLASS(TextEdit)
public:
    explicit TextEdit(std::string text = {});
    std::string get_class_name() const override { return "TextEdit"; }

    void set_text(std::string text);
    std::string get_text() const { return buffer_.get_text(); }
    void set_placeholder(std::string text);
    void set_editable(bool on);
    bool is_editable() const { return editable_; }
    int get_line_count() const;
    std::string get_line(int line) const;
    int get_caret_line() const;
    int get_caret_column() const;
    void set_caret(int line, int column);
    void select_all();
    std::string get_selected_text() const { return buffer_.get_selected_text(); }
    bool has_selection() const { return buffer_.has_selection(); }
    void insert_text_at_caret(std::string_view text);

    Signal<> text_changed;

    std::span<const std::string_view> theme_types() const override;
    Vector2 _get_minimum_size() const override;
    void _gui_input(InputEvent& event) override;
    void _draw_control(Canvas& canvas) override;

protected:
    void _focus_changed(bool) override { queue_redraw(); }

private:
    double line_height() const;
    // Line starts as character positions.
    std::vector<int> line_starts() const;
    int position_at(Vector2 local) const;
    int move_vertically(int pos, int lines) const;
    void edited();
    void keep_caret_visible();

    EditBuffer buffer_;
    std::string placeholder_;
    bool editable_ = true;
    bool selecting_ = false;
    double scroll_ = 0;
};

}  // namespace eng
