#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/enum_range.h"
#include "engine/core/object.h"
#include "engine/geom/polygon.h"
#include "engine/render/polygon_2d.h"
#include "engine/scene/packed_scene.h"
#include "main/zone/map_nodes/dist_polygon/dist_sampling.h"

namespace quib {

class FloorDecalSkin;
class PropFactory;

// An area of the map in which the map maker scatters grass, trees, floor marks or anchor points, evenly
// and clear of the paths, and saves the result beside the map. In the game it never scatters: grass and
// trees move under its parent and it goes; floor marks stay under it; anchors stay hidden for the
// spawners. Children named "Marker..." are hand-placed prop positions that survive every recalculation.
class DistPolygon : public eng::Polygon2D {
public:
    enum class Types { GRASS = 0, TREES, GRASS_MULTIMESH, FLOOR_DECALS, NODE2D_ANCHORS };
    friend constexpr eng::EnumRange<Types> enum_range(Types) { return {Types::GRASS, Types::NODE2D_ANCHORS}; }

    static constexpr double DefaultRadius = 70.0;

    static const eng::ClassInfo& static_class_info();
    std::string get_class_name() const override { return "DistPolygon"; }

    Types get_distribution_type() const { return distribution_type_; }
    // Recolours the polygon after its kind.
    void set_distribution_type(Types type);
    // The fill colour of the current kind.
    void check_color();

    double density = 1.0;
    double cluster_bias = 0.0;
    double path_clearance = 8.0;
    double edge_clearance = 0.0;
    std::shared_ptr<FloorDecalSkin> floor_decal_skin;
    bool should_add_modulator = false;
    double radius_override = -std::numeric_limits<double>::infinity();
    int target_count = 1;
    // The anchors the last scattering made, children of the polygon.
    std::vector<eng::WeakRef<eng::Node2D>> anchor_points;
    bool did_calculate = false;
    std::shared_ptr<eng::PackedScene> prop_scene;

    // Working state of a calculation, never saved.
    DistArea area;
    int prop_count = 0;
    std::vector<eng::Vector2> position_array;
    eng::WeakRef<PropFactory> factory;

    // Editor actions.
    void calculate();
    void clear_calculation();
    void map_space_extract();

    void populate_items(bool clear_position_queue = false);
    void distribute_props(PropFactory& with);
    void add_modulator_to_prop(eng::Node2D& prop);

    // The paths' clearance outlines, in the polygon's space.
    std::vector<eng::geom::Polygon> _gather_cutter_polygons() const;
    std::vector<eng::Vector2> _generate_poisson_points(double r) const;

    // The anchors that still exist, in map coordinates.
    std::vector<eng::Vector2> get_anchor_positions() const;

protected:
    void _ready() override;

private:
    bool is_marker(const eng::Node* child) const;
    void make_anchors(double r);
    void adopt_props();

    Types distribution_type_ = Types::GRASS;
};

}  // namespace quib
