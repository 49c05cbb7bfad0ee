#pragma once

#include <memory>
#include <string>

#include "engine/core/node2d.h"
#include "engine/core/task.h"

namespace eng {
class Particles2D;
class RichTextLabel;
class Tween;
}  // namespace eng

namespace quib {

// The name of a played chief card over a unit it hit: it grows, rocks, sparkles and is gone.
class CardUiEffect : public eng::Node2D {
public:
    static constexpr double TweenTime = 0.4;
    static constexpr double RockAngle = 0.1;
    static constexpr double ParticleTime = 0.5;
    static constexpr double LingerTime = 0.8;
    static constexpr eng::Vector2 LabelSize{360.0, 60.0};

    CardUiEffect();
    ~CardUiEffect() override;
    std::string get_class_name() const override { return "CardUiEffect"; }

    std::string effect_name;
    double y_height = 0.0;
    std::string font_color = "red";

    eng::RichTextLabel* text_label() const { return text_label_; }
    eng::Particles2D* particles() const { return particles_; }

protected:
    void _ready() override;

private:
    eng::Task<void> run();

    eng::RichTextLabel* text_label_ = nullptr;
    eng::Particles2D* particles_ = nullptr;
    std::shared_ptr<eng::Tween> rock_;
};

}  // namespace quib
