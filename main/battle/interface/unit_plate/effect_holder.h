#pragma once

#include <memory>
#include <string>

#include "engine/core/node2d.h"
#include "engine/ui/control.h"

namespace quib {

class Effect;
class NinePatchButton;
class NinePatchPanel;
class QuibTextLabel;

// One effect's icon on a plate, with its stack count when it stacks.
class EffectHolder : public eng::Control {
public:
    static constexpr const char* Scene = "main/battle/interface/unit_plate/effect_holder";
    static constexpr double IconScale = 0.8;

    EffectHolder();
    std::string get_class_name() const override { return "EffectHolder"; }

    // Set before the holder enters the tree.
    std::unique_ptr<eng::Node2D> icon;
    std::shared_ptr<Effect> stack_effect;
    std::string wiki_key;

    // The effect whose stacks the label counts, or none (no label); a holder shown again for a new
    // instance of its effect follows that one.
    void follow_stacks(std::shared_ptr<Effect> effect);
    // A holder shown again starts its icon's loop afresh, as a new one's would.
    void replay_icon();

    eng::Node2D* icon_holder() const { return icon_holder_; }
    QuibTextLabel* stack_label() const { return stack_label_; }

protected:
    void _ready() override;
    void _resized() override;

private:
    void show_stacks();

    eng::Node2D* icon_holder_ = nullptr;
    QuibTextLabel* stack_label_ = nullptr;
    NinePatchButton* wiki_button_ = nullptr;
    eng::Connection stacks_followed_;
    bool ready_ = false;
};

// The "+N" chip that stands for the effects a plate has no room for.
class EffectOverflowChip : public eng::Control {
public:
    static constexpr const char* Scene = "main/battle/interface/unit_plate/effect_overflow_chip";

    EffectOverflowChip();
    std::string get_class_name() const override { return "EffectOverflowChip"; }
    QuibTextLabel* count_label() const { return count_label_; }

private:
    NinePatchPanel* frame_ = nullptr;
    QuibTextLabel* count_label_ = nullptr;
};

}  // namespace quib
