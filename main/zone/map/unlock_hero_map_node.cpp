#include "main/zone/map/unlock_hero_map_node.h"

#include "engine/core/log.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/shape_2d.h"
#include "main/party/active_hero_driver.h"
#include "main/party/hero_map_hsm.h"
#include "main/party/party_glob.h"
#include "main/party/party_system.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/zone_data.h"
#include "main/zone/zone_glob.h"

namespace quib {

ENG_DEFINE_CLASS(UnlockHeroMapNode, "UnlockHeroMapNode") { c.base<OnOffArea>(); }

UnlockHeroMapNode::UnlockHeroMapNode() {
    set_name("UnlockHeroMapNode");
    create_child<eng::CollisionShape2D>(std::make_shared<eng::CircleShape2D>(TalkRadius))
        ->set_name("TalkArea");
}

void UnlockHeroMapNode::_ready() {
    OnOffArea::_ready();
    ZoneGlob::get().map_units_placed.connect(this, &UnlockHeroMapNode::on_map_units_placed);
}

void UnlockHeroMapNode::on_map_units_placed() {
    ZoneData* zone = ZoneGlob::get().get_current_zone_data();
    PartySystem* party = PartyGlob::get().system();
    Map* map = ZoneGlob::get().get_map();
    if ((zone && zone->has_map_entry(UnlockedEntry)) || !party || party->pending_hero_id == 0 || !map ||
        pending_unit.get())
        return;
    UnitRoot* unit = party->spawn_pending_hero_to_map(get_global_position());
    if (!unit) return;
    map->add_unit_to_map(unit);
    pending_unit = eng::WeakRef<UnitRoot>(unit);
}

void UnlockHeroMapNode::on_used() {
    if (pending_unit.get()) unlock();
}

eng::Task<void> UnlockHeroMapNode::unlock() {
    UnitRoot* unit = pending_unit.get();
    PartySystem* party = PartyGlob::get().system();
    if (unlocking_ || !unit || !party || party->pending_hero_id == 0) co_return;
    unlocking_ = true;
    if (ZoneData* zone = ZoneGlob::get().get_current_zone_data()) zone->save_map_entry(UnlockedEntry, true);
    const int id = party->unlock_pending_hero();
    party->promote_pending_unit_to_loadout(unit, id);
    co_await eng::next_frame();
    if (ActiveHeroDriver* driver = PartyGlob::get().get_active_hero_driver()) driver->rebuild_formation();
    if (UnitRoot* joined = pending_unit.get())
        if (auto* machine = joined->get_node_as<HeroMapHSM>(HeroMapHSM::NodeName)) machine->wake();
    queue_free();
}

}  // namespace quib
