#include "main/hero/hero_glob.h"

#include "main/hero/hero_system.h"

#include "engine/core/log.h"
#include "main/balance/balance_glob.h"
#include "main/unit/unit_data.h"

namespace quib {

HeroGlob& HeroGlob::get() {
    static HeroGlob glob;
    return glob;
}

HeroSystem* HeroGlob::system() const { return Glob::get().system<HeroSystem>("HeroSystem"); }

void HeroGlob::save_new_data(const std::shared_ptr<UnitData>& data) {
    if (!data) return;
    BalanceGlob::get().balance_data(*data);
    if (HeroSystem* s = system()) {
        s->available_hero_data[data->id] = data;
    } else {
        eng::log_error(eng::strf("[Hero] save_new_data: no HeroSystem to hold hero %d", data->id));
    }
    HeroSystem::save_record(data);
}

std::shared_ptr<UnitData> HeroGlob::get_hero_data_by_id(int id) const {
    HeroSystem* s = system();
    if (!s) return nullptr;
    auto it = s->available_hero_data.find(id);
    return it == s->available_hero_data.end() ? nullptr : it->second;
}

}  // namespace quib
