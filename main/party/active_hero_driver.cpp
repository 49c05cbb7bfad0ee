#include "main/party/active_hero_driver.h"

#include "engine/core/log.h"
#include "main/party/party_glob.h"

namespace quib {

void ActiveHeroDriver::rebuild_formation() {
    PartyGlob::Log.warning("rebuild_formation: the follower formation is not built yet");
}

}  // namespace quib
