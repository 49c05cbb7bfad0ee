/*
 * Keeps a wall's three polygon layers in step with its curve, style and archways. Each setter
 * stores its value and ends in rebake, which reads the curve points, converts the archways to x
 * ranges and hands both to build_wall_layers; set_style runs apply_skin first. Archways are held
 * by weak references, so one that is gone simply stops cutting the wall at the next rebake. Decals
 * take a separate path through bake_decals, which rebake does not call.
 */
#include "main/zone/map_nodes/map_wall/wall_segment.h"

#include <algorithm>
#include <cmath>

#include "engine/render/polygon_2d.h"
#include "main/zone/map_nodes/map_wall/archway.h"
#include "main/zone/map_nodes/map_wall/decal_placement.h"

namespace quib {

namespace {

// Takes the data by value so that callers can move a finished layer in, or pass {} to clear the
// node.
void fill_layer(eng::Polygon2D* node, WallLayerData data) {
    if (!node) return;
    node->set_quads(std::move(data.quads));
    node->set_polygon(std::move(data.points));
    node->set_uv(std::move(data.uv));
}

}  // namespace

const eng::ClassInfo& WallSegment::static_class_info() {
    static const eng::ClassInfo& info =
        eng::ClassBuilder<WallSegment>::make("WallSegment", [](eng::ClassBuilder<WallSegment>& c) {
            c.property("style", &WallSegment::get_style, &WallSegment::set_style, WallStyle::Style::DEFAULT)
                .field("tessellation_stages", &WallSegment::tessellation_stages, 5)
                .field("tessellation_tolerance_deg", &WallSegment::tessellation_tolerance_deg, 4.0)
                .field("decal_scene", &WallSegment::decal_scene)
                .field("corner_decal_at_start", &WallSegment::corner_decal_at_start, true)
                .field("corner_decal_at_end", &WallSegment::corner_decal_at_end, true)
                .property(
                    "holes",
                    [](const WallSegment& w) {
                        eng::Array out;
                        // An archway that no longer exists is written as an empty value, so the
                        // other entries keep their positions.
                        for (const auto& ref : w.holes_) {
                            const Archway* arch = ref.get();
                            out.push_back(arch ? eng::Variant::from_object_id(arch->get_instance_id())
                                               : eng::Variant());
                        }
                        return out;
                    },
                    [](WallSegment& w, eng::Array nodes) {
                        // Entries that do not resolve to an Archway become empty references, which
                        // hole_ranges skips. The list is set in one go, so the wall is rebuilt
                        // once and not per entry.
                        std::vector<eng::WeakRef<Archway>> holes;
                        for (size_t i = 0; i < nodes.size(); ++i)
                            holes.emplace_back(
                                dynamic_cast<Archway*>(eng::object_from_id(nodes[i].as_object_id())));
                        w.set_holes(std::move(holes));
                    })
                .method("bake_decals", &WallSegment::bake_decals)
                .base<eng::Node2D>();
        });
    return info;
}

void WallSegment::set_style(WallStyle::Style style) {
    style_ = style;
    apply_skin();
    rebake();
}

void WallSegment::set_holes(std::vector<eng::WeakRef<Archway>> holes) {
    holes_ = std::move(holes);
    rebake();
}

void WallSegment::add_hole(Archway* archway) {
    if (!archway) return;
    if (std::none_of(holes_.begin(), holes_.end(), [&](const auto& h) { return h.get() == archway; }))
        holes_.emplace_back(archway);
    // This also runs for an archway already in the list, so calling add_hole again picks up
    // anchors that have moved.
    rebake();
}

std::vector<HoleRange> WallSegment::hole_ranges() const {
    std::vector<HoleRange> ranges;
    for (const eng::WeakRef<Archway>& ref : holes_) {
        const Archway* arch = ref.get();
        if (!arch) continue;
        auto* left = arch->get_node_as<eng::Node2D>("LeftAnchor");
        auto* right = arch->get_node_as<eng::Node2D>("RightAnchor");
        if (!left || !right) continue;
        // The anchors belong to another node, so they go through global space into this wall's
        // own, where the curve points are compared with them.
        const double a = to_local(left->get_global_position()).x;
        const double b = to_local(right->get_global_position()).x;
        // Anchors less than one unit apart in x make no doorway.
        if (std::abs(a - b) < 1.0) continue;
        // in_holes needs from to be no greater than to, and a mirrored archway has its anchors
        // swapped: 140 and 60 become 60 to 140.
        ranges.push_back({std::min(a, b), std::max(a, b)});
    }
    return ranges;
}

void WallSegment::rebake() {
    auto* backing = get_node_as<eng::Polygon2D>("WallBacking");
    auto* face = get_node_as<eng::Polygon2D>("WallFace");
    auto* cap = get_node_as<eng::Polygon2D>("WallCap");
    const std::vector<eng::Vector2> points = curve_points();
    if (points.empty()) {
        // Without this the old wall would stay on screen after the curve lost its points.
        for (eng::Polygon2D* layer : {backing, face, cap}) fill_layer(layer, {});
        return;
    }
    if (points.size() < 2) return;
    // The local shared pointer keeps the skin alive while build_wall_layers uses the raw one. A
    // null skin is allowed and selects the built-in sizes.
    const std::shared_ptr<WallSkin> skin = get_skin();
    WallLayers layers = build_wall_layers(points, skin.get(), hole_ranges());
    fill_layer(backing, std::move(layers.backing));
    fill_layer(face, std::move(layers.face));
    fill_layer(cap, std::move(layers.cap));
}

void WallSegment::apply_skin() {
    const std::shared_ptr<WallSkin> skin = get_skin();
    // The layers keep their present look when the style has no skin; rebake still draws the
    // geometry.
    if (!skin) return;
    if (auto* face = get_node_as<eng::Polygon2D>("WallFace")) {
        face->set_texture(skin->face_texture);
        face->set_color(skin->face_color);
        face->set_texture_repeat(true);
    }
    if (auto* cap = get_node_as<eng::Polygon2D>("WallCap")) {
        cap->set_texture(skin->cap_texture);
        cap->set_color(skin->cap_color);
        cap->set_texture_repeat(true);
    }
    // The backing gets a flat colour only, with no texture set here.
    if (auto* backing = get_node_as<eng::Polygon2D>("WallBacking")) backing->set_color(skin->backing_color);
}

void WallSegment::bake_decals() {
    eng::Node* layer = get_node_or_null("WallFace/DecalLayer");
    if (!layer) return;
    const std::shared_ptr<WallSkin> skin = get_skin();
    const std::vector<eng::Vector2> points = curve_points();
    // Placement uses the same points and doorway ranges as rebake, so decals baked before a change
    // to either no longer match the wall until this runs again. Without a skin an empty list is
    // baked.
    auto saved = bake_decal_layer(
        *this, "WallSegment", "wall_decals", *layer,
        skin ? place_wall_decals(points, *skin, hole_ranges(), corner_decal_at_start, corner_decal_at_end)
             : std::vector<DecalPlacement>{});
    // A bake that returns nothing leaves the earlier decal scene in place.
    if (saved) decal_scene = std::move(saved);
}

}  // namespace quib
