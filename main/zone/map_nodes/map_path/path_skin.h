#pragma once

#include <memory>
#include <vector>

#include "engine/core/enum_range.h"
#include "engine/core/resource.h"
#include "engine/render/texture.h"

namespace quib {

// One kind of mark scattered along a path.
class PathSkinDecal : public eng::Resource {
    ENG_CLASS(PathSkinDecal)
public:
    eng::TextureRef texture;
    double base_scale = 1.0;
};

// The path looks a map may name, and the shapes of the places where paths meet.
struct PathStyle {
    enum class Style { DEFAULT, IMPERIUM };
    friend constexpr eng::EnumRange<Style> enum_range(Style) { return {Style::DEFAULT, Style::IMPERIUM}; }
    enum class JunctionShape { CROSSROADS, T, L, DEAD_END };
    friend constexpr eng::EnumRange<JunctionShape> enum_range(JunctionShape) {
        return {JunctionShape::CROSSROADS, JunctionShape::DEAD_END};
    }
    static const char* skin_path(Style style);
    static std::shared_ptr<class PathSkin> get_skin(Style style);
};

// How a path looks: its strip, one sprite per junction shape, and its scattered marks.
class PathSkin : public eng::Resource {
    ENG_CLASS(PathSkin)
public:
    eng::TextureRef segment_texture;
    double segment_width = 64.0;
    eng::TextureRef crossroads, t_junction, l_bend, dead_end;
    std::vector<std::shared_ptr<PathSkinDecal>> decal_pool;
    double decal_density = 4.0;
    double decal_rotation_jitter_deg = 15.0;
    double decal_offset_jitter = 0.4;
    double decal_scale_jitter = 0.15;
    int decal_seed = 0;

    eng::TextureRef get_junction_texture(PathStyle::JunctionShape shape) const;
};

}  // namespace quib
