#pragma once

#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"
#include "engine/physics/shape_2d.h"

namespace eng {

class CollisionObject2D;

// A shape node: gives its parent collision object one shape, placed by this node's transform.
class CollisionShapeNode2D : public Node2D, public Reflected {
public:
    void set_disabled(bool on);
    bool is_disabled() const { return disabled_; }
    // Pieces placed by `xform`, the transform from this node to world space.
    virtual void append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const = 0;
    // Grows when the geometry changes (the shape resource's own changes included).
    virtual uint64_t get_geometry_version() const { return version_; }

protected:
    void _enter_tree() override;
    void _exit_tree() override;
    void geometry_changed();

private:
    CollisionObject2D* owner_object() const;
    uint64_t version_ = 1;
    bool disabled_ = false;
};

class CollisionShape2D : public CollisionShapeNode2D {
    ENG_CLASS(CollisionShape2D)
public:
    CollisionShape2D() = default;
    explicit CollisionShape2D(ShapeRef shape) : shape_(std::move(shape)) {}
    std::string get_class_name() const override { return "CollisionShape2D"; }

    void set_shape(ShapeRef shape);
    const ShapeRef& get_shape() const { return shape_; }
    void append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const override;
    uint64_t get_geometry_version() const override;

private:
    ShapeRef shape_;
};

// An outline given as points: SOLIDS fills it (a concave outline is split into triangles), SEGMENTS
// keeps only its edges, closed, as a wall.
class CollisionPolygon2D : public CollisionShapeNode2D {
    ENG_CLASS(CollisionPolygon2D)
public:
    enum class BuildMode { SOLIDS, SEGMENTS };

    CollisionPolygon2D() = default;
    explicit CollisionPolygon2D(std::vector<Vector2> polygon, BuildMode mode = BuildMode::SOLIDS);
    std::string get_class_name() const override { return "CollisionPolygon2D"; }

    void set_polygon(std::vector<Vector2> polygon);
    const std::vector<Vector2>& get_polygon() const { return polygon_; }
    void set_build_mode(BuildMode mode);
    BuildMode get_build_mode() const { return mode_; }
    void append_pieces(const Transform2D& xform, std::vector<ConvexPiece>& out) const override;

private:
    void rebuild();

    std::vector<Vector2> polygon_;
    // Convex parts of a solid outline, in local space.
    std::vector<std::vector<Vector2>> parts_;
    BuildMode mode_ = BuildMode::SOLIDS;
};

}  // namespace eng
