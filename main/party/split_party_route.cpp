/*
 * Reads one split-party route out of a dictionary of variants, falling back to defaults field by
 * field.
 */
#include "main/party/split_party_route.h"

#include "engine/core/variant.h"

namespace quib {

SplitPartyRoute SplitPartyRoute::from_variant(const eng::Variant& value) {
    SplitPartyRoute route;
    const eng::Dictionary fields = value.as_dictionary();
    route.route_name = fields.get("route_name").as_string();
    route.route_desc = fields.get("route_desc").as_string();
    route.foe_types = fields.get("foe_types").as_string();
    route.to_map_name = fields.get("to_map_name").as_string();
    // The number is checked after the cast, since a cast to an enum accepts values that name no
    // zone; such a route keeps DEBUG_ZONE.
    const auto zone = static_cast<Zone>(fields.get("to_zone").as_int(static_cast<int64_t>(Zone::DEBUG_ZONE)));
    if (is_known_zone(zone)) route.to_zone = zone;
    route.min_heroes = static_cast<int>(fields.get("min_heroes").as_int(1));
    return route;
}

}  // namespace quib
