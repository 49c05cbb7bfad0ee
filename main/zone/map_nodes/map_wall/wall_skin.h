#pragma once

#include <memory>
#include <vector>

#include "engine/core/enum_range.h"
#include "engine/core/math.h"
#include "engine/core/resource.h"
#include "engine/render/texture.h"

namespace quib {

// One kind of mark scattered along a wall's face.
class WallSkinDecal : public eng::Resource {
    ENG_CLASS(WallSkinDecal)
public:
    eng::TextureRef texture;
    double base_scale = 1.0;
    // Arc distance from the wall's ends and corners inside which this mark stays away; 0: no limit.
    double endpoint_corner_offset = 0.0;
};

// How a wall looks: its textures, colours, heights, how it hangs from its line, and its marks.
class WallSkin : public eng::Resource {
    ENG_CLASS(WallSkin)
public:
    enum class OffsetMode { SCREEN_Y, PERPENDICULAR };
    friend constexpr eng::EnumRange<OffsetMode> enum_range(OffsetMode) {
        return {OffsetMode::SCREEN_Y, OffsetMode::PERPENDICULAR};
    }

    eng::TextureRef face_texture;
    eng::Color face_color;
    double face_depth = 64.0;
    double face_outline_padding = 0.0;
    eng::TextureRef cap_texture;
    eng::Color cap_color;
    double cap_height = 24.0;
    double cap_depth = 0.0;
    double cap_outline_padding = 0.0;
    eng::Color backing_color;
    OffsetMode offset_mode = OffsetMode::SCREEN_Y;
    double miter_limit = 4.0;
    std::vector<std::shared_ptr<WallSkinDecal>> decal_pool;
    double decal_density = 4.0;
    double decal_rotation_jitter_deg = 15.0;
    double decal_offset_jitter = 0.4;
    double decal_scale_jitter = 0.15;
    int decal_seed = 0;
    eng::TextureRef corner_decal;
    double corner_angle_threshold_deg = 20.0;
    double corner_decal_y_offset = 0.0;
    double corner_decal_y_scale = 1.0;
};

// The wall looks a map may name; walls, archways and vertical walls share them.
struct WallStyle {
    enum class Style { DEFAULT };
    friend constexpr eng::EnumRange<Style> enum_range(Style) { return {Style::DEFAULT, Style::DEFAULT}; }

    // The packaged skin of a style, "" for none.
    static const char* skin_path(Style style);
    // The loaded skin, or none when the style has no skin or its file is missing.
    static std::shared_ptr<WallSkin> get_skin(Style style);
};

}  // namespace quib
