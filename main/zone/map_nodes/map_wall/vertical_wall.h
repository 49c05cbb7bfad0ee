#pragma once

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"
#include "main/zone/map_nodes/map_wall/wall_skin.h"

namespace quib {

// A wall running straight down the screen: a cap strip on each side and the backing between them.
class VerticalWall : public eng::Node2D {
public:
    static const eng::ClassInfo& static_class_info();
    std::string get_class_name() const override { return "VerticalWall"; }

    WallStyle::Style get_style() const { return style_; }
    void set_style(WallStyle::Style style);

    void apply_skin();
    void rebuild();

    // Shapes of the wall; the setters rebuild it.
    struct Shape {
        double height = 200.0;
        // 0 or less: twice the cap thickness.
        double width = 0.0;
        double top_left_shift = 0.0, top_right_shift = 0.0, bottom_left_shift = 0.0, bottom_right_shift = 0.0;
        double backing_top_left_shift = 0.0, backing_top_right_shift = 0.0;
        double backing_bottom_left_shift = 0.0, backing_bottom_right_shift = 0.0;
    };
    const Shape& get_shape() const { return shape_; }
    void set_shape(const Shape& shape);

protected:
    void _ready() override;

private:
    WallStyle::Style style_ = WallStyle::Style::DEFAULT;
    Shape shape_;
};

}  // namespace quib
