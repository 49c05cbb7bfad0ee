#pragma once

#include <functional>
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
// Once shrunk out it frees itself, unless `recycle` is set: then that takes it back to show it again.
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
    std::function<void(SkillCastedUi&)> recycle;

    // Shows a spent label again from the start, for the skill and height as set now.
    void restart();

    eng::RichTextLabel* text() const { return text_; }
    eng::Node2D* framed_skill_holder() const { return framed_skill_holder_; }
    eng::Node2D* scale_node() const { return scale_node_; }

    void _ready() override;

private:
    void start();
    static eng::Task<void> run(eng::WeakRef<SkillCastedUi> self);
    void close();

    eng::Node2D* scale_node_ = nullptr;
    eng::RichTextLabel* text_ = nullptr;
    eng::Node2D* framed_skill_holder_ = nullptr;
    // The skill the framed icon shown was made for.
    std::shared_ptr<const SkillDef> icon_for_;
};

}  // namespace quib
