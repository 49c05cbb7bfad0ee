/*
 * Forwards tessellation to the held curve and registers the `curve` property along with the Node2D
 * base; the class info is set up once, on the first request.
 */
#include "engine/geom/path_2d.h"

#include "engine/core/class_info.h"

namespace eng {

std::vector<Vector2> Path2D::tessellate(int max_stages, double tolerance_degrees) const {
    if (!curve_) return {};
    return curve_->tessellate(max_stages, tolerance_degrees);
}

const ClassInfo& Path2D::static_class_info() {
    static const ClassInfo& info = ClassBuilder<Path2D>::make("Path2D", [](ClassBuilder<Path2D>& c) {
        c.property("curve", &Path2D::get_curve, &Path2D::set_curve).base<Node2D>();
    });
    return info;
}

}  // namespace eng
