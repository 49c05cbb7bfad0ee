#pragma once

#include <memory>
#include <string>

#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace eng {
class RichTextLabel;
}

namespace quib {

class SkillDef;

// The cast label: the skill's name and framed icon over the caster's head for a moment after a cast.
// It animates itself frame by frame. Once shrunk out it frees itself, unless `kept`: then it hides
// where it is, idle until shown again.
class SkillCastedUi : public eng::Node2D {
public:
    static constexpr double TweenTime = 0.4;
    static constexpr double WaitTime = 1.8;
    // How far above the head the label floats.
    static constexpr double HeadClearance = 18.0;
    // Above the map's walls, roofs and props, which draw over the units beneath them.
    static constexpr int DrawOrder = 100;

    SkillCastedUi();
    std::string get_class_name() const override { return "SkillCastedUi"; }

    // The caster's figure height; the label is added at the caster's feet.
    double height = 0.0;
    // The definition of the cast skill: its display name and its library's icon.
    std::shared_ptr<const SkillDef> skill;
    // Read after `done`: hide and wait instead of being freed.
    bool kept = false;

    eng::Signal<> done;

    // Shows an idle label again from the start, for the skill and height as set now.
    void restart();
    bool is_idle() const { return idle_; }

    eng::RichTextLabel* text() const { return text_; }
    eng::Node2D* framed_skill_holder() const { return framed_skill_holder_; }
    eng::Node2D* scale_node() const { return scale_node_; }

    void _ready() override;
    void _process(double delta) override;

private:
    void start();

    eng::Node2D* scale_node_ = nullptr;
    eng::RichTextLabel* text_ = nullptr;
    eng::Node2D* framed_skill_holder_ = nullptr;
    // The skill the framed icon shown was made for.
    std::shared_ptr<const SkillDef> icon_for_;
    // Seconds since the cast, frames processed, and when it was shown (below 0 while hidden).
    double life_ = 0.0;
    int frames_ = 0;
    double shown_at_ = -1.0;
    bool idle_ = false;
};

}  // namespace quib
