/*
 * Draws a doorway as sheared quads between two anchor nodes and can fit it onto a nearby wall.
 * Setters store a value and redraw: a new angle reloads the textures and then rebuilds the
 * polygons, while a new style or slope rebuilds the polygons alone. Aligning finds a wall, samples
 * its line in map coordinates, derives slope, anchors and height from it, then redraws and adds
 * the archway to the wall as a hole. Child nodes are looked up by name on each pass, so a renamed
 * child drops out of the drawing.
 */
#include "main/zone/map_nodes/map_wall/archway.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object_ref.h"
#include "engine/geom/path_2d.h"
#include "engine/render/polygon_2d.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/tool_mode.h"
#include "main/zone/map_nodes/map_wall/wall_segment.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {

// Empties the UVs together with the points, so the two lists keep matching lengths. A null node is
// allowed, as the caller passes optional children.
void clear_polygon(eng::Polygon2D* node) {
    if (!node) return;
    node->set_polygon({});
    node->set_uv({});
}

// Every wall segment below `node`, depth first.
void find_walls(eng::Node& node, std::vector<WallSegment*>& out) {
    // The start node itself is not tested, just what lies below it. A wall comes before walls
    // nested in it, which decides ties in the distance search.
    for (eng::Node* child : node.get_children()) {
        if (auto* wall = dynamic_cast<WallSegment*>(child)) out.push_back(wall);
        find_walls(*child, out);
    }
}

}  // namespace

const eng::ClassInfo& Archway::static_class_info() {
    static const eng::ClassInfo& info =
        eng::ClassBuilder<Archway>::make("Archway", [](eng::ClassBuilder<Archway>& c) {
            c.property("angle", &Archway::get_angle, &Archway::set_angle, Angle::FLAT)
                .property("style", &Archway::get_style, &Archway::set_style, WallStyle::Style::DEFAULT)
                .property("wall_slope", &Archway::get_wall_slope, &Archway::set_wall_slope, 0.0)
                .property(
                    "wall_segment", [](const Archway& a) { return eng::ref_to_variant(a.wall_segment); },
                    [](Archway& a, eng::Variant v) {
                        a.wall_segment = eng::ref_from_variant<WallSegment>(v);
                    })
                .method("align_to_wall", &Archway::align_to_wall)
                .base<eng::Node2D>();
        });
    return info;
}

const char* Archway::face_art(Angle angle) {
    switch (angle) {
        case Angle::FLAT: return "archway_flat_face.png";
        case Angle::POS_45: return "archway_pos45_face.png";
        case Angle::NEG_45: return "archway_neg45_face.png";
    }
    return "";
}

const char* Archway::cap_art(Angle angle) {
    switch (angle) {
        case Angle::FLAT: return "archway_flat_cap.png";
        case Angle::POS_45: return "archway_pos45_cap.png";
        case Angle::NEG_45: return "archway_neg45_cap.png";
    }
    return "";
}

// Goes through apply_art because the angle picks the texture files; apply_art ends in apply_skin,
// so one call refreshes both.
void Archway::set_angle(Angle angle) {
    angle_ = angle;
    apply_art();
}

void Archway::set_style(WallStyle::Style style) {
    style_ = style;
    apply_skin();
}

void Archway::set_wall_slope(double slope) {
    wall_slope_ = slope;
    apply_skin();
}

void Archway::apply_art() {
    const std::pair<const char*, const char*> parts[] = {{"ArchwayFace", face_art(angle_)},
                                                         {"ArchwayCap", cap_art(angle_)}};
    for (const auto& [name, file] : parts) {
        auto* node = get_node_as<eng::Polygon2D>(name);
        if (!node) continue;
        const std::string path = std::string(ArtFolder) + file;
        if (eng::ResourceLoader::exists(path)) {
            node->set_texture(eng::ResourceLoader::load_as<eng::Texture>(path));
            continue;
        }
        // Drops the texture of the former angle, which would otherwise stay on the node. The
        // warning is limited to tool mode.
        node->set_texture(nullptr);
        if (eng::ToolMode::is_active())
            ZoneGlob::Log.warning(
                eng::strf("Archway: missing art file %s — node '%s' won't render", path.c_str(), name));
    }
    apply_skin();
}

void Archway::apply_skin() {
    const std::shared_ptr<WallSkin> skin = WallStyle::get_skin(style_);
    auto* left = get_node_as<eng::Node2D>("LeftAnchor");
    auto* right = get_node_as<eng::Node2D>("RightAnchor");
    // Without a skin or either anchor the polygons keep their last shape; they are not cleared.
    if (!skin || !left || !right) return;
    auto* cap = get_node_as<eng::Polygon2D>("ArchwayCap");
    auto* face = get_node_as<eng::Polygon2D>("ArchwayFace");
    auto* backing = get_node_as<eng::Polygon2D>("ArchwayBacking");
    const double w = right->get_position().x - left->get_position().x;
    // Anchors less than one unit apart leave no opening to draw, so old polygons are emptied
    // instead of staying at their former width.
    if (std::abs(w) < 1.0) {
        for (eng::Polygon2D* node : {backing, cap, face}) clear_polygon(node);
        return;
    }
    const double m = wall_slope_, hc = skin->cap_height, g = skin->cap_depth, hf = skin->face_depth;
    const eng::Color white(1, 1, 1, 1);
    if (cap) {
        // The cap's lower edge sits cap_depth above the anchor line. With cap_height 20 and
        // cap_depth 30 it starts at y -50 and ends at -30 on the left side.
        cap->set_position({0, -(g + hc)});
        cap->set_polygon({{0, 0}, {w, m * w}, {w, m * w + hc}, {0, hc}});
        cap->set_color(skin->cap_color);
        cap->set_self_modulate(white);
        // The UVs stay a plain rectangle while the points are sheared, so the texture slants with
        // the wall and its vertical edges stay upright.
        cap->set_uv({{0, 0}, {w, 0}, {w, hc}, {0, hc}});
    }
    if (face) {
        face->set_position({0, 0});
        face->set_polygon({{0, 0}, {w, m * w}, {w, m * w + hf}, {0, hf}});
        face->set_color(skin->face_color);
        face->set_self_modulate(white);
        face->set_uv({{0, 0}, {w, 0}, {w, hf}, {0, hf}});
    }
    if (backing) {
        // Built from the anchors' own positions rather than from the slope, so it matches cap and
        // face when the right anchor lies slope times width below the left, as align_to_wall sets
        // it.
        const eng::Vector2 l = left->get_position(), r = right->get_position();
        const eng::Vector2 up{0, -(g + skin->cap_outline_padding)}, down{0, skin->face_outline_padding};
        backing->set_polygon({l + up, r + up, r + down, l + down});
        backing->set_color(skin->backing_color);
        backing->set_self_modulate(white);
    }
    // Both nodes get the wall's angle, one as skew and one as rotation. A slope of 1 gives
    // atan(1), or 45 degrees.
    if (auto* behind = get_node_as<eng::Node2D>("Behind")) behind->set_skew(std::atan(wall_slope_));
    if (auto* front = get_node_as<eng::Node2D>("InFrontRotated")) front->set_rotation(std::atan(wall_slope_));
}

// Tries the explicit reference first, then a wall as parent, then the sibling wall nearest in x,
// and last the nearest wall in the wider tree. Returns null when none of these finds one.
WallSegment* Archway::resolve_wall_segment() const {
    if (WallSegment* wall = wall_segment.get()) return wall;
    if (auto* parent = dynamic_cast<WallSegment*>(get_parent())) return parent;
    WallSegment* best = nullptr;
    double best_d = std::numeric_limits<double>::infinity();
    if (eng::Node* parent = get_parent()) {
        for (eng::Node* sibling : parent->get_children()) {
            auto* wall = dynamic_cast<WallSegment*>(sibling);
            if (!wall) continue;
            // Siblings are compared by x alone, so a wall far above or below can still win. The
            // wider search further down uses the full distance.
            const double d = std::abs(wall->get_global_position().x - get_global_position().x);
            if (d < best_d) best_d = d, best = wall;
        }
    }
    if (best) return best;
    // Climbs to the ancestor just below the tree's root, so the search stays inside that branch.
    eng::Node* top = const_cast<Archway*>(this);
    while (top->get_parent() && top->get_parent()->get_parent()) top = top->get_parent();
    std::vector<WallSegment*> walls;
    find_walls(*top, walls);
    for (WallSegment* wall : walls) {
        const double d = wall->get_global_position().distance_to(get_global_position());
        if (d < best_d) best_d = d, best = wall;
    }
    return best;
}

// Returns the zero vector when the wall has no usable curve, which a caller can't tell from a real
// point at the origin.
eng::Vector2 sample_wall_at_global_x(const WallSegment& wall, double x) {
    auto* path = wall.get_node_as<eng::Path2D>("Curve");
    if (!path || !path->get_curve() || path->get_curve()->get_point_count() < 2) return {};
    std::vector<eng::Vector2> line = path->tessellate(5, 4.0);
    // The tessellated points are local to the curve node, while x is a map coordinate.
    for (eng::Vector2& p : line) p = path->to_global(p);
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const eng::Vector2 a = line[i], b = line[i + 1];
        // The first piece that spans x wins, so a line that doubles back gives the crossing
        // nearest its start.
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        // On a nearly vertical piece the division below would blow up, so its first point stands
        // for the whole piece.
        if (std::abs(b.x - a.x) < 0.001) return a;
        // From (0, 0) to (100, 20), an x of 25 is a quarter of the way and gives (25, 5).
        return a + (b - a) * ((x - a.x) / (b.x - a.x));
    }
    return std::abs(line.back().x - x) < std::abs(line.front().x - x) ? line.back() : line.front();
}

void Archway::align_to_wall() {
    WallSegment* wall = resolve_wall_segment();
    if (!wall) {
        ZoneGlob::Log.warning("Archway: no WallSegment found to align to");
        return;
    }
    auto* left = get_node_as<eng::Node2D>("LeftAnchor");
    auto* right = get_node_as<eng::Node2D>("RightAnchor");
    if (!left || !right) {
        ZoneGlob::Log.warning("Archway: missing LeftAnchor or RightAnchor");
        return;
    }
    double x0 = left->get_global_position().x, x1 = right->get_global_position().x;
    // Anchors that nearly coincide give no slope, so a span of 64 around the archway is sampled
    // instead.
    if (std::abs(x1 - x0) < 1.0) x0 = get_global_position().x - 32, x1 = get_global_position().x + 32;
    const eng::Vector2 at_left = sample_wall_at_global_x(*wall, left->get_global_position().x);
    eng::Vector2 a = sample_wall_at_global_x(*wall, x0), b = sample_wall_at_global_x(*wall, x1);
    // The slope is taken in the parent's space, the one the archway's own position is in.
    if (auto* parent = dynamic_cast<eng::Node2D*>(get_parent()))
        a = parent->to_local(a), b = parent->to_local(b);
    // Points (100, 50) and (164, 66) give 16 / 64 = 0.25.
    const double slope = std::abs(b.x - a.x) < 0.001 ? 0.0 : (b.y - a.y) / (b.x - a.x);
    // The polygons carry the slope themselves, so the flat art is used. Fields are set directly to
    // avoid a redraw per setter. apply_art has to run before the width is read below, since it
    // loads the face texture.
    angle_ = Angle::FLAT;
    apply_art();
    set_skew(0);
    wall_slope_ = slope;
    auto* face = get_node_as<eng::Polygon2D>("ArchwayFace");
    const double width =
        face && face->get_texture() ? face->get_texture()->get_size().x * face->get_scale().x : 0.0;
    left->set_position({0, 0});
    // A face texture 128 wide at scale 0.5 gives width 64, and slope 0.25 puts the anchor at (64,
    // 16). Without a texture the right anchor stays where it is.
    if (width > 0) right->set_position({width, slope * width});
    // Reads the left anchor's global height after it was moved to the origin above; swapping the
    // two steps would shift by the old offset.
    set_position(get_position() + eng::Vector2{0, at_left.y - left->get_global_position().y});
    apply_skin();
    wall->add_hole(this);
}

// A setter that runs while child nodes are missing skips them, so the stored angle, style and
// slope are applied again here.
void Archway::_ready() { apply_art(); }

}  // namespace quib
