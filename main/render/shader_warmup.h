#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node.h"
#include "engine/render/material.h"

namespace quib {

// When switched on, draws each listed shader once a frame on an invisible 1 x 1 rectangle, so the
// renderer has built it before the first burning outline or windy grass needs it.
class ShaderWarmup : public eng::Node {
    ENG_CLASS_STATIC(ShaderWarmup)
public:
    static constexpr double RectSize = 1.0;

    std::string get_class_name() const override { return "ShaderWarmup"; }
    bool disabled = true;

    // The burning outline, then the grass wind.
    static std::vector<std::shared_ptr<eng::Shader>> shaders_to_warm();

protected:
    void _ready() override;
};

}  // namespace quib
