#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/scene/packed_scene.h"

namespace quib {

// A wall, cliff or path drawn along its child "Curve": dressed in its skin and built from the curve
// when ready, built again whenever the curve changes, and its marks baked into a decal scene.
class CurveSegment : public eng::Node2D {
public:
    virtual void apply_skin() = 0;
    virtual void rebake() = 0;

    int tessellation_stages = 5;
    double tessellation_tolerance_deg = 4.0;
    std::shared_ptr<eng::PackedScene> decal_scene;

protected:
    void _ready() override;
    // The child "Curve" as a line; empty while the curve has fewer than two points.
    std::vector<eng::Vector2> curve_points();
};

}  // namespace quib
