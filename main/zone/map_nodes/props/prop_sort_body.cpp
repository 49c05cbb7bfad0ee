/*
 * Gives a prop a second map space at runtime, built from the polygon of its first Area2D child.
 * _ready finds the nearest MapSpace ancestor, converts the polygon and defers the insertion into
 * the tree; _exit_tree hands the trackers back and frees the made space. Both do nothing in tool
 * mode. The two spaces are held by weak references, so either may disappear before this node does.
 */
#include "main/zone/map_nodes/props/prop_sort_body.h"

#include <vector>

#include "engine/physics/area_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/scene/tool_mode.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {

// Units (layer 1) and the guide arrow (layer 5).
constexpr uint32_t FrontSpaceMask = 17;

}  // namespace

const eng::ClassInfo& PropSortBody::static_class_info() {
    static const eng::ClassInfo& info = eng::ClassBuilder<PropSortBody>::make(
        "PropSortBody", [](eng::ClassBuilder<PropSortBody>& c) { c.base<eng::Node2D>(); });
    return info;
}

void PropSortBody::_ready() {
    if (eng::ToolMode::is_active()) return;
    MapSpace* space = nullptr;
    for (eng::Node* n = get_parent(); n && !space; n = n->get_parent()) space = dynamic_cast<MapSpace*>(n);
    if (!space) {
        ZoneGlob::Log.warning("PropSortBody: no parent MapSpace found");
        return;
    }
    auto* area = first_child_of<eng::Area2D>();
    auto* outline = area ? dynamic_cast<eng::CollisionPolygon2D*>(area->get_child(0)) : nullptr;
    if (!outline || outline->get_polygon().empty()) {
        ZoneGlob::Log.warning("PropSortBody: no collision polygon defined");
        return;
    }
    auto* space_parent = dynamic_cast<eng::Node2D*>(space->get_parent());
    std::vector<eng::Vector2> points;
    for (const eng::Vector2& p : outline->get_polygon()) {
        // The new space will be a sibling of the prop's space, so the points go through global
        // coordinates into that parent's local ones. Without a Node2D parent the global points are
        // used as they are.
        const eng::Vector2 global = outline->to_global(p);
        points.push_back(space_parent ? space_parent->to_local(global) : global);
    }
    auto front = std::make_unique<MapSpace>();
    front->set_name("PropSortFront");
    auto* front_area = front->create_child<eng::Area2D>();
    // On layer 0 no other area can detect this one; it only detects what its mask selects.
    front_area->set_collision_layer(0);
    front_area->set_collision_mask(FrontSpaceMask);
    front_area->set_pickable(false);
    front_area->create_child<eng::CollisionPolygon2D>(std::move(points));
    // The space hears its own area once it is ready.
    MapSpace* made = front.get();
    front_space = made;
    prop_space = space;
    // Placed right after the prop's space so what it holds draws later, over the prop.
    auto pending = std::make_shared<std::unique_ptr<MapSpace>>(std::move(front));
    call_deferred([this, pending, area] {
        MapSpace* own = prop_space.get();
        // The prop's space may be gone or detached by the time this runs. The unplaced space is
        // then freed together with pending.
        if (!own || !own->get_parent() || !*pending) return;
        eng::Node* parent = own->get_parent();
        eng::Node* placed = parent->add_child(std::move(*pending));
        parent->move_child(placed, own->get_index() + 1);
        // The prop's own area stops detecting only now, once its replacement is in the tree.
        area->set_monitoring(false);
    });
}

void PropSortBody::_exit_tree() {
    if (eng::ToolMode::is_active()) return;
    MapSpace* front = front_space.get();
    if (!front) return;
    front_space = nullptr;
    // Units standing in front go back to the spaces they are still in.
    for (eng::Node* child : front->get_children())
        if (auto* tracker = dynamic_cast<UnitMapSpaceTracker*>(child)) tracker->map_space_exited(front);
    front->queue_free();
}

}  // namespace quib
