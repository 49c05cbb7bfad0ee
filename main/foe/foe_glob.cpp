/*
 * Builds foes from two tables, one row per kind for figure and archetype and one list of jobs with
 * skill loadouts, and gives access to the registered ones. Assembly draws a job and skills on the
 * encounter random stream, fills a unit record, joins it to a skeleton and registers the result
 * with the FoeSystem. The list of living foes is kept by that system, not here, so the queries and
 * commands below look it up on each call and cope with its absence.
 */
#include "main/foe/foe_glob.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "main/balance/balance_glob.h"
#include "main/foe/foe_system.h"
#include "main/job/job_glob.h"
#include "main/rng/rng_glob.h"
#include "main/skill/skill_glob.h"
#include "main/unit/damage_packet.h"
#include "main/unit/unit_arrow.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

namespace {

// The fixed facts of one kind; jobs and skills are kept apart in foe_job_skill_loadouts.
struct FoeRow {
    const char* key;
    const char* skeleton;
    UnitStatArchetype archetype;
};

// Rows are found by the enum's number, so their order must match Foe. Raising FOE_COUNT without
// adding a row would still compile and leave a last row with null strings.
const std::array<FoeRow, FoeGlob::FOE_COUNT> Foes{{
    {"SPIKECLOPS", "main/foe/spikeclops/skeleton", UnitStatArchetype::BRUISER},
    {"BEAKER", "main/foe/beaker/skeleton", UnitStatArchetype::TRICKSTER},
    {"HALLOWEEN_RIPPER", "main/foe/halloween_ripper/skeleton", UnitStatArchetype::STRIKER},
    {"IMPERIUM_GUARD", "main/foe/imperium_guard_2x9/skeleton", UnitStatArchetype::BRUISER},
    {"VENUS_SKULL_TRAP", "main/foe/venus_skull_trap/skeleton", UnitStatArchetype::SPIRIT},
    {"TARGET_DUMMY", "main/foe/target_dummy/skeleton", UnitStatArchetype::BALANCED},
}};

// The one range check for the table: a number such as 6 or -1 gives nullptr, which the getters
// turn into an empty string or BALANCED.
const FoeRow* row_of(FoeGlob::Foe kind) {
    const int i = static_cast<int>(kind);
    return i >= 0 && i < FoeGlob::FOE_COUNT ? &Foes[static_cast<size_t>(i)] : nullptr;
}

// Without an act (the debug arena, tests) foes are built as under both acts' limit.
constexpr int FallbackMaxSkills = 2;

// Two cases lead to the fallback: no act system has filled in the function, or it is there but
// reports no current act.
int current_max_skills() {
    const auto& source = FoeGlob::get().act_max_skills;
    const std::optional<int> limit = source ? source() : std::nullopt;
    return limit.value_or(FallbackMaxSkills);
}

// The last `count` names of the shuffled list, taken from its end.
std::vector<std::string> take_from_end(std::vector<std::string> names, int count) {
    // From {a, b, c} a count of 2 gives c, then b. A count above the list's size takes the whole
    // list, and zero or less takes nothing.
    std::vector<std::string> taken;
    for (int i = 0; i < count && !names.empty(); ++i) {
        taken.push_back(names.back());
        names.pop_back();
    }
    return taken;
}

}  // namespace

ENG_DEFINE_CLASS(FoeJobSkillLoadout, "FoeJobSkillLoadout") {
    c.field("skill_names", &FoeJobSkillLoadout::skill_names)
        .field("base_skills", &FoeJobSkillLoadout::base_skills)
        .base<eng::Resource>();
}

FoeJobSkillLoadout::FoeJobSkillLoadout(std::vector<std::string> skills, std::vector<std::string> base)
    : skill_names(std::move(skills)), base_skills(std::move(base)) {
    // Only this constructor checks the count; a default-made loadout starts with both lists empty.
    ENG_DEV_CHECK(static_cast<int>(base_skills.size()) == SkillGlob::StartingSkillCount,
                  eng::strf("FoeJobSkillLoadout base_skills must have exactly %d entries",
                            SkillGlob::StartingSkillCount));
}

// Made on the first call, tables included. Nothing that runs during the construction may call
// get() again, as the static is still being initialised then.
FoeGlob& FoeGlob::get() {
    static FoeGlob glob;
    return glob;
}

FoeGlob::FoeGlob() { build_loadouts(); }

void FoeGlob::build_loadouts() {
    using J = JobGlob::Job;
    auto job = [](J j) { return static_cast<int>(j); };
    auto loadout = [](std::vector<std::string> skills, std::vector<std::string> base) {
        return std::make_shared<FoeJobSkillLoadout>(std::move(skills), std::move(base));
    };
    // Each kind gets a list, even if it stays empty as for TARGET_DUMMY, so indexing by a valid
    // kind is in range.
    foe_job_skill_loadouts.assign(FOE_COUNT, {});
    // The order of jobs and of loadouts is the order of the random picks.
    foe_job_skill_loadouts[static_cast<size_t>(Foe::SPIKECLOPS)] = {
        {job(J::BRUTE),
         {loadout({"bullforce", "quake", "shatter_blows", "intimidate", "stable_stance"},
                  {"smash", "punch", "shove"}),
          loadout({"brace", "single_out", "sever", "intimidate"}, {"strike", "smash", "stab"})}},
        {job(J::BANDIT),
         {loadout({"pounce", "backstab", "fox_fang", "double_stab"}, {"stab", "pierce", "sting"})}},
    };
    foe_job_skill_loadouts[static_cast<size_t>(Foe::BEAKER)] = {
        {job(J::JESTER),
         {loadout({"mania", "gun_show", "confounding_web", "brain_freeze", "slimify"},
                  {"strike", "shove", "float"})}},
        {job(J::BANDIT),
         {loadout({"venomize", "curse_of_scurvy", "roast", "double_stab"}, {"sting", "stab", "choke"})}},
    };
    foe_job_skill_loadouts[static_cast<size_t>(Foe::HALLOWEEN_RIPPER)] = {
        {job(J::BANDIT),
         {loadout({"double_stab", "fox_fang", "palm_strike", "backstab", "pounce"},
                  {"stab", "strike", "pierce"})}},
        {job(J::JESTER),
         {loadout({"neck_bite", "creep", "mania", "energy_drain"}, {"choke", "strike", "stab"})}},
    };
    foe_job_skill_loadouts[static_cast<size_t>(Foe::IMPERIUM_GUARD)] = {
        {job(J::BRUTE),
         {loadout({"bullforce", "intimidate", "brace", "stable_stance", "single_out"},
                  {"smash", "strike", "shove"})}},
        {job(J::MONK),
         {loadout({"sacred_stance", "kiai", "divine_haste", "consult"}, {"punch", "strike", "smash"})}},
    };
    foe_job_skill_loadouts[static_cast<size_t>(Foe::VENUS_SKULL_TRAP)] = {
        {job(J::REAPER),
         {loadout({"parasite", "silencing_ooze", "vampirize", "toxic_spew", "putrid_boil"},
                  {"choke", "sting", "float"})}},
        {job(J::MONK),
         {loadout({"deincarnate", "pot_of_piety", "repreive", "tree_god's_gift"},
                  {"float", "strike", "choke"})}},
    };
    // Checks the table once, at construction. Kinds without loadouts are passed over; the others
    // need two jobs or more, and four job skills or more in each loadout.
    for (int k = 0; k < FOE_COUNT; ++k) {
        const JobLoadouts& jobs = foe_job_skill_loadouts[static_cast<size_t>(k)];
        if (jobs.empty()) continue;
        const std::string kind = Foes[static_cast<size_t>(k)].key;
        ENG_DEV_CHECK(jobs.size() >= 2, eng::strf("Foe %s must have at least 2 possible jobs", kind.c_str()));
        for (const auto& [job_id, loadouts] : jobs) {
            const std::string job_name = JobGlob::get_job_name(static_cast<JobGlob::Job>(job_id));
            for ([[maybe_unused]] const FoeJobSkillLoadoutRef& l : loadouts) {
                ENG_DEV_CHECK(l->skill_names.size() >= 4,
                              eng::strf("Foe %s job %s loadout needs at least 4 job skills", kind.c_str(),
                                        job_name.c_str()));
                ENG_DEV_CHECK(static_cast<int>(l->base_skills.size()) == SkillGlob::StartingSkillCount,
                              eng::strf("Foe %s job %s loadout must have exactly %d base skills",
                                        kind.c_str(), job_name.c_str(), SkillGlob::StartingSkillCount));
            }
        }
    }
}

std::string FoeGlob::get_foe_key(Foe kind) {
    const FoeRow* row = row_of(kind);
    return row ? row->key : "";
}

std::string FoeGlob::get_skeleton_path(Foe kind) {
    const FoeRow* row = row_of(kind);
    return row ? row->skeleton : "";
}

UnitStatArchetype FoeGlob::get_stat_archetype(Foe kind) {
    const FoeRow* row = row_of(kind);
    return row ? row->archetype : UnitStatArchetype::BALANCED;
}

// An unknown kind is logged here and gives nullptr, so callers have to test the result before they
// assemble a unit.
std::unique_ptr<UnitSkeleton> FoeGlob::get_skeleton(Foe kind) {
    const FoeRow* row = row_of(kind);
    if (!row) {
        Log.error(eng::strf("get_skeleton: no foe kind %d", static_cast<int>(kind)));
        return nullptr;
    }
    return UnitGlob::instantiate_skeleton(row->skeleton);
}

// Empty for a kind out of range as well as for one without loadouts; pick_job_and_loadout then has
// no job to choose from.
std::vector<int> FoeGlob::get_possible_jobs(Foe kind) const {
    std::vector<int> jobs;
    const int k = static_cast<int>(kind);
    if (k < 0 || k >= FOE_COUNT) return jobs;
    for (const auto& entry : foe_job_skill_loadouts[static_cast<size_t>(k)]) jobs.push_back(entry.first);
    return jobs;
}

std::vector<FoeJobSkillLoadoutRef> FoeGlob::get_loadouts_for(Foe kind, int job) const {
    const int k = static_cast<int>(kind);
    if (k < 0 || k >= FOE_COUNT) return {};
    for (const auto& [job_id, loadouts] : foe_job_skill_loadouts[static_cast<size_t>(k)]) {
        // The first entry with the job wins, so a job listed twice under one kind would hide its
        // second set of loadouts.
        if (job_id == job) return loadouts;
    }
    return {};
}

// The job is picked before the loadout, and the loadout pick is made even when the job has just
// one. Changing the order or number of picks shifts what later users of the encounter stream get.
std::optional<FoeGlob::JobPick> FoeGlob::pick_job_and_loadout(Foe kind) const {
    RNGGlob& rng = RNGGlob::get();
    const std::optional<int> job = rng.pick_random(get_possible_jobs(kind), RNGGlob::Category::ENCOUNTER);
    if (!job) return std::nullopt;
    const std::optional<FoeJobSkillLoadoutRef> loadout =
        rng.pick_random(get_loadouts_for(kind, *job), RNGGlob::Category::ENCOUNTER);
    if (!loadout) return std::nullopt;
    return JobPick{*job, *loadout};
}

// With a limit of 5, m is 4: the four lower ranks take 2 job skills, RENOWNED and ELITE 4, and
// BOSS the full 5. With the fallback limit of 2, m is 1, and these become 1, 1 and 2.
int FoeGlob::get_job_skill_cap(UnitRank rank) {
    const int m = current_max_skills() - 1;
    switch (rank) {
        case UnitRank::PATHETIC:
        case UnitRank::WEAK:
        case UnitRank::LESSER:
        // Integer division gives 0 when m is 1; the lower bound leaves even the weakest foe one
        // job skill.
        case UnitRank::TRAINED: return std::max(1, m / 2);
        case UnitRank::RENOWNED:
        case UnitRank::ELITE: return m;
        case UnitRank::BOSS: return m + 1;
    }
    return m;
}

// Fills the record first and builds the figure last. The caller owns the returned root, and
// nullptr means that the skeleton or the unit could not be made; nothing is registered in that
// case.
std::unique_ptr<UnitRoot> FoeGlob::assemble_base_foe(Foe kind, const std::string& foe_name, int level,
                                                     UnitRank rank, int encounter_id) {
    RNGGlob& rng = RNGGlob::get();
    BalanceGlob& balance = BalanceGlob::get();
    auto data = std::make_shared<UnitData>();
    data->unit_type = UnitType::FOE;
    data->unit_id = static_cast<int>(kind);
    data->level = level;
    data->rank = rank;
    data->stat_archetype = get_stat_archetype(kind);

    // Both branches keep one order: job, base skills, balance_data, job skills. So balancing sees
    // the record with level, rank, archetype and job set, but before any job skill is added.
    if (const std::optional<JobPick> pick = pick_job_and_loadout(kind)) {
        data->job_id = pick->job;
        for (const std::string& name : pick->loadout->base_skills)
            data->add_skill(SkillGlob::BaseSkillIndex, name);
        balance.balance_data(*data);
        // A copy, because the loadout is shared by every foe of the kind and shuffling it in place
        // would change the table for later picks.
        std::vector<std::string> job_skills = pick->loadout->skill_names;
        rng.shuffle(job_skills, RNGGlob::Category::ENCOUNTER);
        for (const std::string& name : take_from_end(std::move(job_skills), get_job_skill_cap(rank)))
            data->add_skill(pick->job, name);
    } else {
        // A kind without loadouts still fights: a random job and random skills.
        data->job_id = static_cast<int>(
            rng.pick_index(static_cast<size_t>(JobGlob::JOB_COUNT), RNGGlob::Category::ENCOUNTER));
        data->add_starting_skills();
        balance.balance_data(*data);
        // Without a library for the job the list is empty, and the foe goes out with its starting
        // skills only.
        const SkillLibrary* library = SkillGlob::get().get_skill_library_for(data->job_id);
        std::vector<std::string> job_skills =
            library ? library->get_skill_name_list() : std::vector<std::string>{};
        rng.shuffle(job_skills, RNGGlob::Category::ENCOUNTER);
        for (const std::string& name : take_from_end(std::move(job_skills), get_job_skill_cap(rank)))
            data->add_skill(data->job_id, name);
    }

    // The random picks are already made by now, so a failure here still leaves the encounter
    // stream advanced.
    std::unique_ptr<UnitSkeleton> skeleton = get_skeleton(kind);
    if (!skeleton) return nullptr;
    std::unique_ptr<UnitRoot> root =
        UnitGlob::assemble_unit(data, std::move(skeleton), foe_name, UnitTeam::FOE);
    if (!root) return nullptr;
    if (UnitSkeleton* s = root->get_skeleton()) {
        const eng::Color tint = JobGlob::get_job_color(data->job_id);
        s->starting_color = tint;
        s->set_display_color(tint);
    }
    if (UnitArrow* arrow = root->get_unit_arrow()) arrow->add_type(UnitArrow::ArrowType::FOE);
    // Registration comes last because it emits foe_registered: listeners get a foe that already
    // has its tint and arrow type. The system is handed a plain pointer, and ownership stays with
    // the returned root.
    register_with_system(root.get(), encounter_id);
    return root;
}

// Goes around the job and loadout tables: the record comes from UnitDataFactory, no job or skill
// is picked here, and no job tint is applied.
std::unique_ptr<UnitRoot> FoeGlob::assemble_target_dummy(int encounter_id) {
    std::unique_ptr<UnitSkeleton> skeleton = get_skeleton(Foe::TARGET_DUMMY);
    if (!skeleton) return nullptr;
    std::unique_ptr<UnitRoot> root = UnitGlob::assemble_unit(
        UnitDataFactory::target_dummy(), std::move(skeleton), "TargetDummy", UnitTeam::FOE);
    if (!root) return nullptr;
    if (UnitInfo* info = root->get_unit_info()) {
        // Maximum and current health are set together on the assembled unit, so the dummy starts
        // full at 999.
        info->max_health = 999;
        info->current_health = 999;
    }
    if (UnitBody* body = root->get_unit_body()) body->no_knockback = true;
    if (UnitArrow* arrow = root->get_unit_arrow()) arrow->add_type(UnitArrow::ArrowType::FOE);
    register_with_system(root.get(), encounter_id);
    return root;
}

// Without a foe system the error is logged and the foe is still returned by the assembler, but no
// encounter query will find it.
void FoeGlob::register_with_system(UnitRoot* foe, int encounter_id) {
    if (FoeSystem* s = system()) {
        s->register_foe(foe, encounter_id);
    } else {
        Log.error(eng::strf("no FoeSystem to register a foe of encounter %d", encounter_id));
    }
}

FoeSystem* FoeGlob::system() const { return Glob::get().system<FoeSystem>(); }

std::vector<UnitRoot*> FoeGlob::get_active_foes_for(int encounter_id) const {
    // Mapped before the check and the lookup, so both work on encounter 0.
    if (encounter_id == -1) encounter_id = 0;
    FoeSystem* s = system();
    ENG_DEV_CHECK(s && s->has_encounter(encounter_id),
                  eng::strf("get_active_foes_for: encounter %d has no foes", encounter_id));
    return s ? s->foes_of(encounter_id) : std::vector<UnitRoot*>{};
}

// Collects into a new list and skips references whose foe is gone. The commands below loop over
// that copy, so a foe leaving the roster meanwhile does not disturb their iteration.
std::vector<UnitRoot*> FoeGlob::get_all_active_foes() const {
    std::vector<UnitRoot*> all;
    if (FoeSystem* s = system()) {
        for (const auto& [id, foes] : s->active_foes) {
            for (const auto& ref : foes) {
                if (UnitRoot* foe = ref.get()) all.push_back(foe);
            }
        }
    }
    return all;
}

bool FoeGlob::has_encounter(int encounter_id) const {
    const FoeSystem* s = system();
    return s && s->has_encounter(encounter_id);
}

int FoeGlob::registration_index(const UnitRoot* foe) { return FoeSystem::registration_index(foe); }

// The foe is destroyed last, so that listeners of foe_unregistered and the map still get a live
// unit. The encounter must be the one it was registered under: with another, the roster entry
// stays while the unit is destroyed all the same.
void FoeGlob::remove_foe(UnitRoot* foe, int encounter_id) {
    if (!foe) return;
    if (FoeSystem* s = system()) s->unregister_foe(foe, encounter_id);
    eng::Node* root = Glob::get().root_scene();
    if (FoeField* field = root ? root->first_child_of<FoeField>() : nullptr) field->remove_foe_from_map(foe);
    foe->destroy_unit();
}

// Only passes the word on; without a foe system nothing is counted or paid.
void FoeGlob::on_battle_victory(int encounter_id, const std::vector<UnitRoot*>& fought) {
    if (FoeSystem* s = system()) s->on_battle_victory(encounter_id, fought);
}

void FoeGlob::clear_foes() {
    if (FoeSystem* s = system()) s->clear_foes();
}

void FoeGlob::full_heal() {
    for (UnitRoot* foe : get_all_active_foes()) {
        if (UnitInfo* info = foe->get_unit_info()) info->heal_damage(999999);
    }
}

// Deals direct damage through the unit's own handling instead of calling remove_foe, so this loop
// itself takes nobody off the roster or the map.
void FoeGlob::kill_all() {
    for (UnitRoot* foe : get_all_active_foes()) {
        if (UnitInfo* info = foe->get_unit_info())
            info->apply_damage_packet(DamagePacket(nullptr, 999999, DamagePacket::DamageType::DIRECT));
    }
}

}  // namespace quib
