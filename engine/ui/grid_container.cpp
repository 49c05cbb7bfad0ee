/*
 * Places children row by row in a fixed number of columns, each column as wide as its widest child
 * and each row as high as its tallest. Both the minimum size and the layout start from measure;
 * _sort then shares spare space among the expanding columns and rows and adds up the sizes into
 * positions.
 */
#include "engine/ui/grid_container.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr std::string_view GRID_TYPES[] = {"GridContainer"};

// With 30 to spare and two of three columns expanding, each of the two gains 15. A container below
// its minimum changes nothing, so tracks never shrink.
void share(std::vector<double>& sizes, const std::vector<bool>& expand, double extra) {
    long count = std::count(expand.begin(), expand.end(), true);
    if (count == 0 || extra <= 0) return;
    for (size_t i = 0; i < sizes.size(); ++i)
        if (expand[i]) sizes[i] += extra / double(count);
}
}  // namespace

std::span<const std::string_view> GridContainer::theme_types() const { return GRID_TYPES; }

void GridContainer::set_columns(int columns) {
    // At least 1, because measure and _sort divide by it.
    columns_ = std::max(1, columns);
    update_minimum_size();
    queue_sort();
}

void GridContainer::measure(std::vector<double>& widths, std::vector<double>& heights,
                            std::vector<bool>& col_expand, std::vector<bool>& row_expand) const {
    std::vector<Control*> kids = layout_children();
    size_t cols = size_t(columns_);
    // Rounds up: 7 children in 3 columns make 3 rows.
    size_t rows = (kids.size() + cols - 1) / cols;
    // Columns that no child reaches are left out, so 2 children in 4 columns are charged one gap,
    // not three.
    widths.assign(std::min(cols, kids.size()), 0.0);
    heights.assign(rows, 0.0);
    col_expand.assign(widths.size(), false);
    row_expand.assign(rows, false);
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 m = kids[i]->get_combined_minimum_size();
        size_t c = i % cols, r = i / cols;
        widths[c] = std::max(widths[c], m.x);
        heights[r] = std::max(heights[r], m.y);
        // One expanding child is enough to make its whole column expand.
        if (kids[i]->get_h_size_flags() & SizeFlags::EXPAND) col_expand[c] = true;
        if (kids[i]->get_v_size_flags() & SizeFlags::EXPAND) row_expand[r] = true;
    }
}

Vector2 GridContainer::_get_minimum_size() const {
    std::vector<double> w, h;
    std::vector<bool> ce, re;
    measure(w, h, ce, re);
    double hs = get_theme_constant("h_separation"), vs = get_theme_constant("v_separation");
    Vector2 out;
    for (double v : w) out.x += v;
    for (double v : h) out.y += v;
    if (w.size() > 1) out.x += hs * double(w.size() - 1);
    if (h.size() > 1) out.y += vs * double(h.size() - 1);
    return out;
}

void GridContainer::_sort() {
    std::vector<Control*> kids = layout_children();
    if (kids.empty()) return;
    std::vector<double> w, h;
    std::vector<bool> ce, re;
    measure(w, h, ce, re);
    double hs = get_theme_constant("h_separation"), vs = get_theme_constant("v_separation");
    // Includes the gaps, so subtracting it from the size leaves just the spare space.
    Vector2 min = _get_minimum_size();
    share(w, ce, get_size().x - min.x);
    share(h, re, get_size().y - min.y);
    size_t cols = size_t(columns_);
    std::vector<double> xs(w.size()), ys(h.size());
    for (size_t c = 1; c < w.size(); ++c) xs[c] = xs[c - 1] + w[c - 1] + hs;
    for (size_t r = 1; r < h.size(); ++r) ys[r] = ys[r - 1] + h[r - 1] + vs;
    for (size_t i = 0; i < kids.size(); ++i) {
        size_t c = i % cols, r = i / cols;
        // Rounded only here; the positions are summed unrounded, so the errors do not build up
        // across columns.
        fit_child_in_rect(kids[i],
                          Rect2(std::round(xs[c]), std::round(ys[r]), std::round(w[c]), std::round(h[r])));
    }
}

}  // namespace eng
