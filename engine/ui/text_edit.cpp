/*
 * Edits and draws text of several lines held in one flat character buffer. Lines are not stored:
 * line_starts scans the buffer when a line number is needed, and the caret, mouse and drawing code
 * work from its result. Keys reach the buffer through _gui_input, and edits made there or by
 * insert_text_at_caret end in edited, which scrolls, re-measures and emits text_changed. Hit
 * testing and drawing share scroll_, the distance the text is shifted up, and must apply it alike.
 */
#include "engine/ui/text_edit.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_events.h"
#include "engine/render/canvas.h"
#include "engine/ui/clipboard.h"

namespace eng {

namespace {
constexpr std::string_view TEXT_EDIT_TYPES[] = {"TextEdit"};
}

TextEdit::TextEdit(std::string text) {
    set_focus_mode(FocusMode::ALL);
    set_clip_contents(false);
    buffer_.set_text(text);
}

std::span<const std::string_view> TextEdit::theme_types() const { return TEXT_EDIT_TYPES; }

// Replaces the text without emitting text_changed, which comes only from edited.
void TextEdit::set_text(std::string text) {
    buffer_.set_text(text);
    queue_redraw();
}

// The list is never empty and is sorted, which the binary searches below rely on. "ab\ncd" gives 0
// and 3, empty text gives 0, and a final newline adds an empty last line. Positions count
// characters, not UTF-8 bytes.
std::vector<int> TextEdit::line_starts() const {
    std::vector<int> out{0};
    const auto& s = buffer_.chars();
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\n') out.push_back(int(i + 1));
    return out;
}

int TextEdit::get_line_count() const { return int(line_starts().size()); }

std::string TextEdit::get_line(int line) const {
    auto starts = line_starts();
    // A line number out of range gives an empty string, the same as an empty line does.
    if (line < 0 || line >= int(starts.size())) return {};
    int end = buffer_.line_end(starts[size_t(line)]);
    return utf8_encode(std::u32string_view(buffer_.chars())
                           .substr(size_t(starts[size_t(line)]), size_t(end - starts[size_t(line)])));
}

int TextEdit::get_caret_line() const {
    auto starts = line_starts();
    return int(std::upper_bound(starts.begin(), starts.end(), buffer_.caret()) - starts.begin()) - 1;
}

int TextEdit::get_caret_column() const { return buffer_.caret() - buffer_.line_start(buffer_.caret()); }

void TextEdit::set_caret(int line, int column) {
    auto starts = line_starts();
    line = std::clamp(line, 0, int(starts.size()) - 1);
    int start = starts[size_t(line)];
    buffer_.move_caret(std::min(start + std::max(0, column), buffer_.line_end(start)), false);
    keep_caret_visible();
    queue_redraw();
}

void TextEdit::select_all() {
    buffer_.select_all();
    queue_redraw();
}

void TextEdit::insert_text_at_caret(std::string_view text) {
    if (!editable_) return;
    buffer_.insert(text);
    edited();
}

// Shared last step of the edits here. Call it after the buffer has changed, since the scroll is
// worked out from the new caret and listeners of text_changed may read the new text.
void TextEdit::edited() {
    keep_caret_visible();
    update_minimum_size();
    queue_redraw();
    text_changed.emit();
}

double TextEdit::line_height() const {
    return get_theme_font("font")->get_line_height(get_theme_font_size("font_size"));
}

void TextEdit::keep_caret_visible() {
    StyleBoxRef box = get_theme_stylebox("normal");
    double visible = std::max(1.0, get_size().y - box->get_minimum_size().y);
    double top = get_caret_line() * line_height();
    if (top < scroll_) scroll_ = top;
    // Runs after the upper check, so when the field is shorter than one line the bottom of the
    // caret's line wins.
    if (top + line_height() > scroll_ + visible) scroll_ = top + line_height() - visible;
    scroll_ = std::max(0.0, scroll_);
}

int TextEdit::position_at(Vector2 local) const {
    StyleBoxRef box = get_theme_stylebox("normal");
    // Undoes what drawing does: takes off the frame's offset and adds the scroll, giving a point
    // within the text.
    Vector2 p = local - box->get_offset() + Vector2(0, scroll_);
    auto starts = line_starts();
    int line = std::clamp(int(std::floor(p.y / line_height())), 0, int(starts.size()) - 1);
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    int start = starts[size_t(line)], end = buffer_.line_end(start);
    double x = 0;
    uint32_t prev = 0;
    for (int i = start; i < end; ++i) {
        uint32_t c = buffer_.chars()[size_t(i)];
        double adv = font->get_kerning(prev, c, size) + font->get_advance(c, size);
        // A click in the left half of a character lands before it, one in the right half after it.
        // With characters 10 wide, x = 4 gives the line's first position and x = 6 the second.
        if (p.x < x + adv * 0.5) return i;
        x += adv;
        prev = c;
    }
    return end;
}

// Keeps the column where the target line is long enough, else stops at that line's end. Going
// above the first line gives the start of the text, and going below the last gives its end.
int TextEdit::move_vertically(int pos, int lines) const {
    auto starts = line_starts();
    int line = int(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
    int column = pos - starts[size_t(line)];
    int target = line + lines;
    if (target < 0) return 0;
    if (target >= int(starts.size())) return buffer_.size();
    int start = starts[size_t(target)];
    return std::min(start + column, buffer_.line_end(start));
}

Vector2 TextEdit::_get_minimum_size() const {
    return Vector2(40, std::ceil(line_height())) + get_theme_stylebox("normal")->get_minimum_size();
}

void TextEdit::_gui_input(InputEvent& event) {
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        if (mb->is_pressed() &&
            (mb->button_index == MouseButton::WHEEL_UP || mb->button_index == MouseButton::WHEEL_DOWN)) {
            // The furthest scroll puts the last line at the bottom: 10 lines of 20 in a field 120
            // high, with 20 taken by the frame, give 200 - 120 + 20 = 100. Text that fits gives 0.
            double max = std::max(0.0, get_line_count() * line_height() - get_size().y +
                                           get_theme_stylebox("normal")->get_minimum_size().y);
            scroll_ = std::clamp(
                scroll_ + (mb->button_index == MouseButton::WHEEL_UP ? -3 : 3) * line_height(), 0.0, max);
            queue_redraw();
            accept_event();
            // Returning here skips keep_caret_visible, so the wheel can move the view away from
            // the caret; the next handled key brings it back.
            return;
        }
    }
    if (pointer_input(event)) return;
    auto* k = dynamic_cast<InputEventKey*>(&event);
    if (!k) return;
    EditKey key = read_edit_key(*k);
    // One line less than fits, so a page step keeps some context: a height of 110 with lines of 20
    // moves 4 lines. It is at least 1, so the keys work in a tiny field.
    int page = std::max(1, int(get_size().y / line_height()) - 1);
    int caret = buffer_.caret();
    switch (key.command) {
        // Leaves the event unaccepted, unlike SWALLOW, which changes nothing but still accepts it
        // below.
        case EditCommand::NONE: return;
        case EditCommand::TYPE: insert_text_at_caret(key.typed); break;
        case EditCommand::LEFT:
            buffer_.move_caret(key.word ? buffer_.word_left(caret) : caret - 1, key.select);
            break;
        case EditCommand::RIGHT:
            buffer_.move_caret(key.word ? buffer_.word_right(caret) : caret + 1, key.select);
            break;
        case EditCommand::UP: buffer_.move_caret(move_vertically(caret, -1), key.select); break;
        case EditCommand::DOWN: buffer_.move_caret(move_vertically(caret, 1), key.select); break;
        case EditCommand::PAGE_UP: buffer_.move_caret(move_vertically(caret, -page), key.select); break;
        case EditCommand::PAGE_DOWN: buffer_.move_caret(move_vertically(caret, page), key.select); break;
        case EditCommand::HOME:
            buffer_.move_caret(key.word ? 0 : buffer_.line_start(caret), key.select);
            break;
        case EditCommand::END:
            buffer_.move_caret(key.word ? buffer_.size() : buffer_.line_end(caret), key.select);
            break;
        case EditCommand::ENTER: insert_text_at_caret("\n"); break;
        case EditCommand::BACKSPACE:
            if (editable_ && buffer_.erase_backward(key.word)) edited();
            break;
        case EditCommand::DELETE:
            if (editable_ && buffer_.erase_forward(key.word)) edited();
            break;
        case EditCommand::SELECT_ALL: buffer_.select_all(); break;
        case EditCommand::COPY:
            if (buffer_.has_selection()) clipboard_set(buffer_.get_selected_text());
            break;
        case EditCommand::CUT:
            if (editable_ && buffer_.has_selection()) {
                // Copy before erasing, as the erase takes the selected text away.
                clipboard_set(buffer_.get_selected_text());
                buffer_.erase_selection();
                edited();
            }
            break;
        case EditCommand::PASTE: insert_text_at_caret(clipboard_get()); break;
        case EditCommand::SWALLOW: break;
    }
    keep_caret_visible();
    queue_redraw();
    accept_event();
}

void TextEdit::_draw_control(Canvas& out) {
    Rect2 area = draw_frame(out);
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    double lh = line_height();
    // Text, selection and caret go to a canvas of their own, which is put on the output within the
    // frame's inner area at the end.
    Canvas clip;
    auto starts = line_starts();
    const auto& s = buffer_.chars();
    int sel_from = buffer_.selection_from(), sel_to = buffer_.selection_to();
    bool show_sel = buffer_.has_selection() && has_focus();
    for (size_t line = 0; line < starts.size(); ++line) {
        double top = area.position.y + double(line) * lh - scroll_;
        // Lines wholly above or below the area are skipped before their text is measured.
        if (top + lh < area.position.y || top > area.end().y) continue;
        int start = starts[line], end = buffer_.line_end(start);
        // One x per caret position, counted from the line's start. The position after the last
        // character is needed too, for a caret or selection at the line's end.
        const std::vector<double> xs = caret_stops(
            *font, size, std::u32string_view(s).substr(size_t(start), size_t(end - start)), area.position.x);
        if (show_sel) {
            int a = std::max(sel_from, start), b = std::min(sel_to, end);
            // The second test covers a selected newline, even on an empty line. With all of
            // "ab\n\ncd" selected, the middle line has a and b both 3, and since the selection
            // runs on to 6 it still gets a strip 4 wide.
            if (a < b || (sel_from <= end && sel_to > end))
                clip.draw_rect(
                    Rect2(xs[size_t(a - start)], top,
                          xs[size_t(std::max(a, b) - start)] - xs[size_t(a - start)] + (sel_to > end ? 4 : 0),
                          lh),
                    get_theme_color("selection_color"));
        }
        std::string text = utf8_encode(std::u32string_view(s).substr(size_t(start), size_t(end - start)));
        clip.draw_string(font, {area.position.x, top + font->get_ascent(size)}, text, size,
                         get_theme_color("font_color"));
        // The end counts as part of the line. The next line starts one past the newline, so the
        // caret is drawn on one line only.
        if (has_focus() && editable_ && buffer_.caret() >= start && buffer_.caret() <= end)
            clip.draw_rect(Rect2(xs[size_t(buffer_.caret() - start)], top,
                                 std::max(1.0, get_theme_constant("caret_width")), lh),
                           get_theme_color("caret_color"));
    }
    if (s.empty())
        clip.draw_string(font, {area.position.x, area.position.y + font->get_ascent(size)}, placeholder_,
                         size, get_theme_color("font_placeholder_color"));
    draw_clipped(clip, out, area);
}

}  // namespace eng
