#include "main/unit/skill_deck.h"

#include "engine/core/log.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"

namespace quib {

void SkillDeck::_ready() {
    ENG_DEV_CHECK(unit_root.get() && unit_root->unit_data, "SkillDeck._ready: unit_data must be attached");
    rebuild_from_record();
}

void SkillDeck::on_skill_map_updated() { rebuild_from_record(); }

void SkillDeck::on_speed_ticked(double seconds) { clock_seconds += seconds; }

void SkillDeck::rebuild_from_record() {
    UnitRoot* root = unit_root.get();
    if (!root || !root->unit_data) return;
    skill_keys = root->unit_data->get_skill_list();
}

}  // namespace quib
