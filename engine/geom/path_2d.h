#pragma once

#include <memory>
#include <vector>

#include "engine/core/node2d.h"
#include "engine/geom/curve_2d.h"

namespace eng {

// A curve placed on the map in this node's space: walls, cliffs and paths follow one.
class Path2D : public Node2D {
public:
    std::string get_class_name() const override { return "Path2D"; }
    static const ClassInfo& static_class_info();

    void set_curve(std::shared_ptr<Curve2D> curve) { curve_ = std::move(curve); }
    const std::shared_ptr<Curve2D>& get_curve() const { return curve_; }

    // The curve turned into points in this node's space; empty without a curve.
    std::vector<Vector2> tessellate(int max_stages = 5, double tolerance_degrees = 4.0) const;

private:
    std::shared_ptr<Curve2D> curve_;
};

}  // namespace eng
