/*
 * Answers questions about heroes from one fixed table and prepares new hero records. The static
 * lookups go through row_of(), which turns an unknown job or hero into nullptr, and each caller
 * then gives its own fallback. Records live in the HeroSystem found through Glob, so the calls
 * that need it check that it exists. A new record passes through get_balanced_data(), then into
 * the system's map, then to its file.
 */
#include "main/hero/hero_glob.h"

#include <array>

#include "engine/core/log.h"
#include "main/balance/balance_glob.h"
#include "main/hero/hero_system.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

namespace {

struct HeroRow {
    const char* name;
    const char* skeleton;
    UnitStatArchetype archetype;
    UnitStat primary;
};

// By job: each job has one hero, kind 0.
const std::array<HeroRow, 6> Heroes{{
    {"BANDITO", "main/hero/bandits/bandito/skeleton", UnitStatArchetype::STRIKER, UnitStat::AGILITY},
    {"BRUTUS", "main/hero/brutes/brutus/skeleton", UnitStatArchetype::BRUISER, UnitStat::STRENGTH},
    {"JESTAVO", "main/hero/jesters/jestavo/skeleton", UnitStatArchetype::TRICKSTER, UnitStat::CUNNING},
    {"WANDERER", "main/hero/monks/wanderer/skeleton", UnitStatArchetype::SPIRIT, UnitStat::AGILITY},
    {"SKRIFF", "main/hero/rangers/skriff/skeleton", UnitStatArchetype::SCOUT, UnitStat::AGILITY},
    {"DARIAN", "main/hero/reapers/darian/skeleton", UnitStatArchetype::HARBINGER, UnitStat::CUNNING},
}};

// The range is tested before the cast to size_t, so a negative job cannot turn into a huge index.
// Job 3 with hero 0 gives WANDERER; job 3 with hero 1 gives nullptr.
const HeroRow* row_of(int job, int hero) {
    return job >= 0 && job < static_cast<int>(Heroes.size()) && hero == 0 ? &Heroes[static_cast<size_t>(job)]
                                                                          : nullptr;
}

}  // namespace

const std::array<std::vector<std::string>, JobGlob::JOB_COUNT> HeroGlob::JobHeroEnumMap = [] {
    std::array<std::vector<std::string>, JobGlob::JOB_COUNT> map;
    // The job number indexes both arrays, so the table may not have more rows than JOB_COUNT; both
    // are 6.
    for (size_t job = 0; job < Heroes.size(); ++job) map[job] = {Heroes[job].name};
    return map;
}();

HeroGlob& HeroGlob::get() {
    static HeroGlob glob;
    return glob;
}

std::string HeroGlob::get_hero_name(int job, int hero) {
    const HeroRow* row = row_of(job, hero);
    return row ? row->name : "";
}

std::string HeroGlob::get_skeleton_scene(int job, int hero) {
    const HeroRow* row = row_of(job, hero);
    return row ? row->skeleton : "";
}

UnitStatArchetype HeroGlob::get_stat_archetype(int job, int hero) {
    const HeroRow* row = row_of(job, hero);
    return row ? row->archetype : UnitStatArchetype::BALANCED;
}

std::unique_ptr<UnitSkeleton> HeroGlob::get_skeleton(int job, int hero) {
    const HeroRow* row = row_of(job, hero);
    if (!row) {
        HeroGlob::Log.error(eng::strf("get_skeleton: no hero %d of job %d", hero, job));
        return nullptr;
    }
    return UnitGlob::instantiate_skeleton(row->skeleton);
}

UnitStat HeroGlob::get_primary_stat(int job, int hero) {
    const HeroRow* row = row_of(job, hero);
    // The fallback is also the real primary stat of BRUTUS, so it does not tell an unknown hero
    // apart. An empty get_hero_name() does.
    return row ? row->primary : UnitStat::STRENGTH;
}

std::unique_ptr<UnitRoot> HeroGlob::assemble_base_hero(int job, int hero) {
    const std::string name = get_hero_name(job, hero);
    if (name.empty()) {
        HeroGlob::Log.error(eng::strf("assemble_base_hero: no hero %d of job %d", hero, job));
        return nullptr;
    }
    std::unique_ptr<UnitRoot> root =
        UnitGlob::assemble_base_unit(Glob::pretty_enum(name), get_skeleton(job, hero));
    // The team is set only when both the unit and its info exist; a unit without info is still
    // returned.
    if (root && root->get_unit_info()) root->get_unit_info()->team = UnitTeam::PARTY;
    return root;
}

HeroSystem* HeroGlob::system() const { return Glob::get().system<HeroSystem>(); }

void HeroGlob::available_hero_added(int id) const {
    if (HeroSystem* s = system()) s->on_new_available_hero_added(id);
}

std::shared_ptr<UnitData> HeroGlob::get_hero_data_by_id(int id) const {
    HeroSystem* s = system();
    if (!s) return nullptr;
    // find() is used because operator[] would add an empty record under an unknown identifier, and
    // the save on map exit walks that same map.
    auto it = s->available_hero_data.find(id);
    return it == s->available_hero_data.end() ? nullptr : it->second;
}

std::shared_ptr<UnitData> HeroGlob::get_balanced_data(const std::shared_ptr<UnitData>& data) const {
    if (!data) return data;
    BalanceGlob& balance = BalanceGlob::get();
    // The starting rank must be in place before balance_data() runs, and the rank change comes
    // last, working from the balanced values. The record is altered in place, and the pointer
    // returned is the one passed in.
    data->rank = BalanceGlob::HERO_RANK_BY_ACT[0];
    balance.balance_data(*data);
    balance.apply_rank_change(*data, balance.get_act_baseline_rank());
    return data;
}

void HeroGlob::save_new_data(const std::shared_ptr<UnitData>& data) {
    if (!data) return;
    // Balancing comes first so that the held record and the file both carry the balanced values.
    get_balanced_data(data);
    if (HeroSystem* s = system()) {
        s->available_hero_data[data->id] = data;
    } else {
        HeroGlob::Log.error(eng::strf("save_new_data: no HeroSystem to hold hero %d", data->id));
    }
    // Runs without a HeroSystem too, as save_record() is static and needs no instance.
    HeroSystem::save_record(data);
}

}  // namespace quib
