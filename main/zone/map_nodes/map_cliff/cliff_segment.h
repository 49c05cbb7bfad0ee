#pragma once

#include <memory>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/enum_range.h"
#include "engine/core/resource.h"
#include "engine/render/texture.h"
#include "main/zone/map_nodes/curve_segment.h"
#include "main/zone/map_nodes/map_wall/wall_geometry.h"

namespace quib {

// One kind of stone, crack or plant scattered over a cliff's face.
class CliffSkinDecal : public eng::Resource {
    ENG_CLASS(CliffSkinDecal)
public:
    eng::TextureRef texture;
    double base_scale = 1.0;
    // Height below the top edge, as a share of the cliff's height.
    double offset_along_face = 0.0;
};

// How a cliff looks: its face, its height and its scattered marks.
class CliffSkin : public eng::Resource {
    ENG_CLASS(CliffSkin)
public:
    eng::TextureRef face_texture;
    double cliff_height = 64.0;
    std::vector<std::shared_ptr<CliffSkinDecal>> decal_pool;
    double decal_density = 4.0;
    double decal_rotation_jitter_deg = 15.0;
    double decal_offset_jitter = 0.4;
    double decal_scale_jitter = 0.15;
    int decal_seed = 0;
};

struct CliffStyle {
    enum class Style { DEFAULT };
    friend constexpr eng::EnumRange<Style> enum_range(Style) { return {Style::DEFAULT, Style::DEFAULT}; }
    static const char* skin_path(Style style);
    static std::shared_ptr<CliffSkin> get_skin(Style style);
};

// The face hanging `height` below a tessellated top edge, one quad per span so that an edge that
// doubles back still draws.
WallLayerData cliff_face(const std::vector<eng::Vector2>& top, double height);

// A cliff's face hanging below its child "Curve", rebuilt from the line and the look.
class CliffSegment : public CurveSegment {
public:
    static const eng::ClassInfo& static_class_info();
    std::string get_class_name() const override { return "CliffSegment"; }

    CliffStyle::Style get_style() const { return style_; }
    void set_style(CliffStyle::Style style);
    std::shared_ptr<CliffSkin> get_skin() const { return CliffStyle::get_skin(style_); }

    void apply_skin() override;
    void rebake() override;
    // Scatters the skin's stones and plants over the face into "DecalLayer".
    void bake_decals();

private:
    CliffStyle::Style style_ = CliffStyle::Style::DEFAULT;
};

}  // namespace quib
