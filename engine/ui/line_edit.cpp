/*
 * Edits and draws one line of text held in buffer_, where positions count characters, not bytes.
 * _gui_input() turns keys into commands; those that change the text go through edited(), which
 * scrolls, redraws and then emits, while set_text() stays silent. char_positions() gives the x of
 * each caret place in the text as displayed, and drawing, scrolling and pointer hits all start
 * from it. scroll_ is how far long text is shifted to the left, and keep_caret_visible() updates
 * it.
 */
#include "engine/ui/line_edit.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_events.h"
#include "engine/render/canvas.h"
#include "engine/ui/clipboard.h"

namespace eng {

namespace {
constexpr std::string_view LINE_EDIT_TYPES[] = {"LineEdit"};
}

LineEdit::LineEdit(std::string text) {
    set_focus_mode(FocusMode::ALL);
    buffer_.set_text(text);
    buffer_.move_caret(buffer_.size(), false);
}

std::span<const std::string_view> LineEdit::theme_types() const { return LINE_EDIT_TYPES; }

void LineEdit::set_text(std::string text) {
    buffer_.set_text(text);
    // Cuts overlong text by selecting and erasing its tail: with a limit of 5, "abcdefg" has 5 to
    // 7 selected and becomes "abcde".
    if (max_length_ > 0 && buffer_.size() > max_length_) {
        buffer_.select(max_length_, buffer_.size());
        buffer_.erase_selection();
    }
    buffer_.move_caret(std::min(buffer_.caret(), buffer_.size()), false);
    keep_caret_visible();
    queue_redraw();
}

void LineEdit::set_max_length(int chars) {
    max_length_ = std::max(0, chars);
    // Running the present text through set_text() cuts it to the new limit.
    if (max_length_ > 0 && buffer_.size() > max_length_) set_text(buffer_.get_text());
}

void LineEdit::set_secret(bool on) {
    secret_ = on;
    queue_redraw();
}

void LineEdit::set_alignment(HAlign a) {
    align_ = a;
    queue_redraw();
}

void LineEdit::set_caret_column(int column) {
    buffer_.move_caret(column, false);
    keep_caret_visible();
    queue_redraw();
}

void LineEdit::select(int from, int to) {
    buffer_.select(from, to);
    queue_redraw();
}

void LineEdit::deselect() {
    buffer_.deselect();
    queue_redraw();
}

void LineEdit::copy() {
    if (buffer_.has_selection() && !secret_) clipboard_set(buffer_.get_selected_text());
}

void LineEdit::cut() {
    if (!editable_ || !buffer_.has_selection()) return;
    // Has to come before the erase, which removes the selection that copy() reads.
    copy();
    buffer_.erase_selection();
    edited();
}

void LineEdit::paste() {
    if (!editable_) return;
    std::string text = clipboard_get();
    // One line only: line breaks become spaces.
    std::replace(text.begin(), text.end(), '\n', ' ');
    // A "\r\n" pair thus leaves a single space; otherwise the '\r' would stay in the text.
    std::erase(text, '\r');
    insert_text_at_caret(text);
}

void LineEdit::insert_text_at_caret(std::string_view text) {
    if (!editable_) return;
    std::string before = buffer_.get_text();
    // The selection is about to be replaced, so its characters count as free room. With a limit of
    // 10, 8 characters present and 3 of them selected, room is 5, and of 7 new characters the last
    // 2 are rejected. -1 stands for no limit. This is worked out before the insert, while the
    // selection still exists.
    int room = max_length_ > 0
                   ? max_length_ - (buffer_.size() - (buffer_.selection_to() - buffer_.selection_from()))
                   : -1;
    std::u32string add = utf8_decode(text);
    std::string rejected;
    if (room >= 0 && int(add.size()) > room)
        rejected = utf8_encode(std::u32string_view(add).substr(size_t(std::max(0, room))));
    buffer_.insert(text, max_length_);
    // Replacing a selection with the same text is no change, so text_changed is not emitted; what
    // did not fit is still reported.
    if (buffer_.get_text() != before)
        edited(rejected);
    else if (!rejected.empty())
        text_change_rejected.emit(rejected);
}

void LineEdit::edited(std::string_view rejected) {
    keep_caret_visible();
    queue_redraw();
    // A text_changed listener may delete this field, so the weak reference is checked before the
    // second signal is touched.
    WeakRef<LineEdit> self(this);
    std::string text = buffer_.get_text();
    text_changed.emit(text);
    if (self && !rejected.empty()) text_change_rejected.emit(std::string(rejected));
}

std::u32string LineEdit::shown() const {
    // One bullet per character keeps caret and selection indices valid for the displayed text, and
    // widths are measured on the bullets rather than on the real characters.
    if (secret_) return std::u32string(buffer_.chars().size(), U'•');
    return buffer_.chars();
}

std::vector<double> LineEdit::char_positions() const {
    return caret_stops(*get_theme_font("font"), get_theme_font_size("font_size"), shown());
}

void LineEdit::keep_caret_visible() {
    StyleBoxRef box = get_theme_stylebox("normal");
    double visible = std::max(1.0, get_size().x - box->get_minimum_size().x);
    std::vector<double> xs = char_positions();
    double caret_x = xs[size_t(std::clamp(buffer_.caret(), 0, int(xs.size()) - 1))];
    // Scrolls just far enough, leaving 2 units for the caret at the right edge: with 100 visible
    // and the caret at 130, scroll_ becomes 32 and the caret shows at 98. Text that fits as a
    // whole resets the scroll below.
    if (caret_x - scroll_ > visible - 2) scroll_ = caret_x - visible + 2;
    if (caret_x < scroll_) scroll_ = caret_x;
    if (xs.back() <= visible) scroll_ = 0;
    scroll_ = std::max(0.0, scroll_);
}

int LineEdit::position_at(Vector2 local) const {
    StyleBoxRef box = get_theme_stylebox("normal");
    std::vector<double> xs = char_positions();
    double x = local.x - box->get_offset().x + scroll_;
    // The nearer caret place wins, split at the middle of each character: with stops at 0, 10 and
    // 20, an x of 4 gives 0 and an x of 5 gives 1. Beyond the last middle the result is the end of
    // the text.
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        if (x < (xs[i] + xs[i + 1]) * 0.5) return int(i);
    return int(xs.size()) - 1;
}

Vector2 LineEdit::_get_minimum_size() const {
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    // Depends on the theme but not on the text, so typing never has to update the minimum size.
    double w = font->get_advance('M', size) * get_theme_constant("minimum_character_width");
    return Vector2(std::ceil(w), std::ceil(font->get_height(size))) +
           get_theme_stylebox("normal")->get_minimum_size();
}

void LineEdit::_gui_input(InputEvent& event) {
    // A double click selects the word under it.
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event);
        mb && mb->button_index == MouseButton::LEFT && mb->is_pressed() && mb->double_click) {
        // Handled ahead of pointer_input(), which would otherwise get this press first.
        const int column = position_at(mb->get_position());
        buffer_.select(buffer_.word_left(column), buffer_.word_right(column));
        queue_redraw();
        accept_event();
        return;
    }
    if (pointer_input(event)) return;
    auto* k = dynamic_cast<InputEventKey*>(&event);
    if (!k) return;
    EditKey key = read_edit_key(*k);
    switch (key.command) {
        // These commands return before accept_event(), leaving the event unaccepted.
        case EditCommand::NONE:
        case EditCommand::UP:
        case EditCommand::DOWN:
        case EditCommand::PAGE_UP:
        case EditCommand::PAGE_DOWN: return;
        case EditCommand::TYPE: insert_text_at_caret(key.typed); break;
        case EditCommand::LEFT:
            // Without extending, a selection collapses to its near end instead of moving by one:
            // with 2 to 6 selected, LEFT goes to 2 and RIGHT to 6.
            if (buffer_.has_selection() && !key.select)
                buffer_.move_caret(buffer_.selection_from(), false);
            else
                buffer_.move_caret(key.word ? buffer_.word_left(buffer_.caret()) : buffer_.caret() - 1,
                                   key.select);
            break;
        case EditCommand::RIGHT:
            if (buffer_.has_selection() && !key.select)
                buffer_.move_caret(buffer_.selection_to(), false);
            else
                buffer_.move_caret(key.word ? buffer_.word_right(buffer_.caret()) : buffer_.caret() + 1,
                                   key.select);
            break;
        case EditCommand::HOME: buffer_.move_caret(0, key.select); break;
        case EditCommand::END: buffer_.move_caret(buffer_.size(), key.select); break;
        case EditCommand::BACKSPACE:
            if (editable_ && buffer_.erase_backward(key.word)) edited();
            break;
        case EditCommand::DELETE:
            if (editable_ && buffer_.erase_forward(key.word)) edited();
            break;
        case EditCommand::ENTER: text_submitted.emit(buffer_.get_text()); break;
        case EditCommand::SELECT_ALL: buffer_.select_all(); break;
        case EditCommand::COPY: copy(); break;
        case EditCommand::CUT: cut(); break;
        case EditCommand::PASTE: paste(); break;
        case EditCommand::SWALLOW: break;
    }
    keep_caret_visible();
    queue_redraw();
    accept_event();
}

void LineEdit::_draw_control(Canvas& out) {
    Rect2 area = draw_frame(out);
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    Canvas clip;
    std::vector<double> xs = char_positions();
    double text_w = xs.back();
    double x0 = area.position.x - scroll_;
    // Alignment applies only while the text is narrower than the area; longer text is placed by
    // scroll_.
    if (text_w < area.size.x) {
        if (align_ == HAlign::CENTER) x0 = area.position.x + std::floor((area.size.x - text_w) * 0.5);
        if (align_ == HAlign::RIGHT) x0 = area.position.x + area.size.x - text_w;
    }
    double baseline =
        area.position.y + std::floor((area.size.y - font->get_height(size)) * 0.5) + font->get_ascent(size);
    double top = baseline - font->get_ascent(size);
    double height = font->get_height(size);
    // Drawn before the text so that the highlight lies behind it, and only while the field has
    // focus.
    if (buffer_.has_selection() && has_focus()) {
        double a = xs[size_t(buffer_.selection_from())], b = xs[size_t(buffer_.selection_to())];
        clip.draw_rect(Rect2(x0 + a, top, b - a, height), get_theme_color("selection_color"));
    }
    if (buffer_.size() == 0) {
        clip.draw_string(font, {x0, baseline}, placeholder_, size, get_theme_color("font_placeholder_color"));
    } else {
        Color c = get_theme_color(editable_ ? "font_color" : "font_uneditable_color");
        clip.draw_string(font, {x0, baseline}, utf8_encode(shown()), size, c);
    }
    if (has_focus() && editable_) {
        double cx = x0 + xs[size_t(buffer_.caret())];
        clip.draw_rect(Rect2(cx, top, std::max(1.0, get_theme_constant("caret_width")), height),
                       get_theme_color("caret_color"));
    }
    draw_clipped(clip, out, area);
}

}  // namespace eng
