#include "main/act/act_zone_def.h"

#include "engine/core/log.h"
#include "main/act/act_glob.h"

namespace quib {

std::vector<UnitRoot*> ActZoneDef::get_foes_for(int encounter_id, int day) {
    ActGlob::Log.warning(
        eng::strf("get_foes_for(%d, day %d): encounter rolls are not built yet; no foes", encounter_id, day));
    return {};
}

std::shared_ptr<ActZoneDef> make_act_zone_def(Zone zone) {
    auto def = std::make_shared<ActZoneDef>();
    def->zone = zone;
    return def;
}

}  // namespace quib
