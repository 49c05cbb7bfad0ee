/*
 * Gathers the regions and links of a scene tree as raw pointers and answers nearest-point and path
 * queries on the Detour mesh built from them. Changes to shape or membership just set dirty_; the
 * next physics tick or query goes through sync(), which bakes once for all changes made since.
 * Polygon numbers in the mesh index the lists in Detail (ground first, then links), and that is
 * how an answer finds its way back to a node. Nodes must take themselves off the map before they
 * die, since the map doesn't own them.
 */
#include "engine/nav/nav_map.h"

#include <DetourCommon.h>

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/core/tree_service.h"
#include "engine/nav/nav_debug_draw.h"
#include "engine/nav/nav_detour.h"
#include "engine/nav/navigation_agent_2d.h"
#include "engine/nav/navigation_link_2d.h"
#include "engine/nav/navigation_region_2d.h"

namespace eng {

// The tree is kept by id, not by pointer, so set_debug_draw can look it up and cope with it being
// gone.
NavMap::NavMap(SceneTree& tree) : detail_(std::make_unique<Detail>()), tree_id_(tree.get_instance_id()) {
    tree.physics_frame.connect(this, &NavMap::on_physics_tick);
}

// Defined here because Detail is incomplete in the header, and unique_ptr needs the full type to
// delete it.
NavMap::~NavMap() = default;

std::shared_ptr<NavMap> NavMap::of(SceneTree& tree) { return TreeService<NavMap>::of(tree); }

NavMap* NavMap::find(const SceneTree& tree) { return TreeService<NavMap>::find(tree); }

void NavMap::on_physics_tick() { sync(); }

void NavMap::sync() {
    if (dirty_) bake();
}

void NavMap::add_region(NavigationRegion2D& r) {
    regions_.push_back(&r);
    dirty_ = true;
}

void NavMap::remove_region(NavigationRegion2D& r) {
    std::erase(regions_, &r);
    dirty_ = true;
    // Polygons of the old build must not point at it any more.
    std::replace(detail_->poly_region.begin(), detail_->poly_region.end(), &r,
                 static_cast<NavigationRegion2D*>(nullptr));
}

void NavMap::region_changed() { dirty_ = true; }

void NavMap::add_link(NavigationLink2D& l) {
    links_.push_back(&l);
    dirty_ = true;
}

void NavMap::remove_link(NavigationLink2D& l) {
    std::erase(links_, &l);
    dirty_ = true;
    // Entries are set to null, not erased: a link's place in this list gives its polygon number in
    // the tile, so the later ones must not shift.
    std::replace(detail_->connection_link.begin(), detail_->connection_link.end(), &l,
                 static_cast<NavigationLink2D*>(nullptr));
}

void NavMap::link_changed() { dirty_ = true; }

void NavMap::layers_changed() {
    Detail& d = *detail_;
    // With a rebuild due or no mesh yet there are no polygons worth patching, so the change waits
    // for the next sync().
    if (dirty_ || !d.mesh) {
        dirty_ = true;
        return;
    }
    // The cast picks the public const overload of getTile; the non-const one is private to
    // dtNavMesh.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(d.mesh)->getTile(0);
    if (!tile || !tile->header) return;
    dtPolyRef base = d.mesh->getPolyRefBase(tile);
    d.flag_layers.clear();
    for (size_t i = 0; i < d.poly_region.size(); ++i) {
        NavigationRegion2D* r = d.poly_region[i];
        // A polygon's ref is the tile's base ref with the polygon number in its low bits. Polygons
        // whose region has left keep flag 1 until the rebuild.
        d.mesh->setPolyFlags(base | static_cast<dtPolyRef>(i),
                             r ? d.flag_for(r->get_navigation_layers()) : 1);
    }
    // Off-mesh connections follow the ground polygons in the tile, in the order they were given.
    for (size_t i = 0; i < d.connection_link.size(); ++i) {
        NavigationLink2D* l = d.connection_link[i];
        // With 5 ground polygons, the link at place 1 is polygon 6.
        dtPolyRef ref = base | static_cast<dtPolyRef>(d.poly_region.size() + i);
        d.mesh->setPolyFlags(ref, l ? d.flag_for(l->get_navigation_layers()) : 1);
    }
    // Agents compare this id with the one they planned under, so they replan and renew their
    // filters though the mesh itself stayed.
    ++iteration_;
}

void NavMap::add_agent(NavigationAgent2D& a) { agents_.push_back(&a); }

void NavMap::remove_agent(NavigationAgent2D& a) { std::erase(agents_, &a); }

Vector2 NavMap::get_closest_point(Vector2 point, uint32_t layers) {
    sync();
    dtQueryFilter filter = detail_->filter_for(layers);
    float nearest[3];
    if (!detail_->nearest(point, filter, nearest)) return point;
    return from_detour(nearest);
}

NavigationRegion2D* NavMap::get_closest_point_owner(Vector2 point, uint32_t layers) {
    sync();
    Detail& d = *detail_;
    dtQueryFilter filter = d.filter_for(layers);
    float nearest[3];
    dtPolyRef ref = d.nearest(point, filter, nearest);
    if (!ref) return nullptr;
    // Every ground polygon touching the nearest point: on a shared edge the region first in order wins.
    float p[3];
    to_detour(point, p);
    // Half extents: a tiny square around the nearest point, enough to catch the neighbours that
    // share its edge or corner.
    const float box[3] = {0.05f, QUERY_HEIGHT, 0.05f};
    dtPolyRef found[32];
    int count = 0;
    d.query->queryPolygons(nearest, box, &filter, found, &count, 32);
    const float best = dtVdist2DSqr(p, nearest);
    NavigationRegion2D* owner = d.is_ground(ref) ? d.poly_region[d.poly_index(ref)] : nullptr;
    // Without an owner the order starts above any real one, so the first polygon in reach that has
    // a region takes over.
    int owner_order = owner ? d.poly_region_order[d.poly_index(ref)] : 1 << 30;
    for (int i = 0; i < count; ++i) {
        if (!d.is_ground(found[i])) continue;
        float on[3];
        d.query->closestPointOnPoly(found[i], p, on, nullptr);
        // The box may also catch polygons slightly farther off; the slack, on squared distance,
        // absorbs float rounding. Of two regions with orders 3 and 1 at the same distance, the one
        // with 1 wins.
        if (dtVdist2DSqr(p, on) > best + 1e-3f) continue;
        int idx = d.poly_index(found[i]);
        if (d.poly_region[idx] && d.poly_region_order[idx] < owner_order) {
            owner = d.poly_region[idx];
            owner_order = d.poly_region_order[idx];
        }
    }
    return owner;
}

std::vector<Vector2> NavMap::get_path(Vector2 from, Vector2 to, uint32_t layers) {
    sync();
    Detail& d = *detail_;
    dtQueryFilter filter = d.filter_for(layers);
    std::vector<dtPolyRef> polys;
    float start[3], end[3];
    if (!d.plan(from, to, filter, polys, start, end)) return {};
    return d.straight(start, end, polys);
}

std::vector<std::vector<Vector2>> NavMap::get_baked_polygons() {
    sync();
    std::vector<std::vector<Vector2>> out;
    const Detail& d = *detail_;
    if (!d.mesh) return out;
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(d.mesh)->getTile(0);
    if (!tile || !tile->header) return out;
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        // Links are polygons in the tile too, but have no area to draw.
        if (poly.getType() != DT_POLYTYPE_GROUND) continue;
        std::vector<Vector2> pts;
        for (int j = 0; j < poly.vertCount; ++j) pts.push_back(from_detour(&tile->verts[poly.verts[j] * 3]));
        out.push_back(std::move(pts));
    }
    return out;
}

size_t NavMap::get_polygon_count() {
    sync();
    // Counts ground polygons, without links.
    return detail_->poly_region.size();
}

void NavMap::set_debug_draw(bool on) {
    debug_on_ = on;
    auto* tree = dynamic_cast<SceneTree*>(object_from_id(tree_id_));
    if (on && !debug_ && tree) {
        auto node = std::make_unique<NavDebugDraw>();
        node->set_name("NavDebugDraw");
        debug_ = static_cast<NavDebugDraw*>(tree->get_root()->add_child(std::move(node)));
    } else if (!on && debug_) {
        // The node goes later, but the reference is dropped now, so switching on again before then
        // makes a new node.
        debug_->queue_free();
        debug_.reset();
    }
}

}  // namespace eng
