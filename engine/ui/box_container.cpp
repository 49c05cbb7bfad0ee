/*
 * Lays out children along one axis, with the vertical flag choosing which coordinate counts as
 * length. The minimum size adds up along that axis and takes the largest child across it. Sorting
 * starts from the same minimums, hands spare length to expanding children by stretch ratio, and
 * then places each child in turn.
 */
#include "engine/ui/box_container.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr std::string_view BOX_TYPES[] = {"BoxContainer"};
constexpr std::string_view HBOX_TYPES[] = {"HBoxContainer", "BoxContainer"};
constexpr std::string_view VBOX_TYPES[] = {"VBoxContainer", "BoxContainer"};
}  // namespace

std::span<const std::string_view> BoxContainer::theme_types() const { return BOX_TYPES; }
std::span<const std::string_view> HBoxContainer::theme_types() const { return HBOX_TYPES; }
std::span<const std::string_view> VBoxContainer::theme_types() const { return VBOX_TYPES; }

Vector2 BoxContainer::_get_minimum_size() const {
    double sep = get_theme_constant("separation");
    Vector2 out;
    int n = 0;
    for (Control* c : layout_children()) {
        Vector2 m = c->get_combined_minimum_size();
        if (vertical_) {
            out.y += m.y;
            out.x = std::max(out.x, m.x);
        } else {
            out.x += m.x;
            out.y = std::max(out.y, m.y);
        }
        ++n;
    }
    // Gaps lie only between children: three of width 20 with separation 4 need 60 + 8 = 68.
    if (n > 1) (vertical_ ? out.y : out.x) += sep * (n - 1);
    return out;
}

void BoxContainer::_sort() {
    std::vector<Control*> kids = layout_children();
    if (kids.empty()) return;
    double sep = get_theme_constant("separation");
    Vector2 size = get_size();
    double length = vertical_ ? size.y : size.x;
    double across = vertical_ ? size.x : size.y;

    struct Slot {
        double min, final;
        bool expand;
        double ratio;
    };
    std::vector<Slot> slots;
    slots.reserve(kids.size());
    // The early return on an empty list keeps size() - 1 from wrapping around.
    double min_total = sep * double(kids.size() - 1);
    double ratio_total = 0;
    for (Control* c : kids) {
        Vector2 m = c->get_combined_minimum_size();
        uint32_t flags = vertical_ ? c->get_v_size_flags() : c->get_h_size_flags();
        Slot s{vertical_ ? m.y : m.x, 0, (flags & SizeFlags::EXPAND) != 0, c->get_stretch_ratio()};
        s.final = s.min;
        min_total += s.min;
        if (s.expand) ratio_total += s.ratio;
        slots.push_back(s);
    }
    double stretch = length - min_total;
    bool any_expand = ratio_total > 0;
    if (any_expand && stretch > 0) {
        // An expanding child whose share is smaller than its minimum keeps its minimum and leaves
        // the share to the others.
        double space = length - sep * double(kids.size() - 1);
        std::vector<bool> fixed(slots.size(), false);
        for (size_t i = 0; i < slots.size(); ++i)
            if (!slots[i].expand) {
                fixed[i] = true;
                space -= slots[i].min;
            }
        bool again = true;
        // Fixing a slot changes the share of all others, so the pass starts over. With length 100,
        // no separation, equal ratios and minimums 60, 10 and 10, the first share of 33.3 fixes
        // the 60, and the other two then get 20 each. Every restart fixes one more slot, so the
        // loop ends.
        while (again) {
            again = false;
            double ratios = 0;
            for (size_t i = 0; i < slots.size(); ++i)
                if (!fixed[i]) ratios += slots[i].ratio;
            if (ratios <= 0) break;
            for (size_t i = 0; i < slots.size(); ++i) {
                if (fixed[i]) continue;
                double share = space * slots[i].ratio / ratios;
                if (share < slots[i].min) {
                    fixed[i] = true;
                    slots[i].final = slots[i].min;
                    space -= slots[i].min;
                    again = true;
                    break;
                }
                slots[i].final = share;
            }
        }
    }
    double pos = 0;
    // Alignment matters only when no child takes the spare length. If the minimums do not fit,
    // children start at 0 and run past the end.
    if (!any_expand || stretch <= 0) {
        double free = std::max(0.0, stretch);
        if (alignment_ == BoxAlignment::CENTER) pos = std::floor(free * 0.5);
        if (alignment_ == BoxAlignment::END) pos = free;
    }
    // Positions are rounded so that neighbours share pixel edges.
    for (size_t i = 0; i < kids.size(); ++i) {
        // Both edges are rounded from the exact position, so errors do not add up: three slots of
        // 33.33 without separation get widths 33, 34 and 33.
        double start = std::round(pos);
        double end = std::round(pos + slots[i].final);
        Rect2 r = vertical_ ? Rect2(0, start, across, end - start) : Rect2(start, 0, end - start, across);
        fit_child_in_rect(kids[i], r);
        pos += slots[i].final + sep;
    }
}

}  // namespace eng
