#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/control.h"
#include "engine/ui/edit_buffer.h"

namespace eng {

class Canvas;
class Font;

// What the one-line and the multi-line text fields share: the text being edited, its placeholder,
// whether it may be edited, the caret and selection set by the pointer, and the field's frame.
class EditField : public Control {
public:
    std::string get_text() const { return buffer_.get_text(); }
    void set_placeholder(std::string text);
    const std::string& get_placeholder() const { return placeholder_; }
    void set_editable(bool on);
    bool is_editable() const { return editable_; }
    std::string get_selected_text() const { return buffer_.get_selected_text(); }
    bool has_selection() const { return buffer_.has_selection(); }

protected:
    void _focus_changed(bool) override { queue_redraw(); }

    // The character position under a point of the field.
    virtual int position_at(Vector2 local) const = 0;
    virtual void keep_caret_visible() = 0;
    // A left press sets the caret (Shift keeps the anchor) and a drag selects. True for every
    // pointer button and motion: they are the pointer's, whether used or not.
    bool pointer_input(InputEvent& event);
    // The editable or read-only frame; answers the area inside it.
    Rect2 draw_frame(Canvas& out) const;
    // The field's text, drawn into `clip`, goes out cut to `area`; then the focus frame.
    void draw_clipped(const Canvas& clip, Canvas& out, Rect2 area) const;

    EditBuffer buffer_;
    std::string placeholder_;
    bool editable_ = true;
    bool selecting_ = false;
    double scroll_ = 0;
};

// Where a caret can stand along a run of characters set from `from`: before each one, its kerning
// included, and after the last.
std::vector<double> caret_stops(const Font& font, int size, std::u32string_view chars, double from = 0);

}  // namespace eng
