/*
 * Runs the speed bar's behavior tree while the unit waits for its turn. The tree is loaded once
 * and shares the machine's agent and blackboard, so it sees the variables the machine sets there.
 * Its success is what starts the turn.
 */
#include "main/battle/unit_behavior/battle_states/ticking/ticking_state.h"

#include "engine/ai/bt_loader.h"
#include "engine/ai/state_machine.h"
#include "engine/core/files.h"
#include "main/battle/battle_glob.h"
#include "main/battle/unit_behavior/unit_battle_state_hsm.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_root.h"

namespace quib {

void TickingState::_on_initialize() {
    if (!tree_) tree_ = BattleGlob::get().load_battle_tree(TreePath);
    if (!tree_) return;
    eng::StateMachine* machine = get_root_machine();
    tree_->set_agent(machine->get_machine_agent());
    tree_->set_blackboard(machine->get_shared_blackboard());
}

void TickingState::_on_enter() {
    // Aborted on entry as well as on exit, so a fill cut short by death or battle end is not
    // resumed halfway.
    if (tree_) tree_->abort();
    auto* unit = get_agent_as<UnitRoot>();
    if (SkillDeck* deck = unit ? unit->get_skill_deck() : nullptr) deck->discard_hand();
}

void TickingState::_on_exit() {
    if (tree_) tree_->abort();
}

void TickingState::_on_update(double delta) {
    // A running or failed tree sends nothing, and without a tree the unit stays in ticking until
    // another event moves it.
    if (tree_ && tree_->tick(delta) == eng::BtStatus::SUCCESS)
        dispatch(UnitBattleStateHSM::SpeedbarCompleted);
}

}  // namespace quib
