#include "main/zone/map/map_exits.h"

#include "main/zone/zone_system.h"

namespace quib {

ENG_DEFINE_CLASS(MapExitOnOffArea, "MapExitOnOffArea") {
    c.field("to_map", &MapExitOnOffArea::to_map)
        .field("should_change_zone", &MapExitOnOffArea::should_change_zone, false)
        .field("new_zone", &MapExitOnOffArea::new_zone, Zone::DEBUG_ZONE)
        .field("auto_trigger", &MapExitOnOffArea::auto_trigger, true);
}

void MapExitOnOffArea::_ready() {
    OnOffArea::_ready();
    is_interactable = !auto_trigger;
    if (!auto_trigger) return;
    hero_entered.connect(this, [this] {
        countdown_ = WaitTime;
        counting_ = true;
    });
    hero_exited.connect(this, [this] { counting_ = false; });
    set_process(true);
}

void MapExitOnOffArea::_process(double delta) {
    if (!counting_ || fired_) return;
    countdown_ -= delta;
    if (countdown_ > 0.0) return;
    if (leave_map()) {
        fired_ = true;
        counting_ = false;
    }
}

void MapExitOnOffArea::on_used() {
    // The use switches the exit off only once its change is under way.
    if (leave_map()) add_to_monitoring_block_stack();
}

bool MapExitOnOffArea::leave_map() {
    ZoneSystem* zones = ZoneGlob::get().system();
    if (!zones) return false;
    const Zone zone = should_change_zone ? new_zone : zones->current_zone;
    if (zones->will_accept_map_change(zone, to_map)) {
        zones->request_map_change(zone, to_map);
        return true;
    }
    if (zones->is_map_change_blocked()) {
        // Tried again while the party stays, once the battle or the other change is over.
        countdown_ = WaitTime;
    } else {
        // No scene to go to: the zone system says so; walking in again tries again.
        zones->request_map_change(zone, to_map);
        counting_ = false;
    }
    return false;
}

namespace {

// Closes the map, then lets the next load open the menu; owned by the zone system, since the area
// goes with its map.
eng::Task<void> close_for_menu(eng::TaskOwner owner, ZoneSystem* zones, eng::Dictionary info) {
    (void)owner;
    const bool closed = co_await zones->request_map_close();
    if (!closed) co_return;
    if (!info.empty()) zones->save_menu_choices(info);
    ZoneGlob::get().emit_load_map_requested();
}

// Runs the close when no change is under way; false when blocked.
bool start_close(const eng::Dictionary& info) {
    ZoneSystem* zones = ZoneGlob::get().system();
    if (!zones || zones->is_map_change_blocked()) return false;
    close_for_menu(eng::TaskOwner(zones), zones, info);
    return true;
}

}  // namespace

ENG_DEFINE_CLASS(MenuMapExitOnOffArea, "MenuMapExitOnOffArea") {
    c.field("to_menu", &MenuMapExitOnOffArea::to_menu, ZoneGlob::MenuType::DESTINATION)
        .field("destination_option", &MenuMapExitOnOffArea::destination_option)
        .field("dest_current_location", &MenuMapExitOnOffArea::dest_current_location);
}

MenuMapExitOnOffArea::MenuMapExitOnOffArea() { set_name("MenuMapExitOnOffArea"); }

void MenuMapExitOnOffArea::on_used() {
    eng::Dictionary info;
    if (to_menu == ZoneGlob::MenuType::DESTINATION) {
        info.set("menu_id", static_cast<int64_t>(ZoneGlob::MenuType::DESTINATION));
        info.set("option", destination_option);
        info.set("location", dest_current_location);
    }
    if (start_close(info)) add_to_monitoring_block_stack();
}

ENG_DEFINE_CLASS(SplitPartyMapExit, "SplitPartyMapExit") { c.field("routes", &SplitPartyMapExit::routes); }

SplitPartyMapExit::SplitPartyMapExit() { set_name("SplitPartyMapExit"); }

void SplitPartyMapExit::on_used() {
    eng::Dictionary info;
    info.set("menu_id", static_cast<int64_t>(ZoneGlob::MenuType::SPLIT_PARTY));
    info.set("routes", routes.duplicate(true));
    if (start_close(info)) add_to_monitoring_block_stack();
}

}  // namespace quib
