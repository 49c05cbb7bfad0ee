/*
 * Redraws the baked polygons and enabled links of its tree's map, looking the map up at each draw
 * and drawing nothing without one.
 */
#include "engine/nav/nav_debug_draw.h"

#include "engine/core/scene_tree.h"
#include "engine/nav/nav_map.h"
#include "engine/nav/navigation_link_2d.h"
#include "engine/render/canvas.h"

namespace eng {

NavDebugDraw::NavDebugDraw() {
    // Under the shapes of the physics drawing, over the game.
    set_z_index(3990);
    // Keeps the z index absolute, whatever the parent's is.
    set_z_as_relative(false);
    // The redraw is queued from _internal_process, so the picture follows a new bake.
    set_internal_process(true);
}

void NavDebugDraw::_draw(Canvas& canvas) {
    SceneTree* tree = get_tree();
    NavMap* map = tree ? NavMap::find(*tree) : nullptr;
    if (!map) return;
    const Color fill(0.1, 0.7, 0.9, 0.22), edge(0.2, 0.85, 1.0, 0.8);
    for (auto& poly : map->get_baked_polygons()) {
        canvas.draw_colored_polygon(poly, fill);
        auto ring = poly;
        // A polyline stays open, so the first corner is repeated to close the outline.
        ring.push_back(poly[0]);
        canvas.draw_polyline(ring, edge, 1.0);
    }
    const Color link(1.0, 0.85, 0.2, 0.9);
    for (NavigationLink2D* l : map->get_links()) {
        if (!l->is_enabled()) continue;
        Vector2 a = l->get_global_start_position(), b = l->get_global_end_position();
        canvas.draw_line(a, b, link, 2.0);
        canvas.draw_circle(a, 4.0, link);
        canvas.draw_circle(b, 4.0, link);
    }
}

}  // namespace eng
