#pragma once

#include <memory>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "main/zone/map_nodes/curve_segment.h"
#include "main/zone/map_nodes/map_wall/wall_geometry.h"
#include "main/zone/map_nodes/map_wall/wall_skin.h"

namespace quib {

class Archway;

// A stretch of wall along its child "Curve": the cap on top, the face in front and the backing
// between, rebuilt from the line whenever the line, the look or the doorways change.
class WallSegment : public CurveSegment {
public:
    static const eng::ClassInfo& static_class_info();
    std::string get_class_name() const override { return "WallSegment"; }

    WallStyle::Style get_style() const { return style_; }
    void set_style(WallStyle::Style style);
    const std::vector<eng::WeakRef<Archway>>& get_holes() const { return holes_; }
    void set_holes(std::vector<eng::WeakRef<Archway>> holes);
    // Cuts the archway's doorway out of this wall, once.
    void add_hole(Archway* archway);

    std::shared_ptr<WallSkin> get_skin() const { return WallStyle::get_skin(style_); }
    // The doorways' x spans in this wall's space, from archways that have both anchors.
    std::vector<HoleRange> hole_ranges() const;

    // Rebuilds the three layers from the line; empties them when the line has fewer than 2 points.
    void rebake() override;
    void apply_skin() override;
    // Scatters the skin's marks over the face and its corners into "WallFace/DecalLayer".
    void bake_decals();

    bool corner_decal_at_start = true;
    bool corner_decal_at_end = true;

private:
    WallStyle::Style style_ = WallStyle::Style::DEFAULT;
    std::vector<eng::WeakRef<Archway>> holes_;
};

}  // namespace quib
