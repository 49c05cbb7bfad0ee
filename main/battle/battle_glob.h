#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "main/battle/battle_log_info.h"
#include "main/battle/damage_packet.h"
#include "main/glob.h"

namespace eng {
class Node;
}

namespace quib {

class BattleSystem;

class BattleGlob {
public:
    static BattleGlob& get();

    static constexpr double AfterBattleWaitPeriod = 0.3;
    static constexpr const char* UnitBattleStateHsmScene = "main/battle/unit_behavior/unit_battle_state_hsm";
    static constexpr const char* BattleFormationScene = "main/battle/battle_formation/battle_formation";

    DebugCommands DEBUG_COMMANDS;

    std::deque<std::shared_ptr<BattleLogInfo>> battle_log;
    int battle_log_max = 3000;
    double avg_battle_agility = 1.0;
    double avg_battle_strength = 1.0;
    double avg_battle_cunning = 1.0;
    int active_encounter_id = -1;
    bool debug_passive_heroes = false;
    bool debug_freeze_foes = false;
    bool is_battle_paused = false;

    BattleSystem* system() const;
    bool is_active() const;

    // Starts a battle with the encounter's foes, or adds them to the running one.
    eng::Task<void> encounter_request(int encounter_id = -1);
    // Announces the end in its fixed order around the teardown; while paused, waits for the resume.
    void end_battle(bool is_victory = true);
    void pause_battle();
    void resume_battle();
    void log_battle_event(std::shared_ptr<BattleLogInfo> info);
    void emit_damage_dealt(const DamagePacket& packet) { damage_dealt.emit(packet); }
    // Waits AfterBattleWaitPeriod on a one-shot timer under `parent`.
    eng::Task<void> wait_after_battle(eng::Node& parent);

    eng::Signal<> battle_started;
    eng::Signal<> battle_ended;
    eng::Signal<> after_battle_ended;
    eng::Signal<> battle_paused;
    eng::Signal<> battle_resumed;
    eng::Signal<> initiative_queue_toggle_requested;
    eng::Signal<bool> initiative_queue_visibility_changed;
    eng::Signal<> unit_plates_toggle_requested;
    eng::Signal<bool> unit_plates_visibility_changed;
    eng::Signal<> battle_victorious;
    eng::Signal<> battle_defeated;
    eng::Signal<> after_battle_victorious;
    eng::Signal<> after_battle_defeated;
    eng::Signal<> battle_log_updated;
    eng::Signal<const DamagePacket&> damage_dealt;

private:
    BattleGlob() = default;
    std::optional<bool> pending_end_victory_;
};

}  // namespace quib
