/*
 * Registers the three gear fields by name, with HEAD as the slot's default, and fills them all in
 * one chainable call.
 */
#include "main/unit/gear_def.h"

namespace quib {

ENG_DEFINE_CLASS(GearDef, "GearDef") {
    c.field("gear_id", &GearDef::gear_id)
        .field("gear_name", &GearDef::gear_name)
        .field("slot", &GearDef::slot, UnitGearSlot::HEAD)
        .base<eng::Resource>();
}

GearDef& GearDef::set_values(std::string id, std::string name, UnitGearSlot gear_slot) {
    gear_id = std::move(id);
    gear_name = std::move(name);
    slot = gear_slot;
    return *this;
}

}  // namespace quib
