/*
 * Declares a task that hands the walking to a controller and keeps just a weak link, a signal
 * connection and an arrival flag.
 */
#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {
class MoveToController;

// Walks the unit to the point held in a variable.
class MoveToPoint : public eng::BtTask {
    ENG_CLASS_STATIC(MoveToPoint)
public:
    eng::StringName move_to_var = "move_to_position";
    std::string get_label() const override { return "Move to Position"; }

protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;
    void exit() override;

private:
    eng::WeakRef<MoveToController> controller_;
    // Kept so that exit can remove exactly this callback.
    eng::Connection reached_;
    // Set by the controller's signal and cleared on each enter.
    bool arrived_ = false;
};

}  // namespace quib
