#include "main/foe/foe_glob.h"

#include "engine/core/log.h"
#include "main/foe/foe_system.h"
#include "main/unit/damage_packet.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/zone/zone_glob.h"

namespace quib {

FoeGlob& FoeGlob::get() {
    static FoeGlob glob;
    return glob;
}

FoeSystem* FoeGlob::system() const { return Glob::get().system<FoeSystem>(); }

std::vector<UnitRoot*> FoeGlob::get_active_foes_for(int encounter_id) const {
    if (encounter_id == -1) encounter_id = 0;
    FoeSystem* s = system();
    ENG_DEV_CHECK(s && s->has_encounter(encounter_id),
                  eng::strf("get_active_foes_for: encounter %d has no foes", encounter_id));
    return s ? s->foes_of(encounter_id) : std::vector<UnitRoot*>{};
}

std::vector<UnitRoot*> FoeGlob::get_all_active_foes() const {
    std::vector<UnitRoot*> all;
    if (FoeSystem* s = system()) {
        for (const auto& [id, foes] : s->active_foes) {
            for (const auto& ref : foes) {
                if (UnitRoot* foe = ref.get()) all.push_back(foe);
            }
        }
    }
    return all;
}

void FoeGlob::remove_foe(UnitRoot* foe, int encounter_id) {
    if (!foe) return;
    if (FoeSystem* s = system()) s->unregister_foe(foe, encounter_id);
    if (Map* map = ZoneGlob::get().get_map()) map->remove_unit_from_map(foe);
    foe->destroy_unit();
}

void FoeGlob::full_heal() {
    for (UnitRoot* foe : get_all_active_foes()) {
        if (UnitInfo* info = foe->get_unit_info()) info->heal_damage(999999);
    }
}

void FoeGlob::kill_all() {
    for (UnitRoot* foe : get_all_active_foes()) {
        if (UnitInfo* info = foe->get_unit_info())
            info->apply_damage_packet(DamagePacket(nullptr, 999999, DamagePacket::DamageType::DIRECT));
    }
}

}  // namespace quib
