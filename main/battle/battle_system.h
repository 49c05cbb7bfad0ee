#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "main/battle/unit_root_properties.h"
#include "main/skill/skill_battle.h"
#include "main/targeting/targeting_battle.h"
#include "main/unit/unit_enums.h"

namespace eng {
class CanvasLayer;
}

namespace quib {

class UnitRoot;
class HeatTracker;
class PlayerTargetingSystem;
class FoeTargetingSystem;
class BattleFormation;
class BattlePosition;
class UnitBattleStateHSM;
class QuibCamera2D;
class BattleInterface;
class BattleLogInfo;
class BattlePausedOverlay;

// Runs a battle between the party and an encounter's foes.
class BattleSystem : public eng::Node2D, public MapTargetRequest, public TargetingBattle, public SkillBattle {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "BattleSystem";
    BattleSystem();
    ~BattleSystem() override;

    bool is_active = false;
    // From the start until the battle's units are registered (the start's one frame).
    bool is_starting = false;
    std::vector<eng::WeakRef<UnitRoot>> battle_units;
    std::vector<eng::WeakRef<UnitRoot>> battle_party_heroes;
    std::vector<eng::WeakRef<UnitRoot>> battle_foes;
    std::vector<eng::WeakRef<UnitRoot>> battle_companions;
    // Every unit and companion in the battle, in registration order.
    std::vector<std::pair<eng::WeakRef<UnitRoot>, std::shared_ptr<UnitRootBattleProperties>>>
        unit_root_property_map;
    std::vector<eng::WeakRef<BattleFormation>> formations;
    eng::WeakRef<HeatTracker> heat_tracker;
    eng::WeakRef<FoeTargetingSystem> foe_targeting;
    eng::WeakRef<PlayerTargetingSystem> player_targeting;
    // The battle's screens live on its own drawing layer, above the map and the chief's controls.
    eng::CanvasLayer* battle_canvas = nullptr;
    eng::WeakRef<BattleInterface> battle_interface;
    eng::WeakRef<BattlePausedOverlay> paused_overlay;
    // The encounter's camera while the battle holds it, and the priority it gives back.
    eng::WeakRef<QuibCamera2D> active_camera;
    int saved_camera_priority = 0;

    // The session's battles, which the battle facade reads and writes; a session reset forgets them
    // all but the developer toggles.
    std::deque<std::shared_ptr<BattleLogInfo>> battle_log;
    int battle_log_max = 3000;
    // Adds an entry, past `battle_log_max` dropping the oldest, and tells the log's readers.
    void append_log(std::shared_ptr<BattleLogInfo> info);
    double avg_battle_agility = 1.0;
    double avg_battle_strength = 1.0;
    double avg_battle_cunning = 1.0;
    int active_encounter_id = -1;
    bool is_battle_paused = false;
    // The outcome of an end asked for during the pause, carried out on the resume.
    std::optional<bool> pending_end_victory;
    // Foe layout offsets worked out ahead of a battle, used once by that encounter's next foe formation.
    std::map<int, std::vector<eng::Vector2>> cached_foe_positions;
    // Encounters asked for in a battle's start frame wait on this until the battle has started; a
    // reset cancels them, so none wakes at a later battle's start.
    eng::Signal<> start_joins;
    bool debug_passive_heroes = false;
    bool debug_freeze_foes = false;

    // The player's map target request, the targeting facade's, is held as this system's own base.
    bool targeting_battle_active() const override { return is_active; }
    GlobSignal<>& targeting_battle_started() override;
    MapTargetRequest& map_target_request() override { return *this; }

    // What skills ask of the battle, answered through the battle facade.
    bool skill_battle_active() const override { return is_active; }
    double skill_battle_avg_cunning() const override { return avg_battle_cunning; }
    UnitRoot* skill_player_target(Hitmask hitmask, UnitRoot* caster) const override;
    UnitRoot* skill_player_ally_target() const override;
    std::vector<UnitRoot*> skill_request_targets(eng::Node* owner_node, Hitmask hitmask,
                                                 double max_range) override;
    void skill_change_heat(UnitRoot* target, double amount, bool increase) override;
    void log_skill_cast(const LoggedSkill& skill, UnitRoot* source, const std::string& caster_name) override;
    void log_skill_stagger(UnitRoot* target, double amount, const LoggedSkill& skill) override;
    void log_skill_heat(UnitRoot* target, double amount, bool increased, const LoggedSkill& skill) override;
    void log_skill_buff(UnitRoot* target, BuffType buff, double duration, const LoggedSkill& skill) override;
    void log_skill_debuff(UnitRoot* target, DebuffType debuff, double duration,
                          const LoggedSkill& skill) override;

    bool is_in_battle(const UnitRoot* unit) const;

    // Sets the battle up at the encounter's positions; suspends one frame. Answers false when the
    // battle was torn down within that frame (a reset) and so never began.
    virtual eng::Task<bool> start_battle(std::vector<UnitRoot*> foes, BattlePosition* party_position,
                                         BattlePosition* foe_position, QuibCamera2D* encounter_camera);
    virtual void add_foes(const std::vector<UnitRoot*>& new_foes);
    virtual void register_new_unit(UnitRoot* unit, BattleFormation* formation);
    virtual void register_companion(UnitRoot* companion, UnitRoot* master, BattleFormation* formation);
    virtual void roll_initiative();
    virtual void on_unit_death(UnitTeam unit_team);
    // The teardown: every battle part freed and the battle marked inactive.
    virtual void end_battle();
    // Tears a running battle down without announcing its end and forgets the session's battles: the
    // log, the pause, a pending end, the encounter, the averages and the cached foe layouts.
    virtual void reset_active_system_vars();
    // The pause, a pending end, the encounter being fought and any join still waiting for a start.
    void clear_battle_state();
    // Sends every unit, then every companion, that is in its turn back to ticking.
    void kick_active_turns_to_ticking();

protected:
    // The unit model reports its battle events here while this system is in the tree.
    void _enter_tree() override;
    void _exit_tree() override;

private:
    // The record, state machine, speed, stagger, deck and heat of a unit or companion joining the battle.
    UnitRootBattleProperties* enter_unit(UnitRoot* unit, BattleFormation* formation);
    void spawn_companion(UnitRoot* hero, BattleFormation* formation);
    void show_battle_screens(BattlePosition* party_position, BattlePosition* foe_position);
    void free_battle_screens();
    BattleFormation* formation_of(UnitTeam team) const;
    void take_unit_hooks_back();

    // Counts starts and resets, so a start resuming after its battle was reset knows it is stale.
    uint64_t start_serial_ = 0;
};

}  // namespace quib
