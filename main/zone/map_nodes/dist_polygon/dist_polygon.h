#pragma once

#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/enum_range.h"
#include "engine/core/object.h"
#include "engine/render/polygon_2d.h"

namespace quib {

// An area of the map in which the map maker scattered things. In the game it never scatters: an
// anchor polygon hides and keeps its anchors, the spawn places of the NPC spawner that wanders it.
class DistPolygon : public eng::Polygon2D {
public:
    enum class Types { GRASS = 0, TREES, GRASS_MULTIMESH, FLOOR_DECALS, NODE2D_ANCHORS };
    friend constexpr eng::EnumRange<Types> enum_range(Types) { return {Types::GRASS, Types::NODE2D_ANCHORS}; }

    static const eng::ClassInfo& static_class_info();
    std::string get_class_name() const override { return "DistPolygon"; }

    Types get_distribution_type() const { return distribution_type_; }
    // Recolours the polygon after its kind.
    void set_distribution_type(Types type);
    // The fill colour of the current kind.
    void check_color();

    int target_count = 1;
    // The anchors the last scattering made, children of the polygon.
    std::vector<eng::WeakRef<eng::Node2D>> anchor_points;
    bool did_calculate = false;

    // The anchors that still exist, in map coordinates.
    std::vector<eng::Vector2> get_anchor_positions() const;

protected:
    void _ready() override;

private:
    Types distribution_type_ = Types::GRASS;
};

}  // namespace quib
