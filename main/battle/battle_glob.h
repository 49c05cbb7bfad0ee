#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "main/battle/battle_log_info.h"
#include "main/glob.h"
#include "main/skill/skill_enums.h"
#include "main/unit/damage_packet.h"
#include "main/unit/unit_enums.h"

namespace eng {
class BehaviorTree;
class Node;
}  // namespace eng

namespace quib {

class BattleSystem;
class BattleFormation;
class BattlePosition;
class FoeTargetingSystem;
class HeatTracker;
class PlayerTargetingSystem;
class UnitBattleStateHSM;
class UnitRoot;

class BattleGlob {
public:
    static constexpr LogTag Log{"[Battle]"};
    static BattleGlob& get();

    static constexpr double AfterBattleWaitPeriod = 0.3;
    static constexpr const char* UnitBattleStateHsmScene = "main/battle/unit_behavior/unit_battle_state_hsm";
    static constexpr const char* BattleFormationScene = "main/battle/battle_formation/battle_formation";

    DebugCommands DEBUG_COMMANDS;

    // The session's battles live in the battle system; without one these read the defaults and
    // writes are dropped.
    const std::deque<std::shared_ptr<BattleLogInfo>>& battle_log() const;
    void clear_battle_log();
    double avg_battle_agility() const;
    double avg_battle_strength() const;
    double avg_battle_cunning() const;
    int active_encounter_id() const;
    void set_active_encounter_id(int encounter_id);
    bool is_battle_paused() const;
    // Developer toggles: heroes stand idle, foes stand frozen. A session reset keeps them.
    bool debug_passive_heroes() const;
    void set_debug_passive_heroes(bool on);
    bool debug_freeze_foes() const;
    void set_debug_freeze_foes(bool on);
    // Foe layouts worked out ahead of battles and not yet used, by encounter.
    const std::map<int, std::vector<eng::Vector2>>& cached_foe_positions() const;

    BattleSystem* system() const;
    bool is_active() const;
    // Whether the running battle counts the unit among its fighters (false with no battle).
    bool takes_part(const UnitRoot* unit) const;
    // The outcome of an end asked for during the pause, carried out on the resume.
    std::optional<bool> pending_end_victory() const;

    // Starts a battle with the encounter's foes, or adds them to the running one.
    eng::Task<void> encounter_request(int encounter_id = -1);
    // Announces the end in its fixed order around the teardown; while paused, waits for the resume.
    void end_battle(bool is_victory = true);
    void pause_battle();
    void resume_battle();
    void log_battle_event(std::shared_ptr<BattleLogInfo> info);
    // A unit's battle state machine and one side's formation, not yet in the scene tree.
    std::unique_ptr<UnitBattleStateHSM> create_behavior(UnitRoot* unit, BattleFormation* formation);
    std::unique_ptr<BattleFormation> create_formation(UnitTeam team, BattlePosition* battle_position);
    // Where `count` foes of the encounter will stand, in the order the roster lists them; the next foe
    // formation of that encounter lays its slots on exactly these points.
    std::vector<eng::Vector2> precompute_foe_positions(int encounter_id, int count);
    // A new instance of one of the battle's packaged trees; none, with a logged line, when the file is
    // missing or broken.
    std::unique_ptr<eng::BehaviorTree> load_battle_tree(const std::string& path);
    // The units a skill of `owner_node` hits; empty when no battle runs.
    std::vector<UnitRoot*> request_targets(eng::Node* owner_node, Hitmask hitmask, double max_range = 0.0);
    // The player's choices for a party caster's skill; nullptr when no battle runs or none is chosen.
    UnitRoot* player_target_for(Hitmask hitmask, UnitRoot* caster) const;
    UnitRoot* player_ally_target() const;
    // The running battle's parts; nullptr when no battle runs.
    PlayerTargetingSystem* get_player_targeting() const;
    FoeTargetingSystem* get_foe_targeting() const;
    HeatTracker* get_heat_tracker() const;
    UnitRoot* get_random_target(UnitTeam team) const;
    void emit_damage_dealt(const DamagePacket& packet) { damage_dealt.emit(packet); }
    // Waits AfterBattleWaitPeriod on a one-shot timer under `parent`.
    eng::Task<void> wait_after_battle(eng::Node& parent);

    GlobSignal<> battle_started;
    GlobSignal<> battle_ended;
    GlobSignal<> after_battle_ended;
    GlobSignal<> battle_paused;
    GlobSignal<> battle_resumed;
    GlobSignal<> initiative_queue_toggle_requested;
    GlobSignal<bool> initiative_queue_visibility_changed;
    GlobSignal<> unit_plates_toggle_requested;
    GlobSignal<bool> unit_plates_visibility_changed;
    GlobSignal<> battle_victorious;
    GlobSignal<> battle_defeated;
    GlobSignal<> after_battle_victorious;
    GlobSignal<> after_battle_defeated;
    GlobSignal<> battle_log_updated;
    GlobSignal<const DamagePacket&> damage_dealt;

private:
    BattleGlob() = default;
    // The battle system for the call `call`, or nullptr after a logged line.
    BattleSystem* owner(std::string_view call) const;
    // The packaged tree files as read, by path: content, not session state.
    std::map<std::string, std::string> tree_texts_;
};

}  // namespace quib
