#pragma once

#include <string>
#include <vector>

#include "engine/core/node2d.h"

namespace eng {
class Canvas;
}

namespace quib {

// The soft dark patch on the ground under a unit's feet, so the figure stands on the field instead of
// floating over it. Drawn beneath the skeleton (and beneath a mount), sized by the figure's height.
class GroundShadow : public eng::Node2D {
public:
    // Half the patch's width per pixel of figure height.
    static constexpr double WidthPerHeight = 0.16;
    // Its height over its width: the ground seen from above at a slant.
    static constexpr double Flatness = 0.34;
    // Opacity in the middle; it fades to nothing at the rim.
    static constexpr double Darkness = 0.36;
    // Segments of its rim at most; a patch small on screen needs fewer to look as round.
    static constexpr int Segments = 24;
    static constexpr int MinSegments = 12;

    GroundShadow();
    std::string get_class_name() const override { return "GroundShadow"; }

    void set_half_width(double half_width);
    double get_half_width() const { return half_width_; }
    // The width that suits a figure of this height.
    static double half_width_for(double model_height) { return model_height * WidthPerHeight; }

    void _draw(eng::Canvas& canvas) override;

private:
    void build(int segments);

    double half_width_ = 26.0;
    std::vector<eng::Vector2> points_;
    std::vector<eng::Color> colors_;
    std::vector<int32_t> indices_;
    int segments_ = 0;  // of the mesh built
};

}  // namespace quib
