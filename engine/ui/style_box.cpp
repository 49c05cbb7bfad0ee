/*
 * Works out box margins and paints boxes, either as flat shapes built from triangles or as
 * nine-patch textures. A flat box turns each rectangle into a ring of points with rounded_ring,
 * then fill_ring and band make triangles from the rings and hand them to draw_covering, which
 * prunes them and draws. These steps share one static scratch buffer, so two draws must not
 * overlap on different threads. A textured box goes through draw_nine_patch_box, which leaves
 * plain stretching to the canvas and cuts tiled pieces itself with fill_axis.
 */
#include "engine/ui/style_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

double StyleBox::get_margin(Side side) const {
    // Zero counts as a margin that was set; only a negative value falls through to style_margin.
    double m = content_margin_[static_cast<int>(side)];
    return m >= 0 ? m : style_margin(side);
}

Vector2 StyleBox::get_minimum_size() const {
    return {get_margin(Side::LEFT) + get_margin(Side::RIGHT),
            get_margin(Side::TOP) + get_margin(Side::BOTTOM)};
}

Rect2 StyleBox::content_rect(const Rect2& rect) const {
    Vector2 off = get_offset();
    Vector2 size = rect.size - get_minimum_size();
    // A box smaller than its margins yields an empty content size, not a negative one, though the
    // position still moves by the full offset.
    return {rect.position + off, {std::max(0.0, size.x), std::max(0.0, size.y)}};
}

namespace {

// The amounts run left, top, right, bottom. The size grows by both sides of an axis because the
// position has already moved back by the first.
Rect2 expanded(const Rect2& r, const std::array<double, 4>& e) {
    return {r.position - Vector2(e[0], e[1]), r.size + Vector2(e[0] + e[2], e[1] + e[3])};
}

// The outline of a rounded rectangle, `detail` points per corner, clockwise from the top left.
void rounded_ring(const Rect2& r, std::array<double, 4> radius, int detail, std::vector<Vector2>& out) {
    out.clear();
    double limit = std::min(r.size.x, r.size.y) * 0.5;
    // No radius may pass half the shorter side, or neighbouring corners would cross: in a 40 by 20
    // box a radius of 16 becomes 10. Negative radii become 0.
    for (double& v : radius) v = std::clamp(v, 0.0, std::max(0.0, limit));
    const Vector2 centers[4] = {
        {r.position.x + radius[0], r.position.y + radius[0]},
        {r.end().x - radius[1], r.position.y + radius[1]},
        {r.end().x - radius[2], r.end().y - radius[2]},
        {r.position.x + radius[3], r.end().y - radius[3]},
    };
    // The quarter turn's directions, worked out once per detail level.
    static std::vector<std::vector<Vector2>> quarters(65);
    // Keeps the index inside the 65 cached slots. The ring has 4 * detail points, so two rings
    // meant for band need the same detail.
    detail = std::clamp(detail, 1, 64);
    std::vector<Vector2>& q = quarters[size_t(detail)];
    if (q.empty())
        for (int i = 0; i < detail; ++i) {
            // The angles run from PI (left) to 1.5 PI (up, as y grows downwards). Dividing by
            // detail - 1 puts the first and last points exactly where the arc meets the straight
            // sides; the max avoids dividing by zero when detail is 1.
            double a = PI + (PI * 0.5) * i / std::max(1, detail - 1);
            q.push_back({std::cos(a), std::sin(a)});
        }
    for (int c = 0; c < 4; ++c) {
        // Each corner is the first quarter turned by c quarters.
        for (const Vector2& d : q) {
            Vector2 v = c == 0   ? d
                        : c == 1 ? Vector2(-d.y, d.x)
                        : c == 2 ? Vector2(-d.x, -d.y)
                                 : Vector2(d.y, -d.x);
            out.push_back(centers[c] + v * radius[c]);
        }
    }
}

// Kept between draws: boxes are drawn every frame, and their outlines need not be made anew each time.
struct BoxScratch {
    // The first four hold rings for StyleBoxFlat::draw. The rest is overwritten by each fill_ring
    // or band call, so a ring passed to those must not be points itself.
    std::vector<Vector2> outer, inner, core, halo, points;
    std::vector<Color> colors;
    std::vector<int32_t> indices, kept;
};

BoxScratch& box_scratch() {
    static BoxScratch scratch;
    return scratch;
}

// Draws the triangles of `s.indices` over `s.points` (one colour each, or one for all), leaving out
// those with two corners on one spot: a corner of radius 0 puts all its points there, and such
// triangles cover no pixel yet still cost the driver. Points no kept triangle uses are left out too.
void draw_covering(Canvas& canvas, BoxScratch& s) {
    const size_t n = s.points.size();
    // kept serves twice: first as a mark, -1 for unused and 0 for used, then as each point's new
    // index.
    s.kept.assign(n, -1);
    size_t out = 0, used = 0;
    for (size_t i = 0; i + 2 < s.indices.size(); i += 3) {
        const int32_t a = s.indices[i], b = s.indices[i + 1], c = s.indices[i + 2];
        const Vector2 &pa = s.points[size_t(a)], &pb = s.points[size_t(b)], &pc = s.points[size_t(c)];
        if (pa == pb || pb == pc || pc == pa) continue;
        for (int32_t v : {a, b, c}) {
            if (s.kept[size_t(v)] < 0) s.kept[size_t(v)] = 0;
            // Surviving indices are packed into the same array; out never overtakes i, so no
            // unread triangle is overwritten. A square shadow core of 16 points starts with 14
            // triangles and keeps two, (0, 7, 8) and (0, 11, 12).
            s.indices[out++] = v;
        }
    }
    s.indices.resize(out);
    if (out == 0) return;
    // A single shared colour must stay as it is; only a list with a colour for each point is
    // packed along with the points.
    const bool per_point = s.colors.size() >= n;
    for (size_t i = 0; i < n; ++i) {
        if (s.kept[i] < 0) continue;
        s.kept[i] = int32_t(used);
        s.points[used] = s.points[i];
        if (per_point) s.colors[used] = s.colors[i];
        ++used;
    }
    s.points.resize(used);
    if (per_point) s.colors.resize(used);
    // Must follow the packing loop, which assigns the new numbers: points 0, 7, 8, 11, 12 become 0
    // to 4.
    for (int32_t& v : s.indices) v = s.kept[size_t(v)];
    canvas.draw_polygon(s.points, s.colors, {}, nullptr, s.indices);
}

void fill_ring(Canvas& canvas, const std::vector<Vector2>& ring, Color color) {
    BoxScratch& s = box_scratch();
    s.points.assign(ring.begin(), ring.end());
    s.colors.assign(1, color);
    s.indices.clear();
    // A fan from point 0, which covers the ring exactly because a rounded rectangle is convex.
    // Writing the test as i + 1 < size also keeps an empty ring from wrapping below zero.
    for (size_t i = 1; i + 1 < ring.size(); ++i)
        s.indices.insert(s.indices.end(), {0, int32_t(i), int32_t(i + 1)});
    draw_covering(canvas, s);
}

// The band between two rings with the same point count.
void band(Canvas& canvas, const std::vector<Vector2>& outer, const std::vector<Vector2>& inner,
          Color outer_color, Color inner_color) {
    BoxScratch& s = box_scratch();
    s.points.assign(outer.begin(), outer.end());
    s.points.insert(s.points.end(), inner.begin(), inner.end());
    // Colours are given per point, so a band whose rings differ in colour blends from one to the
    // other; the shadow's fade relies on this.
    s.colors.assign(outer.size(), outer_color);
    s.colors.insert(s.colors.end(), inner.size(), inner_color);
    int32_t n = static_cast<int32_t>(outer.size());
    s.indices.clear();
    for (int32_t i = 0; i < n; ++i) {
        // The last point joins back to the first. With n = 4 and i = 3, j is 0 and the triangles
        // are (3, 0, 4) and (3, 4, 7).
        int32_t j = (i + 1) % n;
        s.indices.insert(s.indices.end(), {i, j, n + j, i, n + j, n + i});
    }
    draw_covering(canvas, s);
}

}  // namespace

void StyleBoxFlat::draw(Canvas& canvas, const Rect2& rect) const {
    Rect2 r = expanded(rect, expand_margin);
    if (r.size.x <= 0 || r.size.y <= 0) return;
    int detail = std::max(1, corner_detail);
    bool rounded = std::any_of(corner_radius.begin(), corner_radius.end(), [](double v) { return v > 0; });
    if (!rounded) detail = 1;
    if (detail > 1) {
        // A corner gets no more points than a quarter turn of its size on screen needs.
        double widest = *std::max_element(corner_radius.begin(), corner_radius.end());
        // The halo's corners are wider than the box's by shadow_size, so the detail has to suit
        // them as well.
        if (shadow_size > 0 && shadow_color.a > 0) widest += shadow_size;
        // The canvas's count is treated as segments of a full circle: rounded up to a quarter,
        // plus one, since an arc has one more point than segments. A count of 13 gives 16 / 4 + 1
        // = 5 points.
        detail = std::min(detail, (canvas.curve_segments(widest, 8, 4 * (detail - 1)) + 3) / 4 + 1);
    }
    BoxScratch& scratch = box_scratch();
    std::vector<Vector2>& outer = scratch.outer;
    std::vector<Vector2>& inner = scratch.inner;
    if (shadow_size > 0 && shadow_color.a > 0) {
        Rect2 s(r.position + shadow_offset, r.size);
        std::array<double, 4> grown = corner_radius;
        for (double& v : grown) v += shadow_size;
        std::vector<Vector2>& core = scratch.core;
        std::vector<Vector2>& halo = scratch.halo;
        // At least four points per corner, because the halo is rounded even when the box is
        // square. The shadow is drawn first so that the box covers it.
        rounded_ring(s, corner_radius, std::max(detail, 4), core);
        rounded_ring(s.grow(shadow_size), grown, std::max(detail, 4), halo);
        fill_ring(canvas, core, shadow_color);
        // The outer edge keeps the shadow's colour and loses only its alpha, so the fade does not
        // shift in hue.
        band(canvas, halo, core, shadow_color.with_alpha(0), shadow_color);
    }
    rounded_ring(r, corner_radius, detail, outer);
    bool bordered = std::any_of(border_width.begin(), border_width.end(), [](double v) { return v > 0; });
    if (!bordered) {
        if (draw_center) fill_ring(canvas, outer, bg_color);
        return;
    }
    Rect2 in(r.position + Vector2(border_width[0], border_width[1]),
             r.size - Vector2(border_width[0] + border_width[2], border_width[1] + border_width[3]));
    in.size = {std::max(0.0, in.size.x), std::max(0.0, in.size.y)};
    std::array<double, 4> inner_radius;
    double bw = *std::max_element(border_width.begin(), border_width.end());
    // The widest border is taken off every corner: radius 10 with borders 2, 2, 2 and 6 leaves an
    // inner radius of 4 all round.
    for (int i = 0; i < 4; ++i) inner_radius[i] = std::max(0.0, corner_radius[i] - bw);
    rounded_ring(in, inner_radius, detail, inner);
    // With a border, the fill stops at the inner ring, so a translucent border does not show
    // bg_color beneath it.
    if (draw_center && in.size.x > 0 && in.size.y > 0) fill_ring(canvas, inner, bg_color);
    band(canvas, outer, inner, border_color, border_color);
}

double StyleBoxTexture::style_margin(Side side) const {
    switch (side) {
        case Side::LEFT: return texture_margin.left;
        case Side::TOP: return texture_margin.top;
        case Side::RIGHT: return texture_margin.right;
        case Side::BOTTOM: return texture_margin.bottom;
    }
    return 0.0;
}

void StyleBoxTexture::draw(Canvas& canvas, const Rect2& rect) const {
    if (!texture) return;
    draw_nine_patch_box(canvas, texture, expanded(rect, expand_margin), region_rect, texture_margin,
                        axis_stretch_horizontal, axis_stretch_vertical, draw_center, modulate_color);
}

namespace {

// Fills dst with src along one axis: stretched, tiled with a cut last tile, or tiled to fit.
void fill_axis(std::vector<std::pair<double, double>>& dst, std::vector<std::pair<double, double>>& src,
               double d0, double dlen, double s0, double slen, AxisStretch mode) {
    // dst and src are filled in step, entry for entry. A length of zero or less leaves both empty,
    // and the caller's loops then draw nothing.
    dst.clear();
    src.clear();
    if (dlen <= 0 || slen <= 0) return;
    if (mode == AxisStretch::STRETCH) {
        dst.push_back({d0, dlen});
        src.push_back({s0, slen});
        return;
    }
    double tile = slen;
    // Rounds to a whole number of tiles, at least one. For 100 over a 30 source that is 3 tiles of
    // 33.3, each showing the full 30.
    if (mode == AxisStretch::TILE_FIT) tile = dlen / std::max(1.0, std::round(dlen / slen));
    // The 1e-6 slack stops rounding error from adding a sliver of a tile, and the count is capped
    // at 4096. Plain tiling of 100 by 30 gives 30, 30, 30 and a last piece of 10 that shows 10 of
    // the source.
    for (double at = 0; at < dlen - 1e-6 && dst.size() < 4096; at += tile) {
        double len = std::min(tile, dlen - at);
        dst.push_back({d0 + at, len});
        src.push_back({s0, slen * len / tile});
    }
}

}  // namespace

void draw_nine_patch_box(Canvas& canvas, const TextureRef& texture, const Rect2& rect, Rect2 src,
                         const NinePatchMargins& m, AxisStretch horizontal, AxisStretch vertical,
                         bool draw_center, Color modulate) {
    if (!texture || rect.size.x <= 0 || rect.size.y <= 0) return;
    if (src.size.x <= 0 || src.size.y <= 0) src = Rect2({0, 0}, texture->get_size());
    if (horizontal == AxisStretch::STRETCH && vertical == AxisStretch::STRETCH) {
        canvas.draw_nine_patch(texture, rect, src, m, draw_center, modulate);
        return;
    }
    // Corners keep their size (squeezed when the rectangle is smaller than both together).
    double sx = std::min(1.0, rect.size.x / std::max(1e-9, m.left + m.right));
    double sy = std::min(1.0, rect.size.y / std::max(1e-9, m.top + m.bottom));
    double dl = m.left * sx, dr = m.right * sx, dt = m.top * sy, db = m.bottom * sy;
    const double dxs[3][2] = {
        {rect.position.x, dl}, {rect.position.x + dl, rect.size.x - dl - dr}, {rect.end().x - dr, dr}};
    const double sxs[3][2] = {{src.position.x, m.left},
                              {src.position.x + m.left, src.size.x - m.left - m.right},
                              {src.end().x - m.right, m.right}};
    const double dys[3][2] = {
        {rect.position.y, dt}, {rect.position.y + dt, rect.size.y - dt - db}, {rect.end().y - db, db}};
    const double sys[3][2] = {{src.position.y, m.top},
                              {src.position.y + m.top, src.size.y - m.top - m.bottom},
                              {src.end().y - m.bottom, m.bottom}};
    std::vector<std::pair<double, double>> dx, sxv, dy, syv;
    for (int row = 0; row < 3; ++row) {
        // Only the middle row and middle column follow the tiling modes; corners are stretched on
        // both axes. The vertical pieces are worked out once and reused for the row's three
        // columns.
        fill_axis(dy, syv, dys[row][0], dys[row][1], sys[row][0], sys[row][1],
                  row == 1 ? vertical : AxisStretch::STRETCH);
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !draw_center) continue;
            fill_axis(dx, sxv, dxs[col][0], dxs[col][1], sxs[col][0], sxs[col][1],
                      col == 1 ? horizontal : AxisStretch::STRETCH);
            for (size_t j = 0; j < dy.size(); ++j)
                for (size_t i = 0; i < dx.size(); ++i)
                    canvas.draw_texture_rect_region(
                        texture, Rect2(dx[i].first, dy[j].first, dx[i].second, dy[j].second),
                        Rect2(sxv[i].first, syv[j].first, sxv[i].second, syv[j].second), modulate);
        }
    }
}

}  // namespace eng
