/*
 * Places the pending hero's unit on the map and later moves it into the party's loadout. _ready
 * removes the node if the zone already records the unlock, and otherwise waits for the map's units
 * to be placed before spawning. unlock then records the join, promotes the unit, waits a frame,
 * rebuilds the formation, wakes the unit's state machine and frees this node.
 */
#include "main/zone/map/unlock_hero_map_node.h"

#include "engine/core/log.h"
#include "engine/scene/tool_mode.h"
#include "main/party/active_hero_driver.h"
#include "main/party/hero_map_hsm.h"
#include "main/party/party_glob.h"
#include "main/party/party_system.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/zone_data.h"
#include "main/zone/zone_glob.h"

namespace quib {

UnlockHeroMapNode::UnlockHeroMapNode() { set_name("UnlockHeroMapNode"); }

void UnlockHeroMapNode::_ready() {
    if (eng::ToolMode::is_active()) return;
    ZoneData* zone = ZoneGlob::get().get_current_zone_data();
    // The entry's presence is enough here; its value is not read.
    if (zone && zone->has_map_entry(ZONE_DATA_KEY)) {
        queue_free();
        return;
    }
    PartySystem* party = PartyGlob::get().system();
    if (!party || party->pending_hero_id == 0) return;
    ZoneGlob::get().map_units_placed.connect(this, &UnlockHeroMapNode::on_map_units_placed);
}

void UnlockHeroMapNode::on_map_units_placed() {
    PartySystem* party = PartyGlob::get().system();
    Map* map = ZoneGlob::get().get_map();
    // A pending id of 0 means that no hero waits. The last test keeps a repeated signal from
    // spawning a second unit while the first lives.
    if (!party || party->pending_hero_id == 0 || !map || pending_unit.get()) return;
    UnitRoot* unit = party->spawn_pending_hero_to_map(get_global_position());
    if (!unit) return;
    map->add_unit_to_map(unit);
    pending_unit = eng::WeakRef<UnitRoot>(unit);
}

eng::Task<void> UnlockHeroMapNode::unlock() {
    ZoneData* zone = ZoneGlob::get().get_current_zone_data();
    if ((zone && zone->has_map_entry(ZONE_DATA_KEY)) || unlocking_) co_return;
    UnitRoot* unit = pending_unit.get();
    ENG_DEV_CHECK(unit,
                  "UnlockHeroMapNode.unlock(): pending_unit not spawned — was a pending hero registered, "
                  "and did the spawn complete before interact?");
    PartySystem* party = PartyGlob::get().system();
    if (!unit || !party || party->pending_hero_id == 0) co_return;
    // Set before the frame's wait, so a second call stops at the top even when there is no zone
    // record to show the unlock.
    unlocking_ = true;
    if (zone) zone->save_map_entry(ZONE_DATA_KEY, true);
    const int id = party->unlock_pending_hero();
    party->promote_pending_unit_to_loadout(unit, id);
    co_await eng::next_frame();
    if (ActiveHeroDriver* driver = PartyGlob::get().get_active_hero_driver()) driver->rebuild_formation();
    // Read again from the weak reference, since the unit may have been freed during the wait.
    if (UnitRoot* joined = pending_unit.get())
        if (auto* machine = joined->get_node_as<HeroMapHSM>(HeroMapHSM::NodeName)) machine->wake();
    queue_free();
}

}  // namespace quib
