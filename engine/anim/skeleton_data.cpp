/*
 * Builds the triangles and outline ring of a shape part, and looks up the named pieces of a
 * skeleton. Lookups scan in stored order, so the first of two equal names wins; a miss gives -1
 * for an index and null otherwise. The prepare methods derive their data from other fields, so
 * they must run again after those fields change.
 */
#include "engine/anim/skeleton_data.h"

#include "engine/geom/triangulate.h"

namespace eng {

void ShapePart::prepare() {
    indices = geom::triangulate_polygon(points);
    outline_points.clear();
    if (outline_width <= 0.0 || outline.a <= 0.0 || points.size() < 3) return;
    // Each point moves out along the mean of its two edge normals, by the winding's outward side.
    double area = 0.0;
    // Sums to twice the signed area; just the sign is used, to turn normals outward whichever way
    // the points run.
    for (size_t i = 0; i < points.size(); ++i) area += points[i].cross(points[(i + 1) % points.size()]);
    double side = area > 0 ? 1.0 : -1.0;
    size_t n = points.size();
    outline_points.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Vector2 prev = points[(i + n - 1) % n], cur = points[i], next = points[(i + 1) % n];
        Vector2 n1 = (cur - prev).orthogonal().normalized() * side;
        Vector2 n2 = (next - cur).orthogonal().normalized() * side;
        Vector2 dir = (n1 + n2).normalized();
        double cos_half = dir.dot(n1);
        // Dividing by the cosine keeps the outline's edges outline_width from the shape's: a
        // square corner has cos_half 0.707 and moves 1.41 widths. The 0.35 floor caps sharp
        // corners at about 2.86 widths.
        double push = cos_half > 0.35 ? outline_width / cos_half : outline_width / 0.35;
        outline_points[i] = cur + dir * push;
    }
}

int SkeletonData::find_bone(std::string_view bone_name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone_name) return int(i);
    return -1;
}

int SkeletonData::find_slot(std::string_view slot_name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slot_name) return int(i);
    return -1;
}

int SkeletonData::find_event(std::string_view event_name) const {
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].name == event_name) return int(i);
    return -1;
}

// The pointer aims into `animations`, so adding or removing animations can leave it dangling.
const Animation* SkeletonData::find_animation(std::string_view animation_name) const {
    for (const Animation& a : animations)
        if (a.name == animation_name) return &a;
    return nullptr;
}

SkinRef SkeletonData::find_skin(std::string_view skin_name) const {
    for (const SkinRef& s : skins)
        if (s && s->get_name() == skin_name) return s;
    return nullptr;
}

std::vector<std::string> SkeletonData::get_animation_names() const {
    std::vector<std::string> out;
    out.reserve(animations.size());
    for (const Animation& a : animations) out.push_back(a.name);
    return out;
}

void SkeletonData::prepare() {
    for (Animation& a : animations) a.prepare();
}

}  // namespace eng
