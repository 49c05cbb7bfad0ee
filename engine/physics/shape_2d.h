#pragma once

#include <memory>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/math.h"
#include "engine/core/resource.h"
#include "engine/physics/convex_piece.h"

namespace eng {

// A collision shape in its owner's local space, shared by the nodes that use it. Shapes are tested
// as convex pieces placed by a transform. A resource, so scene files define shapes and share them.
class Shape2D : public Resource {
public:
    enum class Kind { CIRCLE, RECTANGLE, CAPSULE, CONVEX_POLYGON, CONCAVE_POLYGON, SEGMENT };

    virtual Kind get_kind() const = 0;
    // Appends this shape's pieces placed by `xform` (scale, rotation and skew included).
    virtual void append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const = 0;
    // The outline drawn by the debug drawing, in local space.
    virtual std::vector<Vector2> get_debug_outline() const = 0;
    // Grows whenever the geometry changes, so users can refresh their cached pieces.
    uint64_t get_version() const { return version_; }

protected:
    void changed() { ++version_; }

private:
    uint64_t version_ = 1;
};

using ShapeRef = std::shared_ptr<Shape2D>;

class CircleShape2D : public Shape2D {
    ENG_CLASS(CircleShape2D)
public:
    explicit CircleShape2D(double radius = 10.0) : radius_(radius) {}
    Kind get_kind() const override { return Kind::CIRCLE; }
    void set_radius(double r);
    double get_radius() const { return radius_; }
    void append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const override;
    std::vector<Vector2> get_debug_outline() const override;

private:
    double radius_;
};

// Centred on the origin.
class RectangleShape2D : public Shape2D {
    ENG_CLASS(RectangleShape2D)
public:
    explicit RectangleShape2D(Vector2 size = {20.0, 20.0}) : size_(size) {}
    Kind get_kind() const override { return Kind::RECTANGLE; }
    void set_size(Vector2 s);
    Vector2 get_size() const { return size_; }
    void append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const override;
    std::vector<Vector2> get_debug_outline() const override;

private:
    Vector2 size_;
};

// Upright: `height` is the whole length from cap to cap, never less than twice the radius.
class CapsuleShape2D : public Shape2D {
    ENG_CLASS(CapsuleShape2D)
public:
    CapsuleShape2D(double radius = 10.0, double height = 30.0) : radius_(radius), height_(height) {}
    Kind get_kind() const override { return Kind::CAPSULE; }
    void set_radius(double r);
    double get_radius() const { return radius_; }
    void set_height(double h);
    double get_height() const { return height_; }
    void append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const override;
    std::vector<Vector2> get_debug_outline() const override;

private:
    double radius_;
    double height_;
};

// A convex outline in either winding. A concave outline given here is replaced by its hull.
class ConvexPolygonShape2D : public Shape2D {
    ENG_CLASS(ConvexPolygonShape2D)
public:
    explicit ConvexPolygonShape2D(std::vector<Vector2> points = {});
    Kind get_kind() const override { return Kind::CONVEX_POLYGON; }
    void set_points(std::vector<Vector2> points);
    const std::vector<Vector2>& get_points() const { return points_; }
    void append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const override;
    std::vector<Vector2> get_debug_outline() const override { return points_; }

private:
    std::vector<Vector2> points_;
};

// Hollow: a set of segments, two points each (walls drawn as lines). Overlaps touch the segments
// only; nothing inside the outline is covered.
class ConcavePolygonShape2D : public Shape2D {
    ENG_CLASS(ConcavePolygonShape2D)
public:
    explicit ConcavePolygonShape2D(std::vector<Vector2> segments = {}) : segments_(std::move(segments)) {}
    Kind get_kind() const override { return Kind::CONCAVE_POLYGON; }
    void set_segments(std::vector<Vector2> segments);
    const std::vector<Vector2>& get_segments() const { return segments_; }
    void append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const override;
    std::vector<Vector2> get_debug_outline() const override { return segments_; }

private:
    std::vector<Vector2> segments_;
};

class SegmentShape2D : public Shape2D {
    ENG_CLASS(SegmentShape2D)
public:
    SegmentShape2D(Vector2 a = {}, Vector2 b = {10.0, 0.0}) : a_(a), b_(b) {}
    Kind get_kind() const override { return Kind::SEGMENT; }
    void set_a(Vector2 a);
    void set_b(Vector2 b);
    Vector2 get_a() const { return a_; }
    Vector2 get_b() const { return b_; }
    void append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const override;
    std::vector<Vector2> get_debug_outline() const override { return {a_, b_}; }

private:
    Vector2 a_, b_;
};

// The convex hull of the points, counter-clockwise on screen; fewer than three points come back as given.
std::vector<Vector2> convex_hull(std::vector<Vector2> points);

// Empties `pieces`, keeping their point lists for the next pieces a shape makes.
void recycle_pieces(std::vector<ConvexPiece>& pieces);

}  // namespace eng
