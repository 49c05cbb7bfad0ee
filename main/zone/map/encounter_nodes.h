#pragma once

#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "main/unit/unit_enums.h"

namespace quib {

class QuibCamera2D;

// Where one side stands in a battle, and which way it faces.
class BattlePosition : public eng::Node2D {
public:
    UnitFacing facing = UnitFacing::RIGHT;
    UnitFacing get_facing() const { return facing; }
};

// An encounter on the map: its identifier, the two sides' battle positions and its battle camera.
class EncounterMapNode : public eng::Node2D {
public:
    int encounter_id = 0;
    eng::WeakRef<eng::Node2D> foe_spawn_override;
    eng::WeakRef<BattlePosition> party_position;
    eng::WeakRef<BattlePosition> foe_position;
    eng::WeakRef<QuibCamera2D> camera;

    BattlePosition* get_party_pos() const { return party_position.get(); }
    BattlePosition* get_foe_pos() const { return foe_position.get(); }
    QuibCamera2D* get_camera() const;
};

}  // namespace quib
