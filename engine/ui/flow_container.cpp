/*
 * Lays children out in lines that wrap at the container's size, with one code path for both
 * directions: "along" is the axis children run on, "cross" the one lines stack on. The space
 * needed across depends on the wrapping, so _sort stores it and _get_minimum_size reads it back;
 * before the first layout that minimum covers just the largest child.
 */
#include "engine/ui/flow_container.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr std::string_view FLOW_TYPES[] = {"FlowContainer"};
}

std::span<const std::string_view> FlowContainer::theme_types() const { return FLOW_TYPES; }

Vector2 FlowContainer::_get_minimum_size() const {
    // Along the flow: the widest child. Across: the lines as last laid out.
    Vector2 out;
    for (Control* c : layout_children()) {
        Vector2 m = c->get_combined_minimum_size();
        if (vertical_) {
            out.y = std::max(out.y, m.y);
            out.x = std::max(out.x, m.x);
        } else {
            out.x = std::max(out.x, m.x);
            out.y = std::max(out.y, m.y);
        }
    }
    if (vertical_)
        out.x = std::max(out.x, cross_total_);
    else
        out.y = std::max(out.y, cross_total_);
    return out;
}

void FlowContainer::_sort() {
    std::vector<Control*> kids = layout_children();
    double hs = get_theme_constant("h_separation"), vs = get_theme_constant("v_separation");
    double along_sep = vertical_ ? vs : hs, cross_sep = vertical_ ? hs : vs;
    double limit = vertical_ ? get_size().y : get_size().x;
    struct Line {
        size_t first, count;
        double length, thickness;
    };
    std::vector<Line> lines;
    Line cur{0, 0, 0, 0};
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 m = kids[i]->get_combined_minimum_size();
        double len = vertical_ ? m.y : m.x, thick = vertical_ ? m.x : m.y;
        // The gap counts between children only. With a limit of 100, gaps of 4 and children of 40,
        // two take 84 and the third would make 128, so it wraps. A child longer than the limit
        // still gets a line, as an empty line never wraps.
        double needed = cur.count ? cur.length + along_sep + len : len;
        if (cur.count && needed > limit) {
            lines.push_back(cur);
            cur = {i, 0, 0, 0};
            needed = len;
        }
        cur.length = needed;
        cur.thickness = std::max(cur.thickness, thick);
        ++cur.count;
    }
    if (cur.count) lines.push_back(cur);
    double cross = 0;
    for (const Line& l : lines) {
        // Zero for an overlong line, which then starts at 0 under any alignment.
        double free = std::max(0.0, limit - l.length);
        double pos = alignment_ == BoxAlignment::CENTER ? std::floor(free * 0.5)
                     : alignment_ == BoxAlignment::END  ? free
                                                        : 0.0;
        for (size_t i = l.first; i < l.first + l.count; ++i) {
            Vector2 m = kids[i]->get_combined_minimum_size();
            double len = vertical_ ? m.y : m.x;
            Rect2 r = vertical_ ? Rect2(cross, pos, l.thickness, len) : Rect2(pos, cross, len, l.thickness);
            fit_child_in_rect(kids[i], r);
            pos += len + along_sep;
        }
        cross += l.thickness + cross_sep;
    }
    line_count_ = int(lines.size());
    // Takes back the gap added after the last line.
    double total = lines.empty() ? 0 : cross - cross_sep;
    // A new minimum size can lead to another sort; acting on a change alone lets that settle.
    if (total != cross_total_) {
        cross_total_ = total;
        update_minimum_size();
    }
}

}  // namespace eng
