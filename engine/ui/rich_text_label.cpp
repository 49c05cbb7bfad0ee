/*
 * Turns a string, with or without bracket markup, into styled runs, breaks the runs into lines of
 * measured pieces, and draws them with links, outlines, slant and moving characters. A change of
 * text goes through reparse, which rebuilds the runs, the link list and the character count and
 * marks the layout stale. layout then rebuilds the lines when next asked, so drawing, size queries
 * and hit tests call it before they read lines_. Pieces refer to runs_ by index and byte offset,
 * so lines_ is valid only for the runs it was built from. A mouse click and ui_accept both end in
 * meta_clicked.
 */
#include "engine/ui/rich_text_label.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_events.h"
#include "engine/render/canvas.h"
#include "engine/ui/clip_canvas.h"

namespace eng {

namespace {
constexpr std::string_view RICH_TYPES[] = {"RichTextLabel"};

// Counts the bytes that do not have the form 10xxxxxx, since UTF-8 uses that form for the later
// bytes of a character. "é" is C3 A9: the first byte counts, the second does not, so the result is
// 1.
int count_codepoints(std::string_view s) {
    int n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

// Judges by the lead byte alone and does not look at what follows. The result can reach past the
// end of a cut-off text, so callers must limit it to the bytes left.
size_t utf8_length(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

}  // namespace

RichTextLabel::RichTextLabel(std::string text) {
    set_mouse_filter(MouseFilter::PASS);
    // Processing starts off; reparse turns it on when some run is animated, so still text costs
    // nothing per frame.
    set_process(false);
    set_text(std::move(text));
}

std::span<const std::string_view> RichTextLabel::theme_types() const { return RICH_TYPES; }

// Must run after each change to text_ or markup_, because the runs, links, character count and
// layout all derive from them.
void RichTextLabel::reparse() {
    if (markup_)
        runs_ = parse_rich_text(text_);
    else
        runs_ = text_.empty() ? std::vector<RichTextRun>{} : std::vector<RichTextRun>{{text_, {}}};
    // Newlines count as characters here, and layout numbers them the same way. The two must agree,
    // or a visible ratio would stop at the wrong character.
    char_count_ = 0;
    animated_ = false;
    for (const RichTextRun& r : runs_) {
        char_count_ += count_codepoints(r.text);
        animated_ = animated_ || r.style.is_animated();
    }
    set_process(animated_);
    links_.clear();
    // A link starts at a run whose url is set and differs from that of the run before. Runs with
    // urls a, a, b give links_ = {0, 2}. The indices come out ascending, which link_of_run needs
    // for its binary search.
    for (size_t r = 0; r < runs_.size(); ++r)
        if (!runs_[r].style.url.empty() && (r == 0 || runs_[r - 1].style.url != runs_[r].style.url))
            links_.push_back(r);
    // New text starts the keyboard at its first link.
    selected_link_ = has_focus() && !links_.empty() ? 0 : -1;
    // Marked stale before the minimum size is announced, so that a size worked out from here on is
    // measured on the new text.
    dirty_ = true;
    update_minimum_size();
    queue_redraw();
}

void RichTextLabel::set_text(std::string text) {
    // An empty text_ has no runs, so setting empty text again still goes through reparse; other
    // repeated text returns here and keeps the selected link.
    if (text == text_ && !runs_.empty()) return;
    text_ = std::move(text);
    reparse();
}

void RichTextLabel::append_text(std::string_view markup) {
    // The joined text is parsed again from its start, so a call costs more the longer the text
    // already is, and the keyboard selection starts over too.
    text_ += markup;
    reparse();
}

void RichTextLabel::set_markup_enabled(bool on) {
    if (markup_ == on) return;
    markup_ = on;
    reparse();
}

void RichTextLabel::set_autowrap(bool on) {
    autowrap_ = on;
    dirty_ = true;
    update_minimum_size();
    queue_redraw();
}

void RichTextLabel::set_fit_content(bool on) {
    fit_content_ = on;
    // Line breaks do not depend on this flag, only the reported minimum size does, so the layout
    // stays valid.
    update_minimum_size();
}

void RichTextLabel::set_horizontal_alignment(HAlign a) {
    align_ = a;
    // Each line stores its alignment when it is laid out, so a new default needs a new layout.
    // Widths and heights stay the same, hence no minimum size update.
    dirty_ = true;
    queue_redraw();
}

void RichTextLabel::set_visible_characters(int count) {
    if (count == visible_chars_) return;
    // Lines are laid out for the full text whatever this count is, so words keep their places
    // while text is being revealed.
    visible_chars_ = count;
    queue_redraw();
}

void RichTextLabel::set_visible_ratio(double ratio) {
    // Full is stored as -1 and not as the present count, so text appended later is shown too.
    if (ratio >= 1.0) {
        set_visible_characters(-1);
        return;
    }
    // Rounded down to whole characters: 0.5 of 7 characters shows 3, and get_visible_ratio then
    // returns 3/7. The count is fixed at this moment and does not follow later changes of the
    // text.
    set_visible_characters(int(std::floor(std::max(0.0, ratio) * char_count_)));
}

double RichTextLabel::get_visible_ratio() const {
    // Empty text counts as fully shown, which also keeps the division below away from zero.
    if (visible_chars_ < 0 || char_count_ == 0) return 1.0;
    return std::min(1.0, double(visible_chars_) / char_count_);
}

int RichTextLabel::get_total_character_count() const { return char_count_; }

void RichTextLabel::_resized() {
    // Without wrapping, the width has no effect on the lines. With it, a new width can change the
    // number of lines, and so the minimum height when the label fits its content.
    if (autowrap_ && get_size().x != laid_width_) {
        dirty_ = true;
        if (fit_content_) update_minimum_size();
    }
}

// Fills the mutable line cache from const queries, and returns at once while neither the content
// nor the wrap width has changed. Width 0 stands for no wrapping. The text is cut into pieces that
// are either all spaces or hold none, and lines break between pieces.
void RichTextLabel::layout() const {
    double width = autowrap_ ? get_size().x : 0.0;
    if (!dirty_ && width == laid_width_) return;
    laid_width_ = width;
    dirty_ = false;
    lines_.clear();
    FontRef normal = get_theme_font("normal_font");
    FontRef bold = get_theme_font("bold_font");
    if (!bold) bold = normal;
    int base_size = get_theme_font_size("normal_font_size");
    double spacing = get_theme_constant("line_separation");

    Line line{0, 0, 0, 0, align_, {}};
    bool line_has_align = false;
    double x = 0;
    int chars = 0;
    // Closes the current line and opens the next one below it. The font and size passed in give a
    // height to a line that received no pieces, such as the blank line between two newlines.
    auto finish_line = [&](const FontRef& font, int size) {
        // Trailing spaces take no room at the end of a wrapped line.
        while (!line.items.empty()) {
            const Item& last = line.items.back();
            std::string_view t(runs_[last.run].text.data() + last.start, last.length);
            if (t.find_first_not_of(' ') != std::string_view::npos) break;
            line.items.pop_back();
        }
        // Measured after the trailing spaces are gone, so centred and right-aligned lines are
        // placed by their visible text.
        line.width = line.items.empty() ? 0 : line.items.back().x + line.items.back().width;
        if (line.height == 0) {
            line.height = font->get_line_height(size);
            line.ascent = font->get_ascent(size);
        }
        lines_.push_back(std::move(line));
        // Taken from lines_.back() because line has just been moved from. With height 20 and
        // separation 4, the second line starts at 24.
        double top = lines_.back().top + lines_.back().height + spacing;
        line = Line{top, 0, 0, 0, align_, {}};
        line_has_align = false;
        x = 0;
    };
    FontRef last_font = normal;
    int last_size = base_size;
    for (size_t r = 0; r < runs_.size(); ++r) {
        const RichTextRun& run = runs_[r];
        FontRef font = run.style.bold ? bold : normal;
        int size = run.style.font_size > 0 ? run.style.font_size : base_size;
        last_font = font;
        last_size = size;
        std::string_view text = run.text;
        size_t i = 0;
        while (i < text.size()) {
            // The run that begins a line decides its alignment; later runs on the same line do not
            // change it.
            if (!line_has_align) {
                line.align = run.style.align.value_or(align_);
                line_has_align = true;
            }
            if (text[i] == '\n') {
                finish_line(font, size);
                ++i;
                // The newline takes a character number although it has no piece, in step with
                // char_count_.
                ++chars;
                continue;
            }
            bool space = text[i] == ' ';
            size_t j = i;
            while (j < text.size() && text[j] != '\n' && (text[j] == ' ') == space) ++j;
            std::string_view piece = text.substr(i, j - i);
            int n = count_codepoints(piece);
            if (space && line.items.empty() && !lines_.empty() && width > 0 && lines_.back().items.size() &&
                x == 0 && i > 0 && text[i - 1] != '\n') {
                // A wrap already broke here: the spaces are not drawn at the start of the line.
                chars += n;
                i = j;
                continue;
            }
            double w = font->get_string_width(piece, size);
            // A word that would cross the edge moves to the next line: at x 80 with width 30 in a
            // label 100 wide, 110 is too far. A word wider than the label stays where it is when
            // the line is still empty, since another break would not help.
            if (!space && width > 0 && x + w > width && !line.items.empty()) {
                finish_line(font, size);
                // finish_line cleared the flag, so the word carried over sets the alignment of its
                // new line.
                if (!line_has_align) {
                    line.align = run.style.align.value_or(align_);
                    line_has_align = true;
                }
            }
            // Stores the number of the piece's first character in the whole text, which lets
            // drawing cut the text at visible_chars_ without counting again.
            line.items.push_back({r, i, j - i, x, w, chars, n, font, size});
            line.height = std::max(line.height, font->get_line_height(size));
            line.ascent = std::max(line.ascent, font->get_ascent(size));
            x += w;
            chars += n;
            i = j;
        }
    }
    // Text that ends in a newline gets a last empty line: "a\n" has two lines, the second as tall
    // as the last run's font.
    if (!line.items.empty() || lines_.empty() || !runs_.empty()) finish_line(last_font, last_size);
    if (runs_.empty()) lines_.clear();
    content_w_ = 0;
    content_h_ = 0;
    for (const Line& l : lines_) {
        content_w_ = std::max(content_w_, l.width);
        // The last line sets the height, so no separation is added below it: two lines of 20 with
        // separation 4 give 44.
        content_h_ = l.top + l.height;
    }
}

double RichTextLabel::get_content_height() const {
    layout();
    return std::ceil(content_h_);
}

double RichTextLabel::get_content_width() const {
    layout();
    return std::ceil(content_w_);
}

int RichTextLabel::get_line_count() const {
    layout();
    return int(lines_.size());
}

Vector2 RichTextLabel::_get_minimum_size() const {
    if (!fit_content_) return {};
    // Wrapped text asks for no width because it adapts to what it gets; its height is the one for
    // the present width.
    return {autowrap_ ? 0.0 : get_content_width(), get_content_height()};
}

// The free space is negative for a line wider than the label. With 100 for the label and 140 for
// the line, a centred line starts at -20 and a right-aligned one at -40, so the excess spills to
// both sides or to the left.
double RichTextLabel::line_offset(const Line& line) const {
    double free = get_size().x - line.width;
    if (line.align == HAlign::CENTER) return std::floor(free * 0.5);
    if (line.align == HAlign::RIGHT) return free;
    return 0;
}

std::string RichTextLabel::get_meta_at(Vector2 local) const {
    layout();
    for (const Line& line : lines_) {
        // Top is inside and bottom is outside, so a point on a shared edge belongs to one line;
        // the separation between lines belongs to none.
        if (local.y < line.top || local.y >= line.top + line.height) continue;
        double off = line_offset(line);
        for (const Item& it : line.items) {
            const std::string& url = runs_[it.run].style.url;
            if (!url.empty() && local.x >= off + it.x && local.x < off + it.x + it.width) return url;
        }
    }
    return {};
}

void RichTextLabel::_hover_changed(bool on) {
    // Ends the hover when the pointer leaves the label. hover_meta_ is emptied before the signal,
    // so a handler finds no link hovered and the end is not reported twice.
    if (!on && !hover_meta_.empty()) {
        std::string old = std::move(hover_meta_);
        hover_meta_.clear();
        meta_hover_ended.emit(old);
    }
}

std::string RichTextLabel::get_selected_meta() const {
    // Relies on selected_link_ being -1 or a valid index into links_, which reparse and
    // select_link both keep up.
    return selected_link_ < 0 ? std::string{} : runs_[links_[size_t(selected_link_)]].style.url;
}

int RichTextLabel::link_of_run(size_t run) const {
    // Finds the last link that starts at or before the run. With links_ = {1, 4}, run 2 gives link
    // 0 and run 0 gives -1. A plain run after a link also gets that link's index, so ask only for
    // runs with a url.
    auto after = std::upper_bound(links_.begin(), links_.end(), run);
    return int(after - links_.begin()) - 1;
}

void RichTextLabel::select_link(int index) {
    // An index out of range clears the selection instead of being clamped.
    int to = index >= 0 && index < int(links_.size()) ? index : -1;
    if (to == selected_link_) return;
    selected_link_ = to;
    queue_redraw();
}

void RichTextLabel::_focus_changed(bool on) {
    // Gaining focus keeps a link that was already selected and otherwise takes the first; losing
    // it clears the selection.
    select_link(on && !links_.empty() ? std::max(selected_link_, 0) : -1);
}

bool RichTextLabel::key_input(InputEvent& event) {
    if (!has_focus() || links_.empty() || !event.is_pressed()) return false;
    if (event.is_action_pressed("ui_accept")) {
        // A copy, so the meta stays valid if a handler changes the text.
        std::string meta = get_selected_meta();
        if (meta.empty()) return false;
        meta_clicked.emit(meta);
        return true;
    }
    int step = 0;
    if (event.is_action_pressed("ui_down", true)) step = 1;
    if (event.is_action_pressed("ui_up", true)) step = -1;
    // With nothing selected, down goes from -1 to 0, while up gives -2 and is refused below.
    int to = selected_link_ + step;
    // Past the first or last link the press moves the focus on.
    if (step == 0 || to < 0 || to >= int(links_.size())) return false;
    select_link(to);
    return true;
}

void RichTextLabel::_gui_input(InputEvent& event) {
    if (key_input(event)) {
        accept_event();
        return;
    }
    if (auto* mm = dynamic_cast<InputEventMouseMotion*>(&event)) {
        std::string meta = get_meta_at(mm->get_position());
        // Motion within one link sends no signals.
        if (meta == hover_meta_) return;
        std::string old = hover_meta_;
        // Stored before the signals, so handlers see the new state; the old link's end is sent
        // before the new link's start.
        hover_meta_ = meta;
        if (!old.empty()) meta_hover_ended.emit(old);
        if (!meta.empty()) meta_hover_started.emit(meta);
        return;
    }
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(&event)) {
        if (mb->button_index != MouseButton::LEFT || !mb->is_pressed()) return;
        std::string meta = get_meta_at(mb->get_position());
        if (meta.empty()) return;
        // Only a press on a link is accepted; one on plain text returned above. Accepting comes
        // before the signal, whose handlers may change the label.
        accept_event();
        meta_clicked.emit(meta);
    }
}

void RichTextLabel::_process(double delta) {
    time_ += delta;
    if (animated_) queue_redraw();
}

void RichTextLabel::_draw_control(Canvas& out) {
    layout();
    // Half a pixel of excess is tolerated, so rounding does not bring in the clipping. Larger
    // overflow is drawn into a separate canvas and copied at the end, cut to the label's
    // rectangle.
    bool overflow = content_h_ > get_size().y + 0.5 || content_w_ > get_size().x + 0.5;
    Canvas clipped;
    Canvas& canvas = overflow ? clipped : out;
    Color default_color = get_theme_color("default_color");
    Color default_outline = get_theme_color("font_outline_color");
    int default_outline_size = int(get_theme_constant("outline_size"));
    int left = visible_chars_ < 0 ? INT32_MAX : visible_chars_;
    for (const Line& line : lines_) {
        double off = line_offset(line);
        double baseline = line.top + line.ascent;
        for (const Item& it : line.items) {
            // Leaves this line only, but character numbers rise through the text, so later lines
            // stop at their first piece.
            if (it.first_char >= left) break;
            const RichTextStyle& st = runs_[it.run].style;
            std::string_view text(runs_[it.run].text.data() + it.start, it.length);
            if (text.find_first_not_of(' ') == std::string_view::npos) continue;
            Color color = st.color.value_or(default_color);
            // A negative size in the style means the theme's size; 0 turns the outline off for
            // this run.
            int outline_size = st.outline_size >= 0 ? st.outline_size : default_outline_size;
            Color outline = st.outline_color.value_or(default_outline);
            // Slants about the baseline: a point 10 above it moves 2 to the right and one on it
            // stays put. The transform is reset after the piece, or later pieces would lean too.
            if (st.italic)
                canvas.draw_set_transform_matrix(Transform2D({1, 0}, {-0.2, 1}, {0.2 * baseline, 0}));
            // Characters one by one when they move or change colour on their own, else the whole piece.
            double pen_x = off + it.x;
            // A piece may be partly revealed: 5 characters starting at number 10 with a limit of
            // 12 show 2.
            int shown = std::min(count_codepoints(text), left - it.first_char);
            size_t b = 0;
            int index = 0;
            // The outline is the same text drawn at eight offsets around the spot, with the text
            // itself last so that it lies on top. The outline's alpha is multiplied by the text's,
            // so both fade together.
            auto draw_piece = [&](std::string_view s, Vector2 at, Color c) {
                if (outline_size > 0 && outline.a > 0)
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            if (dx || dy)
                                canvas.draw_string(it.font, at + Vector2(dx, dy) * outline_size, s, it.size,
                                                   outline.with_alpha(outline.a * c.a));
                canvas.draw_string(it.font, at, s, it.size, c);
            };
            if (!st.is_animated()) {
                // Turns the character count into a byte count so that the cut falls between
                // characters. If a broken last character pushes it past the end, substr stops at
                // the end.
                size_t bytes = 0;
                for (int k = 0; k < shown && bytes < text.size(); ++k)
                    bytes += utf8_length(uint8_t(text[bytes]));
                draw_piece(text.substr(0, bytes), {pen_x, baseline}, color);
            } else {
                uint32_t prev = 0;
                while (b < text.size() && index < shown) {
                    // Limited to the bytes left, since a cut-off last character may promise more
                    // than there are.
                    size_t len = std::min(utf8_length(uint8_t(text[b])), text.size() - b);
                    std::string_view one = text.substr(b, len);
                    uint32_t cp = Font::decode_utf8(one).front();
                    pen_x += it.font->get_kerning(prev, cp, it.size);
                    Vector2 at{pen_x, baseline};
                    Color c = color;
                    // The phase depends on the pen position, so neighbouring characters ride at
                    // different heights. An amplitude of 50 moves them by up to 5 pixels, and the
                    // pen's own path stays level.
                    if (st.wave)
                        at.y += std::sin(time_ * st.wave_frequency + pen_x / 50.0) * st.wave_amplitude / 10.0;
                    // The hue moves on by 0.05 per character. Using the number within the whole
                    // text carries the colours on from one piece to the next.
                    if (st.rainbow)
                        c = color_from_hsv(
                            time_ * st.rainbow_frequency * 0.25 + (it.first_char + index) * 0.05,
                            st.rainbow_saturation, st.rainbow_value, color.a);
                    draw_piece(one, at, c);
                    pen_x += it.font->get_advance(cp, it.size);
                    prev = cp;
                    b += len;
                    ++index;
                }
            }
            if (!st.url.empty()) {
                // The underline's distance grows with the font: 2.4 below the baseline at size 20,
                // and at least 1 for small sizes.
                double y = baseline + std::max(1.0, it.size * 0.12);
                canvas.draw_line({off + it.x, y}, {off + it.x + it.width, y}, color, 1.0);
                // A link can span several runs and lines, so the frame is drawn per piece and not
                // once around the link.
                if (selected_link_ >= 0 && has_focus() && link_of_run(it.run) == selected_link_)
                    canvas.draw_rect(Rect2(off + it.x - 3, line.top, it.width + 6, line.height), color, false,
                                     2.0);
            }
            if (st.italic) canvas.draw_set_transform_matrix(Transform2D());
        }
    }
    if (overflow) copy_clipped(clipped, out, Transform2D(), get_local_rect());
}

}  // namespace eng
