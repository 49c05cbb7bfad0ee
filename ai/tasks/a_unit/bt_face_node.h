#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {

// Turns the unit toward a node held in a tree variable.
class BtFaceNode : public eng::BtTask {
    ENG_CLASS_STATIC(BtFaceNode)
public:
    eng::StringName node_var = "active_hero";
    std::string get_label() const override { return "Face " + variable_label(node_var.str()); }

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
