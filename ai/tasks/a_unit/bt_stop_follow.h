#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {

// Ends the unit's following of a node, if it follows one.
class BtStopFollow : public eng::BtTask {
public:
    std::string get_label() const override { return "StopFollow"; }

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
