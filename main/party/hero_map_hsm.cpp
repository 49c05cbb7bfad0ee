/*
 * Decides which of four states a hero is in and fills the shared blackboard with its leader,
 * driver, formation slot and pacing values. The constructor builds the states; the rest waits for
 * _enter_tree, which reads unit_root and start_dormant. After that, signals from the party, the
 * battle and the leader's body keep states and blackboard up to date, and _process fills in a slot
 * that was not there earlier.
 */
#include "main/party/hero_map_hsm.h"

#include "ai/tasks/tasks_glob.h"
#include "engine/ai/behavior_tree_state.h"
#include "engine/ai/bt_task_registry.h"
#include "engine/core/random.h"
#include "main/battle/battle_glob.h"
#include "main/party/active_hero_driver.h"
#include "main/party/party_glob.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

// The machine takes ownership of the state as its child; the returned pointer is only borrowed.
template <class T>
T* add_state(eng::StateMachine& machine, std::unique_ptr<T> state, const char* name) {
    state->set_name(name);
    state->set_owner(&machine);
    state->set_unique_name_in_owner(true);
    return static_cast<T*>(machine.add_child(std::move(state)));
}

}  // namespace

HeroMapHSM::HeroMapHSM() : eng::StateMachine(NodeName) {
    active_hero_state = add_state(*this, std::make_unique<eng::State>(), "ActiveHeroState");
    auto follower = std::make_unique<eng::BehaviorTreeState>();
    follower->tree_path = FollowerTreePath;
    inactive_hero_state = add_state(*this, std::move(follower), "InactiveHeroState");
    in_battle_state = add_state(*this, std::make_unique<eng::State>(), "InBattleState");
    dormant_state = add_state(*this, std::make_unique<eng::State>(), "DormantState");
}

HeroMapHSM::~HeroMapHSM() = default;

const HeroMapHSM::Personality& HeroMapHSM::personality_for(const UnitRoot* unit) {
    // A missing unit or missing data counts as job -1. The table has six rows, so jobs 0 to 5 have
    // their own and anything else gets the default. The reference points into static data and may
    // be kept.
    const int job = unit && unit->unit_data ? unit->unit_data->job_id : -1;
    if (job < 0 || job >= static_cast<int>(JobPersonalities.size())) return DefaultPersonality;
    return JobPersonalities[static_cast<size_t>(job)];
}

void HeroMapHSM::_enter_tree() {
    // Entering the tree again must not connect the signals or add the transitions a second time.
    if (started_) return;
    started_ = true;
    UnitRoot* unit = unit_root.get();
    const Personality& p = personality_for(unit);
    eng::Blackboard& vars = *get_shared_blackboard();
    vars.set_object("unit_root", unit);
    // Drawn once per map: each follower keeps its own pace until the next map.
    vars.set("follow_react_delay", eng::global_rng().randf_range(p.react_min, p.react_max));
    vars.set("settle_radius", p.settle_radius);
    vars.set("drift_radius", p.drift_radius);
    vars.set("idle_step_min", p.idle_step_min);
    vars.set("idle_step_max", p.idle_step_max);

    BattleGlob& battle = BattleGlob::get();
    battle.battle_started.connect(this, [this] {
        dispatch(BattleStartedEvent);
        stand_aside();
    });
    battle.battle_ended.connect(this, &HeroMapHSM::on_battle_ended);
    PartyGlob::get().active_hero_updated.connect(this, &HeroMapHSM::on_active_hero_updated);
    // Battle can begin from any state, dormant included. WakeEvent has a transition only out of
    // the dormant state, and leaving battle has none: on_battle_ended picks the next state itself.
    add_any_transition(in_battle_state, BattleStartedEvent);
    add_transition(dormant_state, inactive_hero_state, WakeEvent);

    UnitRoot* led = PartyGlob::get().get_active_hero_root();
    // Being dormant takes precedence, even for a unit that is the led hero.
    if (start_dormant) {
        set_initial_state(dormant_state);
    } else if (led && led == unit) {
        set_initial_state(active_hero_state);
    } else {
        set_initial_state(inactive_hero_state);
    }
    if (led) {
        // A leader chosen before the signal was connected would go unnoticed, so the handler is
        // called by hand. One without a body counts as stopped.
        on_active_hero_updated(led);
        const UnitBody* body = led->get_unit_body();
        vars.set("is_active_hero_stopped", body ? body->is_stopped : true);
    }
    TasksGlob::register_field_tasks(eng::BtTaskRegistry::global());
    // Blackboard, transitions and initial state are all in place before the machine starts.
    initialize(unit);
    set_active(true);
}

void HeroMapHSM::disconnect_from_leader() {
    // Goes through the remembered leader, because the hero passed to on_active_hero_updated is
    // already the new one.
    if (UnitRoot* old = listened_leader_.get()) {
        if (UnitBody* body = old->get_unit_body()) {
            body->started_moving.disconnect(started_moving_);
            body->stopped_moving.disconnect(stopped_moving_);
        }
    }
    started_moving_ = stopped_moving_ = {};
    listened_leader_.reset();
}

void HeroMapHSM::on_active_hero_updated(UnitRoot* hero) {
    // The first update has no earlier leader to let go. Later ones disconnect first, even when the
    // new hero is null, so on_move_change hears one leader at a time.
    if (first_update_)
        first_update_ = false;
    else
        disconnect_from_leader();
    eng::Blackboard& vars = *get_shared_blackboard();
    ActiveHeroDriver* driver = PartyGlob::get().get_active_hero_driver();
    vars.set_object("active_hero", hero);
    vars.set_object("active_hero_driver", driver);
    if (!hero) return;
    if (UnitBody* body = hero->get_unit_body()) {
        listened_leader_ = eng::WeakRef<UnitRoot>(hero);
        started_moving_ = body->started_moving.connect(this, [this] { on_move_change(false); });
        stopped_moving_ = body->stopped_moving.connect(this, [this] { on_move_change(true); });
    }
    UnitRoot* unit = unit_root.get();
    // The pending hero has no place in the formation until it joins.
    if (hero == unit || !unit || !unit->unit_data ||
        !PartyGlob::get().is_in_active_loadout(unit->unit_data->id))
        return;
    // With no slot yet, nothing is written; while the entry is missing, _process keeps looking for
    // as long as the hero is in the following state.
    if (eng::Node2D* node = driver ? driver->get_formation_node(unit) : nullptr)
        vars.set_object("formation_node", node);
}

void HeroMapHSM::_process(double delta) {
    // A follower placed on the map before its leader finds its place once the leader's driver has one.
    if (inactive_hero_state->is_active() && !get_shared_blackboard()->get_object("formation_node")) {
        UnitRoot* unit = unit_root.get();
        ActiveHeroDriver* driver = PartyGlob::get().get_active_hero_driver();
        if (eng::Node2D* node = driver && unit ? driver->get_formation_node(unit) : nullptr)
            get_shared_blackboard()->set_object("formation_node", node);
    }
    // Comes last, so a slot found above is on the blackboard before the base class does this
    // frame's work.
    eng::StateMachine::_process(delta);
}

void HeroMapHSM::on_move_change(bool is_stopped) {
    get_shared_blackboard()->set("is_active_hero_stopped", is_stopped);
}

void HeroMapHSM::wake() {
    // The slot is written before the event goes out, so following starts with a target. Without a
    // driver the event is still sent and _process looks for the slot later.
    if (ActiveHeroDriver* driver = PartyGlob::get().get_active_hero_driver()) {
        eng::Blackboard& vars = *get_shared_blackboard();
        vars.set_object("active_hero_driver", driver);
        if (eng::Node2D* node = driver->get_formation_node(unit_root.get()))
            vars.set_object("formation_node", node);
    }
    dispatch(WakeEvent);
}

void HeroMapHSM::stand_aside() {
    UnitRoot* unit = unit_root.get();
    eng::CanvasItem* look = unit ? unit->map_space_tracker.get() : nullptr;
    // Only the hero waiting to join, who has no part in the fight, steps out of it.
    if (!look || standing_aside_ || !look->is_visible() || BattleGlob::get().takes_part(unit)) return;
    if (unit->unit_data && PartyGlob::get().is_in_active_loadout(unit->unit_data->id)) return;
    // Records that the look was hidden here: on_battle_ended shows it again only then, and one
    // that was already hidden stays so.
    standing_aside_ = true;
    look->set_visible(false);
}

void HeroMapHSM::on_battle_ended() {
    UnitRoot* unit = unit_root.get();
    if (standing_aside_) {
        standing_aside_ = false;
        if (eng::CanvasItem* look = unit ? unit->map_space_tracker.get() : nullptr) look->set_visible(true);
    }
    const bool in_loadout =
        unit && unit->unit_data && PartyGlob::get().is_in_active_loadout(unit->unit_data->id);
    // The loadout is tested first, so a hero outside it goes dormant whatever it did before the
    // fight. The leader is looked up now, not remembered, as it may have changed during the
    // battle.
    if (!in_loadout) {
        change_active_state(dormant_state);
    } else if (unit == PartyGlob::get().get_active_hero_root()) {
        change_active_state(active_hero_state);
    } else {
        change_active_state(inactive_hero_state);
    }
}

}  // namespace quib
