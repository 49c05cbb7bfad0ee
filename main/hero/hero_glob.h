#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "main/glob.h"
#include "main/hero/hero_roster.h"
#include "main/job/job_glob.h"
#include "main/unit/unit_enums.h"

namespace quib {

class HeroSystem;
class UnitData;
class UnitRoot;
class UnitSkeleton;

// The hero roster: one hero kind per job, its name, stat archetype and primary stat, and new records.
class HeroGlob {
public:
    static constexpr LogTag Log{"[Hero]"};
    static HeroGlob& get();

    DebugCommands DEBUG_COMMANDS;

    // Each job's hero enumeration, by job number: its hero names in order (screens list heroes by it).
    static const std::array<std::vector<std::string>, JobGlob::JOB_COUNT> JobHeroEnumMap;

    // "BANDITO", "BRUTUS", ...; empty for an unknown job or hero.
    static std::string get_hero_name(int job, int hero);
    static std::string get_skeleton_scene(int job, int hero);
    // A new figure of the hero; nullptr for an unknown job or hero.
    static std::unique_ptr<UnitSkeleton> get_skeleton(int job, int hero);
    static UnitStatArchetype get_stat_archetype(int job, int hero);
    static UnitStat get_primary_stat(int job, int hero);

    // A party unit under the hero's display name ("Wanderer") wearing the hero's figure, with no record
    // attached yet.
    static std::unique_ptr<UnitRoot> assemble_base_hero(int job, int hero);

    HeroSystem* system() const;
    // The party's word that a hero joined its available heroes: the hero system reads that record.
    void available_hero_added(int id) const;
    // The record the hero system holds under that unit identifier, or nullptr.
    std::shared_ptr<UnitData> get_hero_data_by_id(int id) const;
    // The first act's hero rank, balanced up to the record's level, then moved to the act's baseline.
    std::shared_ptr<UnitData> get_balanced_data(const std::shared_ptr<UnitData>& data) const;
    // A new hero's record: balanced, held by the hero system and written to its file.
    void save_new_data(const std::shared_ptr<UnitData>& data);

private:
    HeroGlob() = default;
};

}  // namespace quib
