/*
 * Gives the rest of the game one access point to the act system, which owns the act index and the
 * tracker. Each call looks the system up again, so a missing one yields a fallback and no stale
 * pointer is kept.
 */
#include "main/act/act_glob.h"

#include <algorithm>

#include "main/act/act_system.h"
#include "main/balance/balance_glob.h"
#include "main/hero/hero_glob.h"
#include "main/hero/hero_system.h"
#include "main/save/save_glob.h"
#include "main/unit/unit_data.h"

namespace quib {

ActGlob& ActGlob::get() {
    static ActGlob glob;
    return glob;
}

ActSystem* ActGlob::system() const { return Glob::get().system<ActSystem>(); }

int ActGlob::current_act_index() const {
    ActSystem* s = Glob::get().owner<ActSystem>(Log, "current_act_index");
    return s ? s->current_act_index : 0;
}

// With five ranges the last index is 4, so 7 becomes 4 and -1 becomes 0.
void ActGlob::set_current_act_index(int index) {
    // Kept inside the acts, so the level ranges are always read within bounds.
    const int last = static_cast<int>(LEVEL_RANGES.size()) - 1;
    if (ActSystem* s = Glob::get().owner<ActSystem>(Log, "set_current_act_index"))
        s->current_act_index = std::clamp(index, 0, last);
}

// The index moves first, so the baseline rank and the save both follow the new act. In the last
// act the index stays at 4, yet ranks are applied and the slot is saved again. Without a selected
// slot nothing is written.
void ActGlob::advance_act() {
    ActSystem* act = Glob::get().owner<ActSystem>(Log, "advance_act");
    if (!act) return;
    act->current_act_index = std::min(act->current_act_index + 1, static_cast<int>(LEVEL_RANGES.size()) - 1);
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
