/*
 * Gives text fields their pointer selection, frame and clipped drawing, plus a helper that
 * measures caret positions. A derived class maps points to characters in position_at; to draw, it
 * takes the content area from draw_frame, draws its text into a separate canvas and passes both to
 * draw_clipped.
 */
#include "engine/ui/edit_field.h"

#include "engine/input/input_events.h"
#include "engine/render/canvas.h"
#include "engine/render/font.h"
#include "engine/ui/clip_canvas.h"

namespace eng {

void EditField::set_placeholder(std::string text) {
    placeholder_ = std::move(text);
    queue_redraw();
}

void EditField::set_editable(bool on) {
    editable_ = on;
    queue_redraw();
}

bool EditField::pointer_input(InputEvent& event) {
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        if (mb->button_index != MouseButton::LEFT) return true;
        if (mb->is_pressed()) {
            buffer_.move_caret(position_at(mb->get_position()), mb->shift);
            // Motion extends the selection just between a left press and its release.
            selecting_ = true;
        } else {
            selecting_ = false;
        }
        queue_redraw();
        accept_event();
        return true;
    }
    if (auto* mm = dynamic_cast<InputEventMouseMotion*>(&event)) {
        if (selecting_) {
            buffer_.move_caret(position_at(mm->get_position()), true);
            keep_caret_visible();
            queue_redraw();
            accept_event();
        }
        return true;
    }
    return false;
}

Rect2 EditField::draw_frame(Canvas& out) const {
    StyleBoxRef box = get_theme_stylebox(editable_ ? "normal" : "read_only");
    box->draw(out, get_local_rect());
    return box->content_rect(get_local_rect());
}

void EditField::draw_clipped(const Canvas& clip, Canvas& out, Rect2 area) const {
    copy_clipped(clip, out, Transform2D(), area.grow(1));
    // Drawn last, so the ring lies over the text.
    if (has_focus()) get_theme_stylebox("focus")->draw(out, get_local_rect());
}

// With advances 10 and 8, kerning -1 between the two and `from` 0, the stops are 0, 9 and 17. An
// empty run gives `from` alone, so there is always one stop more than characters.
std::vector<double> caret_stops(const Font& font, int size, std::u32string_view chars, double from) {
    std::vector<double> xs(chars.size() + 1, 0.0);
    uint32_t prev = 0;
    double x = from;
    for (size_t i = 0; i < chars.size(); ++i) {
        x += font.get_kerning(prev, chars[i], size);
        xs[i] = x;
        x += font.get_advance(chars[i], size);
        prev = chars[i];
    }
    xs[chars.size()] = x;
    return xs;
}

}  // namespace eng
