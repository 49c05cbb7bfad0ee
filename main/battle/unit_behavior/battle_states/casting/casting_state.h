#pragma once

#include "engine/ai/behavior_tree_state.h"
#include "engine/core/variant.h"

namespace quib {

// Casts the priority skill and feeds its hits from the animation's events.
class CastingState : public eng::BehaviorTreeState {
public:
    static constexpr const char* TreePath = "data/battle/unit_behavior/casting_tree.json";

    CastingState();

    // Cleared when the cast ends.
    eng::StringName target_var = "skill_target";

protected:
    void _on_exit() override;
};

}  // namespace quib
