/*
 * Registers the path skin classes' fields with the engine's class system and turns a style into
 * its skin. A style leads to a resource path, and that path to a skin fetched through the resource
 * loader, or to null when nothing is cached or stored there. The skin then yields the texture for
 * a junction shape.
 */
#include "main/zone/map_nodes/map_path/path_skin.h"

#include "engine/core/class_info.h"
#include "engine/scene/resource_loader.h"

namespace quib {

ENG_DEFINE_CLASS(PathSkinDecal, "PathSkinDecal") {
    c.field("texture", &PathSkinDecal::texture)
        .field("base_scale", &PathSkinDecal::base_scale, 1.0)
        .base<eng::Resource>();
}

ENG_DEFINE_CLASS(PathSkin, "PathSkin") {
    // The defaults registered below are read from a default-built skin, so the header's
    // initialisers stay their single source.
    const PathSkin d;
    c.field("segment_texture", &PathSkin::segment_texture)
        .field("segment_width", &PathSkin::segment_width, d.segment_width)
        .field("crossroads", &PathSkin::crossroads)
        .field("t_junction", &PathSkin::t_junction)
        .field("l_bend", &PathSkin::l_bend)
        .field("dead_end", &PathSkin::dead_end)
        .field("decal_pool", &PathSkin::decal_pool)
        .field("decal_density", &PathSkin::decal_density, d.decal_density)
        .field("decal_rotation_jitter_deg", &PathSkin::decal_rotation_jitter_deg, d.decal_rotation_jitter_deg)
        .field("decal_offset_jitter", &PathSkin::decal_offset_jitter, d.decal_offset_jitter)
        .field("decal_scale_jitter", &PathSkin::decal_scale_jitter, d.decal_scale_jitter)
        .field("decal_seed", &PathSkin::decal_seed, d.decal_seed)
        .base<eng::Resource>();
}

eng::TextureRef PathSkin::get_junction_texture(PathStyle::JunctionShape shape) const {
    switch (shape) {
        case PathStyle::JunctionShape::CROSSROADS: return crossroads;
        case PathStyle::JunctionShape::T: return t_junction;
        case PathStyle::JunctionShape::L: return l_bend;
        case PathStyle::JunctionShape::DEAD_END: return dead_end;
    }
    // Reached just for a value outside the four shapes, such as a bad cast; callers then get a
    // null texture.
    return nullptr;
}

const char* PathStyle::skin_path(Style style) {
    switch (style) {
        case Style::DEFAULT: return "main/zone/map_nodes/map_path/skins/default";
        case Style::IMPERIUM: return "main/zone/map_nodes/map_path/skins/imperium";
    }
    return "";
}

std::shared_ptr<PathSkin> PathStyle::get_skin(Style style) {
    // Checks before loading, so a style without a skin gives null and callers must test the
    // result.
    const char* path = skin_path(style);
    // A skin put in the cache stands in for the file, as tests do.
    if (!*path || !(eng::ResourceLoader::is_cached(path) || eng::ResourceLoader::exists(path)))
        return nullptr;
    return eng::ResourceLoader::load_as<PathSkin>(path);
}

}  // namespace quib
