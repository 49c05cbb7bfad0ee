/*
 * Calls the derived class's apply_skin before its rebake, then ties rebake to the child curve's
 * changed signal.
 */
#include "main/zone/map_nodes/curve_segment.h"

#include "engine/geom/path_2d.h"

namespace quib {

void CurveSegment::_ready() {
    apply_skin();
    rebake();
    auto* path = get_node_as<eng::Path2D>("Curve");
    if (!path || !path->get_curve()) return;
    // An earlier watch of this segment's is dropped.
    eng::Signal<>& changed = path->get_curve()->changed;
    // Without this, a second ready on the same curve would run rebake twice per change.
    changed.disconnect_all(this);
    changed.connect(this, [this] { rebake(); });
}

std::vector<eng::Vector2> CurveSegment::curve_points() {
    auto* path = get_node_as<eng::Path2D>("Curve");
    if (!path || !path->get_curve() || path->get_curve()->get_point_count() < 2) return {};
    return path->tessellate(tessellation_stages, tessellation_tolerance_deg);
}

}  // namespace quib
