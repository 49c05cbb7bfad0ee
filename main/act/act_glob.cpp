#include "main/act/act_glob.h"

#include <algorithm>

#include "main/act/act_system.h"
#include "main/balance/balance_glob.h"
#include "main/hero/hero_glob.h"
#include "main/hero/hero_system.h"
#include "main/save/save_glob.h"
#include "main/unit/unit_data.h"

namespace quib {

ActGlob::ActGlob() {
    Glob::get().add_facade_reset([this] { reset_session_state(); });
}

ActGlob& ActGlob::get() {
    static ActGlob glob;
    return glob;
}

ActSystem* ActGlob::system() const { return Glob::get().system<ActSystem>(); }

void ActGlob::advance_act() {
    current_act_index = std::min(current_act_index + 1, static_cast<int>(LEVEL_RANGES.size()) - 1);
    if (HeroSystem* heroes = HeroGlob::get().system()) {
        BalanceGlob& balance = BalanceGlob::get();
        const UnitRank rank = balance.get_act_baseline_rank();
        for (auto& [id, record] : heroes->available_hero_data) {
            if (record) balance.apply_rank_change(*record, rank);
        }
    }
    SaveGlob& saves = SaveGlob::get();
    if (saves.is_save_slot_selected()) saves.save_active_slot();
}

ActTracker* ActGlob::get_tracker() const {
    ActSystem* s = system();
    return s ? s->current_tracker : nullptr;
}

}  // namespace quib
