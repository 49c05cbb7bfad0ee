/*
 * Declares a task that keeps a count of glances and a timer between ticks. enter sets up both,
 * glance uses up one count and restarts the timer, and tick runs the timer down.
 */
#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "main/unit/unit_enums.h"

namespace quib {

class UnitRoot;

// After a real rest, glances about one to three times, now and then at a neighbour.
class IdleLookAround : public eng::BtTask {
public:
    static constexpr UnitFacing _CARDINALS[] = {UnitFacing::UP, UnitFacing::DOWN, UnitFacing::LEFT,
                                                UnitFacing::RIGHT};
    // Each glance is held for a random time between these two, in the unit of the tick's dt.
    static constexpr double _GLANCE_MIN = 0.4;
    static constexpr double _GLANCE_MAX = 1.2;
    static constexpr double _FACE_NEIGHBOR_CHANCE = 0.35;
    static constexpr double _NEIGHBOR_SENSE_RADIUS = 400.0;
    // The chance to start is this base plus laziness times the scale below, from 0.3 to 0.9.
    static constexpr double _BASE_ACTIVATION_CHANCE = 0.3;
    static constexpr double _LAZY_ACTIVATION_SCALE = 0.6;

    std::string get_label() const override { return "IdleLookAround"; }
    int glances_left() const { return glances_left_; }

protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;

private:
    void glance(UnitRoot* unit);
    // Glances still to come, not counting the one being held.
    int glances_left_ = 0;
    double wait_left_ = 0.0;
    bool finished_ = true;
};

}  // namespace quib
