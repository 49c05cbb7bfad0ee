#include "main/merc/merc_glob.h"

#include "main/merc/merc_system.h"

namespace quib {

MercGlob& MercGlob::get() {
    static MercGlob glob;
    return glob;
}

MercSystem* MercGlob::system() const { return Glob::get().system<MercSystem>("MercSystem"); }

std::shared_ptr<UnitData> MercGlob::get_merc_data_by_id(int id) const {
    MercSystem* s = system();
    if (!s) return nullptr;
    auto it = s->available_merc_data.find(id);
    return it == s->available_merc_data.end() ? nullptr : it->second;
}

}  // namespace quib
