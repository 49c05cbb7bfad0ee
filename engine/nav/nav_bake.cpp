/*
 * Builds the map's single Detour tile from the outlines of the enabled regions and from the
 * enabled links. Outlines become convex polygons, their points are snapped to a 16-bit grid and
 * welded, edges are split at T-junctions, and the pieces are cut to Detour's vertex limit and
 * joined across equal edges. Each stage relies on the one before, because neighbours are found
 * only by equal vertex indices. The result lands in the map's detail as a mesh, a query and tables
 * that lead from a Detour polygon back to its region or link.
 */
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/geom/polygon.h"
#include "engine/geom/triangulate.h"
#include "engine/nav/nav_detour.h"
#include "engine/nav/navigation_link_2d.h"
#include "engine/nav/navigation_region_2d.h"

namespace eng {

namespace {

// Marks an unused vertex slot and an edge without a neighbour in Detour's polygon arrays, so no
// real vertex may have this index.
constexpr uint16_t NO_INDEX = 0xffff;

// One convex polygon in map coordinates; `order` is its region's index in the map's list, with
// disabled regions counted too.
struct GroundPoly {
    std::vector<Vector2> points;
    NavigationRegion2D* region = nullptr;
    int order = 0;
};

// Detour's portals and funnel expect one winding only: counter-clockwise as our screen shows the
// outline (y down, mapped onto Detour's z). Outlines given the other way round are turned.
void wind_for_detour(std::vector<Vector2>& pts) { geom::set_polygon_winding(pts, false); }

// A convex outline goes in whole, which keeps the polygon count low; any other is triangulated and
// each triangle becomes a polygon of its own.
void add_outline(std::vector<Vector2> pts, NavigationRegion2D* region, int order,
                 std::vector<GroundPoly>& out) {
    // Repeated points are dropped first, and then a closing point equal to the first: A B B C A
    // becomes A B C.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    while (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    if (pts.size() < 3) return;
    if (geom::polygon_area(pts) > 1e-9 && geom::is_polygon_convex(pts)) {
        wind_for_detour(pts);
        out.push_back({std::move(pts), region, order});
        return;
    }
    std::vector<int> tris = geom::triangulate_polygon(pts);
    if (tris.empty()) {
        log_warning(strf("[NavMap] a polygon of region '%s' cannot be walked; it is left out",
                         region->get_name().c_str()));
        return;
    }
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        std::vector<Vector2> tri{pts[tris[t]], pts[tris[t + 1]], pts[tris[t + 2]]};
        wind_for_detour(tri);
        out.push_back({std::move(tri), region, order});
    }
}

// Twice the signed area of the triangle a, b, c in grid steps, zero when the three are in line.
// For (0, 0), (4, 0), (0, 3) it is 4 * 3 - 0 = 12. Each vertex takes three numbers, and the height
// in the middle is skipped.
double quantised_cross(const std::vector<uint16_t>& v, uint16_t a, uint16_t b, uint16_t c) {
    double ax = v[a * 3], az = v[a * 3 + 2];
    return (v[b * 3] - ax) * (v[c * 3 + 2] - az) - (v[b * 3 + 2] - az) * (v[c * 3] - ax);
}

// Where a vertex of one polygon lies on the edge of another (a T-junction between regions or
// polygons), the edge is split there, so the two polygons share an edge Detour can cross.
template <class Indexed>
void join_t_junctions(const std::vector<uint16_t>& verts, std::vector<Indexed>& polys) {
    const size_t count = verts.size() / 3;
    if (count == 0) return;
    constexpr int CELL = 256;
    // Vertices are sorted into square buckets so that an edge is tested only against those near
    // it, not against the whole map.
    std::unordered_map<uint64_t, std::vector<uint16_t>> grid;
    auto cell_key = [](int64_t x, int64_t z) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
    };
    for (size_t i = 0; i < count; ++i)
        grid[cell_key(verts[i * 3] / CELL, verts[i * 3 + 2] / CELL)].push_back(static_cast<uint16_t>(i));
    for (auto& poly : polys) {
        std::vector<uint16_t> out;
        const size_t n = poly.idx.size();
        for (size_t e = 0; e < n; ++e) {
            uint16_t a = poly.idx[e], b = poly.idx[(e + 1) % n];
            out.push_back(a);
            double ax = verts[a * 3], az = verts[a * 3 + 2], bx = verts[b * 3], bz = verts[b * 3 + 2];
            double dx = bx - ax, dz = bz - az, len2 = dx * dx + dz * dz;
            // Two grid points less than two steps apart have no third one between them on their
            // line. This also keeps the divisions by len2 away from zero.
            if (len2 < 4.0) continue;
            std::vector<std::pair<double, uint16_t>> on_edge;
            // The buckets under the edge's bounding box: an edge from x 100 to x 600 looks in
            // columns 0 to 2.
            int64_t x0 = static_cast<int64_t>(std::min(ax, bx)) / CELL,
                    x1 = static_cast<int64_t>(std::max(ax, bx)) / CELL;
            int64_t z0 = static_cast<int64_t>(std::min(az, bz)) / CELL,
                    z1 = static_cast<int64_t>(std::max(az, bz)) / CELL;
            for (int64_t x = x0; x <= x1; ++x)
                for (int64_t z = z0; z <= z1; ++z) {
                    auto it = grid.find(cell_key(x, z));
                    if (it == grid.end()) continue;
                    for (uint16_t v : it->second) {
                        if (v == a || v == b) continue;
                        // `t` is the place along the edge, 0 at `a` and 1 at `b`, so the ends
                        // themselves and points beyond them are refused.
                        double t = ((verts[v * 3] - ax) * dx + (verts[v * 3 + 2] - az) * dz) / len2;
                        if (t <= 0.0 || t >= 1.0) continue;
                        // Rounding to the grid can push a vertex slightly off the edge it lay on,
                        // so one step of distance is allowed. On the edge (0, 0) to (100, 0), the
                        // vertex (40, 1) gives 100 / 100 = 1 and is taken; (40, 2) is not.
                        double off = std::abs(quantised_cross(verts, a, b, v)) / std::sqrt(len2);
                        if (off <= 1.0) on_edge.push_back({t, v});
                    }
                }
            // Sorted by `t`, the new vertices follow the edge from `a` to `b` and the outline does
            // not double back.
            std::sort(on_edge.begin(), on_edge.end());
            for (auto& [t, v] : on_edge)
                if (out.back() != v) out.push_back(v);
        }
        poly.idx = std::move(out);
    }
}

// A convex index list cut into pieces of at most `nvp` vertices: a fan from a corner, skipping pieces
// without area (runs of points along one edge).
std::vector<std::vector<uint16_t>> split_indices(const std::vector<uint16_t>& verts,
                                                 std::vector<uint16_t> idx, int nvp) {
    const size_t n = idx.size();
    if (n <= static_cast<size_t>(nvp)) return {idx};
    // Root the fan at a corner whose neighbours are corners too where there is one.
    size_t root = 0;
    auto is_corner = [&](size_t i) {
        // The coordinates are whole numbers, so the cross product is too, and 0.5 simply parts
        // zero from the rest.
        return std::abs(quantised_cross(verts, idx[(i + n - 1) % n], idx[i], idx[(i + 1) % n])) > 0.5;
    };
    for (size_t i = 0; i < n; ++i)
        if (is_corner(i) && is_corner((i + 1) % n) && is_corner((i + n - 1) % n)) {
            root = i;
            break;
        }
    // Rotating changes only where the list starts, so the winding stays as it was. Where no corner
    // qualified, the fan starts at the first vertex.
    std::rotate(idx.begin(), idx.begin() + root, idx.end());
    std::vector<std::vector<uint16_t>> out;
    size_t i = 1;
    while (i + 1 < n) {
        // A piece is the root plus the vertices `i` to `last`, and the next one starts at `last`,
        // so both share the edge from the root to it. With nvp 6 and 9 vertices the pieces are 0 1
        // 2 3 4 5 and 0 5 6 7 8.
        size_t last = std::min(n - 1, i + nvp - 2);
        std::vector<uint16_t> piece{idx[0]};
        for (size_t k = i; k <= last; ++k) piece.push_back(idx[k]);
        double area = 0.0;
        for (size_t k = 1; k + 1 < piece.size(); ++k)
            area += quantised_cross(verts, piece[0], piece[k], piece[k + 1]);
        if (std::abs(area) > 0.5) out.push_back(std::move(piece));
        i = last;
    }
    return out;
}

}  // namespace

void NavMap::bake() {
    Detail& d = *detail_;
    d.clear();
    dirty_ = false;
    // Counted even when the bake ends early: clear() has forgotten which flag bit stood for which
    // layers, so a filter kept from an earlier iteration no longer fits.
    ++iteration_;

    std::vector<GroundPoly> ground;
    for (size_t r = 0; r < regions_.size(); ++r) {
        NavigationRegion2D* region = regions_[r];
        if (!region->is_enabled()) continue;
        for (auto& poly : region->get_global_polygons())
            add_outline(std::move(poly), region, static_cast<int>(r), ground);
    }
    std::vector<NavigationLink2D*> links;
    for (NavigationLink2D* l : links_)
        if (l->is_enabled()) links.push_back(l);
    // The mesh and query stay null here, which the lookups take as a map without ground.
    if (ground.empty()) return;

    Vector2 lo = ground[0].points[0], hi = lo;
    auto grow = [&](Vector2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    };
    for (auto& g : ground)
        for (Vector2 p : g.points) grow(p);
    // Link ends count towards the bounds as well, since Detour drops a connection that starts
    // outside the tile's box.
    for (auto* l : links) {
        grow(l->get_global_start_position());
        grow(l->get_global_end_position());
    }
    lo -= Vector2(1.0, 1.0);
    hi += Vector2(1.0, 1.0);
    // Vertices are stored in steps of the cell size, which must keep every coordinate under 16 bits.
    const double range = std::max(hi.x - lo.x, hi.y - lo.y);
    // A range of 1000 keeps the step at 0.05 and ends at 20000; a range of 6000 raises it to 0.1
    // and ends at 60000, still under 65535.
    const double cs = std::max(0.05, range / 60000.0);

    std::vector<uint16_t> verts;
    // Points that round to the same grid position share one vertex, even between regions; without
    // this, touching polygons would never be found as neighbours.
    std::unordered_map<uint64_t, uint16_t> weld;
    const int nvp = DT_VERTS_PER_POLYGON;
    struct Indexed {
        std::vector<uint16_t> idx;
        GroundPoly* source;
    };
    std::vector<Indexed> indexed;
    bool too_many = false;
    for (auto& g : ground) {
        std::vector<uint16_t> idx;
        for (Vector2 p : g.points) {
            auto qx = static_cast<uint32_t>(std::lround((p.x - lo.x) / cs));
            auto qz = static_cast<uint32_t>(std::lround((p.y - lo.y) / cs));
            uint64_t key = (static_cast<uint64_t>(qx) << 32) | qz;
            auto it = weld.find(key);
            uint16_t vi;
            if (it != weld.end()) {
                vi = it->second;
            } else {
                // The last index given out is 65533, below NO_INDEX. The polygon being read when
                // the room runs out is dropped whole, and those before it stay.
                if (weld.size() >= NO_INDEX - 1) {
                    too_many = true;
                    break;
                }
                vi = static_cast<uint16_t>(weld.size());
                weld.emplace(key, vi);
                // The height 1 is counted from bmin[1] in steps of ch: -1 + 1 * 1 = 0, the height
                // to_detour gives every point.
                verts.insert(verts.end(), {static_cast<uint16_t>(qx), 1, static_cast<uint16_t>(qz)});
            }
            if (idx.empty() || idx.back() != vi) idx.push_back(vi);
        }
        if (too_many) break;
        while (idx.size() > 1 && idx.front() == idx.back()) idx.pop_back();
        // Snapping can merge the points of a tiny polygon, and fewer than three left means it has
        // no area. `source` points into `ground`, which must not grow from here on.
        if (idx.size() >= 3) indexed.push_back({std::move(idx), &g});
    }
    if (too_many) log_warning("[NavMap] the navigation has too many vertices; the rest is left out");

    // Needs the full vertex list, and must come before the cutting because the vertices it adds
    // can take a polygon over the limit.
    join_t_junctions(verts, indexed);

    std::vector<uint16_t> polys;
    std::vector<uint16_t> flags;
    std::vector<uint8_t> areas;
    std::vector<GroundPoly*> kept;
    for (auto& ip : indexed) {
        for (auto& piece : split_indices(verts, ip.idx, nvp)) {
            size_t base = polys.size();
            // Each polygon takes 2 * nvp slots, vertices first and then the neighbour across each
            // edge. With nvp 6, polygon 2 starts at slot 24 and the neighbour across its edge 1 is
            // in slot 31.
            polys.resize(base + 2 * nvp, NO_INDEX);
            std::copy(piece.begin(), piece.end(), polys.begin() + base);
            flags.push_back(d.flag_for(ip.source->region->get_navigation_layers()));
            areas.push_back(0);
            kept.push_back(ip.source);
        }
    }
    if (kept.empty()) return;

    // Neighbours across shared edges, within and between regions.
    std::unordered_map<uint32_t, uint32_t> open_edges;
    for (size_t i = 0; i < kept.size(); ++i) {
        uint16_t* p = &polys[i * 2 * nvp];
        int n = 0;
        while (n < nvp && p[n] != NO_INDEX) ++n;
        for (int j = 0; j < n; ++j) {
            uint16_t a = p[j], b = p[(j + 1) % n];
            // The smaller index goes first, because two polygons of the same winding run along
            // their shared edge in opposite directions.
            uint32_t key = (static_cast<uint32_t>(std::min(a, b)) << 16) | std::max(a, b);
            auto it = open_edges.find(key);
            if (it == open_edges.end()) {
                open_edges.emplace(key, static_cast<uint32_t>(i * nvp + j));
                continue;
            }
            // The stored number holds both polygon and edge: with nvp 6, 13 is polygon 2, edge 1.
            // Once matched, the edge is closed, so an edge joins two polygons at a time.
            uint32_t other = it->second;
            open_edges.erase(it);
            polys[i * 2 * nvp + nvp + j] = static_cast<uint16_t>(other / nvp);
            polys[(other / nvp) * 2 * nvp + nvp + other % nvp] = static_cast<uint16_t>(i);
        }
    }

    std::vector<float> con_verts;
    std::vector<float> con_rad;
    std::vector<uint16_t> con_flags;
    std::vector<uint8_t> con_areas, con_dir;
    std::vector<uint32_t> con_ids;
    for (size_t i = 0; i < links.size(); ++i) {
        float a[3], b[3];
        to_detour(links[i]->get_global_start_position(), a);
        to_detour(links[i]->get_global_end_position(), b);
        con_verts.insert(con_verts.end(), {a[0], a[1], a[2], b[0], b[1], b[2]});
        con_rad.push_back(static_cast<float>(link_radius_));
        // Links take their flag bits from the same table as the ground, so one filter serves both.
        con_flags.push_back(d.flag_for(links[i]->get_navigation_layers()));
        con_areas.push_back(0);
        con_dir.push_back(links[i]->is_bidirectional() ? DT_OFFMESH_CON_BIDIR : 0);
        // The id is the index in `links`, the same order that connection_link keeps.
        con_ids.push_back(static_cast<uint32_t>(i));
    }

    dtNavMeshCreateParams params{};
    params.verts = verts.data();
    params.vertCount = static_cast<int>(verts.size() / 3);
    params.polys = polys.data();
    params.polyFlags = flags.data();
    params.polyAreas = areas.data();
    params.polyCount = static_cast<int>(kept.size());
    params.nvp = nvp;
    params.offMeshConVerts = con_verts.data();
    params.offMeshConRad = con_rad.data();
    params.offMeshConFlags = con_flags.data();
    params.offMeshConAreas = con_areas.data();
    params.offMeshConDir = con_dir.data();
    params.offMeshConUserID = con_ids.data();
    params.offMeshConCount = static_cast<int>(links.size());
    params.bmin[0] = static_cast<float>(lo.x);
    params.bmin[1] = -1.0f;
    params.bmin[2] = static_cast<float>(lo.y);
    params.bmax[0] = static_cast<float>(hi.x);
    params.bmax[1] = 1.0f;
    params.bmax[2] = static_cast<float>(hi.y);
    params.walkableHeight = 2.0f;
    params.walkableRadius = 0.0f;
    // Also the height within which a link's ends find the ground: it must not be zero.
    params.walkableClimb = 1.0f;
    params.cs = static_cast<float>(cs);
    params.ch = 1.0f;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        log_error("[NavMap] the navigation could not be built");
        return;
    }
    d.mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh frees `data` itself once init succeeds; after a failure it
    // is still ours to free.
    if (dtStatusFailed(d.mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        d.clear();
        log_error("[NavMap] the navigation could not be built");
        return;
    }
    d.query = dtAllocNavMeshQuery();
    // The limit on search nodes: a search that uses them all up ends with a partial path.
    d.query->init(d.mesh, 4096);
    // Detour numbers a tile's ground polygons first, in the order given, and its connections after
    // them, so these tables can be indexed by polygon number.
    for (GroundPoly* g : kept) {
        d.poly_region.push_back(g->region);
        d.poly_region_order.push_back(g->order);
    }
    d.connection_link = links;
    // The middle and half extents let a lookup from far away size a box that covers the whole map.
    d.centre[0] = static_cast<float>((lo.x + hi.x) * 0.5);
    d.centre[2] = static_cast<float>((lo.y + hi.y) * 0.5);
    d.half_size[0] = static_cast<float>((hi.x - lo.x) * 0.5);
    d.half_size[2] = static_cast<float>((hi.y - lo.y) * 0.5);
}

}  // namespace eng
