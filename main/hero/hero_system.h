#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "engine/core/node.h"

namespace quib {

class UnitData;

// Holds the records of the party's heroes for the running session.
class HeroSystem : public eng::Node {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "HeroSystem";
    std::map<int, std::shared_ptr<UnitData>> available_hero_data;

    virtual void reset_active_system_vars();
    // Loads the record of every available hero and of the pending hero.
    virtual void create_unit_data_instances();
    // Writes every held record to its file; part of the save-all order.
    virtual void save_on_map_exited();
    // The party calls it when a hero joins its available heroes: reads that hero's record.
    virtual void on_new_available_hero_added(int id);
    // A new hero record with that identifier, filled from its file in the active slot; what the file
    // does not hold keeps the record's defaults.
    std::shared_ptr<UnitData> load_unit_data_from_file(int id);
    // Writes one record's file in the active slot; false when it could not be written.
    static bool save_record(const std::shared_ptr<UnitData>& record);
};

}  // namespace quib
