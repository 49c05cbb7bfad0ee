#pragma once

#include "engine/core/enum_range.h"

namespace quib {

// The game's zones. The zone system loads them; the party's selection, split routes, acts, quests
// and saves name them, so the kind stands beside every folder.
enum class Zone { DEBUG_ZONE = 0, IMPERIUM_PRISON = 1 };

// Zone fields take only the game's zones from a file or a peer.
constexpr eng::EnumRange<Zone> enum_range(Zone) { return {Zone::DEBUG_ZONE, Zone::IMPERIUM_PRISON}; }

constexpr bool is_known_zone(Zone zone) {
    return zone >= enum_range(zone).first && zone <= enum_range(zone).last;
}

}  // namespace quib
