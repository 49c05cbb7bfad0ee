#pragma once

#include "engine/core/math.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace quib {

class UnitRoot;
class SlotMarker;

// One slot of a formation. After every cast of its unit the slot drifts a step, on a leash.
class BattleFormationUnitHolder : public eng::Node2D {
public:
    static constexpr double DRIFT_STEP = 20.0;
    static constexpr double LEASH_RADIUS = 60.0;
    static constexpr double DRIFT_DURATION = 0.35;

    BattleFormationUnitHolder();

    // Set before the holder enters the scene tree.
    eng::WeakRef<UnitRoot> unit_root;
    // The drift offset from the holder's position, in the holder's coordinates.
    eng::Vector2 _target_local;
    // The slot marker, which glides with the drift.
    SlotMarker* control = nullptr;

    void _enter_tree() override;
    void _exit_tree() override;
    void _process(double delta) override;

    // The slot in world coordinates.
    eng::Vector2 get_unit_position() const;
    void drift();

private:
    eng::Connection casting_exited_;
    eng::Vector2 glide_from_;
    double glide_left_ = 0.0;
};

}  // namespace quib
