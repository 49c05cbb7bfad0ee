#include "main/hero/hero_glob.h"

#include "main/hero/hero_system.h"

namespace quib {

HeroGlob& HeroGlob::get() {
    static HeroGlob glob;
    return glob;
}

HeroSystem* HeroGlob::system() const { return Glob::get().system<HeroSystem>("HeroSystem"); }

std::shared_ptr<UnitData> HeroGlob::get_hero_data_by_id(int id) const {
    HeroSystem* s = system();
    if (!s) return nullptr;
    auto it = s->available_hero_data.find(id);
    return it == s->available_hero_data.end() ? nullptr : it->second;
}

}  // namespace quib
