#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/resource.h"
#include "engine/render/texture.h"
#include "main/zone/map_nodes/dist_polygon/dist_polygon.h"

namespace eng {
class Node2D;
}

namespace quib {

// The pool and jitter of the marks a floor polygon scatters.
class FloorDecalSkin : public eng::Resource {
    ENG_CLASS(FloorDecalSkin)
public:
    std::vector<eng::TextureRef> decal_pool;
    double rotation_max_deg = 360.0;
    double scale_min = 0.8;
    double scale_max = 1.2;
};

// Turns the positions a distribution polygon scattered into props, and touches them again when the map
// loads for what a saved scene does not keep.
class PropFactory : public eng::Node {
public:
    std::string get_class_name() const override { return "PropFactory"; }

    // One prop.
    virtual std::unique_ptr<eng::Node2D> _get_instance();
    // What a prop needs when the map loads.
    virtual void _apply_ready_changes(eng::Node2D& instance);
    // Square pixels one prop covers at density 1.
    virtual double get_default_area_per_prop() const { return 5000.0; }
    // A 2D node named "Props" holding the props, sorted by height on the map.
    virtual std::unique_ptr<eng::Node2D> bake_container(const std::vector<eng::Vector2>& positions);

    static std::unique_ptr<PropFactory> get_factory(DistPolygon::Types type);
};

// Animated grass tufts, each paused while off screen.
class TutorialGrassFactory : public PropFactory {
public:
    static constexpr std::string_view FigureFolder = "assets/zones/zone/imperium_prison/lumberge_path/";
    static constexpr double TuftScale = 0.66;
    static constexpr double BlowTimeScale = 2.0;

    std::string get_class_name() const override { return "TutorialGrassFactory"; }
    std::unique_ptr<eng::Node2D> _get_instance() override;
    void _apply_ready_changes(eng::Node2D& instance) override;
    double get_default_area_per_prop() const override { return 2250.0; }
};

// One grove tree per position; each tree dresses itself when ready.
class GroveTreeFactory : public PropFactory {
public:
    static constexpr std::string_view TreeScene = "main/props/tree/grove_tree/grove_tree";

    std::string get_class_name() const override { return "GroveTreeFactory"; }
    std::unique_ptr<eng::Node2D> _get_instance() override;
    double get_default_area_per_prop() const override { return 9000.0; }
};

// Every blade of a polygon in one multi-mesh, swayed by the wind shader.
class MultiMeshGrassFactory : public PropFactory {
public:
    static constexpr std::string_view GrassAtlas = "assets/zones/zone/imperium_prison/lumberge_path/b1.png";
    static constexpr eng::Rect2 GrassRegion{{6, 6}, {19, 24}};
    static constexpr double VisualScale = 0.66;

    std::string get_class_name() const override { return "MultiMeshGrassFactory"; }
    double get_default_area_per_prop() const override { return 2250.0; }
    std::unique_ptr<eng::Node2D> bake_container(const std::vector<eng::Vector2>& positions) override;
};

// Floor marks, one batched draw per texture.
class FloorDecalFactory : public PropFactory {
public:
    std::shared_ptr<FloorDecalSkin> skin;

    std::string get_class_name() const override { return "FloorDecalFactory"; }
    double get_default_area_per_prop() const override { return 8000.0; }
    std::unique_ptr<eng::Node2D> bake_container(const std::vector<eng::Vector2>& positions) override;
};

}  // namespace quib
