/*
 * Holds the fixed table of starting skill packs and looks up those of one job and hero.
 * get_packs_for scans the whole table and copies each matching row into a StartingSkillPack, so
 * callers own what they get. Table order becomes carousel order, which makes a job's first row its
 * default pack.
 */
#include <array>

#include "engine/core/log.h"
#include "main/job/job_glob.h"
#include "main/party/starting_skill_pack.h"

namespace quib {

namespace {

// Plain pointers and a fixed array let the table be a compile-time constant; strings are made only
// for the rows returned.
struct PackRow {
    JobGlob::Job job;
    const char* pack_id;
    const char* display_name;
    std::array<const char*, 3> base_skills;
    const char* job_skill;
};

// Every job's only hero (kind 0) has two packs.
constexpr std::array<PackRow, 12> Catalogue{{
    {JobGlob::Job::BANDIT, "bandito_venomous", "Venomous", {"sting", "stab", "smash"}, "curse_of_scurvy"},
    {JobGlob::Job::BANDIT, "bandito_skirmisher", "Skirmisher", {"pierce", "float", "choke"}, "double_stab"},
    {JobGlob::Job::BRUTE, "brutus_ironhide", "Ironhide", {"shove", "strike", "punch"}, "stable_stance"},
    {JobGlob::Job::BRUTE, "brutus_bulldozer", "Bulldozer", {"smash", "shove", "punch"}, "bullforce"},
    {JobGlob::Job::JESTER, "jestavo_madcap", "Madcap", {"stab", "smash", "punch"}, "mania"},
    {JobGlob::Job::JESTER, "jestavo_mirage", "Mirage", {"choke", "strike", "float"}, "confounding_web"},
    {JobGlob::Job::MONK, "wanderer_flow", "Flow", {"pierce", "float", "choke"}, "consult"},
    {JobGlob::Job::MONK, "wanderer_resolve", "Resolve", {"shove", "strike", "punch"}, "kiai"},
    {JobGlob::Job::RANGER, "skriff_wildfire", "Wildfire", {"sting", "stab", "smash"}, "parasite"},
    {JobGlob::Job::RANGER, "skriff_stalker", "Stalker", {"pierce", "float", "stab"}, "silencing_ooze"},
    {JobGlob::Job::REAPER, "darian_plaguewright", "Plaguewright", {"sting", "stab", "punch"}, "putrid_boil"},
    {JobGlob::Job::REAPER, "darian_hexcaller", "Hexcaller", {"pierce", "choke", "sting"}, "blood_ritual"},
}};

}  // namespace

std::vector<StartingSkillPack> StartingSkillPacks::get_packs_for(int job_id, int hero_id) {
    std::vector<StartingSkillPack> packs;
    bool job_known = false;
    for (const PackRow& row : Catalogue) {
        if (static_cast<int>(row.job) != job_id) continue;
        // Set before the hero test, so an unknown job can be told from a known job with no packs
        // for that hero.
        job_known = true;
        if (hero_id != 0) continue;
        packs.push_back(StartingSkillPack::make(
            row.pack_id, row.display_name, {row.base_skills.begin(), row.base_skills.end()}, row.job_skill));
    }
    ENG_DEV_CHECK(job_known, eng::strf("No starting skill packs defined for job %d", job_id).c_str());
    // Passes for an unknown job, which the check above has already caught. Job BRUTE with hero 1
    // fails only this one.
    ENG_DEV_CHECK(!job_known || !packs.empty(),
                  eng::strf("No starting skill packs defined for job %d hero %d", job_id, hero_id).c_str());
    return packs;
}

}  // namespace quib
