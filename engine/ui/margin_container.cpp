/*
 * Arranges children that share one area rather than sitting side by side, and draws the "panel"
 * style box. Each container here pairs two steps: _get_minimum_size() reports what the children
 * need plus any surrounding space, and _sort() takes that space off again and hands every child
 * its rectangle. The two have to agree on margins or style box, or children get less room than was
 * asked for.
 */
#include "engine/ui/margin_container.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr std::string_view MARGIN_TYPES[] = {"MarginContainer"};
constexpr std::string_view PANEL_TYPES[] = {"Panel"};
constexpr std::string_view PANEL_CONTAINER_TYPES[] = {"PanelContainer"};

// Takes each axis on its own, since the children overlap: 50x10 and 20x40 give 50x40, which is
// neither child's size.
Vector2 largest_child(const std::vector<Control*>& kids) {
    Vector2 out;
    for (Control* c : kids) {
        Vector2 m = c->get_combined_minimum_size();
        out = {std::max(out.x, m.x), std::max(out.y, m.y)};
    }
    return out;
}
}  // namespace

std::span<const std::string_view> MarginContainer::theme_types() const { return MARGIN_TYPES; }

void MarginContainer::set_margins(double left, double top, double right, double bottom) {
    add_theme_constant_override("margin_left", left);
    add_theme_constant_override("margin_top", top);
    add_theme_constant_override("margin_right", right);
    add_theme_constant_override("margin_bottom", bottom);
    queue_sort();
}

Vector2 MarginContainer::_get_minimum_size() const {
    Vector2 m = largest_child(layout_children());
    return m + Vector2(get_theme_constant("margin_left") + get_theme_constant("margin_right"),
                       get_theme_constant("margin_top") + get_theme_constant("margin_bottom"));
}

void MarginContainer::_sort() {
    double l = get_theme_constant("margin_left"), t = get_theme_constant("margin_top");
    double r = get_theme_constant("margin_right"), b = get_theme_constant("margin_bottom");
    // Margins wider than the container give an empty area, not a negative one: a width of 30 with
    // margins of 20 and 20 yields 0 instead of -10.
    Rect2 area(l, t, std::max(0.0, get_size().x - l - r), std::max(0.0, get_size().y - t - b));
    for (Control* c : layout_children()) fit_child_in_rect(c, area);
}

void CenterContainer::set_use_top_left(bool on) {
    top_left_ = on;
    queue_sort();
}

Vector2 CenterContainer::_get_minimum_size() const {
    // In top-left mode the children lie around the corner instead of inside the container, so they
    // claim no space.
    return top_left_ ? Vector2() : largest_child(layout_children());
}

void CenterContainer::_sort() {
    Vector2 size = get_size();
    for (Control* c : layout_children()) {
        Vector2 m = c->get_combined_minimum_size();
        // Top-left mode puts each child's centre on the corner: a 40x20 child goes to (-20, -10).
        // Otherwise the child is centred and rounded down to whole units; one that is too large
        // sticks out on both sides, as 140 in 100 starts at -20.
        Vector2 pos = top_left_ ? m * -0.5
                                : Vector2(std::floor((size.x - m.x) * 0.5), std::floor((size.y - m.y) * 0.5));
        fit_child_in_rect(c, Rect2(pos, m));
    }
}

std::span<const std::string_view> Panel::theme_types() const { return PANEL_TYPES; }

void Panel::_draw_control(Canvas& canvas) { get_theme_stylebox("panel")->draw(canvas, get_local_rect()); }

std::span<const std::string_view> PanelContainer::theme_types() const { return PANEL_CONTAINER_TYPES; }

Vector2 PanelContainer::_get_minimum_size() const {
    return largest_child(layout_children()) + get_theme_stylebox("panel")->get_minimum_size();
}

void PanelContainer::_draw_control(Canvas& canvas) {
    get_theme_stylebox("panel")->draw(canvas, get_local_rect());
}

void PanelContainer::_sort() {
    Rect2 area = get_theme_stylebox("panel")->content_rect(get_local_rect());
    for (Control* c : layout_children()) fit_child_in_rect(c, area);
}

}  // namespace eng
