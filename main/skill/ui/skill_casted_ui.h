#pragma once

#include <memory>
#include <string>

#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace eng {
class RichTextLabel;
}

namespace quib {

class SkillDef;

// The cast label: the skill's name and framed icon over the caster's head for a moment after a cast.
class SkillCastedUi : public eng::Node2D {
public:
    static constexpr double TweenTime = 0.4;
    static constexpr double WaitTime = 1.8;
    // How far above the head the label floats.
    static constexpr double HeadClearance = 18.0;

    SkillCastedUi();
    std::string get_class_name() const override { return "SkillCastedUi"; }

    // The caster's figure height; the label is added at the caster's feet.
    double height = 0.0;
    // The definition of the cast skill: its display name and its library's icon.
    std::shared_ptr<const SkillDef> skill;

    eng::RichTextLabel* text() const { return text_; }
    eng::Node2D* framed_skill_holder() const { return framed_skill_holder_; }
    eng::Node2D* scale_node() const { return scale_node_; }

    void _ready() override;

private:
    static eng::Task<void> run(eng::WeakRef<SkillCastedUi> self);
    void close();

    eng::Node2D* scale_node_ = nullptr;
    eng::RichTextLabel* text_ = nullptr;
    eng::Node2D* framed_skill_holder_ = nullptr;
};

}  // namespace quib
