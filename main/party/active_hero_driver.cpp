#include "main/party/active_hero_driver.h"

#include "engine/core/log.h"

namespace quib {

void ActiveHeroDriver::rebuild_formation() {
    eng::log_warning("[Party] rebuild_formation: the follower formation is not built yet");
}

}  // namespace quib
