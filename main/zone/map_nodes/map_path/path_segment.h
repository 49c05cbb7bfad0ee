#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "main/zone/map_nodes/curve_segment.h"
#include "main/zone/map_nodes/map_path/path_skin.h"

namespace quib {

// Where paths meet or end: one sprite for its shape, and a marker per exit that paths attach to.
class PathJunction : public eng::Node2D {
public:
    static const eng::ClassInfo& static_class_info();
    std::string get_class_name() const override { return "PathJunction"; }

    PathStyle::Style get_style() const { return style_; }
    void set_style(PathStyle::Style style);
    PathStyle::JunctionShape get_shape() const { return shape_; }
    void set_shape(PathStyle::JunctionShape shape);

    // The exit marker's map position, or the junction's own without such a marker.
    eng::Vector2 get_anchor(const std::string& name) const;
    void apply_skin();

    // Tells the paths tied to this junction to follow it.
    eng::Signal<> moved;

protected:
    void _enter_tree() override;
    void _ready() override;

private:
    void emit_moved() { moved.emit(); }

    PathStyle::Style style_ = PathStyle::Style::DEFAULT;
    PathStyle::JunctionShape shape_ = PathStyle::JunctionShape::CROSSROADS;
};

// Trims a path's leading points that still lie inside the junction, then sets its first point
// `overlap` inside the anchor; `centre` is the junction's middle. Two points always remain.
void snap_path_start(std::vector<eng::Vector2>& points, eng::Vector2 anchor, eng::Vector2 centre,
                     double overlap);
void snap_path_end(std::vector<eng::Vector2>& points, eng::Vector2 anchor, eng::Vector2 centre,
                   double overlap);

// A strip of path along its child "Curve", its ends tied to junction anchors.
class PathSegment : public CurveSegment {
public:
    static const eng::ClassInfo& static_class_info();
    std::string get_class_name() const override { return "PathSegment"; }

    PathStyle::Style get_style() const { return style_; }
    void set_style(PathStyle::Style style);
    PathJunction* get_start_junction() const { return start_junction_.get(); }
    void set_start_junction(PathJunction* junction);
    PathJunction* get_end_junction() const { return end_junction_.get(); }
    void set_end_junction(PathJunction* junction);
    const std::string& get_start_anchor() const { return start_anchor_; }
    void set_start_anchor(std::string name);
    const std::string& get_end_anchor() const { return end_anchor_; }
    void set_end_anchor(std::string name);
    double get_anchor_overlap() const { return anchor_overlap_; }
    void set_anchor_overlap(double overlap);
    std::shared_ptr<PathSkin> get_skin() const { return PathStyle::get_skin(style_); }

    void apply_skin() override;
    void rebake() override;
    // Scatters the skin's marks along the snapped strip into "DecalLayer".
    void bake_decals();

private:
    void listen(PathJunction* former, PathJunction* next);

    PathStyle::Style style_ = PathStyle::Style::DEFAULT;
    eng::WeakRef<PathJunction> start_junction_, end_junction_;
    std::string start_anchor_ = "South";
    std::string end_anchor_ = "North";
    double anchor_overlap_ = 4.0;
};

}  // namespace quib
