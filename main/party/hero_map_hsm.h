#pragma once

#include <array>
#include <string>

#include "engine/ai/state_machine.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace eng {
class BehaviorTreeState;
}

namespace quib {

class UnitRoot;

// A hero's life on the field: led by the player, following the led hero (its job's follower
// personality driving the follower tree), in battle, or dormant (waiting to join, or steered by a
// co-op guest).
class HeroMapHSM : public eng::StateMachine {
public:
    static constexpr const char* NodeName = "HeroMapHsm";
    static constexpr const char* FollowerTreePath = "data/party/hero_behavior/follower_tree.json";
    static constexpr const char* BattleStartedEvent = "battle_started";
    static constexpr const char* WakeEvent = "wake";

    // Reaction times and idle steps in seconds, radii in pixels.
    struct Personality {
        double react_min;
        double react_max;
        double settle_radius;
        double drift_radius;
        double idle_step_min;
        double idle_step_max;
    };
    // By job, in the job enumeration's order.
    static constexpr std::array<Personality, 6> JobPersonalities{{
        {0.2, 0.45, 15, 45, 1.4, 3.0},   // BANDIT
        {0.35, 0.7, 25, 20, 2.5, 5.0},   // BRUTE
        {0.1, 0.3, 18, 60, 0.8, 1.8},    // JESTER
        {0.12, 0.25, 12, 30, 2.0, 4.0},  // MONK
        {0.18, 0.4, 15, 55, 1.8, 3.5},   // RANGER
        {0.3, 0.6, 14, 25, 2.2, 4.5},    // REAPER
    }};
    static constexpr Personality DefaultPersonality{0.2, 0.5, 15, 40, 1.5, 3.0};
    static const Personality& personality_for(const UnitRoot* unit);

    HeroMapHSM();
    ~HeroMapHSM() override;
    std::string get_class_name() const override { return "HeroMapHSM"; }

    // Both set by the creator before the machine enters the tree.
    eng::WeakRef<UnitRoot> unit_root;
    bool start_dormant = false;

    eng::State* active_hero_state = nullptr;
    eng::BehaviorTreeState* inactive_hero_state = nullptr;
    eng::State* in_battle_state = nullptr;
    eng::State* dormant_state = nullptr;

    // The pending hero joins: takes its place in the led hero's formation and starts following.
    void wake();
    void on_battle_ended();
    // The waiting hero steps out of sight while a fight runs, as bystanders do.
    void stand_aside();
    bool is_standing_aside() const { return standing_aside_; }
    void on_active_hero_updated(UnitRoot* hero);
    void on_move_change(bool is_stopped);

    void _enter_tree() override;
    void _process(double delta) override;

private:
    void disconnect_from_leader();

    eng::WeakRef<UnitRoot> listened_leader_;
    eng::Connection started_moving_;
    eng::Connection stopped_moving_;
    bool first_update_ = true;
    bool started_ = false;
    bool standing_aside_ = false;
};

}  // namespace quib
