#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/resource.h"
#include "engine/core/signal.h"
#include "main/foe/foe_field.h"
#include "main/glob.h"
#include "main/unit/gear_def.h"
#include "main/unit/unit_enums.h"

namespace quib {

class FoeSystem;
class UnitRoot;
class UnitSkeleton;

// One way a foe kind fights in a job: the job skills it draws from and its three base skills.
class FoeJobSkillLoadout : public eng::Resource {
    ENG_CLASS(FoeJobSkillLoadout)
public:
    FoeJobSkillLoadout() = default;
    // A table with another number of base skills is a developer error.
    FoeJobSkillLoadout(std::vector<std::string> skill_names, std::vector<std::string> base_skills);

    std::vector<std::string> skill_names;
    std::vector<std::string> base_skills;
};

using FoeJobSkillLoadoutRef = std::shared_ptr<FoeJobSkillLoadout>;

// The foe roster: the foe kinds and how they are built, and the foes alive on the map by encounter.
class FoeGlob {
public:
    static constexpr LogTag Log{"[Foe]"};
    static FoeGlob& get();

    enum class Foe {
        SPIKECLOPS = 0,
        BEAKER,
        HALLOWEEN_RIPPER,
        IMPERIUM_GUARD,
        VENUS_SKULL_TRAP,
        TARGET_DUMMY
    };
    static constexpr int FOE_COUNT = 6;

    // The loadouts of one kind: its jobs in table order, each with its loadouts in order.
    using JobLoadouts = std::vector<std::pair<int, std::vector<FoeJobSkillLoadoutRef>>>;
    struct JobPick {
        int job = 0;
        FoeJobSkillLoadoutRef loadout;
    };

    DebugCommands DEBUG_COMMANDS{{"Kill all foes", "kill_all", {}}, {"Full heal foes", "full_heal", {}}};

    // The current act's limit of non-base skills, filled in by the act system; none without an act.
    std::function<std::optional<int>()> act_max_skills;

    // Kind to loadouts; kinds without any (the dummy) have an empty list.
    std::vector<JobLoadouts> foe_job_skill_loadouts;

    static std::string get_foe_key(Foe kind);
    static std::string get_skeleton_path(Foe kind);
    static UnitStatArchetype get_stat_archetype(Foe kind);
    // A new figure of the kind from its skeleton scene; nullptr (logged) when it cannot be built.
    static std::unique_ptr<UnitSkeleton> get_skeleton(Foe kind);

    std::vector<int> get_possible_jobs(Foe kind) const;
    std::vector<FoeJobSkillLoadoutRef> get_loadouts_for(Foe kind, int job) const;
    // A job, then one of its loadouts, both drawn on the encounter stream; nothing for a kind without.
    std::optional<JobPick> pick_job_and_loadout(Foe kind) const;
    // Job skills a foe of that rank takes, from the current act's skill limit.
    static int get_job_skill_cap(UnitRank rank);

    // A foe of the kind, record and figure made and tinted by its job, registered under the encounter.
    std::unique_ptr<UnitRoot> assemble_base_foe(Foe kind, const std::string& foe_name, int level,
                                                UnitRank rank, int encounter_id);
    // The immortal straw target of the practice grounds, registered under the encounter.
    std::unique_ptr<UnitRoot> assemble_target_dummy(int encounter_id);

    FoeSystem* system() const;
    // Whether foes are registered under the encounter (false without a foe system).
    bool has_encounter(int encounter_id) const;
    // That encounter's foes in registration order; -1 means encounter 0.
    std::vector<UnitRoot*> get_active_foes_for(int encounter_id) const;
    std::vector<UnitRoot*> get_all_active_foes() const;
    // The foe's place among every foe registered under its encounter since the map loaded; -1 for none.
    static int registration_index(const UnitRoot* foe);
    // Unregisters the foe, takes it off the map's units and destroys it.
    void remove_foe(UnitRoot* foe, int encounter_id);
    void full_heal();
    void kill_all();
    // The battle's word that it was won: the won encounter's foes, and every other registered foe in
    // `fought`, pay their bounty. Comes before the victory is announced.
    void on_battle_victory(int encounter_id, const std::vector<UnitRoot*>& fought);
    // The zone's word that the map was left: its foes go with it.
    void clear_foes();

    GlobSignal<UnitRoot*> foe_registered;
    GlobSignal<UnitRoot*> foe_unregistered;
    // A won encounter's experience bounty, announced once per victory for the chief to take as a reward.
    GlobSignal<int> bounty_paid;
    void emit_foe_registered(UnitRoot* foe) { foe_registered.emit(foe); }
    void emit_foe_unregistered(UnitRoot* foe) { foe_unregistered.emit(foe); }

private:
    FoeGlob();
    void build_loadouts();
    void register_with_system(UnitRoot* foe, int encounter_id);
};

}  // namespace quib
