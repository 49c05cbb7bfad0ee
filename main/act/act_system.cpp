#include "main/act/act_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/party/party_select_selection.h"

namespace quib {

int ActSystem::get_current_act_id() const { return ActGlob::get().current_act_index + 1; }

void ActSystem::build_tracker() {
    if (current_tracker) current_tracker->queue_free();
    current_tracker = create_child<ActTracker>();
    current_tracker->set_name("ActTracker");
}

void ActSystem::swap_zone_def(Zone zone) {
    eng::log_warning(eng::strf("[Act] swap_zone_def(%s): zone progress definitions are not built yet",
                               ZoneGlob::zone_key(zone)));
    build_tracker();
}

void ActSystem::reset_active_system_vars() {
    if (current_tracker) current_tracker->queue_free();
    current_tracker = nullptr;
    act_data_array.clear();
}

void ActSystem::save_from_system() {
    eng::log_warning("[Act] save_from_system: the act files are not written yet");
}

void ActSystem::load_from_save() {
    eng::log_warning("[Act] load_from_save: the act files are not read yet");
    build_tracker();
}

void ActSystem::initialize_from_party_select(const PartySelectSelection&) {
    visited_act_ids.clear();
    act_data_array.clear();
    const int act_id = get_current_act_id();
    visited_act_ids.push_back(act_id);
    ActData fresh;
    fresh.act_id = act_id;
    fresh.data.set("total_days", 0);
    act_data_array[act_id] = fresh;
    save_from_system();
}

}  // namespace quib
