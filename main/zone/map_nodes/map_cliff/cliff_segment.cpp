/*
 * Builds a cliff's hanging face from its curve and dresses it with the skin that its style names.
 * A style change reapplies the texture and then rebuilds the geometry, because the skin also
 * supplies the height. Decals are separate: they change only when bake_decals is called, so an
 * earlier bake can lag behind the curve or style. The child nodes "Face" and "DecalLayer" are
 * looked up on each call, and a missing one makes the step that needs it do nothing.
 */
#include "main/zone/map_nodes/map_cliff/cliff_segment.h"

#include "engine/render/polygon_2d.h"
#include "engine/scene/resource_loader.h"
#include "main/zone/map_nodes/map_wall/decal_placement.h"

namespace quib {

ENG_DEFINE_CLASS(CliffSkinDecal, "CliffSkinDecal") {
    c.field("texture", &CliffSkinDecal::texture)
        .field("base_scale", &CliffSkinDecal::base_scale, 1.0)
        .field("offset_along_face", &CliffSkinDecal::offset_along_face, 0.0)
        .base<eng::Resource>();
}

ENG_DEFINE_CLASS(CliffSkin, "CliffSkin") {
    const CliffSkin d;
    c.field("face_texture", &CliffSkin::face_texture)
        .field("cliff_height", &CliffSkin::cliff_height, d.cliff_height)
        .field("decal_pool", &CliffSkin::decal_pool)
        .field("decal_density", &CliffSkin::decal_density, d.decal_density)
        .field("decal_rotation_jitter_deg", &CliffSkin::decal_rotation_jitter_deg,
               d.decal_rotation_jitter_deg)
        .field("decal_offset_jitter", &CliffSkin::decal_offset_jitter, d.decal_offset_jitter)
        .field("decal_scale_jitter", &CliffSkin::decal_scale_jitter, d.decal_scale_jitter)
        .field("decal_seed", &CliffSkin::decal_seed, d.decal_seed)
        .base<eng::Resource>();
}

// A value outside the enum gives an empty path, which get_skin turns into a null skin.
const char* CliffStyle::skin_path(Style style) {
    switch (style) {
        case Style::DEFAULT: return "main/zone/map_nodes/map_cliff/skins/default";
    }
    return "";
}

// Null is a normal result when there is neither a cached skin nor a file, so callers must check
// for it.
std::shared_ptr<CliffSkin> CliffStyle::get_skin(Style style) {
    const char* path = skin_path(style);
    // A skin put in the cache stands in for the file, as tests do.
    if (!*path || !(eng::ResourceLoader::is_cached(path) || eng::ResourceLoader::exists(path)))
        return nullptr;
    return eng::ResourceLoader::load_as<CliffSkin>(path);
}

// Fewer than two points make no span and give empty data. Each point carries the same direction
// (0, 1), so the face drops straight down however the edge bends: with a height of 64, a top point
// at (10, 20) has its foot at (10, 84).
WallLayerData cliff_face(const std::vector<eng::Vector2>& top, double height) {
    WallLayerData face;
    if (top.size() < 2) return face;
    const std::vector<WallRun> run{{top, std::vector<eng::Vector2>(top.size(), {0, 1}), arc_lengths(top)}};
    append_wall_layer(face, run, 0.0, height, 0.0, height);
    return face;
}

// The registered base is Node2D, so the tessellation and decal scene fields, which CliffSegment
// inherits, are listed here.
const eng::ClassInfo& CliffSegment::static_class_info() {
    static const eng::ClassInfo& info =
        eng::ClassBuilder<CliffSegment>::make("CliffSegment", [](eng::ClassBuilder<CliffSegment>& c) {
            c.property("style", &CliffSegment::get_style, &CliffSegment::set_style,
                       CliffStyle::Style::DEFAULT)
                .field("tessellation_stages", &CliffSegment::tessellation_stages, 5)
                .field("tessellation_tolerance_deg", &CliffSegment::tessellation_tolerance_deg, 4.0)
                .field("decal_scene", &CliffSegment::decal_scene)
                .method("bake_decals", &CliffSegment::bake_decals)
                .base<eng::Node2D>();
        });
    return info;
}

void CliffSegment::set_style(CliffStyle::Style style) {
    style_ = style;
    apply_skin();
    rebake();
}

void CliffSegment::apply_skin() {
    const std::shared_ptr<CliffSkin> skin = get_skin();
    auto* face = get_node_as<eng::Polygon2D>("Face");
    // Without a skin the face keeps the texture it already had.
    if (!skin || !face) return;
    face->set_texture(skin->face_texture);
    // Repeating lets the texture tile along a face larger than itself.
    face->set_texture_repeat(true);
}

void CliffSegment::rebake() {
    auto* face = get_node_as<eng::Polygon2D>("Face");
    if (!face) return;
    const std::vector<eng::Vector2> top = curve_points();
    WallLayerData data;
    // An empty curve leaves `data` empty, and the setters below then clear the old face.
    if (!top.empty()) {
        const std::shared_ptr<CliffSkin> skin = get_skin();
        // The fallback of 64 equals CliffSkin's default height, so a cliff without a skin still
        // gets a face.
        data = cliff_face(top, skin ? skin->cliff_height : 64.0);
    }
    // Quads, points and texture coordinates describe one mesh and must be replaced together.
    face->set_quads(std::move(data.quads));
    face->set_polygon(std::move(data.points));
    face->set_uv(std::move(data.uv));
}

void CliffSegment::bake_decals() {
    eng::Node* layer = get_node_or_null("DecalLayer");
    if (!layer) return;
    const std::shared_ptr<CliffSkin> skin = get_skin();
    const std::vector<eng::Vector2> points = curve_points();
    // With no skin, an empty placement list still goes to the layer bake.
    auto saved = bake_decal_layer(*this, "CliffSegment", "cliff_decals", *layer,
                                  skin ? place_cliff_decals(points, *skin) : std::vector<DecalPlacement>{});
    // A null result keeps the previously saved scene.
    if (saved) decal_scene = std::move(saved);
}

}  // namespace quib
