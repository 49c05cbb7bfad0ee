#pragma once

#include "engine/core/node2d.h"
#include "engine/render/material.h"
#include "engine/render/multimesh.h"
#include "engine/render/texture.h"

namespace eng {

// Draws every instance of a multi-mesh in one command, with a texture and an optional material.
class MultiMeshInstance2D : public Node2D {
public:
    std::string get_class_name() const override { return "MultiMeshInstance2D"; }
    static const ClassInfo& static_class_info();

    void set_multimesh(MultiMeshRef m);
    const MultiMeshRef& get_multimesh() const { return multimesh_; }
    void set_texture(TextureRef t);
    const TextureRef& get_texture() const { return texture_; }
    void set_material(MaterialRef m);
    const MaterialRef& get_material() const { return material_; }

    void _draw(Canvas& canvas) override;

private:
    MultiMeshRef multimesh_;
    TextureRef texture_;
    MaterialRef material_;
};

}  // namespace eng
