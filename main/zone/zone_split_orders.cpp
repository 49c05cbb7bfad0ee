// The zone system's part in a party split: opening the split screen at a split-party exit, sending
// each group along its route, and bringing the party back together where the routes end.
#include "engine/core/log.h"
#include "main/party/party_glob.h"
#include "main/party/party_system.h"
#include "main/party/split_party_route.h"
#include "main/zone/zone_system.h"

namespace quib {

void ZoneSystem::open_split_party() {
    const eng::Array routes = menu_info.get("routes").as_array();
    const std::string return_map = menu_info.get("return_map").as_string();
    PartySystem* party = PartyGlob::get().system();
    if (routes.size() < 2 || !party) {
        ZoneGlob::Log.error(eng::strf("the split-party exit of '%s' lacks its two routes; the party stays",
                                      return_map.c_str()));
        go_to_split_route(return_map, current_zone);
        return;
    }
    if (party->is_split()) {
        // The group on the map has come back to the fork: its route is done. The waiting group sets
        // out on its own route, or, when both are done, the party stands here whole again.
        const int done = party->split_active_route;
        const int other = 1 - done;
        party->mark_route_completed(done);
        if (!party->is_route_completed(other)) {
            party->swap_to_route(other);
            const SplitPartyRoute route =
                SplitPartyRoute::from_variant(routes.get(static_cast<size_t>(other)));
            go_to_split_route(route.to_map_name, route.to_zone);
        } else {
            party->end_split();
            go_to_split_route(return_map, current_zone);
        }
        return;
    }
    const SplitPartyRoute first = SplitPartyRoute::from_variant(routes.get(0));
    // A party of one has nobody to send the other way: it goes on whole, without the screen.
    if (PartyGlob::get().get_active_loadout_hero_roots().size() < 2 || !order_hooks.open_split_party_menu) {
        go_to_split_route(first.to_map_name, first.to_zone);
        return;
    }
    order_hooks.open_split_party_menu(*this, routes);
}

eng::Task<void> ZoneSystem::on_split_confirmed(std::vector<std::vector<int>> assignments, std::string to_map,
                                               Zone to_zone) {
    const bool both = assignments.size() == 2 && !assignments[0].empty() && !assignments[1].empty();
    if (both) {
        if (PartySystem* party = PartyGlob::get().system()) party->begin_split(assignments, 0);
    }
    co_await go_to_split_route(std::move(to_map), to_zone);
}

eng::Task<void> ZoneSystem::go_to_split_route(std::string to_map, Zone to_zone) {
    if (!map_exists(to_zone, to_map)) {
        ZoneGlob::Log.error(
            eng::strf("the split route's map '%s' has no scene; the party stays", to_map.c_str()));
        to_map = menu_info.get("return_map").as_string(current_map);
        to_zone = current_zone;
    }
    change_names(to_zone, to_map);
    last_map = "split_party_menu";
    menu_info = eng::Dictionary();
    save_from_system();
    const uint64_t generation = load_generation_;
    if (eng::Signal<>* darkened = order_hooks.show_transition ? order_hooks.show_transition() : nullptr)
        co_await *darkened;
    if (!is_load_current(generation)) co_return;
    is_map_shutting_down = false;
    ZoneGlob::get().emit_load_map_requested();
}

}  // namespace quib
