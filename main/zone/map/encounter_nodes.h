#pragma once

#include "engine/core/class_info.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "main/unit/unit_enums.h"
#include "main/zone/map/on_off_area.h"

namespace eng {
class Area2D;
class PhysicsBody2D;
}  // namespace eng

namespace quib {

class QuibCamera2D;

// Where one side stands in a battle, turned toward the other side.
class BattlePosition : public eng::Node2D {
    ENG_CLASS_STATIC(BattlePosition)
public:
    UnitTeam team = UnitTeam::PARTY;
    eng::WeakRef<BattlePosition> opposite_team_pos;
    eng::WeakRef<QuibCamera2D> camera;
    // The facing used while no opposite position is linked.
    UnitFacing facing = UnitFacing::RIGHT;
    // Toward the opposite position once linked.
    UnitFacing get_facing() const;
};

// An encounter on the map: its identifier, the two sides' battle positions, its battle camera, the
// optional approach pan, and the outcome's bookkeeping with the act tracker.
class EncounterMapNode : public eng::Node2D {
    ENG_CLASS_STATIC(EncounterMapNode)
public:
    static constexpr const char* PartyPositionName = "PartyPosition";
    static constexpr const char* FoePositionName = "FoePosition";
    static constexpr const char* BattleCameraName = "BattleCamera";

    int encounter_id = 0;
    eng::WeakRef<eng::Node2D> foe_spawn_override;
    bool enable_approach_pan = false;
    double approach_radius = 350.0;
    int approach_priority = 10;
    eng::Vector2 approach_camera_offset;
    eng::Vector2 approach_zoom{1.1, 1.1};
    double approach_tween_duration = 0.6;

    eng::WeakRef<BattlePosition> party_position;
    eng::WeakRef<BattlePosition> foe_position;
    eng::WeakRef<QuibCamera2D> camera;

    BattlePosition* get_party_pos() const { return party_position.get(); }
    BattlePosition* get_foe_pos() const { return foe_position.get(); }
    QuibCamera2D* get_camera() const;
    // The hint camera of the approach pan, once built.
    QuibCamera2D* get_hint_camera() const;

    // Faces and links the positions, hooks the battle's outcome and builds the approach pan; runs on
    // the map's terrain announcement.
    void set_up();

protected:
    void _ready() override;

private:
    void find_children();
    void build_approach_pan();
    void on_approach(eng::PhysicsBody2D* body, bool entered);
    void on_battle_victorious();
    void on_battle_defeated();

    bool set_up_ = false;
    eng::WeakRef<QuibCamera2D> hint_camera_;
    // The body whose arrival raised the hint camera; its leaving lowers it even while no hero is led.
    eng::WeakRef<eng::PhysicsBody2D> approacher_;
};

// Starts its encounter's battle when the led hero stays half a second inside, or on "interact".
class EncounterOnOffArea : public OnOffArea {
    ENG_CLASS(EncounterOnOffArea)
public:
    static constexpr double WaitTime = 0.5;

    eng::WeakRef<EncounterMapNode> encounter_node;
    bool auto_trigger = true;
    // Copied from the encounter node once the map's terrain is ready.
    int encounter_id = 0;

    // True once the area found a battle for its encounter today.
    bool is_live() const { return live_; }
    bool is_counting() const { return counting_; }
    // The guarded battle request; true when the battle was asked for.
    bool trigger_encounter();

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void on_map_terrain_ready();

    bool live_ = false;
    bool counting_ = false;
    double countdown_ = 0.0;
};

}  // namespace quib
