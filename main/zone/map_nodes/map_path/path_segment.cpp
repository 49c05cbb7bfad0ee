/*
 * Draws paths as textured lines whose ends snap to junctions, and keeps them attached when a
 * junction moves. A junction turns its rectangle change into `moved`, which each attached segment
 * connects to its own rebake. A rebake starts from fresh curve points, trims and snaps them in
 * local space and hands them to "Line2D", so snapping never builds up or alters the curve. Style
 * changes touch only textures and width, while changes of junction, anchor or overlap rebuild the
 * points. Decals follow the line's current points and are placed only when bake_decals is called.
 */
#include "main/zone/map_nodes/map_path/path_segment.h"

#include "engine/render/line_2d.h"
#include "engine/render/sprite_2d.h"
#include "main/zone/map_nodes/map_wall/decal_placement.h"

namespace quib {

namespace {

// A junction is exposed to the property system as its instance id, and a null pointer as an empty
// variant.
template <class N>
eng::Variant node_variant(const N* node) {
    return node ? eng::Variant::from_object_id(node->get_instance_id()) : eng::Variant();
}

// An object that is not a PathJunction gives null, which the setters treat as detaching that end.
PathJunction* junction_of(const eng::Variant& v) {
    return dynamic_cast<PathJunction*>(eng::object_from_id(v.as_object_id()));
}

}  // namespace

const eng::ClassInfo& PathJunction::static_class_info() {
    static const eng::ClassInfo& info =
        eng::ClassBuilder<PathJunction>::make("PathJunction", [](eng::ClassBuilder<PathJunction>& c) {
            c.property("style", &PathJunction::get_style, &PathJunction::set_style, PathStyle::Style::DEFAULT)
                .property("shape", &PathJunction::get_shape, &PathJunction::set_shape,
                          PathStyle::JunctionShape::CROSSROADS)
                .base<eng::Node2D>();
        });
    return info;
}

void PathJunction::set_style(PathStyle::Style style) {
    style_ = style;
    apply_skin();
}

void PathJunction::set_shape(PathStyle::JunctionShape shape) {
    shape_ = shape;
    apply_skin();
}

// Returns a global position. Without a 2D child of that name it falls back to the junction's own
// position.
eng::Vector2 PathJunction::get_anchor(const std::string& name) const {
    if (auto* marker = get_node_as<eng::Node2D>(name)) return marker->get_global_position();
    return get_global_position();
}

void PathJunction::apply_skin() {
    auto* sprite = get_node_as<eng::Sprite2D>("Sprite");
    if (!sprite) return;
    const std::shared_ptr<PathSkin> skin = PathStyle::get_skin(style_);
    // The texture depends on style and shape together, so both setters come through here. Without
    // a skin the sprite is cleared, not left with its old texture.
    sprite->set_texture(skin ? skin->get_junction_texture(shape_) : nullptr);
}

void PathJunction::_enter_tree() {
    eng::Node2D::_enter_tree();
    apply_skin();
}

void PathJunction::_ready() {
    apply_skin();
    // The check keeps a repeated _ready from connecting twice, which would announce each move
    // twice.
    if (!item_rect_changed.is_connected(this, &PathJunction::emit_moved))
        item_rect_changed.connect(this, &PathJunction::emit_moved);
}

// Drops leading points that lie on the junction's side of the anchor, then sets the first one
// `overlap` inside it. With centre (0, 0), anchor (10, 0) and overlap 4, the points (0, 0), (5,
// 0), (20, 0), (40, 0) become (6, 0), (20, 0), (40, 0).
void snap_path_start(std::vector<eng::Vector2>& points, eng::Vector2 anchor, eng::Vector2 centre,
                     double overlap) {
    if (points.size() < 2) return;
    const eng::Vector2 out = (anchor - centre).normalized();
    // The loop tests the point after the current first, because the first is overwritten anyway.
    // It stops with two points left, so a line always remains.
    size_t drop = 0;
    while (points.size() - drop > 2 && out.dot(points[drop + 1] - anchor) <= 0) ++drop;
    points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(drop));
    points.front() = anchor - out * overlap;
}

// Mirrors snap_path_start from the back. With centre (100, 0), anchor (90, 0) and overlap 4, the
// points (0, 0), (80, 0), (95, 0), (100, 0) become (0, 0), (80, 0), (94, 0).
void snap_path_end(std::vector<eng::Vector2>& points, eng::Vector2 anchor, eng::Vector2 centre,
                   double overlap) {
    if (points.size() < 2) return;
    const eng::Vector2 out = (anchor - centre).normalized();
    while (points.size() > 2 && out.dot(points[points.size() - 2] - anchor) <= 0) points.pop_back();
    points.back() = anchor - out * overlap;
}

const eng::ClassInfo& PathSegment::static_class_info() {
    static const eng::ClassInfo& info =
        eng::ClassBuilder<PathSegment>::make("PathSegment", [](eng::ClassBuilder<PathSegment>& c) {
            c.property("style", &PathSegment::get_style, &PathSegment::set_style, PathStyle::Style::DEFAULT)
                .property(
                    "start_junction",
                    [](const PathSegment& p) { return node_variant(p.get_start_junction()); },
                    [](PathSegment& p, eng::Variant v) { p.set_start_junction(junction_of(v)); })
                .property("start_anchor", &PathSegment::get_start_anchor, &PathSegment::set_start_anchor,
                          std::string("South"))
                .property(
                    "end_junction", [](const PathSegment& p) { return node_variant(p.get_end_junction()); },
                    [](PathSegment& p, eng::Variant v) { p.set_end_junction(junction_of(v)); })
                .property("end_anchor", &PathSegment::get_end_anchor, &PathSegment::set_end_anchor,
                          std::string("North"))
                .property("anchor_overlap", &PathSegment::get_anchor_overlap,
                          &PathSegment::set_anchor_overlap, 4.0)
                .field("tessellation_stages", &PathSegment::tessellation_stages, 5)
                .field("tessellation_tolerance_deg", &PathSegment::tessellation_tolerance_deg, 4.0)
                .field("decal_scene", &PathSegment::decal_scene)
                .method("bake_decals", &PathSegment::bake_decals)
                .base<eng::Node2D>();
        });
    return info;
}

void PathSegment::set_style(PathStyle::Style style) {
    style_ = style;
    apply_skin();
}

// Must run after the new reference is stored, because it compares the former junction with the
// current ends. If both ends were on one junction and only the start moves away, the end still
// needs that connection, so it stays.
void PathSegment::listen(PathJunction* former, PathJunction* next) {
    if (former && former != get_start_junction() && former != get_end_junction())
        former->moved.disconnect(this, &PathSegment::rebake);
    // One connection serves both ends when they share a junction; a second would rebake twice per
    // move.
    if (next && !next->moved.is_connected(this, &PathSegment::rebake))
        next->moved.connect(this, &PathSegment::rebake);
    rebake();
}

void PathSegment::set_start_junction(PathJunction* junction) {
    // The old junction is read before the reference is overwritten, so that listen can disconnect
    // it.
    PathJunction* former = start_junction_.get();
    start_junction_ = eng::WeakRef<PathJunction>(junction);
    listen(former, junction);
}

void PathSegment::set_end_junction(PathJunction* junction) {
    PathJunction* former = end_junction_.get();
    end_junction_ = eng::WeakRef<PathJunction>(junction);
    listen(former, junction);
}

void PathSegment::set_start_anchor(std::string name) {
    start_anchor_ = std::move(name);
    rebake();
}

void PathSegment::set_end_anchor(std::string name) {
    end_anchor_ = std::move(name);
    rebake();
}

void PathSegment::set_anchor_overlap(double overlap) {
    anchor_overlap_ = overlap;
    rebake();
}

void PathSegment::apply_skin() {
    const std::shared_ptr<PathSkin> skin = get_skin();
    auto* line = get_node_as<eng::Line2D>("Line2D");
    // Without a skin the line keeps its current texture and width.
    if (!skin || !line) return;
    line->set_texture(skin->segment_texture);
    line->set_texture_mode(eng::Line2D::TextureMode::TILE);
    line->set_width(skin->segment_width);
}

void PathSegment::rebake() {
    auto* line = get_node_as<eng::Line2D>("Line2D");
    if (!line) return;
    std::vector<eng::Vector2> points = curve_points();
    // An empty curve leaves the line's last points in place.
    if (points.empty()) return;
    // Anchors and centres are global while curve points are local, hence the conversions. The end
    // is snapped second, on the list already trimmed at the start.
    if (PathJunction* start = get_start_junction())
        snap_path_start(points, to_local(start->get_anchor(start_anchor_)),
                        to_local(start->get_global_position()), anchor_overlap_);
    if (PathJunction* end = get_end_junction())
        snap_path_end(points, to_local(end->get_anchor(end_anchor_)), to_local(end->get_global_position()),
                      anchor_overlap_);
    line->set_points(std::move(points));
}

void PathSegment::bake_decals() {
    eng::Node* layer = get_node_or_null("DecalLayer");
    auto* line = get_node_as<eng::Line2D>("Line2D");
    if (!layer) return;
    const std::shared_ptr<PathSkin> skin = get_skin();
    // Placement reads the snapped points from the line, not the curve, so the line has to be up to
    // date before this call. With no skin or no line, an empty list is baked instead.
    auto saved = bake_decal_layer(*this, "PathSegment", "decals", *layer,
                                  skin && line ? place_path_decals(line->get_points(), *skin, anchor_overlap_)
                                               : std::vector<DecalPlacement>{});
    // The saved scene is replaced only when the bake returns one.
    if (saved) decal_scene = std::move(saved);
}

}  // namespace quib
