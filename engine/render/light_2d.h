#pragma once

#include "engine/core/node2d.h"
#include "engine/render/texture.h"

namespace eng {

// Tints every item of its canvas layer (the default canvas when outside a layer); lights add to it.
class CanvasModulate : public Node2D {
public:
    CanvasModulate() { set_draw_role(DrawRole::AMBIENT); }
    std::string get_class_name() const override { return "CanvasModulate"; }
    static const ClassInfo& static_class_info();
    void set_color(Color c) { color_ = c; }
    Color get_color() const { return color_; }

private:
    Color color_{1, 1, 1, 1};
};

// A light on its canvas layer: adds colour × energy over the ambient modulation, shaped by its
// texture (a soft round falloff without one) at the light's position.
class PointLight2D : public Node2D {
public:
    PointLight2D() { set_draw_role(DrawRole::LIGHT); }
    std::string get_class_name() const override { return "PointLight2D"; }
    static const ClassInfo& static_class_info();

    void set_enabled(bool on) { enabled_ = on; }
    bool is_enabled() const { return enabled_; }
    void set_color(Color c) { color_ = c; }
    Color get_color() const { return color_; }
    void set_energy(double e) { energy_ = e; }
    double get_energy() const { return energy_; }
    void set_texture(TextureRef t) { texture_ = std::move(t); }
    const TextureRef& get_texture() const { return texture_; }
    // Scales the texture; without a texture the light's radius is 128 × this scale.
    void set_texture_scale(double s) { texture_scale_ = s; }
    double get_texture_scale() const { return texture_scale_; }

private:
    Color color_{1, 1, 1, 1};
    double energy_ = 1.0;
    double texture_scale_ = 1.0;
    TextureRef texture_;
    bool enabled_ = true;
};

}  // namespace eng
