#pragma once

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"
#include "engine/core/variant.h"

namespace eng {
class CanvasModulate;
}

namespace quib {

// A map's light: the ambient colour over its whole layer and the key lights placed on it. It shows
// in the map maker's scenes as it does in the game.
class ZoneLighting : public eng::Node2D {
public:
    static const eng::ClassInfo& static_class_info();
    std::string get_class_name() const override { return "ZoneLighting"; }

    eng::Color get_ambient_color() const { return ambient_color_; }
    void set_ambient_color(eng::Color color);

    // The ambient colour and, per point light directly under KeyLights, its place and look: what a
    // peer needs to light the map the same way.
    eng::Dictionary get_snapshot() const;

protected:
    void _ready() override;

private:
    eng::CanvasModulate* canvas_modulate() const;
    eng::Color ambient_color_{1, 1, 1, 1};
};

}  // namespace quib
