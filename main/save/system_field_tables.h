#pragma once

#include "engine/core/class_info.h"

namespace eng {
class Node;
}

namespace quib {

struct ActData;
class ZoneData;

// The saved fields of the root scene's systems and of the records they hold by value, by the names
// their files use. A system that declares its own field table is read through that table instead.
namespace system_field_tables {

// The saved fields of a system node by its type; empty for a node no file belongs to.
eng::FieldAccess fields_of(eng::Node& system);

// Each owner's saved fields in the order its file writes them, with their starting values; the
// serializers take their fields from here.
const eng::ClassInfo& party();
const eng::ClassInfo& chief();
const eng::ClassInfo& foe();
const eng::ClassInfo& zone();
const eng::ClassInfo& rng();
const eng::ClassInfo& act();
const eng::ClassInfo& quest();
// A record's number (which names its file) comes after the saved fields.
const eng::ClassInfo& zone_data();
const eng::ClassInfo& act_data();

}  // namespace system_field_tables

}  // namespace quib
