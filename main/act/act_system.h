#pragma once

#include <map>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/variant.h"
#include "main/zone/zone_glob.h"

namespace quib {

struct PartySelectSelection;
class ActTracker;

// One act's saved progress entries.
struct ActData {
    int act_id = 1;
    eng::Dictionary data;
};

class ActSystem : public eng::Node {
public:
    std::vector<int> visited_act_ids;
    std::map<int, ActData> act_data_array;
    ActTracker* current_tracker = nullptr;

    int get_current_act_id() const;
    // Replaces the tracker with a fresh one for the zone's act definition.
    virtual void swap_zone_def(Zone zone);

    virtual void reset_active_system_vars();
    virtual void save_from_system();
    virtual void load_from_save();
    virtual void initialize_from_party_select(const PartySelectSelection& selection);

protected:
    void build_tracker();
};

}  // namespace quib
