#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class SceneTree;
class NavigationAgent2D;
class NavigationLink2D;
class NavigationRegion2D;
class NavDebugDraw;

// The navigation of one scene tree: every enabled region and link in it, baked into one walkable
// mesh. The mesh is rebuilt when a region or link changes shape or comes or goes (at the next physics
// tick, or at once when a query needs it); a change of layers only switches the affected polygons.
// Either way the iteration id grows, so paths planned on the old map can be told apart.
//
// A unit may use a region or link when its layers share a bit with the unit's.
class NavMap : public Object {
public:
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;

    explicit NavMap(SceneTree& tree);
    ~NavMap() override;
    std::string get_class_name() const override { return "NavMap"; }

    // The tree's map, made and hooked to its physics tick on first use.
    static std::shared_ptr<NavMap> of(SceneTree& tree);
    static NavMap* find(const SceneTree& tree);

    // 0 until the map has been built once.
    uint64_t get_iteration_id() const { return iteration_; }
    // Builds now if anything changed since the last build.
    void sync();

    // The nearest point of a region on the given layers; the point itself when no such region exists.
    Vector2 get_closest_point(Vector2 point, uint32_t layers = ALL_LAYERS);
    // The region owning that nearest point (on a shared edge, the region first in the map's order).
    NavigationRegion2D* get_closest_point_owner(Vector2 point, uint32_t layers = ALL_LAYERS);
    // The corner points of the shortest walk from `from` to `to` through regions and links on the layers,
    // both ends moved onto the map first. A target that cannot be reached gives the walk to the reachable
    // point nearest to it; empty when `from` has nowhere to start.
    std::vector<Vector2> get_path(Vector2 from, Vector2 to, uint32_t layers = ALL_LAYERS);

    // Regions and links in the map's order (the order they entered the tree).
    const std::vector<NavigationRegion2D*>& get_regions() const { return regions_; }
    const std::vector<NavigationLink2D*>& get_links() const { return links_; }
    // Polygons of the built map in world space, for the debug drawing and tests.
    std::vector<std::vector<Vector2>> get_baked_polygons();
    size_t get_polygon_count();

    void set_debug_draw(bool on);
    bool is_debug_draw() const { return debug_on_; }

    // Tuning: how far from a link's end its connection to the ground may be, in pixels.
    void set_link_connection_radius(double r) { link_radius_ = r; }
    double get_link_connection_radius() const { return link_radius_; }

    // Internal: nodes coming and going and changing.
    void add_region(NavigationRegion2D& region);
    void remove_region(NavigationRegion2D& region);
    void region_changed();
    void layers_changed();
    void add_link(NavigationLink2D& link);
    void remove_link(NavigationLink2D& link);
    void link_changed();
    void add_agent(NavigationAgent2D& agent);
    void remove_agent(NavigationAgent2D& agent);
    // An agent handed in a velocity for avoidance: its safe velocity comes after the nodes' physics step
    // of this tick.
    void avoidance_requested(NavigationAgent2D& agent);

    struct Detail;
    Detail& detail() { return *detail_; }

private:
    void on_physics_tick();
    void run_avoidance();
    void bake();

    std::unique_ptr<Detail> detail_;
    std::vector<NavigationRegion2D*> regions_;
    std::vector<NavigationLink2D*> links_;
    std::vector<NavigationAgent2D*> agents_;
    std::vector<WeakRef<NavigationAgent2D>> avoidance_queue_;
    WeakRef<NavDebugDraw> debug_;
    ObjectId tree_id_ = 0;
    uint64_t iteration_ = 0;
    double link_radius_ = 24.0;
    bool dirty_ = true;
    bool avoidance_pending_ = false;
    bool debug_on_ = false;
};

}  // namespace eng
