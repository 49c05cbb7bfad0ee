#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/resource.h"
#include "engine/core/signal.h"

namespace eng {

// A path of cubic Bézier spans: each point has an in handle and an out handle, relative to the
// point. Walls, cliffs and paths on the maps follow one, and rebuild when it changes.
class Curve2D : public Resource {
    ENG_CLASS(Curve2D)
public:
    // After every change of a point, a handle or the lists.
    Signal<> changed;

    int get_point_count() const { return static_cast<int>(points_.size()); }
    void add_point(Vector2 position, Vector2 in = {}, Vector2 out = {});
    void clear_points();
    Vector2 get_point_position(int i) const;
    Vector2 get_point_in(int i) const;
    Vector2 get_point_out(int i) const;
    void set_point_position(int i, Vector2 p);
    void set_point_in(int i, Vector2 in);
    void set_point_out(int i, Vector2 out);

    // The point at parameter t (0 to 1) of the span that starts at point i.
    Vector2 sample(int i, double t) const;

    // Every curve point, and between two points the midpoints where the path bends: the span's
    // parameter interval is halved level by level down to `max_stages`, and a midpoint is kept when
    // the directions into and out of it differ by more than `tolerance_degrees`. Points come in
    // order along the curve.
    std::vector<Vector2> tessellate(int max_stages = 5, double tolerance_degrees = 4.0) const;

    // Field-table views: positions, in handles and out handles as parallel lists.
    const std::vector<Vector2>& get_points() const { return points_; }
    void set_points(std::vector<Vector2> points);
    const std::vector<Vector2>& get_in_handles() const { return in_; }
    void set_in_handles(std::vector<Vector2> in);
    const std::vector<Vector2>& get_out_handles() const { return out_; }
    void set_out_handles(std::vector<Vector2> out);

private:
    std::vector<Vector2> points_;
    std::vector<Vector2> in_;
    std::vector<Vector2> out_;
};

// The cubic Bézier through p0 and p3 with control points p1 and p2, at t.
Vector2 bezier_point(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, double t);

// A value over 0 to 1 by points (x, value), sampled by straight interpolation between them and held
// flat past the ends.
class Curve : public Resource {
    ENG_CLASS(Curve)
public:
    void add_point(Vector2 point);
    const std::vector<Vector2>& get_points() const { return points_; }
    // Points are kept sorted by x.
    void set_points(std::vector<Vector2> points);
    double sample(double x) const;

private:
    std::vector<Vector2> points_;
};

// Colours over 0 to 1, blended in straight lines between their offsets.
class Gradient : public Resource {
    ENG_CLASS(Gradient)
public:
    Gradient();
    const std::vector<double>& get_offsets() const { return offsets_; }
    void set_offsets(std::vector<double> offsets) { offsets_ = std::move(offsets); }
    const std::vector<Color>& get_colors() const { return colors_; }
    void set_colors(std::vector<Color> colors) { colors_ = std::move(colors); }
    // The offsets and colours pair up by position; extra entries of the longer list are ignored.
    Color sample(double offset) const;

private:
    std::vector<double> offsets_;
    std::vector<Color> colors_;
};

}  // namespace eng
