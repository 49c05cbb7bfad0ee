/*
 * Passes a multi-mesh, its texture and its material to the canvas, and asks for a redraw whenever
 * one of the three is replaced.
 */
#include "engine/render/multimesh_instance_2d.h"

#include "engine/render/canvas.h"

namespace eng {

void MultiMeshInstance2D::set_multimesh(MultiMeshRef m) {
    multimesh_ = std::move(m);
    queue_redraw();
}
void MultiMeshInstance2D::set_texture(TextureRef t) {
    texture_ = std::move(t);
    queue_redraw();
}
void MultiMeshInstance2D::set_material(MaterialRef m) {
    material_ = std::move(m);
    queue_redraw();
}

void MultiMeshInstance2D::_draw(Canvas& canvas) {
    // The material is set first so that it is in place for the draw that follows.
    canvas.draw_set_material(material_);
    canvas.draw_multimesh(multimesh_, texture_);
}

}  // namespace eng
