/*
 * Registers the skin resources' fields under the names used to store them, and finds the skin for
 * a wall style. Lookup goes from style to path with skin_path, and get_skin loads that path only
 * if the loader has it cached or can find it. A null result is a normal outcome that callers have
 * to handle.
 */
#include "main/zone/map_nodes/map_wall/wall_skin.h"

#include "engine/core/class_info.h"
#include "engine/scene/resource_loader.h"

namespace quib {

ENG_DEFINE_CLASS(WallSkinDecal, "WallSkinDecal") {
    // These defaults are written out by hand and must match the initialisers in the class.
    c.field("texture", &WallSkinDecal::texture)
        .field("base_scale", &WallSkinDecal::base_scale, 1.0)
        .field("endpoint_corner_offset", &WallSkinDecal::endpoint_corner_offset, 0.0)
        .base<eng::Resource>();
}

ENG_DEFINE_CLASS(WallSkin, "WallSkin") {
    // A default-built skin supplies the registered defaults, so changing an initialiser in the
    // class changes them here as well. Textures and the decal pool are registered without one.
    const WallSkin d;
    c.field("face_texture", &WallSkin::face_texture)
        .field("face_color", &WallSkin::face_color, d.face_color)
        .field("face_depth", &WallSkin::face_depth, d.face_depth)
        .field("face_outline_padding", &WallSkin::face_outline_padding, d.face_outline_padding)
        .field("cap_texture", &WallSkin::cap_texture)
        .field("cap_color", &WallSkin::cap_color, d.cap_color)
        .field("cap_height", &WallSkin::cap_height, d.cap_height)
        .field("cap_depth", &WallSkin::cap_depth, d.cap_depth)
        .field("cap_outline_padding", &WallSkin::cap_outline_padding, d.cap_outline_padding)
        .field("backing_color", &WallSkin::backing_color, d.backing_color)
        .field("offset_mode", &WallSkin::offset_mode, d.offset_mode)
        .field("miter_limit", &WallSkin::miter_limit, d.miter_limit)
        .field("decal_pool", &WallSkin::decal_pool)
        .field("decal_density", &WallSkin::decal_density, d.decal_density)
        .field("decal_rotation_jitter_deg", &WallSkin::decal_rotation_jitter_deg, d.decal_rotation_jitter_deg)
        .field("decal_offset_jitter", &WallSkin::decal_offset_jitter, d.decal_offset_jitter)
        .field("decal_scale_jitter", &WallSkin::decal_scale_jitter, d.decal_scale_jitter)
        .field("decal_seed", &WallSkin::decal_seed, d.decal_seed)
        .field("corner_decal", &WallSkin::corner_decal)
        .field("corner_angle_threshold_deg", &WallSkin::corner_angle_threshold_deg,
               d.corner_angle_threshold_deg)
        .field("corner_decal_y_offset", &WallSkin::corner_decal_y_offset, d.corner_decal_y_offset)
        .field("corner_decal_y_scale", &WallSkin::corner_decal_y_scale, d.corner_decal_y_scale)
        .base<eng::Resource>();
}

const char* WallStyle::skin_path(Style style) {
    // There is no default label, so a compiler that checks enum switches can point out a style
    // added without a path. The return after the switch covers values with no case.
    switch (style) {
        case Style::DEFAULT: return "main/zone/map_nodes/map_wall/skins/default";
    }
    return "";
}

// The path is tested for being empty before the loader is asked. VerticalWall and
// build_wall_layers answer a null skin with a 24 unit cap, and the latter with a 64 unit face.
std::shared_ptr<WallSkin> WallStyle::get_skin(Style style) {
    const char* path = skin_path(style);
    // A skin put in the cache stands in for the file, as tests do.
    if (!*path || !(eng::ResourceLoader::is_cached(path) || eng::ResourceLoader::exists(path)))
        return nullptr;
    return eng::ResourceLoader::load_as<WallSkin>(path);
}

}  // namespace quib
