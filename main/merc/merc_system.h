#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "engine/core/node.h"

namespace quib {

class UnitData;

// Holds the records of the hired mercenaries for the running session.
class MercSystem : public eng::Node {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "MercSystem";
    std::map<int, std::shared_ptr<UnitData>> available_merc_data;

    virtual void reset_active_system_vars();
    virtual void create_unit_data_instances();
    virtual void save_on_map_exited();
    // Writes one record's file in the active slot; false when it could not be written.
    static bool save_record(const std::shared_ptr<UnitData>& record);
    bool save_merc_data(const std::shared_ptr<UnitData>& record) { return save_record(record); }
    // Holds the record under its identifier and writes it at once.
    void register_new_merc_data(const std::shared_ptr<UnitData>& record);
    virtual void on_new_available_merc_added(int id);
    // A new mercenary record with that identifier, filled from its file in the active slot.
    std::shared_ptr<UnitData> load_unit_data_from_file(int id);

protected:
    void _ready() override;
};

}  // namespace quib
