/*
 * Registers the wall's editable properties and turns a style and a Shape into three polygons on
 * the child nodes "LeftCap", "RightCap" and "Backing". The setters store their value and then
 * redraw: a style change passes through apply_skin for textures and colours and then rebuild for
 * geometry, a shape change through rebuild alone. Child nodes that are not found are skipped, and
 * _ready runs both steps again once the wall enters the scene.
 */
#include "main/zone/map_nodes/map_wall/vertical_wall.h"

#include <algorithm>

#include "engine/render/polygon_2d.h"

namespace quib {

const eng::ClassInfo& VerticalWall::static_class_info() {
    static const eng::ClassInfo& info =
        eng::ClassBuilder<VerticalWall>::make("VerticalWall", [](eng::ClassBuilder<VerticalWall>& c) {
            c.property("style", &VerticalWall::get_style, &VerticalWall::set_style,
                       WallStyle::Style::DEFAULT);
            const Shape d;
            // Each accessor captures the member pointer by value, because the parameter is gone
            // once shape_field returns. Writing goes through a full copy and set_shape, so
            // changing one number keeps the other nine and still redraws the wall.
            auto shape_field = [&c](const char* name, double Shape::*member, double def) {
                c.property(
                    name, [member](const VerticalWall& w) { return w.shape_.*member; },
                    [member](VerticalWall& w, double v) {
                        Shape s = w.shape_;
                        s.*member = v;
                        w.set_shape(s);
                    },
                    def);
            };
            shape_field("height", &Shape::height, d.height);
            shape_field("width", &Shape::width, d.width);
            shape_field("top_left_shift", &Shape::top_left_shift, 0.0);
            shape_field("top_right_shift", &Shape::top_right_shift, 0.0);
            shape_field("bottom_left_shift", &Shape::bottom_left_shift, 0.0);
            shape_field("bottom_right_shift", &Shape::bottom_right_shift, 0.0);
            shape_field("backing_top_left_shift", &Shape::backing_top_left_shift, 0.0);
            shape_field("backing_top_right_shift", &Shape::backing_top_right_shift, 0.0);
            shape_field("backing_bottom_left_shift", &Shape::backing_bottom_left_shift, 0.0);
            shape_field("backing_bottom_right_shift", &Shape::backing_bottom_right_shift, 0.0);
            c.base<eng::Node2D>();
        });
    return info;
}

void VerticalWall::set_style(WallStyle::Style style) {
    style_ = style;
    // The rebuild is needed too, since cap thickness and padding come from the skin and not only
    // the colours.
    apply_skin();
    rebuild();
}

void VerticalWall::set_shape(const Shape& shape) {
    shape_ = shape;
    rebuild();
}

void VerticalWall::apply_skin() {
    const std::shared_ptr<WallSkin> skin = WallStyle::get_skin(style_);
    // Without a skin the nodes keep the look they already have.
    if (!skin) return;
    for (const char* name : {"LeftCap", "RightCap"}) {
        if (auto* cap = get_node_as<eng::Polygon2D>(name)) {
            cap->set_texture(skin->cap_texture);
            cap->set_color(skin->cap_color);
            cap->set_texture_repeat(true);
        }
    }
    if (auto* backing = get_node_as<eng::Polygon2D>("Backing")) {
        backing->set_color(skin->backing_color);
        backing->set_self_modulate(eng::Color(1, 1, 1, 1));
    }
}

void VerticalWall::rebuild() {
    const std::shared_ptr<WallSkin> skin = WallStyle::get_skin(style_);
    const Shape& s = shape_;
    const double t = skin ? skin->cap_height : 24.0;
    // With the fallback of 24 and no width, w is 48 and the two caps meet at x = 24.
    const double w = s.width > 0 ? s.width : 2 * t;
    const double y_tl = s.top_left_shift, y_tr = s.top_right_shift;
    const double y_bl = s.height + s.bottom_left_shift, y_br = s.height + s.bottom_right_shift;
    if (auto* backing = get_node_as<eng::Polygon2D>("Backing")) {
        // The padding widens the backing under both caps but never past a cap's outer edge. With t
        // = 24, w = 100 and c = 4 it spans x 20 to 80, while the caps cover 0 to 24 and 76 to 100.
        // When the caps meet and c is 0 there is no span left, and the polygon is emptied.
        const double c = skin ? std::clamp(skin->cap_outline_padding, 0.0, t) : 0.0;
        const double x_l = t - c, x_r = w - t + c;
        if (x_r > x_l)
            backing->set_polygon({{x_l, y_tl + s.backing_top_left_shift},
                                  {x_r, y_tr + s.backing_top_right_shift},
                                  {x_r, y_br + s.backing_bottom_right_shift},
                                  {x_l, y_bl + s.backing_bottom_left_shift}});
        else
            backing->set_polygon({});
    }
    if (auto* left = get_node_as<eng::Polygon2D>("LeftCap")) {
        const double len = y_bl - y_tl;
        left->set_polygon({{0, y_tl}, {t, y_tl}, {t, y_bl}, {0, y_bl}});
        // The texture is turned a quarter: u runs down the wall and v across it, with v = 0 on the
        // outer edge. The right cap mirrors this. Shifts of 10 at the top and -20 at the bottom of
        // a 200 high wall give len = 170, so the texture is cut and not stretched.
        left->set_uv({{0, 0}, {0, t}, {len, t}, {len, 0}});
    }
    if (auto* right = get_node_as<eng::Polygon2D>("RightCap")) {
        const double len = y_br - y_tr;
        right->set_polygon({{w - t, y_tr}, {w, y_tr}, {w, y_br}, {w - t, y_br}});
        right->set_uv({{0, t}, {0, 0}, {len, 0}, {len, t}});
    }
}

void VerticalWall::_ready() {
    apply_skin();
    rebuild();
}

}  // namespace quib
