#pragma once

#include <memory>
#include <string>

#include "engine/core/resource.h"
#include "main/unit/unit_enums.h"

namespace quib {

// One piece of gear a record can wear in a slot.
class GearDef : public eng::Resource {
    ENG_CLASS(GearDef)
public:
    std::string gear_id;
    std::string gear_name;
    UnitGearSlot slot = UnitGearSlot::HEAD;

    // Sets all three; returns itself for chaining.
    GearDef& set_values(std::string id, std::string name, UnitGearSlot gear_slot);
};

using GearDefRef = std::shared_ptr<GearDef>;

}  // namespace quib
