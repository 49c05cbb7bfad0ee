#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {

// Copies a property of the unit held in one tree variable into another variable.
class FindUnitProperty : public eng::BtTask {
    ENG_CLASS_STATIC(FindUnitProperty)
public:
    eng::StringName unit_var = "unit_var";
    // "position" is the unit's world position; other names are the fields of the unit's record.
    eng::StringName property_var = "position";
    eng::StringName var_to_set = "unit_position";
    std::string get_label() const override {
        return "Set " + variable_label(unit_var.str()) + " " + property_var.str() + " as " +
               variable_label(var_to_set.str());
    }

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
