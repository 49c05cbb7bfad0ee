/*
 * Reads the party's zone and map afresh from the zone system each call.
 */
#include "main/quest/quest_place.h"

#include "main/zone/zone_system.h"

namespace quib {

QuestPlace current_place() {
    ZoneSystem* zone = ZoneGlob::get().system();
    return zone ? QuestPlace{zone->current_zone, zone->current_map, true} : QuestPlace{};
}

}  // namespace quib
