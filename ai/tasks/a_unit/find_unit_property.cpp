/*
 * Reads one property of a unit, either its world position or a reflected field of its unit_data,
 * and writes it to a tree variable.
 */
#include "ai/tasks/a_unit/find_unit_property.h"

#include "engine/ai/blackboard.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"

namespace quib {

ENG_DEFINE_CLASS(FindUnitProperty, "FindUnitProperty") {
    c.field("unit_var", &FindUnitProperty::unit_var, eng::StringName("unit_var"))
        .field("property_var", &FindUnitProperty::property_var, eng::StringName("position"))
        .field("var_to_set", &FindUnitProperty::var_to_set, eng::StringName("unit_position"));
}

eng::BtStatus FindUnitProperty::tick(double) {
    const auto* unit = blackboard().get_object_as<UnitRoot>(unit_var);
    eng::Variant value;
    // Both position names are taken here first, so a record field of the same name is not reached.
    if (unit && (property_var.str() == "position" || property_var.str() == "global_position")) {
        value = unit->get_global_position();
    } else if (unit && unit->unit_data) {
        value = unit->unit_data->get_class_info().get(unit->unit_data->reflected_self(), property_var.str());
    }
    // Without a unit or record this writes a default Variant, replacing the old value, and still
    // succeeds.
    blackboard().set(var_to_set, value);
    return eng::BtStatus::SUCCESS;
}

}  // namespace quib
