/*
 * Walks a map's node tree and turns walls, vertical walls, archways and navigation polygons into
 * world-space lines, end-point pairs and fill polygons. visit sends each node by its type to a
 * bake function, and these append to one shared MinimapGeometry. The navigation polygons are also
 * reduced to their outline by counting how often each edge occurs and chaining the edges that
 * occur once. The full bounds are measured from lines alone, so archways and fill polygons do not
 * widen them.
 */
#include "main/ui/minimap/minimap_geometry.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/geom/path_2d.h"
#include "engine/render/polygon_2d.h"
#include "main/zone/map/map_navigation.h"
#include "main/zone/map/minimap_resource.h"
#include "main/zone/map_nodes/map_wall/archway.h"
#include "main/zone/map_nodes/map_wall/vertical_wall.h"
#include "main/zone/map_nodes/map_wall/wall_segment.h"

namespace quib {

namespace {

// The minimap's own fixed tessellation, whatever the wall's drawing settings.
constexpr int WallTessellationStages = 5;
constexpr double WallTessellationDegrees = 4.0;

// Breaks the tessellated curve at the wall's holes, so each stretch between them becomes a
// polyline of its own, then adds the corner ticks. Points that fall in a hole are left out, so a
// gap runs between the nearest points outside it.
void bake_wall(const WallSegment& wall, const MinimapResource& settings, MinimapGeometry& out) {
    auto* path = wall.get_node_as<eng::Path2D>("Curve");
    if (!path || !path->get_curve() || path->get_curve()->get_point_count() < 2) return;
    const std::vector<eng::Vector2> points =
        path->tessellate(WallTessellationStages, WallTessellationDegrees);
    if (points.size() < 2) return;
    const std::vector<HoleRange> holes = wall.hole_ranges();
    // The holes are ranges of x in the wall's space while the points are in the path's, so a point
    // goes through global coordinates to be compared.
    auto wall_x = [&](eng::Vector2 p) { return wall.to_local(path->to_global(p)).x; };

    std::vector<eng::Vector2> piece;
    for (eng::Vector2 p : points) {
        if (in_holes(holes, wall_x(p))) {
            // A lone point draws no line and is dropped. Points that lie outside, outside, in a
            // hole, outside, outside give two pieces of two points each.
            if (piece.size() >= 2) out.lines.push_back(piece);
            piece.clear();
            continue;
        }
        piece.push_back(path->to_global(p));
    }
    // The last piece has no hole after it to end it, so it is added here.
    if (piece.size() >= 2) out.lines.push_back(std::move(piece));

    std::shared_ptr<WallSkin> skin = wall.get_skin();
    if (!settings.draw_wall_corner_ticks || !skin) return;
    // The offsets are applied in the path's space, before the change to world space, so a tick
    // turns and scales with the path.
    auto tick = [&](eng::Vector2 p) {
        out.lines.push_back({path->to_global(p - eng::Vector2{0, skin->cap_depth + skin->cap_height}),
                             path->to_global(p + eng::Vector2{0, skin->face_depth})});
    };
    if (wall.corner_decal_at_start) tick(points.front());
    if (wall.corner_decal_at_end) tick(points.back());
    // Inner points only, since a turn needs a segment on both sides; the two ends get their ticks
    // from the flags above. Segments of almost no length are skipped because their direction means
    // nothing.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const eng::Vector2 in = points[i] - points[i - 1];
        const eng::Vector2 outgoing = points[i + 1] - points[i];
        if (in.length() < 0.001 || outgoing.length() < 0.001) continue;
        if (in_holes(holes, wall_x(points[i]))) continue;
        if (turn_degrees(in, outgoing) >= skin->corner_angle_threshold_deg) tick(points[i]);
    }
}

void bake_vertical_wall(const VerticalWall& wall, MinimapGeometry& out) {
    auto* backing = wall.get_node_as<eng::Polygon2D>("Backing");
    if (!backing || backing->get_polygon().size() < 3) return;
    std::vector<eng::Vector2> loop;
    for (eng::Vector2 p : backing->get_polygon()) loop.push_back(backing->to_global(p));
    // Repeating the first point closes the ring when it is drawn as a polyline.
    loop.push_back(loop.front());
    out.lines.push_back(std::move(loop));
}

void bake_archway(const Archway& arch, MinimapGeometry& out) {
    auto* left = arch.get_node_as<eng::Node2D>("LeftAnchor");
    auto* right = arch.get_node_as<eng::Node2D>("RightAnchor");
    if (left && right) out.archways.emplace_back(left->get_global_position(), right->get_global_position());
}

void bake_navigation(const MapNavigation& nav, MinimapGeometry& out) {
    std::vector<std::vector<eng::Vector2>> polygons = nav.get_global_polygons();
    // The outlines must be taken first: the loop after this one moves the polygons away.
    for (std::vector<eng::Vector2>& outline : walkable_outlines(polygons))
        out.lines.push_back(std::move(outline));
    for (std::vector<eng::Vector2>& polygon : polygons)
        if (polygon.size() >= 3) out.walkable.push_back(std::move(polygon));
}

void visit(eng::Node& node, const MinimapResource& settings, MinimapGeometry& out) {
    if (settings.source & MinimapResource::SOURCE_WALLS) {
        if (auto* wall = dynamic_cast<WallSegment*>(&node)) {
            bake_wall(*wall, settings, out);
        } else if (auto* vertical = dynamic_cast<VerticalWall*>(&node)) {
            bake_vertical_wall(*vertical, out);
        } else if (auto* arch = dynamic_cast<Archway*>(&node)) {
            bake_archway(*arch, out);
        }
    }
    // Tested apart from the walls because the source is a set of flags and both may be set.
    if (settings.source & MinimapResource::SOURCE_NAVIGATION) {
        if (auto* nav = dynamic_cast<MapNavigation*>(&node)) bake_navigation(*nav, out);
    }
    // Children are visited even when their parent was baked or its kind was not asked for.
    for (eng::Node* child : node.get_children()) visit(*child, settings, out);
}

// Shared polygon corners are the same points, give or take rounding in the scene file.
std::pair<long long, long long> corner_key(eng::Vector2 p) {
    // Snaps to sixteenths of a unit, so 9.99 and 10.01 both become 160 and count as one corner.
    return {std::llround(p.x * 16.0), std::llround(p.y * 16.0)};
}

}  // namespace

MinimapGeometry collect_minimap_geometry(eng::Node& root, const MinimapResource& settings) {
    MinimapGeometry out;
    visit(root, settings, out);
    return out;
}

eng::Rect2 minimap_full_bounds(const std::vector<std::vector<eng::Vector2>>& lines, double padding) {
    bool any = false;
    eng::Rect2 bounds;
    for (const std::vector<eng::Vector2>& line : lines) {
        for (eng::Vector2 p : line) {
            // The first point starts the rectangle; expanding the default one instead would pull
            // the world's origin into the bounds.
            bounds = any ? bounds.expand(p) : eng::Rect2{p, {}};
            any = true;
        }
    }
    // Tested before the padding is added, so a single level or upright line also gets the unit
    // rectangle.
    if (!any || bounds.size.x <= 0.0 || bounds.size.y <= 0.0) return {0, 0, 1, 1};
    return bounds.grow(padding);
}

std::vector<std::vector<eng::Vector2>> walkable_outlines(
    const std::vector<std::vector<eng::Vector2>>& polygons) {
    using Key = std::pair<long long, long long>;
    // An inner edge is walked once each way by its two polygons; what is left is the outline.
    std::map<std::pair<Key, Key>, int> edge_count;
    auto edges_of = [](const std::vector<eng::Vector2>& poly, auto&& fn) {
        // The modulo adds the closing edge from the last point back to the first.
        for (size_t i = 0; i < poly.size(); ++i) fn(poly[i], poly[(i + 1) % poly.size()]);
    };
    for (const auto& poly : polygons) {
        if (poly.size() < 2) continue;
        edges_of(poly, [&](eng::Vector2 a, eng::Vector2 b) {
            Key ka = corner_key(a), kb = corner_key(b);
            // The smaller key goes first, so A to B and B to A count as one edge. Two squares side
            // by side give 8 visits to 7 different edges; the shared one reaches 2 and the other 6
            // form the outline.
            ++edge_count[ka < kb ? std::make_pair(ka, kb) : std::make_pair(kb, ka)];
        });
    }
    struct Edge {
        eng::Vector2 a, b;
        bool used = false;
    };
    std::vector<Edge> edges;
    std::multimap<Key, size_t> at_corner;
    for (const auto& poly : polygons) {
        if (poly.size() < 2) continue;
        edges_of(poly, [&](eng::Vector2 a, eng::Vector2 b) {
            Key ka = corner_key(a), kb = corner_key(b);
            if (edge_count[ka < kb ? std::make_pair(ka, kb) : std::make_pair(kb, ka)] != 1) return;
            // Filed under both ends, as the walk below may reach the edge from either.
            at_corner.emplace(ka, edges.size());
            at_corner.emplace(kb, edges.size());
            edges.push_back({a, b});
        });
    }
    // Walked without regard to direction, as neighbouring polygons may wind either way.
    std::vector<std::vector<eng::Vector2>> loops;
    for (size_t first = 0; first < edges.size(); ++first) {
        if (edges[first].used) continue;
        edges[first].used = true;
        std::vector<eng::Vector2> loop{edges[first].a};
        eng::Vector2 at = edges[first].b;
        const Key start = corner_key(edges[first].a);
        // Ends back at the starting corner or where no unused edge goes on. Each step uses up an
        // edge, so the walk is bound to finish.
        while (corner_key(at) != start) {
            loop.push_back(at);
            auto [lo, hi] = at_corner.equal_range(corner_key(at));
            auto next = std::find_if(lo, hi, [&](const auto& e) { return !edges[e.second].used; });
            if (next == hi) break;
            Edge& e = edges[next->second];
            e.used = true;
            // The edge may be stored against the direction of the walk, so the end that is not the
            // present corner comes next.
            at = corner_key(e.a) == corner_key(at) ? e.b : e.a;
        }
        // A chain that ran out of edges before coming back stays an open line.
        if (corner_key(at) == start) loop.push_back(loop.front());
        if (loop.size() >= 2) loops.push_back(std::move(loop));
    }
    return loops;
}

}  // namespace quib
