/*
 * Wires one unit's battle states together and starts them when the machine enters the scene tree.
 * The usual loop is ticking, turn, casting and back to ticking; death and battle end can interrupt
 * it from any state. The unit's died and revived signals come in as events, and state entries and
 * exits go back out through the unit's info. The states share one blackboard, which is filled
 * before the machine is initialized.
 */
#include "main/battle/unit_behavior/unit_battle_state_hsm.h"

#include "main/battle/battle_formation/battle_formation.h"
#include "main/battle/battle_glob.h"
#include "main/battle/unit_behavior/battle_states/casting/casting_state.h"
#include "main/battle/unit_behavior/battle_states/ticking/ticking_state.h"
#include "main/battle/unit_behavior/battle_states/turn/turn_state.h"
#include "main/battle/unit_root_properties.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

// The machine owns the states as children; the public pointers only observe them and stay
// null-free from here on.
UnitBattleStateHSM::UnitBattleStateHSM() : eng::StateMachine("UnitBattleStateHSM") {
    ticking_state = static_cast<TickingState*>(add_child(std::make_unique<TickingState>()));
    turn_state = static_cast<TurnState*>(add_child(std::make_unique<TurnState>()));
    casting_state = static_cast<CastingState*>(add_child(std::make_unique<CastingState>()));
    dead_state = static_cast<eng::State*>(add_child(std::make_unique<eng::State>("DeadState")));
    finished_state = static_cast<eng::State*>(add_child(std::make_unique<eng::State>("FinishedState")));
    // No transition is registered for TurnFailed. This handler answers it by setting the bar and
    // sending DebugSkipTurn, which does have an edge.
    turn_state->add_event_handler(TurnFailed,
                                  [this](const eng::Variant& cargo) { return on_turn_failure(cargo); });
}

UnitBattleStateHSM::~UnitBattleStateHSM() = default;

BattleFormation* UnitBattleStateHSM::get_formation() const {
    return battle_properties ? battle_properties->formation.get() : nullptr;
}

void UnitBattleStateHSM::_enter_tree() {
    // Entering the scene tree again must not add the transitions and signal connections a second
    // time.
    if (started_) return;
    started_ = true;
    UnitRoot* unit = unit_root.get();
    UnitInfo* info = unit ? unit->get_unit_info() : nullptr;

    // Set before initialize() and set_active(), so the trees find the unit and its formation from
    // their first tick. A missing unit or formation is stored as null.
    eng::Blackboard& vars = *get_shared_blackboard();
    vars.set_object("unit_root", unit);
    vars.set_object("battle_properties", battle_properties.get());
    vars.set_object("battle_formation", get_formation());

    add_transition(ticking_state, turn_state, SpeedbarCompleted);
    add_transition(turn_state, casting_state, TargetReached);
    add_transition(casting_state, ticking_state, CastComplete);
    add_transition(casting_state, ticking_state, CastFailure);
    add_transition(turn_state, ticking_state, DebugSkipTurn);
    // Death interrupts whatever state is active, but revival has an edge from dead alone, so a
    // revived signal in another state moves nothing.
    add_any_transition(dead_state, UnitDied);
    add_transition(dead_state, ticking_state, UnitRevived);
    add_any_transition(finished_state, BattleEnded);

    if (info) {
        // The connections are kept so that on_battle_end can drop them before the machine is
        // freed.
        died_ = info->died.connect(this, [this] { dispatch(UnitDied); });
        revived_ = info->revived.connect(this, [this] { dispatch(UnitRevived); });
        // The forwarding lambdas hold a weak reference, so a state change after the info is gone
        // is skipped instead of calling into a dead object.
        eng::WeakRef<UnitInfo> ref(info);
        const auto forward = [&](eng::State* state, void (UnitInfo::*on_enter)(),
                                 void (UnitInfo::*on_exit)()) {
            state->entered.connect(this, [ref, on_enter] {
                if (UnitInfo* i = ref.get()) (i->*on_enter)();
            });
            state->exited.connect(this, [ref, on_exit] {
                if (UnitInfo* i = ref.get()) (i->*on_exit)();
            });
        };
        forward(ticking_state, &UnitInfo::emit_ticking_entered, &UnitInfo::emit_ticking_exited);
        forward(turn_state, &UnitInfo::emit_turn_entered, &UnitInfo::emit_turn_exited);
        forward(casting_state, &UnitInfo::emit_casting_entered, &UnitInfo::emit_casting_exited);
    }
    turn_state->entered.connect(this, [this] { on_turn_entered(); });

    BattleGlob& glob = BattleGlob::get();
    // Turn and casting get their trees here; ticking loads its own when it is initialized.
    turn_state->set_behavior_tree(glob.load_battle_tree(TurnState::TreePath));
    casting_state->set_behavior_tree(glob.load_battle_tree(CastingState::TreePath));
    // A unit that comes into the battle dead starts in the dead state and does not tick until
    // UnitRevived. The initial state has to be chosen before the machine is initialized and
    // activated.
    set_initial_state(info && info->is_dead ? dead_state : static_cast<eng::State*>(ticking_state));
    initialize(unit);
    set_active(true);
}

void UnitBattleStateHSM::on_turn_entered() {
    UnitRoot* unit = unit_root.get();
    UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    if (!info) return;
    const BattleGlob& glob = BattleGlob::get();
    // With the matching debug switch on, the unit gives up its turn at once. The bar is emptied
    // first, so ticking has to fill it from zero instead of finishing again straight away.
    if ((info->team == UnitTeam::PARTY && glob.debug_passive_heroes()) ||
        (info->team == UnitTeam::FOE && glob.debug_freeze_foes())) {
        info->set_current_speed(0.0);
        kick_to_ticking();
        return;
    }
    // Target dummies go straight to a cast that casts nothing.
    if (unit->unit_data && unit->unit_data->no_ai) dispatch(TargetReached);
}

// Half a bar is the price of a failed turn: with a maximum speed of 100 the unit resumes at 50 and
// gets its next try sooner than after a full refill.
bool UnitBattleStateHSM::on_turn_failure(const eng::Variant&) {
    UnitRoot* unit = unit_root.get();
    if (UnitInfo* info = unit ? unit->get_unit_info() : nullptr)
        info->set_current_speed(info->get_max_speed() / 2.0);
    dispatch(DebugSkipTurn);
    return true;
}

void UnitBattleStateHSM::kick_to_ticking() {
    if (get_active_state() == turn_state) dispatch(DebugSkipTurn);
}

// The finished state is entered while the unit's info is still connected, so the exit of the
// interrupted state is still reported. Dropping the two connections then keeps a later death or
// revival from reaching the machine while it waits to be freed.
void UnitBattleStateHSM::on_battle_end() {
    dispatch(BattleEnded);
    UnitRoot* unit = unit_root.get();
    if (UnitInfo* info = unit ? unit->get_unit_info() : nullptr) {
        info->died.disconnect(died_);
        info->revived.disconnect(revived_);
    }
    died_ = revived_ = {};
    queue_free();
}

}  // namespace quib
