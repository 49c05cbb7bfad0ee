#pragma once

#include <memory>
#include <string>

#include "engine/ai/behavior_tree.h"
#include "engine/ai/state.h"

namespace quib {

// The speed bar fills while the unit keeps to its slot; a full bar sends `speedbar_completed`.
// Entering discards the unit's hand.
class TickingState : public eng::State {
public:
    static constexpr const char* TreePath = "data/battle/unit_behavior/ticking_tree.json";

    TickingState() : eng::State("TickingState") {}

    eng::BehaviorTree* get_behavior_tree() const { return tree_.get(); }

protected:
    void _on_initialize() override;
    void _on_enter() override;
    void _on_exit() override;
    void _on_update(double delta) override;

private:
    std::unique_ptr<eng::BehaviorTree> tree_;
};

}  // namespace quib
