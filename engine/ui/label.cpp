/*
 * Breaks text into lines on demand and draws them inside the theme's "normal" box. Setters that
 * affect the line breaks mark the cached layout dirty, and shape() rebuilds it when a minimum
 * size, a count or a drawing next needs it, so code reading lines_ or char_count_ has to call
 * shape() first. The character limit is applied only while drawing, which is why typewriter text
 * changes neither the layout nor the minimum size.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"
#include "engine/ui/clip_canvas.h"

namespace eng {

namespace {
constexpr std::string_view LABEL_TYPES[] = {"Label"};

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "é" is the two bytes C3 A9
// and counts as one.
int count_codepoints(std::string_view s) {
    int n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

// The byte length of the first `count` characters.
size_t prefix_bytes(std::string_view s, int count) {
    // Steps over a lead byte and then its continuation bytes, so a cut never falls inside a
    // character: "aéb" with a count of 2 gives 3. A count above the length gives the whole size.
    size_t i = 0;
    while (i < s.size() && count > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --count;
    }
    return i;
}
}  // namespace

Label::Label(std::string text) : text_(std::move(text)) { set_mouse_filter(MouseFilter::IGNORE); }

std::span<const std::string_view> Label::theme_types() const { return LABEL_TYPES; }

void Label::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
    update_minimum_size();
    queue_redraw();
}

void Label::set_horizontal_alignment(HAlign a) {
    h_align_ = a;
    queue_redraw();
}
void Label::set_vertical_alignment(VAlign a) {
    v_align_ = a;
    queue_redraw();
}
void Label::set_autowrap(bool on) {
    autowrap_ = on;
    dirty_ = true;
    update_minimum_size();
    queue_redraw();
}
void Label::set_clip_text(bool on) {
    clip_text_ = on;
    // Clipping changes the size asked for but not the line breaks, so the layout stays valid.
    update_minimum_size();
    queue_redraw();
}
void Label::set_visible_characters(int count) {
    if (count == visible_chars_) return;
    visible_chars_ = count;
    queue_redraw();
}
void Label::set_visible_ratio(double ratio) {
    // Full display is stored as -1 rather than as a count, so longer text set later shows in full
    // too.
    if (ratio >= 1.0) {
        set_visible_characters(-1);
        return;
    }
    // Rounds down: 0.5 of 7 characters shows 3.
    set_visible_characters(int(std::floor(std::max(0.0, ratio) * get_total_character_count())));
}
double Label::get_visible_ratio() const {
    int total = get_total_character_count();
    if (visible_chars_ < 0 || total == 0) return 1.0;
    return std::min(1.0, double(visible_chars_) / total);
}

void Label::_resized() {
    if (autowrap_ && get_size().x != shaped_width_) {
        dirty_ = true;
        update_minimum_size();
    }
}

void Label::shape() const {
    double width = autowrap_ ? get_size().x - get_theme_stylebox("normal")->get_minimum_size().x : 0.0;
    // Without autowrap the width is 0 here, so resizing an unwrapped label causes no new layout.
    if (!dirty_ && width == shaped_width_) return;
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    // Autowrap passes at least 1, because 0 is what the unwrapped case passes.
    lines_ = font->wrap_lines(text_, size, autowrap_ ? std::max(1.0, width) : 0.0);
    char_count_ = 0;
    for (auto& l : lines_) char_count_ += count_codepoints(l);
    shaped_width_ = width;
    dirty_ = false;
}

int Label::get_total_character_count() const {
    shape();
    return char_count_;
}

int Label::get_line_count() const {
    shape();
    return int(lines_.size());
}

double Label::get_line_height() const {
    return get_theme_font("font")->get_line_height(get_theme_font_size("font_size")) +
           get_theme_constant("line_spacing");
}

Vector2 Label::_get_minimum_size() const {
    shape();
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    Vector2 box = get_theme_stylebox("normal")->get_minimum_size();
    double lh = get_line_height();
    double w = 0;
    // When wrapped or clipped, the text asks for no width of its own, only the box's.
    if (!autowrap_ && !clip_text_)
        for (auto& l : lines_) w = std::max(w, font->get_string_width(l, size));
    size_t line_count = clip_text_ ? std::min<size_t>(1, lines_.size()) : lines_.size();
    // Spacing counts between lines only: three lines at a line height of 24 with spacing 4 need 72
    // - 4 = 68.
    double h = line_count ? lh * double(line_count) - get_theme_constant("line_spacing") : 0;
    // Empty text keeps the height of one line, whatever number of lines the layout holds.
    if (text_.empty()) h = font->get_height(size);
    return {std::ceil(w) + box.x, std::ceil(h) + box.y};
}

void Label::_draw_control(Canvas& out) {
    shape();
    StyleBoxRef box = get_theme_stylebox("normal");
    box->draw(out, get_local_rect());
    Canvas clipped;
    Canvas& canvas = clip_text_ ? clipped : out;
    FontRef font = get_theme_font("font");
    int size = get_theme_font_size("font_size");
    Color color = get_theme_color("font_color");
    Color outline = get_theme_color("font_outline_color");
    int outline_size = int(get_theme_constant("outline_size"));
    Rect2 area = box->content_rect(get_local_rect());
    double lh = get_line_height();
    double total_h = double(lines_.size()) * lh - get_theme_constant("line_spacing");
    double y = area.position.y;
    if (v_align_ == VAlign::CENTER) y += std::floor((area.size.y - total_h) * 0.5);
    if (v_align_ == VAlign::BOTTOM) y += area.size.y - total_h;
    // Characters still to be shown, spent line by line. With a limit of 7 and lines of 5 and 4
    // characters, the first is drawn whole, the second as its first 2, and the loop then stops.
    int left = visible_chars_ < 0 ? INT32_MAX : visible_chars_;
    for (const std::string& line : lines_) {
        if (left <= 0) break;
        std::string_view shown = line;
        int n = count_codepoints(line);
        if (n > left) shown = shown.substr(0, prefix_bytes(line, left));
        left -= n;
        // Alignment uses the whole line so that typewriter text does not slide.
        double w = font->get_string_width(line, size);
        double x = area.position.x;
        if (h_align_ == HAlign::CENTER) x += std::floor((area.size.x - w) * 0.5);
        if (h_align_ == HAlign::RIGHT) x += area.size.x - w;
        Vector2 pen{x, y + font->get_ascent(size)};
        if (outline_size > 0 && outline.a > 0) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (dx || dy)
                        canvas.draw_string(font, pen + Vector2(dx, dy) * outline_size, shown, size, outline);
        }
        canvas.draw_string(font, pen, shown, size, color);
        y += lh;
    }
    if (clip_text_) copy_clipped(clipped, out, Transform2D(), get_local_rect());
}

}  // namespace eng
