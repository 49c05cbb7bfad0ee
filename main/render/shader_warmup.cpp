#include "main/render/shader_warmup.h"

#include "engine/render/canvas.h"
#include "engine/ui/color_rect.h"
#include "main/effect/effect.h"

namespace quib {

namespace {

// A colour rectangle drawn through a material.
class MaterialRect : public eng::ColorRect {
public:
    explicit MaterialRect(eng::MaterialRef material)
        : eng::ColorRect(eng::Color(1, 1, 1)), material_(std::move(material)) {}
    void _draw_control(eng::Canvas& canvas) override {
        canvas.draw_set_material(material_);
        eng::ColorRect::_draw_control(canvas);
        canvas.draw_set_material(nullptr);
    }

private:
    eng::MaterialRef material_;
};

}  // namespace

// A scene file switches it on.
ENG_DEFINE_CLASS(ShaderWarmup, "ShaderWarmup") { c.field("disabled", &ShaderWarmup::disabled, true); }

std::vector<std::shared_ptr<eng::Shader>> ShaderWarmup::shaders_to_warm() {
    // The renderer keeps one program per shader, so this is the outline units draw, not the engine's.
    return {HeatTargetMaterial::burning_outline(), eng::Shader::wind()};
}

void ShaderWarmup::_ready() {
    if (disabled) return;
    for (const auto& shader : shaders_to_warm()) {
        auto rect = std::make_unique<MaterialRect>(std::make_shared<eng::ShaderMaterial>(shader));
        rect->set_size({RectSize, RectSize});
        rect->set_modulate(eng::Color(1, 1, 1, 0));
        add_child(std::move(rect));
    }
}

}  // namespace quib
