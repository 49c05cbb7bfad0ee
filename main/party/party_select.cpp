#include "main/party/party_select.h"

#include "engine/core/log.h"
#include "main/hero/hero_glob.h"
#include "main/party/party_glob.h"
#include "main/unit/unit_data.h"

namespace quib {

void PartySelect::_ready() {
    PartyGlob::Log.warning("the party-select screen is not built yet; waiting for a confirmed party");
}

PartySelectSelection PartySelect::make_selection(const std::vector<Choice>& choices) {
    PartySelectSelection selection;
    selection.first_map = FirstMap;
    selection.zone = FirstZone;
    for (const Choice& choice : choices) {
        UnitDataFactory::StartingSkillPack pack{choice.pack.base_skills, choice.pack.job_skill};
        selection.data_array.push_back(UnitDataFactory::hero(
            choice.job, 0, LevelStart, HeroGlob::get_stat_archetype(choice.job, 0), &pack));
    }
    return selection;
}

void PartySelect::confirm(const PartySelectSelection& selection) {
    if (is_queued_for_deletion()) return;
    queue_free();
    party_selected.emit(selection);
}

}  // namespace quib
