/*
 * Carries rewards into a hero's record: a picked passive, or a slice of experience. A passive also
 * goes to the hero's live unit when there is one, so it takes effect at once.
 */
#include "main/party/reward_widgets.h"

#include <algorithm>

#include "engine/core/log.h"
#include "main/hero/hero_glob.h"
#include "main/party/party_glob.h"
#include "main/passive/passive_manager.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"

namespace quib {

void PassiveSelection::acquire_passive() {
    if (picked < 0 || picked >= static_cast<int>(passive_options.size())) return;
    const std::string& passive_id = passive_options[static_cast<size_t>(picked)];
    std::shared_ptr<UnitData> record = HeroGlob::get().get_hero_data_by_id(unit_id);
    if (!record) return;
    // The record comes first and needs no live unit; PassiveManager::_ready later restores from
    // it.
    record->add_passive_id(passive_id);
    UnitRoot* unit = PartyGlob::get().get_hero_root_from_id(unit_id);
    if (PassiveManager* manager = unit ? unit->passive_manager.get() : nullptr)
        manager->add_passive(passive_id, "level");
}

void HeroXpProgress::add_xp_to_record(UnitData& record) {
    // With xp 120 and 50 to add, room is 30: the record reaches 150 and 20 stays in xp_to_add.
    const int room = std::max(0, XpPerLevel - record.xp);
    const int paid = std::min(room, xp_to_add);
    record.xp += paid;
    xp_to_add -= paid;
    if (record.xp >= XpPerLevel)
        PartyGlob::RewardLog.warning(
            "a full experience bar: levelling up on the rewards screen is not built yet");
}

}  // namespace quib
