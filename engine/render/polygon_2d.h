#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/node2d.h"
#include "engine/render/texture.h"

namespace eng {

// A filled outline, plain or textured, with holes: map grounds and wall faces. Its points are the
// outer outline followed by every hole's points; `outlines` says which points form which (the first
// list the outer outline, each later list a hole), and without it every point is the outer outline.
// Filling goes through the engine's one ear-clipping triangulation, once per change of shape.
class Polygon2D : public Node2D {
public:
    std::string get_class_name() const override { return "Polygon2D"; }
    static const ClassInfo& static_class_info();

    void set_polygon(std::vector<Vector2> points);
    const std::vector<Vector2>& get_polygon() const { return points_; }
    void set_outlines(std::vector<std::vector<int32_t>> outlines);
    const std::vector<std::vector<int32_t>>& get_outlines() const { return outlines_; }
    // Index quadruples drawn in place of the outlines: strips of quads such as a wall's layers, which
    // may fold over themselves where an outline could not.
    void set_quads(std::vector<std::vector<int32_t>> quads);
    const std::vector<std::vector<int32_t>>& get_quads() const { return quads_; }
    // Texel coordinates per point; without them a point's texel is point * texture_scale + texture_offset.
    void set_uv(std::vector<Vector2> uv);
    const std::vector<Vector2>& get_uv() const { return uv_; }

    void set_color(Color c);
    Color get_color() const { return color_; }
    void set_texture(TextureRef t);
    const TextureRef& get_texture() const { return texture_; }
    void set_texture_offset(Vector2 offset);
    Vector2 get_texture_offset() const { return texture_offset_; }
    void set_texture_scale(Vector2 scale);
    Vector2 get_texture_scale() const { return texture_scale_; }
    // The texture tiles past its edges (ground), else its edge texels stretch on.
    void set_texture_repeat(bool on);
    bool is_texture_repeat() const { return repeat_; }

    // Index triples into the points; empty when the outlines cannot be filled.
    const std::vector<int32_t>& get_triangles() const;

    void _draw(Canvas& canvas) override;

private:
    void shape_changed();

    std::vector<Vector2> points_;
    std::vector<std::vector<int32_t>> outlines_;
    std::vector<std::vector<int32_t>> quads_;
    std::vector<Vector2> uv_;
    Color color_;
    TextureRef texture_;
    Vector2 texture_offset_;
    Vector2 texture_scale_{1, 1};
    bool repeat_ = false;
    mutable std::vector<int32_t> triangles_;
    mutable bool triangulated_ = false;
    bool reported_ = false;
};

}  // namespace eng
