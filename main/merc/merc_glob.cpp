#include "main/merc/merc_glob.h"

#include "engine/core/log.h"
#include "main/balance/balance_glob.h"
#include "main/job/job_glob.h"
#include "main/merc/merc_system.h"
#include "main/party/party_system.h"
#include "main/skill/skill_glob.h"
#include "main/unit/unit_data.h"

namespace quib {

MercGlob& MercGlob::get() {
    static MercGlob glob;
    return glob;
}

std::string MercGlob::get_merc_name(Merc) { return "Sellsword"; }

const char* MercGlob::merc_key(Merc) { return "SELLSWORD"; }

std::shared_ptr<UnitData> MercGlob::create_preset_data(Merc kind) {
    auto data = std::make_shared<UnitData>();
    data->unit_type = UnitType::MERC;
    data->unit_id = static_cast<int>(kind);
    data->job_id = static_cast<int>(JobGlob::Job::BANDIT);
    data->level = 5;
    data->rank = UnitRank::RENOWNED;
    BalanceGlob::get().balance_data(*data);
    data->add_skill(static_cast<int>(JobGlob::Job::BANDIT), "backstab");
    data->add_skill(SkillGlob::BaseSkillIndex, "pierce");
    data->add_skill(SkillGlob::BaseSkillIndex, "sting");
    return data;
}

MercSystem* MercGlob::system() const { return Glob::get().system<MercSystem>(); }

std::shared_ptr<UnitData> MercGlob::get_merc_data_by_id(int id) const {
    MercSystem* s = system();
    if (!s) return nullptr;
    auto it = s->available_merc_data.find(id);
    return it == s->available_merc_data.end() ? nullptr : it->second;
}

int MercGlob::hire_merc(Merc kind) {
    auto* party = Glob::get().system<PartySystem>();
    MercSystem* mercs = system();
    if (!party || !mercs) {
        MercGlob::Log.error("hire_merc: the party and mercenary systems are needed");
        return 0;
    }
    std::shared_ptr<UnitData> data = create_preset_data(kind);
    data->id = party->allocate_unit_id();
    mercs->register_new_merc_data(data);
    party->add_merc_to_available(data->id);
    party->add_to_loadout(data->id);
    return data->id;
}

}  // namespace quib
