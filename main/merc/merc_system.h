#pragma once

#include <map>
#include <memory>

#include "engine/core/node.h"

namespace quib {

class UnitData;

// Holds the records of the hired mercenaries for the running session.
class MercSystem : public eng::Node {
public:
    std::map<int, std::shared_ptr<UnitData>> available_merc_data;

    virtual void reset_active_system_vars();
    virtual void create_unit_data_instances();
    virtual void save_on_map_exited();
    // Writes one record's file in the active slot; false when it could not be written.
    static bool save_record(const std::shared_ptr<UnitData>& record);
};

}  // namespace quib
