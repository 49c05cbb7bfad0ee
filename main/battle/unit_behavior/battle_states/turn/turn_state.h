#pragma once

#include "engine/ai/behavior_tree_state.h"

namespace quib {

// Draws the hand, finds the priority skill's target and walks into range of it.
class TurnState : public eng::BehaviorTreeState {
public:
    static constexpr const char* TreePath = "data/battle/unit_behavior/turn_tree.json";

    TurnState();
};

}  // namespace quib
