#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/multimesh.h"
#include "engine/render/texture.h"

namespace eng {

// What a draw command was asked for; the null backend counts by kind.
enum class DrawKind {
    POLYGON,
    POLYLINE,
    LINE,
    RECT,
    ROUNDED_RECT,
    CIRCLE,
    ARC,
    TEXTURE,
    NINE_PATCH,
    TEXT,
    MULTIMESH,
    PARTICLES,
    COUNT
};
const char* draw_kind_name(DrawKind kind);

struct Vertex {
    float x, y;
    float u, v;
    float r, g, b, a;      // may exceed 1: shaders brighten with it
    float c0, c1, c2, c3;  // per-instance custom data for shaders
};

// Whether `indices` are two triangles (0 1 2, 0 2 3) for each four of `vertex_count` vertices, the shape
// a shared index list draws without the indices of its own.
bool is_quad_list(const uint32_t* indices, size_t index_count, size_t vertex_count);

struct DrawCommand {
    DrawKind kind = DrawKind::POLYGON;
    TextureRef texture;    // empty: plain colour
    MaterialRef material;  // empty: the item's material or the default shader
    bool repeat = false;   // uvs outside 0..1 tile the texture
    uint32_t first_vertex = 0, vertex_count = 0;
    uint32_t first_index = 0, index_count = 0;  // indices are relative to first_vertex
    bool quads = false;      // the indices are two triangles (0 1 2, 0 2 3) per four vertices
    MultiMeshRef multimesh;  // MULTIMESH and PARTICLES: expanded by the renderer
    Transform2D multimesh_transform;
};

struct NinePatchMargins {
    double left = 0, top = 0, right = 0, bottom = 0;
};

enum class TextAlign { LEFT, CENTER, RIGHT };

// The draw-command list an item's `_draw` fills. Geometry is tessellated at once into the item's
// local space; the renderer applies the item's transform and modulate when it draws the list.
class Canvas {
public:
    void clear();
    bool is_empty() const { return commands_.empty(); }

    // Later commands are placed through this transform (reset by clear()).
    void draw_set_transform(Vector2 position, double rotation = 0.0, Vector2 scale = {1, 1});
    void draw_set_transform_matrix(const Transform2D& t) { xform_ = t; }
    // Later commands use this material (nullptr: the item's own).
    void draw_set_material(MaterialRef material) { material_ = std::move(material); }

    void draw_line(Vector2 from, Vector2 to, Color color, double width = 1.0, bool antialiased = false);
    void draw_polyline(const std::vector<Vector2>& points, Color color, double width = 1.0,
                       bool antialiased = false);
    void draw_polyline_colors(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                              double width = 1.0, bool antialiased = false);
    // A strip of the texture along the points; `tile_length` > 0 repeats it every that many pixels.
    void draw_textured_polyline(const std::vector<Vector2>& points, const TextureRef& texture, double width,
                                Color color = {}, double tile_length = 0.0);

    // `colors` holds one colour for all points or one per point. Without indices the outline is
    // triangulated (concave outlines included); one that crosses or touches itself is not filled,
    // with a warning the first time that outline is drawn.
    void draw_polygon(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                      const std::vector<Vector2>& uvs = {}, const TextureRef& texture = nullptr,
                      const std::vector<int32_t>& indices = {});
    void draw_colored_polygon(const std::vector<Vector2>& points, Color color,
                              const std::vector<Vector2>& uvs = {}, const TextureRef& texture = nullptr);
    // Ready triangles as a command of `kind`: a clip's cut keeps text as text, for the renderer to
    // place on whole pixels and draw again for a new pixel scale.
    void draw_triangles(DrawKind kind, const std::vector<Vector2>& points, const std::vector<Color>& colors,
                        const std::vector<Vector2>& uvs, const TextureRef& texture,
                        const std::vector<int32_t>& indices);
    // Vertices already placed in the canvas's space (the current transform is not applied) and their
    // triangles, counting from the first vertex: a figure hands over the triangles it kept.
    void draw_vertices(const Vertex* vertices, size_t vertex_count, const uint32_t* indices,
                       size_t index_count, const TextureRef& texture = nullptr);
    // The texture repeats across the polygon: uv = point / texture size (or `uvs` when given, in texels).
    void draw_repeating_textured_polygon(const std::vector<Vector2>& points, const TextureRef& texture,
                                         Color color = {}, const std::vector<Vector2>& uvs = {},
                                         const std::vector<int32_t>& indices = {});

    void draw_rect(const Rect2& rect, Color color, bool filled = true, double width = 1.0,
                   bool antialiased = false);
    void draw_rounded_rect(const Rect2& rect, Color color, double radius, bool filled = true,
                           double width = 1.0, bool antialiased = false);
    void draw_circle(Vector2 center, double radius, Color color, bool filled = true, double width = 1.0,
                     bool antialiased = false);
    void draw_arc(Vector2 center, double radius, double start_angle, double end_angle, int point_count,
                  Color color, double width = 1.0, bool antialiased = false);
    // The filled slice between the centre and the arc (a cooldown sweep); a full turn is a disc.
    void draw_filled_arc(Vector2 center, double radius, double start_angle, double end_angle, int point_count,
                         Color color, bool antialiased = false);

    void draw_texture(const TextureRef& texture, Vector2 position, Color modulate = {});
    void draw_texture_rect(const TextureRef& texture, const Rect2& rect, bool tile = false,
                           Color modulate = {});
    void draw_texture_rect_region(const TextureRef& texture, const Rect2& rect, const Rect2& src_rect,
                                  Color modulate = {});
    // An empty `src_rect` means the whole texture.
    void draw_nine_patch(const TextureRef& texture, const Rect2& rect, const Rect2& src_rect,
                         NinePatchMargins margins, bool draw_center = true, Color modulate = {});

    // Glyphs are rasterised at this many screen pixels per canvas unit (the renderer sets the window's
    // scale over the design while it draws), so text stays sharp in large windows; the layout keeps
    // the font size's own metrics, so measuring does not change.
    static void set_text_raster_scale(double scale);
    static double get_text_raster_scale();

    // The segments a whole turn of `radius` canvas units needs for its polygon to stay within a quarter
    // pixel of the true circle at the pixel scale above, kept between `minimum` and `maximum`. A canvas
    // that asks is drawn again when that scale changes, as text is.
    int curve_segments(double radius, int minimum, int maximum);
    bool is_sized_for_scale() const { return sized_for_scale_; }

    // `position` is the left end of the first line's baseline.
    void draw_string(const FontRef& font, Vector2 position, std::string_view text, int font_size,
                     Color color = {});
    // Wraps to `max_width` (<= 0: no wrap) and aligns each line inside it.
    void draw_multiline_string(const FontRef& font, Vector2 position, std::string_view text, int font_size,
                               double max_width, Color color = {}, TextAlign align = TextAlign::LEFT);

    void draw_multimesh(const MultiMeshRef& multimesh, const TextureRef& texture);
    void draw_particles(const MultiMeshRef& quads, const TextureRef& texture);

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    DrawCommand& begin(DrawKind kind, const TextureRef& texture);
    void end(DrawCommand& cmd);
    uint32_t add_vertex(Vector2 p, Vector2 uv, Color c);
    void add_triangle(uint32_t a, uint32_t b, uint32_t c);
    void stroke(const std::vector<Vector2>& points, const std::vector<Color>& colors, double width,
                bool closed, bool antialiased);
    void fill_convex_fan(Vector2 center, const std::vector<Vector2>& ring, Color color, bool antialiased);

    std::vector<DrawCommand> commands_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Transform2D xform_;
    MaterialRef material_;
    uint32_t base_vertex_ = 0;
    bool sized_for_scale_ = false;
};

}  // namespace eng
