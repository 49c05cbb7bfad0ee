// The fields that scene and resource files set on the render module's node and resource types.

#include "engine/core/class_info.h"
#include "engine/render/camera_2d.h"
#include "engine/render/font.h"
#include "engine/render/light_2d.h"
#include "engine/render/line_2d.h"
#include "engine/render/multimesh.h"
#include "engine/render/multimesh_instance_2d.h"
#include "engine/render/on_screen_enabler_2d.h"
#include "engine/render/particles_2d.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace eng {

// The macro supplies the builder c used in the braces. The quoted name is the key in the files,
// separate from the C++ names: a getter can be renamed freely, but a changed string no longer
// matches existing files.
ENG_DEFINE_CLASS(Texture, "Texture") {
    c.property("filter_nearest", &Texture::is_filter_nearest, &Texture::set_filter_nearest, false)
        .base<Resource>();
}

// Has no fields of its own, just the link to its parent, which completes the chain from
// FontVariation to Font to Resource.
ENG_DEFINE_CLASS(Font, "Font") { c.base<Resource>(); }

ENG_DEFINE_CLASS(FontVariation, "FontVariation") {
    // A setter can be a callable that takes the object first: this lambda passes the file's string
    // on to set_face.
    c.property(
         "face", &FontVariation::get_face, [](FontVariation& f, std::string file) { f.set_face(file); },
         std::string())
        .property("spacing_glyph", &FontVariation::get_spacing_glyph, &FontVariation::set_spacing_glyph, 0.0)
        .property("spacing_space", &FontVariation::get_spacing_space, &FontVariation::set_spacing_space, 0.0)
        .property("spacing_top", &FontVariation::get_spacing_top, &FontVariation::set_spacing_top, 0.0)
        .property("spacing_bottom", &FontVariation::get_spacing_bottom, &FontVariation::set_spacing_bottom,
                  0.0)
        .base<Font>();
}

namespace {

// Instance transforms as three vectors each: the x axis, the y axis and the origin.
std::vector<Vector2> instance_transforms(const MultiMesh& m) {
    // Instance i fills places i * 3 to i * 3 + 2, so two instances give six vectors, the second
    // starting at 3. set_instance_transforms reads the same layout, and the two must change
    // together.
    std::vector<Vector2> out;
    out.reserve(static_cast<size_t>(m.get_instance_count()) * 3);
    for (int i = 0; i < m.get_instance_count(); ++i) {
        Transform2D t = m.get_instance_transform(i);
        out.insert(out.end(), {t.x, t.y, t.origin});
    }
    return out;
}

void set_instance_transforms(MultiMesh& m, const std::vector<Vector2>& v) {
    // The list's length decides the instance count, and whole division drops an unfinished group:
    // 7 vectors make 2 instances and the last vector is ignored.
    m.set_instance_count(static_cast<int>(v.size() / 3));
    for (int i = 0; i < m.get_instance_count(); ++i)
        m.set_instance_transform(i, Transform2D(v[i * 3], v[i * 3 + 1], v[i * 3 + 2]));
}

std::vector<Color> instance_colors(const MultiMesh& m) {
    std::vector<Color> out;
    for (int i = 0; i < m.get_instance_count(); ++i) out.push_back(m.get_instance_color(i));
    return out;
}

// Colours read after the transforms: a longer list is cut to the instance count.
void set_instance_colors(MultiMesh& m, const std::vector<Color>& colors) {
    // Only instances that exist are coloured, so the transforms, which set the count, have to be
    // applied first. A shorter list leaves the rest as they are: with 5 instances and 3 colours,
    // instances 3 and 4 are untouched.
    for (int i = 0; i < m.get_instance_count() && i < static_cast<int>(colors.size()); ++i)
        m.set_instance_color(i, colors[i]);
}

}  // namespace

ENG_DEFINE_CLASS(MultiMesh, "MultiMesh") {
    // The mesh is bound straight to public members, so setting it runs no setter. The instance
    // data goes through the free functions above, which flatten it into plain lists.
    c.field("vertices", &MultiMesh::vertices)
        .field("uvs", &MultiMesh::uvs)
        .field("indices", &MultiMesh::indices)
        .property("instance_transforms", &instance_transforms, &set_instance_transforms)
        .property("instance_colors", &instance_colors, &set_instance_colors)
        .base<Resource>();
}

// The local static is set up on the first call and later calls return the same ClassInfo, so make
// runs once here. The classes below follow the same pattern.
const ClassInfo& Camera2D::static_class_info() {
    static const ClassInfo& info = ClassBuilder<Camera2D>::make("Camera2D", [](ClassBuilder<Camera2D>& c) {
        c.property("zoom", &Camera2D::get_zoom, &Camera2D::set_zoom, Vector2(1, 1))
            .property("offset", &Camera2D::get_offset, &Camera2D::set_offset, Vector2())
            .property("enabled", &Camera2D::is_enabled, &Camera2D::set_enabled, true)
            .base<Node2D>();
    });
    return info;
}

// White is the neutral value: the renderer multiplies item colours by this one, or hands it to the
// backend when the layer has lights. If several visible ones share a layer, the last one gathered
// wins.
const ClassInfo& CanvasModulate::static_class_info() {
    static const ClassInfo& info =
        ClassBuilder<CanvasModulate>::make("CanvasModulate", [](ClassBuilder<CanvasModulate>& c) {
            c.property("color", &CanvasModulate::get_color, &CanvasModulate::set_color, Color(1, 1, 1, 1))
                .base<Node2D>();
        });
    return info;
}

// A disabled or hidden light is not gathered for drawing. texture_scale multiplies the radius,
// which starts from half the texture's longer side, or 128 without a texture: a 256 × 64 texture
// at scale 1.5 reaches 192 before the layer's own scale.
const ClassInfo& PointLight2D::static_class_info() {
    static const ClassInfo& info =
        ClassBuilder<PointLight2D>::make("PointLight2D", [](ClassBuilder<PointLight2D>& c) {
            c.property("enabled", &PointLight2D::is_enabled, &PointLight2D::set_enabled, true)
                .property("color", &PointLight2D::get_color, &PointLight2D::set_color, Color(1, 1, 1, 1))
                .property("energy", &PointLight2D::get_energy, &PointLight2D::set_energy, 1.0)
                .property("texture", &PointLight2D::get_texture, &PointLight2D::set_texture)
                .property("texture_scale", &PointLight2D::get_texture_scale, &PointLight2D::set_texture_scale,
                          1.0)
                .base<Node2D>();
        });
    return info;
}

const ClassInfo& MultiMeshInstance2D::static_class_info() {
    static const ClassInfo& info = ClassBuilder<MultiMeshInstance2D>::make(
        "MultiMeshInstance2D", [](ClassBuilder<MultiMeshInstance2D>& c) {
            c.property("multimesh", &MultiMeshInstance2D::get_multimesh, &MultiMeshInstance2D::set_multimesh)
                .property("texture", &MultiMeshInstance2D::get_texture, &MultiMeshInstance2D::set_texture)
                .base<Node2D>();
        });
    return info;
}

// These defaults repeat the member initialisers in the class and have to change with them. Some
// setters adjust their input, so a value can read back differently: amount is held to 1 to 100000,
// lifetime to at least 0.001, explosiveness to 0 to 1, and direction (3, 4) becomes (0.6, 0.8).
const ClassInfo& Particles2D::static_class_info() {
    static const ClassInfo& info =
        ClassBuilder<Particles2D>::make("Particles2D", [](ClassBuilder<Particles2D>& c) {
            // Setting true on an emitter that is already emitting keeps the running burst; a
            // one-shot emitter reads back false once its burst is over.
            c.property("emitting", &Particles2D::is_emitting, &Particles2D::set_emitting, true)
                .property("one_shot", &Particles2D::is_one_shot, &Particles2D::set_one_shot, false)
                .property("amount", &Particles2D::get_amount, &Particles2D::set_amount, 8)
                .property("lifetime", &Particles2D::get_lifetime, &Particles2D::set_lifetime, 1.0)
                .property("explosiveness", &Particles2D::get_explosiveness, &Particles2D::set_explosiveness,
                          0.0)
                .property("direction", &Particles2D::get_direction, &Particles2D::set_direction,
                          Vector2(1, 0))
                .property("spread", &Particles2D::get_spread, &Particles2D::set_spread, 45.0)
                .property("gravity", &Particles2D::get_gravity, &Particles2D::set_gravity, Vector2(0, 98))
                .property("scale_amount", &Particles2D::get_scale_amount, &Particles2D::set_scale_amount, 1.0)
                .property("color", &Particles2D::get_color, &Particles2D::set_color, Color(1, 1, 1, 1))
                .property("end_color", &Particles2D::get_end_color, &Particles2D::set_end_color,
                          Color(1, 1, 1, 0))
                .property("texture", &Particles2D::get_texture, &Particles2D::set_texture)
                .base<Node2D>();
        });
    return info;
}

// The parent is Node, not Node2D, matching the class declaration. A view set to ONCE reads back as
// DISABLED after it has been drawn, because update_mode reports the current state.
const ClassInfo& RenderTarget::static_class_info() {
    static const ClassInfo& info =
        ClassBuilder<RenderTarget>::make("RenderTarget", [](ClassBuilder<RenderTarget>& c) {
            c.property("size", &RenderTarget::get_size, &RenderTarget::set_size, Vector2i())
                .property("clear_color", &RenderTarget::get_clear_color, &RenderTarget::set_clear_color,
                          Color(0, 0, 0, 0))
                .property("update_mode", &RenderTarget::get_update_mode, &RenderTarget::set_update_mode,
                          RenderTarget::UpdateMode::ALWAYS)
                .base<Node>();
        });
    return info;
}

const ClassInfo& Sprite2D::static_class_info() {
    static const ClassInfo& info = ClassBuilder<Sprite2D>::make("Sprite2D", [](ClassBuilder<Sprite2D>& c) {
        c.property("texture", &Sprite2D::get_texture, &Sprite2D::set_texture)
            .property("centered", &Sprite2D::is_centered, &Sprite2D::set_centered, true)
            .property("offset", &Sprite2D::get_offset, &Sprite2D::set_offset, Vector2())
            .property("flip_h", &Sprite2D::is_flipped_h, &Sprite2D::set_flip_h, false)
            .property("flip_v", &Sprite2D::is_flipped_v, &Sprite2D::set_flip_v, false)
            .property("region_rect", &Sprite2D::get_region_rect, &Sprite2D::set_region_rect, Rect2())
            .base<Node2D>();
    });
    return info;
}

// The polygon, outlines and quads fields may be set in whichever order: each setter just stores
// its list and marks the triangles stale, and indices are checked when the triangles are built.
// Outlines can therefore arrive before their points. While quads is not empty, outlines is not
// used for filling.
const ClassInfo& Polygon2D::static_class_info() {
    static const ClassInfo& info = ClassBuilder<Polygon2D>::make("Polygon2D", [](ClassBuilder<Polygon2D>& c) {
        c.property("polygon", &Polygon2D::get_polygon, &Polygon2D::set_polygon)
            .property("outlines", &Polygon2D::get_outlines, &Polygon2D::set_outlines)
            .property("quads", &Polygon2D::get_quads, &Polygon2D::set_quads)
            .property("uv", &Polygon2D::get_uv, &Polygon2D::set_uv)
            .property("color", &Polygon2D::get_color, &Polygon2D::set_color, Color(1, 1, 1, 1))
            .property("texture", &Polygon2D::get_texture, &Polygon2D::set_texture)
            .property("texture_offset", &Polygon2D::get_texture_offset, &Polygon2D::set_texture_offset,
                      Vector2())
            .property("texture_scale", &Polygon2D::get_texture_scale, &Polygon2D::set_texture_scale,
                      Vector2(1, 1))
            .property("texture_repeat", &Polygon2D::is_texture_repeat, &Polygon2D::set_texture_repeat, false)
            .base<Node2D>();
    });
    return info;
}

// The joint, cap and texture modes name their defaults through the class's own enums, so
// reordering the enumerators does not change which default is meant here.
const ClassInfo& Line2D::static_class_info() {
    static const ClassInfo& info = ClassBuilder<Line2D>::make("Line2D", [](ClassBuilder<Line2D>& c) {
        c.property("points", &Line2D::get_points, &Line2D::set_points)
            .property("closed", &Line2D::is_closed, &Line2D::set_closed, false)
            .property("width", &Line2D::get_width, &Line2D::set_width, 10.0)
            .property("default_color", &Line2D::get_default_color, &Line2D::set_default_color,
                      Color(1, 1, 1, 1))
            .property("joint_mode", &Line2D::get_joint_mode, &Line2D::set_joint_mode,
                      Line2D::JointMode::SHARP)
            .property("begin_cap_mode", &Line2D::get_begin_cap_mode, &Line2D::set_begin_cap_mode,
                      Line2D::CapMode::NONE)
            .property("end_cap_mode", &Line2D::get_end_cap_mode, &Line2D::set_end_cap_mode,
                      Line2D::CapMode::NONE)
            .property("texture", &Line2D::get_texture, &Line2D::set_texture)
            .property("texture_mode", &Line2D::get_texture_mode, &Line2D::set_texture_mode,
                      Line2D::TextureMode::NONE)
            .base<Node2D>();
    });
    return info;
}

// Rect2 takes a position and then a size, so the default covers -10 to 10 on both axes, centred on
// the origin.
const ClassInfo& OnScreenEnabler2D::static_class_info() {
    static const ClassInfo& info =
        ClassBuilder<OnScreenEnabler2D>::make("OnScreenEnabler2D", [](ClassBuilder<OnScreenEnabler2D>& c) {
            c.property("rect", &OnScreenEnabler2D::get_rect, &OnScreenEnabler2D::set_rect,
                       Rect2(-10, -10, 20, 20))
                .property("view_size", &OnScreenEnabler2D::get_view_size, &OnScreenEnabler2D::set_view_size,
                          Vector2(1408, 792))
                .property("target", &OnScreenEnabler2D::get_target, &OnScreenEnabler2D::set_target)
                .base<Node2D>();
        });
    return info;
}

}  // namespace eng
