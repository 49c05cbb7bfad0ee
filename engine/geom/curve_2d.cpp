/*
 * Evaluates three point-defined resources: a path of cubic spans, a piecewise linear function of
 * x, and a colour ramp. Each registers its lists as properties with whole-list getters and
 * setters, so parallel lists can differ in length between two calls. Curve2D copes by reading
 * missing handles as zero and growing a handle list when a single handle is set, while Gradient
 * uses only the paired entries. Tessellation goes through `sample`, which reads handles through
 * the same tolerant getters.
 */
#include "engine/geom/curve_2d.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace eng {

ENG_DEFINE_CLASS(Curve2D, "Curve2D") {
    c.property("points", &Curve2D::get_points, &Curve2D::set_points)
        .property("in_handles", &Curve2D::get_in_handles, &Curve2D::set_in_handles)
        .property("out_handles", &Curve2D::get_out_handles, &Curve2D::set_out_handles)
        .base<Resource>();
}

ENG_DEFINE_CLASS(Curve, "Curve") {
    c.property("points", &Curve::get_points, &Curve::set_points).base<Resource>();
}

// The default lists here equal the ones the constructor sets, so the two places must change
// together.
ENG_DEFINE_CLASS(Gradient, "Gradient") {
    c.property("offsets", &Gradient::get_offsets, &Gradient::set_offsets, std::vector<double>{0.0, 1.0})
        .property("colors", &Gradient::get_colors, &Gradient::set_colors,
                  std::vector<Color>{Color(0, 0, 0, 1), Color(1, 1, 1, 1)})
        .base<Resource>();
}

// The four weights sum to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125; at 0 and 1 the
// result is p0 and p3.
Vector2 bezier_point(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, double t) {
    double u = 1.0 - t;
    return p0 * (u * u * u) + p1 * (3.0 * u * u * t) + p2 * (3.0 * u * t * t) + p3 * (t * t * t);
}

void Curve2D::add_point(Vector2 position, Vector2 in, Vector2 out) {
    // Both handle lists are first brought to the current point count. With three points and one in
    // handle, a bare push would attach the new handle to the second point instead of the fourth.
    in_.resize(points_.size());
    out_.resize(points_.size());
    points_.push_back(position);
    in_.push_back(in);
    out_.push_back(out);
    changed.emit();
}

void Curve2D::clear_points() {
    points_.clear();
    in_.clear();
    out_.clear();
    changed.emit();
}

namespace {
Vector2 at_or_zero(const std::vector<Vector2>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : Vector2{};
}
// `count` is the number of points, not the length of `list`: a short handle list grows to it, and
// an index outside it is ignored.
void set_at(std::vector<Vector2>& list, int i, Vector2 v, size_t count) {
    if (i < 0 || i >= static_cast<int>(count)) return;
    if (list.size() < count) list.resize(count);
    list[i] = v;
}
}  // namespace

Vector2 Curve2D::get_point_position(int i) const { return at_or_zero(points_, i); }
Vector2 Curve2D::get_point_in(int i) const { return at_or_zero(in_, i); }
Vector2 Curve2D::get_point_out(int i) const { return at_or_zero(out_, i); }
void Curve2D::set_point_position(int i, Vector2 p) {
    // Checked here as well as in `set_at`, so that an ignored index does not emit `changed`.
    if (i < 0 || i >= get_point_count()) return;
    set_at(points_, i, p, points_.size());
    changed.emit();
}
void Curve2D::set_point_in(int i, Vector2 in) {
    if (i < 0 || i >= get_point_count()) return;
    set_at(in_, i, in, points_.size());
    changed.emit();
}
void Curve2D::set_point_out(int i, Vector2 out) {
    if (i < 0 || i >= get_point_count()) return;
    set_at(out_, i, out, points_.size());
    changed.emit();
}
// Replaces the positions alone; the handle lists keep their length and contents. Each list setter
// emits on its own, so listeners may run while the lists do not match yet.
void Curve2D::set_points(std::vector<Vector2> points) {
    points_ = std::move(points);
    changed.emit();
}
void Curve2D::set_in_handles(std::vector<Vector2> in) {
    in_ = std::move(in);
    changed.emit();
}
void Curve2D::set_out_handles(std::vector<Vector2> out) {
    out_ = std::move(out);
    changed.emit();
}

Vector2 Curve2D::sample(int i, double t) const {
    int n = get_point_count();
    if (n == 0) return {};
    if (i < 0) return points_.front();
    if (i >= n - 1) return points_.back();
    Vector2 a = points_[i], b = points_[i + 1];
    // Handles are offsets, so each is added to its own point. With zero handles the span is
    // straight but t is not proportional to distance: from 0 to 100, t = 0.25 gives 15.625.
    return bezier_point(a, a + get_point_out(i), b + get_point_in(i + 1), b, t);
}

std::vector<Vector2> Curve2D::tessellate(int max_stages, double tolerance_degrees) const {
    std::vector<Vector2> out;
    int n = get_point_count();
    if (n == 0) return out;
    max_stages = std::clamp(max_stages, 0, 16);
    // Comparing dot products of unit vectors with this cosine avoids an arccosine per midpoint; 4
    // degrees gives about 0.9976.
    double min_dot = std::cos(deg_to_rad(tolerance_degrees));
    out.push_back(points_[0]);
    for (int i = 0; i + 1 < n; ++i) {
        // Keyed by parameter, so midpoints from every level come out in order along the span.
        std::map<double, Vector2> kept;
        // Every level is tested even if a coarser one found no bend, since an S-shaped span can
        // look straight at its middle and still turn at 0.25. The default 5 stages run levels 0 to
        // 5, testing 63 midpoints per span.
        for (int level = 0; level <= max_stages; ++level) {
            int intervals = 1 << level;
            double step = 1.0 / intervals;
            for (int k = 0; k < intervals; ++k) {
                double t0 = k * step, t1 = t0 + step, tm = t0 + step * 0.5;
                Vector2 a = sample(i, t0), m = sample(i, tm), b = sample(i, t1);
                Vector2 da = (m - a).normalized(), db = (b - m).normalized();
                if (da.dot(db) < min_dot) kept.emplace(tm, m);
            }
        }
        for (auto& [t, p] : kept) out.push_back(p);
        // Each span adds only its end point, so a joint shared by two spans appears once.
        out.push_back(points_[i + 1]);
    }
    return out;
}

void Curve::add_point(Vector2 point) {
    points_.push_back(point);
    // Goes through the setter to restore the order by x, which `sample` relies on for its binary
    // search.
    set_points(std::move(points_));
}

void Curve::set_points(std::vector<Vector2> points) {
    // The stable sort keeps points of equal x in the order given, which decides the two sides of a
    // step.
    std::stable_sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
    points_ = std::move(points);
}

double Curve::sample(double x) const {
    if (points_.empty()) return 0.0;
    if (x <= points_.front().x) return points_.front().y;
    if (x >= points_.back().x) return points_.back().y;
    // x lies strictly between the first and last point here, so `hi` is never the beginning or the
    // end. For (0,0), (5,1), (5,3), (10,3), x = 5 starts from the later point and gives 3, while
    // values just below 5 approach 1.
    auto hi =
        std::upper_bound(points_.begin(), points_.end(), x, [](double v, Vector2 p) { return v < p.x; });
    Vector2 b = *hi, a = *(hi - 1);
    if (b.x == a.x) return b.y;
    return lerp(a.y, b.y, (x - a.x) / (b.x - a.x));
}

Gradient::Gradient() : offsets_{0.0, 1.0}, colors_{Color(0, 0, 0, 1), Color(1, 1, 1, 1)} {}

Color Gradient::sample(double offset) const {
    size_t n = std::min(offsets_.size(), colors_.size());
    if (n == 0) return Color(1, 1, 1, 1);
    if (offset <= offsets_[0]) return colors_[0];
    // Takes the first offset that reaches the requested one, which presumes ascending offsets; the
    // setter does not sort them. With offsets 0.2 and 0.6, a request for 0.3 blends at t = 0.25.
    for (size_t i = 1; i < n; ++i) {
        if (offset <= offsets_[i]) {
            double span = offsets_[i] - offsets_[i - 1];
            double t = span > 0.0 ? (offset - offsets_[i - 1]) / span : 1.0;
            return colors_[i - 1].lerp(colors_[i], t);
        }
    }
    return colors_[n - 1];
}

}  // namespace eng
