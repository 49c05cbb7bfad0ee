#pragma once

#include <memory>

#include "engine/core/class_info.h"
#include "engine/core/enum_range.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "main/zone/map_nodes/map_wall/wall_skin.h"

namespace quib {

class WallSegment;

// A doorway set into a wall: the wall leaves a hole between the markers "LeftAnchor" and
// "RightAnchor", and the archway draws its own cap, face and backing there, sloped with the wall.
class Archway : public eng::Node2D {
public:
    enum class Angle { FLAT, POS_45, NEG_45 };
    friend constexpr eng::EnumRange<Angle> enum_range(Angle) { return {Angle::FLAT, Angle::NEG_45}; }

    static const eng::ClassInfo& static_class_info();
    std::string get_class_name() const override { return "Archway"; }

    static constexpr const char* ArtFolder = "assets/zones/walls/default/archways/";
    static const char* face_art(Angle angle);
    static const char* cap_art(Angle angle);

    Angle get_angle() const { return angle_; }
    void set_angle(Angle angle);
    WallStyle::Style get_style() const { return style_; }
    void set_style(WallStyle::Style style);
    double get_wall_slope() const { return wall_slope_; }
    void set_wall_slope(double slope);

    void apply_art();
    void apply_skin();
    // Sets the doorway onto its wall's line: slope, anchors, height, and the wall's hole.
    void align_to_wall();
    WallSegment* resolve_wall_segment() const;

    eng::WeakRef<WallSegment> wall_segment;

protected:
    void _ready() override;

private:
    Angle angle_ = Angle::FLAT;
    WallStyle::Style style_ = WallStyle::Style::DEFAULT;
    double wall_slope_ = 0.0;
};

// The point of a wall's line at a map x, or the nearer end when the line does not reach it.
eng::Vector2 sample_wall_at_global_x(const WallSegment& wall, double x);

}  // namespace quib
