#include "engine/geom/triangulate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::geom {

namespace {

struct Vert {
    Vector2 p;
    int index = 0;  // into the caller's combined point list
    int prev = 0;
    int next = 0;
    bool removed = false;
};

double cross3(Vector2 a, Vector2 b, Vector2 c) { return (b - a).cross(c - b); }

bool same_point(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

// Inside or on the edge of the positively turning triangle abc.
bool in_triangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
    return (b - a).cross(p - a) >= 0.0 && (c - b).cross(p - b) >= 0.0 && (a - c).cross(p - c) >= 0.0;
}

// A uniform grid over the vertices, so an ear test looks only at the vertices near its triangle.
class VertexGrid {
public:
    VertexGrid(const std::vector<Vert>& verts) {
        Vector2 lo{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
        Vector2 hi = -lo;
        for (const Vert& v : verts) {
            lo = {std::min(lo.x, v.p.x), std::min(lo.y, v.p.y)};
            hi = {std::max(hi.x, v.p.x), std::max(hi.y, v.p.y)};
        }
        origin_ = lo;
        int side = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(verts.size())) * 0.7));
        cols_ = rows_ = side;
        Vector2 size = hi - lo;
        cell_ = {std::max(size.x / cols_, 1e-9), std::max(size.y / rows_, 1e-9)};
        cells_.resize(static_cast<size_t>(cols_) * rows_);
        for (int i = 0; i < static_cast<int>(verts.size()); ++i) {
            cells_[cell_of(verts[i].p)].push_back(i);
        }
    }

    template <class F>
    bool any_in(Vector2 lo, Vector2 hi, F&& test) const {
        int x0 = col(lo.x), x1 = col(hi.x), y0 = row(lo.y), y1 = row(hi.y);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (int i : cells_[static_cast<size_t>(y) * cols_ + x])
                    if (test(i)) return true;
        return false;
    }

private:
    int col(double x) const { return std::clamp(static_cast<int>((x - origin_.x) / cell_.x), 0, cols_ - 1); }
    int row(double y) const { return std::clamp(static_cast<int>((y - origin_.y) / cell_.y), 0, rows_ - 1); }
    size_t cell_of(Vector2 p) const { return static_cast<size_t>(row(p.y)) * cols_ + col(p.x); }

    Vector2 origin_;
    Vector2 cell_;
    int cols_ = 1, rows_ = 1;
    std::vector<std::vector<int>> cells_;
};

class EarClipper {
public:
    // Appends a ring as a circular list; returns one of its vertices.
    int add_ring(const Polygon& ring, int first_index, bool reverse) {
        int n = static_cast<int>(ring.size());
        int start = static_cast<int>(verts_.size());
        for (int k = 0; k < n; ++k) {
            int src = reverse ? n - 1 - k : k;
            Vert v;
            v.p = ring[src];
            v.index = first_index + src;
            v.prev = start + (k + n - 1) % n;
            v.next = start + (k + 1) % n;
            verts_.push_back(v);
        }
        return start;
    }

    // Joins a hole ring into the outer ring through a bridge from the hole's rightmost point.
    bool bridge_hole(int outer_start, int hole_start) {
        int m = hole_start;
        for (int v = verts_[hole_start].next; v != hole_start; v = verts_[v].next)
            if (verts_[v].p.x > verts_[m].p.x) m = v;
        int p = find_bridge(outer_start, verts_[m].p);
        if (p < 0) return false;
        // ... p, m, (hole ring) ..., m', p', p.next ...
        int m2 = duplicate(m);
        int p2 = duplicate(p);
        int p_next = verts_[p].next;
        int m_prev = verts_[m].prev;
        verts_[p].next = m;
        verts_[m].prev = p;
        verts_[m_prev].next = m2;
        verts_[m2].prev = m_prev;
        verts_[m2].next = p2;
        verts_[p2].prev = m2;
        verts_[p2].next = p_next;
        verts_[p_next].prev = p2;
        return true;
    }

    bool clip(int start, int count, std::vector<int>& out) {
        VertexGrid grid(verts_);
        int ear = start;
        int remaining = count;
        int stalled = 0;
        while (remaining > 3) {
            Vert& e = verts_[ear];
            int a = e.prev, c = e.next;
            if (is_ear(grid, a, ear, c)) {
                emit(a, ear, c, out);
                remove(ear);
                --remaining;
                stalled = 0;
                ear = verts_[c].next;
                continue;
            }
            ear = c;
            if (++stalled > remaining) {
                // No ear in a whole lap: drop a vertex that adds no area, or give up.
                int flat = find_flat(ear);
                if (flat < 0) return false;
                remove(flat);
                --remaining;
                ear = verts_[flat].next;
                stalled = 0;
            }
        }
        int a = verts_[ear].prev, c = verts_[ear].next;
        if (cross3(verts_[a].p, verts_[ear].p, verts_[c].p) > 0.0) emit(a, ear, c, out);
        return true;
    }

private:
    int duplicate(int v) {
        Vert copy = verts_[v];
        verts_.push_back(copy);
        return static_cast<int>(verts_.size()) - 1;
    }

    void remove(int v) {
        Vert& x = verts_[v];
        verts_[x.prev].next = x.next;
        verts_[x.next].prev = x.prev;
        x.removed = true;
    }

    void emit(int a, int b, int c, std::vector<int>& out) const {
        out.push_back(verts_[a].index);
        out.push_back(verts_[b].index);
        out.push_back(verts_[c].index);
    }

    int find_flat(int from) const {
        int v = from;
        do {
            const Vert& x = verts_[v];
            if (cross3(verts_[x.prev].p, x.p, verts_[x.next].p) == 0.0) return v;
            v = x.next;
        } while (v != from);
        return -1;
    }

    bool is_ear(const VertexGrid& grid, int ia, int ib, int ic) const {
        Vector2 a = verts_[ia].p, b = verts_[ib].p, c = verts_[ic].p;
        if (cross3(a, b, c) <= 0.0) return false;
        Vector2 lo{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})};
        Vector2 hi{std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})};
        bool blocked = grid.any_in(lo, hi, [&](int i) {
            const Vert& v = verts_[i];
            if (v.removed || i == ia || i == ib || i == ic) return false;
            if (same_point(v.p, a) || same_point(v.p, b) || same_point(v.p, c)) return false;
            // Only a vertex that turns inward can lie inside an ear.
            if (cross3(verts_[v.prev].p, v.p, verts_[v.next].p) > 0.0) return false;
            return in_triangle(a, b, c, v.p);
        });
        return !blocked;
    }

    // The outer vertex that a straight bridge from m can reach.
    int find_bridge(int outer_start, Vector2 m) const {
        int p = bridge_candidate(outer_start, m);
        if (p < 0) return -1;
        // Earlier bridges leave two vertices on one spot; the bridge must leave from the one whose
        // corner opens towards m, or the outline would cross itself.
        Vector2 at = verts_[p].p;
        int v = outer_start;
        do {
            const Vert& x = verts_[v];
            if (same_point(x.p, at) && in_sector(x.p, verts_[x.prev].p, verts_[x.next].p, m)) return v;
            v = x.next;
        } while (v != outer_start);
        return p;
    }

    // Whether `target` lies inside the corner at c between its neighbours (outline turning positively).
    static bool in_sector(Vector2 c, Vector2 prev, Vector2 next, Vector2 target) {
        Vector2 a = prev - c, b = next - c, d = target - c;
        if (b.cross(a) >= 0.0) return b.cross(d) > 0.0 && d.cross(a) > 0.0;
        return !(a.cross(d) >= 0.0 && d.cross(b) >= 0.0);
    }

    int bridge_candidate(int outer_start, Vector2 m) const {
        double best_x = std::numeric_limits<double>::infinity();
        int edge = -1;
        int v = outer_start;
        do {
            const Vert& a = verts_[v];
            const Vert& b = verts_[a.next];
            if ((a.p.y <= m.y && b.p.y >= m.y) || (b.p.y <= m.y && a.p.y >= m.y)) {
                double x = a.p.y == b.p.y ? std::max(a.p.x, b.p.x)
                                          : a.p.x + (m.y - a.p.y) * (b.p.x - a.p.x) / (b.p.y - a.p.y);
                if (x >= m.x && x < best_x) {
                    best_x = x;
                    edge = v;
                }
            }
            v = a.next;
        } while (v != outer_start);
        if (edge < 0) return -1;
        const Vert& ea = verts_[edge];
        const Vert& eb = verts_[ea.next];
        Vector2 hit{best_x, m.y};
        if (same_point(hit, ea.p)) return edge;
        if (same_point(hit, eb.p)) return ea.next;
        int candidate = ea.p.x > eb.p.x ? edge : ea.next;
        Vector2 pc = verts_[candidate].p;
        // A vertex turning inward inside the triangle (m, hit, candidate) would hide the candidate:
        // take the one closest in angle to the ray instead, the nearer on a tie.
        double best_angle = std::numeric_limits<double>::infinity();
        double best_dist = std::numeric_limits<double>::infinity();
        int best = candidate;
        v = outer_start;
        do {
            const Vert& x = verts_[v];
            if (v != candidate && x.p.x >= m.x && !same_point(x.p, pc) &&
                cross3(verts_[x.prev].p, x.p, verts_[x.next].p) <= 0.0) {
                bool inside = in_triangle(m, hit, pc, x.p) || in_triangle(m, pc, hit, x.p);
                if (inside && !same_point(x.p, hit)) {
                    double angle = std::abs(x.p.y - m.y) / std::max(x.p.x - m.x, 1e-12);
                    double dist = x.p.distance_squared_to(m);
                    if (angle < best_angle || (angle == best_angle && dist < best_dist)) {
                        best_angle = angle;
                        best_dist = dist;
                        best = v;
                    }
                }
            }
            v = x.next;
        } while (v != outer_start);
        return best;
    }

    std::vector<Vert> verts_;
};

bool has_area(const Polygon& ring) { return ring.size() >= 3 && polygon_signed_area(ring) != 0.0; }

int orientation(Vector2 a, Vector2 b, Vector2 c) {
    double v = (b - a).cross(c - a);
    return (v > 0.0) - (v < 0.0);
}

// p, on the line through a and b, lies on the segment between them.
bool within(Vector2 a, Vector2 b, Vector2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// The segments share at least one point (crossing or touching).
bool segments_meet(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    int o1 = orientation(a, b, c), o2 = orientation(a, b, d);
    int o3 = orientation(c, d, a), o4 = orientation(c, d, b);
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    return (o1 == 0 && within(a, b, c)) || (o2 == 0 && within(a, b, d)) || (o3 == 0 && within(c, d, a)) ||
           (o4 == 0 && within(c, d, b));
}

struct Edge {
    Vector2 a, b;
    int ring = 0;
    int k = 0;  // runs from the ring's corner k to corner k + 1
    int corners = 0;
};

// Whether the rings (an outline and its holes) neither cross nor touch themselves or each other.
// Repeated points count once; neighbouring edges may only share their corner, not double back.
// Edges are swept left to right, so only those whose spans overlap are compared.
bool rings_are_simple(const std::vector<const Polygon*>& rings) {
    std::vector<Edge> edges;
    for (size_t r = 0; r < rings.size(); ++r) {
        Polygon corners;
        for (Vector2 p : *rings[r])
            if (corners.empty() || !same_point(corners.back(), p)) corners.push_back(p);
        while (corners.size() > 1 && same_point(corners.front(), corners.back())) corners.pop_back();
        int m = static_cast<int>(corners.size());
        for (int k = 0; k < m; ++k)
            edges.push_back({corners[k], corners[(k + 1) % m], static_cast<int>(r), k, m});
    }
    auto lo_x = [](const Edge& e) { return std::min(e.a.x, e.b.x); };
    std::sort(edges.begin(), edges.end(), [&](const Edge& x, const Edge& y) { return lo_x(x) < lo_x(y); });
    std::vector<const Edge*> active;
    for (const Edge& e : edges) {
        double left = lo_x(e);
        std::erase_if(active, [&](const Edge* f) { return std::max(f->a.x, f->b.x) < left; });
        double top = std::min(e.a.y, e.b.y), bottom = std::max(e.a.y, e.b.y);
        for (const Edge* f : active) {
            if (std::max(f->a.y, f->b.y) < top || std::min(f->a.y, f->b.y) > bottom) continue;
            if (f->ring == e.ring && (f->k + 1) % e.corners == e.k) {
                if (orientation(f->a, f->b, e.b) == 0 && (e.b - f->b).dot(f->a - f->b) > 0.0) return false;
            } else if (e.ring == f->ring && (e.k + 1) % e.corners == f->k) {
                if (orientation(e.a, e.b, f->b) == 0 && (f->b - e.b).dot(e.a - e.b) > 0.0) return false;
            } else if (segments_meet(e.a, e.b, f->a, f->b)) {
                return false;
            }
        }
        active.push_back(&e);
    }
    return true;
}

}  // namespace

std::vector<int> triangulate_polygon(const Polygon& polygon) { return triangulate_polygon(polygon, {}); }

std::vector<int> triangulate_polygon(const Polygon& outer, const std::vector<Polygon>& holes) {
    size_t point_count = outer.size();
    for (const Polygon& hole : holes) point_count += hole.size();
    if (point_count > MaxTriangulatedPoints) return {};
    if (!has_area(outer)) return {};
    std::vector<const Polygon*> rings{&outer};
    for (const Polygon& hole : holes)
        if (has_area(hole)) rings.push_back(&hole);
    if (!rings_are_simple(rings)) return {};
    double outer_area = polygon_signed_area(outer);
    EarClipper clipper;
    int start = clipper.add_ring(outer, 0, outer_area < 0.0);
    int total = static_cast<int>(outer.size());
    double expected = std::abs(outer_area);

    // Holes join right to left, so each bridge sees the holes joined before it as part of the outline.
    std::vector<std::pair<double, size_t>> order;
    std::vector<int> first_index(holes.size());
    int next_index = static_cast<int>(outer.size());
    for (size_t h = 0; h < holes.size(); ++h) {
        first_index[h] = next_index;
        next_index += static_cast<int>(holes[h].size());
        if (!has_area(holes[h])) continue;
        double max_x = -std::numeric_limits<double>::infinity();
        for (Vector2 p : holes[h]) max_x = std::max(max_x, p.x);
        order.push_back({max_x, h});
    }
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [max_x, h] : order) {
        const Polygon& hole = holes[h];
        double area = polygon_signed_area(hole);
        int hole_start = clipper.add_ring(hole, first_index[h], area > 0.0);
        if (!clipper.bridge_hole(start, hole_start)) return {};
        total += static_cast<int>(hole.size()) + 2;
        expected -= std::abs(area);
    }

    std::vector<int> out;
    out.reserve(static_cast<size_t>(total) * 3);
    if (!clipper.clip(start, total, out)) return {};

    // A crossing outline still yields triangles, but they do not add up to its area.
    std::vector<Vector2> points(outer);
    for (const Polygon& hole : holes) points.insert(points.end(), hole.begin(), hole.end());
    double sum = 0.0;
    for (size_t i = 0; i + 2 < out.size(); i += 3)
        sum +=
            std::abs((points[out[i + 1]] - points[out[i]]).cross(points[out[i + 2]] - points[out[i]])) * 0.5;
    if (std::abs(sum - expected) > 1e-6 * std::max(1.0, std::abs(expected))) return {};
    return out;
}

}  // namespace eng::geom
