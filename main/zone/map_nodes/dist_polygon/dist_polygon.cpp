/*
 * Scatters props or anchor points over a polygon in the editor and hands the saved props to the
 * map when the game runs. calculate clears the old result and calls populate_items, which builds
 * the free area from the outline minus the path clearances, then either makes anchors or has a
 * factory build props at the sampled positions. distribute_props saves those as a scene and places
 * an instance named "Props", the name adopt_props later looks up in the game. The area, prop_count
 * and position_array are shared working state, so populate_items must fill them before
 * distribute_props reads them.
 */
#include "main/zone/map_nodes/dist_polygon/dist_polygon.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/object_ref.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/geom/clip.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/render/line_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/tool_mode.h"
#include "main/zone/map/map_nodes.h"
#include "main/zone/map_nodes/decal_multimesh_baker.h"
#include "main/zone/map_nodes/dist_polygon/prop_factory.h"
#include "main/zone/map_nodes/dist_polygon/prop_modulate_area.h"
#include "main/zone/map_nodes/map_path/path_segment.h"
#include "main/zone/zone_glob.h"

namespace quib {

using eng::Vector2;
using eng::geom::Polygon;

// The reference is static, so the class is registered once, on first use.
const eng::ClassInfo& DistPolygon::static_class_info() {
    static const eng::ClassInfo& info =
        eng::ClassBuilder<DistPolygon>::make("DistPolygon", [](eng::ClassBuilder<DistPolygon>& c) {
            // A default instance supplies the default values, so they follow the initialisers in
            // the header.
            const DistPolygon d;
            c.property("distribution_type", &DistPolygon::get_distribution_type,
                       &DistPolygon::set_distribution_type, Types::GRASS)
                .field("density", &DistPolygon::density, d.density)
                .field("cluster_bias", &DistPolygon::cluster_bias, d.cluster_bias)
                .field("path_clearance", &DistPolygon::path_clearance, d.path_clearance)
                .field("edge_clearance", &DistPolygon::edge_clearance, d.edge_clearance)
                .field("floor_decal_skin", &DistPolygon::floor_decal_skin)
                .field("should_add_modulator", &DistPolygon::should_add_modulator, false)
                .field("radius_override", &DistPolygon::radius_override, d.radius_override)
                .field("target_count", &DistPolygon::target_count, 1)
                .property(
                    "anchor_points",
                    [](const DistPolygon& p) {
                        // Weak references are turned into variants for storage and back again in
                        // the setter, which replaces the whole list.
                        eng::Array out;
                        for (const auto& ref : p.anchor_points) out.push_back(eng::ref_to_variant(ref));
                        return out;
                    },
                    [](DistPolygon& p, eng::Array nodes) {
                        p.anchor_points.clear();
                        for (size_t i = 0; i < nodes.size(); ++i)
                            p.anchor_points.push_back(eng::ref_from_variant<eng::Node2D>(nodes[i]));
                    })
                .field("did_calculate", &DistPolygon::did_calculate, false)
                .field("prop_scene", &DistPolygon::prop_scene)
                .method("calculate", &DistPolygon::calculate)
                .method("clear_calculation", &DistPolygon::clear_calculation)
                .method("map_space_extract", &DistPolygon::map_space_extract)
                .base<eng::Polygon2D>();
        });
    return info;
}

void DistPolygon::set_distribution_type(Types type) {
    distribution_type_ = type;
    check_color();
}

void DistPolygon::check_color() {
    switch (distribution_type_) {
        case Types::GRASS: set_color(eng::Color::hex(0x47a0593c)); break;
        case Types::FLOOR_DECALS: set_color(eng::Color::hex(0x5544331f)); break;
        case Types::NODE2D_ANCHORS: set_color(eng::Color::hex(0x4f7fbf3c)); break;
        case Types::TREES:
        case Types::GRASS_MULTIMESH: set_color(eng::Color::hex(0x63440f4d)); break;
    }
}

std::vector<Vector2> DistPolygon::get_anchor_positions() const {
    std::vector<Vector2> positions;
    // Anchors freed since the last scattering give a null reference and are skipped, so the result
    // can be shorter than anchor_points.
    for (const auto& ref : anchor_points) {
        if (const eng::Node2D* anchor = ref.get()) positions.push_back(anchor->get_global_position());
    }
    return positions;
}

// A case-sensitive prefix test on 2D nodes: "Marker" and "MarkerOak2" count, "OakMarker" does not.
bool DistPolygon::is_marker(const eng::Node* child) const {
    return dynamic_cast<const eng::Node2D*>(child) && child->get_name().starts_with("Marker");
}

// Throws away the last result and scatters afresh. It does nothing outside the editor or when the
// outline has fewer than three points.
void DistPolygon::calculate() {
    if (!eng::ToolMode::is_active() || get_polygon().size() < 3) return;
    // This removes the old "Props" instance and old anchors but spares the markers. The factory is
    // left out because it is freed through its own reference just below.
    for (eng::Node* child : get_children())
        if (dynamic_cast<eng::Node2D*>(child) && !is_marker(child) && child != factory.get()) child->free();
    if (PropFactory* old = factory.get()) old->free();
    // With the reference empty, populate_items makes a new factory, which matches the distribution
    // type chosen now.
    factory = nullptr;
    // The position queue is emptied first; otherwise the markers would be queued again on top of
    // those from the last run.
    populate_items(true);
    did_calculate = true;
}

// Undoes calculate: removes the generated children, forgets the anchors and the saved scene, and
// deletes the scene file from disk. Markers stay.
void DistPolygon::clear_calculation() {
    if (!eng::ToolMode::is_active()) return;
    for (eng::Node* child : get_children())
        if (dynamic_cast<eng::Node2D*>(child) && !is_marker(child) && child != factory.get()) child->free();
    if (PropFactory* old = factory.get()) old->free();
    factory = nullptr;
    anchor_points.clear();
    prop_scene = nullptr;
    did_calculate = false;
    const std::string path = DecalMultiMeshBaker::output_path(*this, "props");
    if (!path.empty()) {
        // The error code overload does not throw, so a file that was never saved or cannot be
        // deleted does not stop the action.
        std::error_code ec;
        std::filesystem::remove(eng::res_path(path), ec);
    }
}

// Copies the outline of the enclosing MapSpace, which may be the parent or the grandparent, so a
// polygon inside one grouping node works too.
void DistPolygon::map_space_extract() {
    if (!eng::ToolMode::is_active()) return;
    eng::Node* space = dynamic_cast<MapSpace*>(get_parent())
                           ? get_parent()
                           : (get_parent() ? get_parent()->get_parent() : nullptr);
    if (!dynamic_cast<MapSpace*>(space)) return;
    auto* area = space->first_child_of<eng::Area2D>();
    auto* outline = area ? area->first_child_of<eng::CollisionPolygon2D>() : nullptr;
    if (!outline) return;
    set_polygon(outline->get_polygon());
    // The outline's points are relative to its own node, so its position is copied along with
    // them.
    set_position(outline->get_position());
}

void DistPolygon::populate_items(bool clear_position_queue) {
    if (clear_position_queue) position_array.clear();
    // The area comes first: the spacing, the prop count and the marker test below all depend on
    // it.
    area.build(get_polygon(), _gather_cutter_polygons(), edge_clearance);
    if (distribution_type_ == Types::NODE2D_ANCHORS) {
        // Anchors are asked for by number, so density has no say here, and no factory is made.
        prop_count = target_count;
        make_anchors(spacing_radius(area.areas_total, prop_count));
        return;
    }
    if (!factory.get()) {
        std::unique_ptr<PropFactory> made = PropFactory::get_factory(distribution_type_);
        // The skin goes in before the factory builds anything, as distribute_props uses the
        // factory at the end of this method.
        if (auto* decals = dynamic_cast<FloorDecalFactory*>(made.get())) decals->skin = floor_decal_skin;
        made->set_name("Factory");
        factory = static_cast<PropFactory*>(add_child(std::move(made)));
    }
    // The count is rounded down: an area of 10000 at density 0.5 with 300 per prop gives 16.67, so
    // 16. It sets the spacing and is no exact total.
    prop_count = int(area.areas_total * density / factory.get()->get_default_area_per_prop());
    for (eng::Node* child : get_children()) {
        if (!is_marker(child)) continue;
        // Markers are children, so their positions are already in the polygon's space, like the
        // area. One that lies on a path's clearance or outside the outline is not used.
        const Vector2 at = static_cast<eng::Node2D*>(child)->get_position();
        if (area.contains(at)) position_array.push_back(at);
    }
    distribute_props(*factory.get());
}

std::vector<Vector2> DistPolygon::_generate_poisson_points(double r) const {
    return poisson_points(area, r, cluster_bias, eng::global_rng());
}

// Replaces the anchor list with up to target_count new child nodes. Sampling may yield fewer
// points than asked for, and then there are fewer anchors.
void DistPolygon::make_anchors(double r) {
    anchor_points.clear();
    if (area.pieces.empty()) return;
    std::vector<Vector2> points = _generate_poisson_points(r);
    if (int(points.size()) > target_count) {
        eng::RandomNumberGenerator& rng = eng::global_rng();
        // A full shuffle before the cut. Points come in the order they grew out from the seeds, so
        // keeping just the first ones could leave parts of the area bare.
        for (size_t i = points.size() - 1; i > 0; --i)
            std::swap(points[i], points[size_t(rng.randi_range(0, int64_t(i)))]);
        points.resize(size_t(std::max(0, target_count)));
    }
    eng::Node* owner = eng::ToolMode::get_edited_scene_root();
    for (size_t i = 0; i < points.size(); ++i) {
        auto* anchor = create_child<eng::Node2D>();
        anchor->set_name(eng::strf("Anchor%d", int(i + 1)));
        anchor->set_position(points[i]);
        // Owned by the edited scene's root, the anchors are saved with the map itself, unlike
        // props, which go to a scene file of their own.
        anchor->set_owner(owner);
        anchor_points.emplace_back(anchor);
    }
}

namespace {

// Owned by the container, except what lies inside instanced scenes and skeleton sprites.
void own_props(eng::Node& node, eng::Node& owner) {
    for (eng::Node* c : node.get_children()) {
        c->set_owner(&owner);
        // Stops at instanced scenes and skeleton sprites: the node itself gets the owner, while
        // the nodes below it are left as they are.
        if (c->get_scene_file_path().empty() && !dynamic_cast<eng::SkeletalSprite*>(c)) own_props(*c, owner);
    }
}

}  // namespace

// Turns the queued marker positions and freshly sampled points into props, saves them and places
// the result under the polygon. Ownership must be settled before the save, so the steps in between
// keep their order.
void DistPolygon::distribute_props(PropFactory& with) {
    if (!is_inside_tree()) return;
    // Marker positions come first and are not passed to the sampler, so a scattered prop may land
    // close to a hand-placed one.
    std::vector<Vector2> positions = position_array;
    for (const Vector2& p : _generate_poisson_points(spacing_radius(area.areas_total, prop_count)))
        positions.push_back(p);
    std::unique_ptr<eng::Node2D> container = with.bake_container(positions);
    if (should_add_modulator)
        for (eng::Node* child : container->get_children())
            if (auto* prop = dynamic_cast<eng::Node2D*>(child)) add_modulator_to_prop(*prop);
    own_props(*container, *container);
    // A fade area added to an instanced prop would be left out of the saved scene with the instance's
    // own nodes, and the prop would never fade.
    if (should_add_modulator)
        for (eng::Node* child : container->get_children())
            if (auto* fade = child->first_child_of<PropModulateArea>()) {
                // own_props does not go below an instanced prop, so the fade area and its subtree
                // are given to the container here.
                fade->set_owner(container.get());
                eng::ToolMode::own_subtree(*fade, *container);
            }
    const DecalMultiMeshBaker::Target target{"DistPolygon", "props", "Props",
                                             DecalMultiMeshBaker::PropsPathWarning};
    // The last argument is false because the owners are already set; owning the whole subtree
    // again would undo the exceptions made by own_props. If saving fails, prop_scene keeps its
    // earlier value.
    if (auto saved =
            DecalMultiMeshBaker::save_and_instance(*this, target, std::move(container), *this, false))
        prop_scene = std::move(saved);
}

void DistPolygon::add_modulator_to_prop(eng::Node2D& prop) {
    // Negative infinity means no override, which gives 70. Other values, zero included, are passed
    // on as they are.
    const double radius =
        radius_override == -std::numeric_limits<double>::infinity() ? DefaultRadius : radius_override;
    PropModulateArea::create_and_add_as_child(prop, radius);
}

// Collects the outlines that must stay free of props: path lines widened by their clearance and
// junction sprites grown by theirs. It gives an empty list when the polygon is not in the edited
// scene.
std::vector<Polygon> DistPolygon::_gather_cutter_polygons() const {
    std::vector<Polygon> cutters;
    eng::Node* root = eng::ToolMode::get_edited_scene_root();
    if (!root || !is_inside_tree() || (root != this && !root->is_ancestor_of(this))) return cutters;
    const eng::Transform2D to_world = get_global_transform();
    // Clearances are applied in world space and the outlines brought into the polygon's space
    // afterwards, so a scaled polygon keeps the same distance on the map.
    const eng::Transform2D to_mine = to_world.affine_inverse();
    Polygon own_world;
    for (const Vector2& p : get_polygon()) own_world.push_back(to_world.xform(p));
    if (own_world.empty()) return cutters;
    const eng::Rect2 own_box = eng::geom::polygon_bounds(own_world);
    auto overlaps = [&](const Polygon& outline, double grow) {
        const eng::Rect2 b = eng::geom::polygon_bounds(outline);
        // A cheap bounding box test that spares the costly offsetting of far paths. With a grow of
        // 8, a path ending at x = 100 still counts for a polygon starting at 105, but not at 110.
        return b.position.x - grow <= own_box.position.x + own_box.size.x &&
               own_box.position.x <= b.position.x + b.size.x + grow &&
               b.position.y - grow <= own_box.position.y + own_box.size.y &&
               own_box.position.y <= b.position.y + b.size.y + grow;
    };
    auto add = [&](std::vector<Polygon> outlines) {
        for (Polygon& o : outlines) {
            for (Vector2& p : o) p = to_mine.xform(p);
            cutters.push_back(std::move(o));
        }
    };
    std::vector<const eng::Node*> stack{root};
    while (!stack.empty()) {
        const eng::Node* n = stack.back();
        stack.pop_back();
        const std::vector<eng::Node*> children = n->get_children();
        // Children are pushed before the node is examined, so the early continues below do not cut
        // off its subtree. The reverse order makes the walk visit siblings in tree order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
        if (auto* segment = dynamic_cast<const PathSegment*>(n)) {
            auto* line = segment->get_node_as<eng::Line2D>("Line2D");
            if (!line) continue;
            Polygon outline;
            const eng::Transform2D xf = segment->get_global_transform();
            for (const Vector2& p : line->get_points()) outline.push_back(xf.xform(p));
            if (outline.size() < 2) continue;
            // The line is offset from its centre, so half its width is added: a clearance of 8 and
            // a width of 20 give 18.
            const double clearance = path_clearance + line->get_width() / 2.0;
            if (!overlaps(outline, clearance)) continue;
            add(eng::geom::offset_polyline(outline, clearance, eng::geom::JoinType::ROUND,
                                           eng::geom::EndType::OPEN_ROUND));
        } else if (auto* junction = dynamic_cast<const PathJunction*>(n)) {
            auto* sprite = junction->get_node_as<eng::Sprite2D>("Sprite");
            if (!sprite || !sprite->get_texture()) continue;
            const Vector2 size = sprite->get_texture()->get_size();
            // The top left corner in the sprite's own space, which lies half a texture away from
            // the origin when the sprite is centred.
            const Vector2 at = sprite->is_centered() ? Vector2(-size.x / 2, -size.y / 2) : Vector2();
            const eng::Transform2D xf = sprite->get_global_transform();
            // Transforming the four corners one by one keeps the sprite's rotation and scale in
            // the outline.
            const Polygon outline{xf.xform(at), xf.xform(at + Vector2(size.x, 0)), xf.xform(at + size),
                                  xf.xform(at + Vector2(0, size.y))};
            if (!overlaps(outline, path_clearance)) continue;
            add(eng::geom::offset_polygon(outline, path_clearance, eng::geom::JoinType::ROUND));
        }
    }
    return cutters;
}

// Moves the saved props out of the polygon in the game and then removes the polygon. Whatever
// still hangs under it goes with it.
void DistPolygon::adopt_props() {
    auto* props = get_node_as<eng::Node2D>("Props");
    if (props) {
        // A short-lived factory, made just for its type's ready changes, which are applied before
        // the props change parent.
        std::unique_ptr<PropFactory> touch = PropFactory::get_factory(distribution_type_);
        for (eng::Node* child : props->get_children())
            if (auto* prop = dynamic_cast<eng::Node2D*>(child)) touch->_apply_ready_changes(*prop);
        if (dynamic_cast<MapSpace*>(get_parent())) {
            // Each prop joins the space's sorting by height, among the units.
            for (eng::Node* child : props->get_children())
                if (dynamic_cast<eng::Node2D*>(child)) child->reparent(get_parent(), true);
        } else if (get_parent()) {
            // Outside a MapSpace the "Props" node moves as a whole, so its props stay grouped.
            props->reparent(get_parent(), true);
        }
    }
    queue_free();
}

void DistPolygon::_ready() {
    check_color();
    // In the editor the polygon must stay in place with its props beneath it, so nothing is
    // adopted.
    if (eng::ToolMode::is_active()) return;
    if (!did_calculate)
        ZoneGlob::Log.warning(
            eng::strf("DistPolygon at %s loaded without did_calculate — press 'calculate' in "
                      "the editor to populate props.",
                      get_path().c_str()));
    // Floor marks remain children of the polygon, so it must not be freed as the other prop kinds'
    // polygons are.
    if (distribution_type_ == Types::FLOOR_DECALS) return;
    // Anchors stay valid for the spawners; the area itself is not drawn in the game.
    if (distribution_type_ == Types::NODE2D_ANCHORS) {
        set_visible(false);
        return;
    }
    // One frame later, once the map around it is ready.
    if (eng::SceneTree* tree = get_tree())
        tree->process_frame.connect(
            this, [this] { adopt_props(); }, eng::ConnectFlags::ONE_SHOT);
}

}  // namespace quib
