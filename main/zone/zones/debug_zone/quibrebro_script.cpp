/*
 * Turns a fight description into party records and puts the arena's own battle rules in force
 * while its map is loaded. A description has two forms: in memory its enumerations are numbers, in
 * the JSON file they are names, and the tables below translate between the two. Loading goes from
 * file text through JSON to parse_fight_config, and saving takes the same path back through
 * serialize_fight_config. apply_fight_config_to_systems then builds hero and merc records and
 * registers them with their systems and with the party. The map hooks load the configuration
 * first, since what it holds decides which signals are connected, and _exit_tree puts the shared
 * battle settings back.
 */
#include "main/zone/zones/debug_zone/quibrebro_script.h"

#include <algorithm>
#include <array>

#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "main/balance/balance_glob.h"
#include "main/battle/battle_glob.h"
#include "main/foe/foe_glob.h"
#include "main/glob.h"
#include "main/hero/hero_glob.h"
#include "main/hero/hero_system.h"
#include "main/job/job_glob.h"
#include "main/main.h"
#include "main/merc/merc_glob.h"
#include "main/merc/merc_system.h"
#include "main/party/party_glob.h"
#include "main/party/party_system.h"
#include "main/skill/skill_glob.h"
#include "main/unit/unit_data.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {

// A name's position is its enumeration value, so the order here must follow UnitRank: "RENOWNED"
// sits at index 4 and is read back as 4. Moving an entry changes what the numbers held in memory
// mean.
constexpr std::array<const char*, 7> RankNames{"PATHETIC", "WEAK",  "LESSER", "TRAINED",
                                               "RENOWNED", "ELITE", "BOSS"};
// Position is the job value here too, cast from and to JobGlob::Job. BANDIT at 0 is also what an
// unknown job name falls back to.
constexpr std::array<const char*, 6> JobNames{"BANDIT", "BRUTE", "JESTER", "MONK", "RANGER", "REAPER"};
// Indexed by FoeGlob::Foe in the same way. SPIKECLOPS at 0 is the fallback for an unknown foe
// name.
constexpr std::array<const char*, 6> FoeNames{"SPIKECLOPS",     "BEAKER",           "HALLOWEEN_RIPPER",
                                              "IMPERIUM_GUARD", "VENUS_SKULL_TRAP", "TARGET_DUMMY"};
constexpr std::array<const char*, 1> MercNames{"SELLSWORD"};

// Takes either form of an enumeration. An integer is passed through as the value itself, while
// anything else is read as text and looked up. With RankNames, the number 5 and the text "ELITE"
// both give 5.
template <size_t N>
int value_of(const std::array<const char*, N>& names, const eng::Variant& v, int fallback) {
    if (v.get_type() == eng::Variant::INT) return static_cast<int>(v.as_int());
    const std::string name = v.as_string();
    for (size_t i = 0; i < N; ++i) {
        // The match is exact and case-sensitive, so "elite" is not found and gives the fallback.
        if (name == names[i]) return static_cast<int>(i);
    }
    return fallback;
}

// The file is the developer's to edit: a level outside the game's range would replay that many
// level-ups when the record is balanced.
int64_t level_of(const eng::Variant& v) { return std::clamp<int64_t>(v.as_int(1), 1, BalanceGlob::MaxLevel); }

// The reverse of value_of: a number becomes the name at that index.
template <size_t N>
std::string name_of(const std::array<const char*, N>& names, const eng::Variant& v) {
    const int64_t i = v.as_int(-1);
    // The sign is tested before the cast to size_t, because a negative number would turn into a
    // huge index. The default of -1 is rejected by the same test.
    return i >= 0 && i < static_cast<int64_t>(N) ? names[static_cast<size_t>(i)] : "";
}

eng::Array string_array(std::initializer_list<const char*> items) {
    eng::Array out;
    for (const char* item : items) out.push_back(item);
    return out;
}

// Builds a fresh list with each item as text. A value that is not an array gives an empty list,
// which apply_fight_config_to_systems takes as a request for the starting skills.
eng::Array strings_of(const eng::Variant& v) {
    eng::Array out;
    if (v.get_type() != eng::Variant::ARRAY) return out;
    for (const eng::Variant& item : v.as_array()) out.push_back(item.as_string());
    return out;
}

// Lets callers loop without checking the key first: a value of any other type gives an empty list,
// and the loop body never runs.
eng::Array entries_of(const eng::Dictionary& d, const char* key) {
    eng::Variant v = d.get(key);
    return v.get_type() == eng::Variant::ARRAY ? v.as_array() : eng::Array();
}

}  // namespace

// Starts from the built-in fights, so an instance has a usable configuration even if no file is
// ever loaded.
QuibrebroScript::QuibrebroScript() : fight_config(default_fight_config()) { set_name("QuibrebroScript"); }

// Built in the in-memory form, with enumerations as integers, so it can be applied directly
// without passing through parse_fight_config.
eng::Dictionary QuibrebroScript::default_fight_config() {
    using J = JobGlob::Job;
    const auto hero = [](J job, std::initializer_list<const char*> skills) {
        return eng::Dictionary{{"job", static_cast<int>(job)},
                               {"level", 5},
                               {"rank", static_cast<int>(UnitRank::RENOWNED)},
                               {"skills", string_array(skills)}};
    };
    const auto foe = [](FoeGlob::Foe kind, const char* name, int level, UnitRank rank, J job,
                        std::initializer_list<const char*> skills) {
        return eng::Dictionary{{"foe_id", static_cast<int>(kind)},
                               {"name", name},
                               {"level", level},
                               {"rank", static_cast<int>(rank)},
                               {"job", static_cast<int>(job)},
                               {"skills", string_array(skills)},
                               {"use_loadout", false}};
    };
    eng::Dictionary config;
    config.set("heroes", eng::Array{hero(J::JESTER, {"backstab", "double_stab", "pierce", "float", "sting"}),
                                    hero(J::BRUTE, {"bullforce", "single_out", "brace", "shove", "smash"})});
    // A merc entry needs only its kind, because the rest of its record comes from
    // MercGlob::create_preset_data.
    config.set("mercs",
               eng::Array{eng::Dictionary{{"merc_id", static_cast<int>(MercGlob::Merc::SELLSWORD)}}});
    config.set("foes", eng::Array{foe(FoeGlob::Foe::SPIKECLOPS, "Spike", 4, UnitRank::TRAINED, J::BANDIT,
                                      {"backstab", "pierce", "float"}),
                                  foe(FoeGlob::Foe::BEAKER, "Beaks", 3, UnitRank::LESSER, J::BRUTE,
                                      {"bullforce", "pierce", "sting"})});
    return config;
}

// Fills gaps entry by entry: an unknown job, rank, foe or merc name becomes value 0 of its table,
// and a level is held between 1 and BalanceGlob::MaxLevel. For example, a hero with rank "ELITE"
// and level 0 becomes rank 5, level 1. A whole list that is absent comes out empty; it is not
// filled from default_fight_config.
eng::Dictionary QuibrebroScript::parse_fight_config(const eng::Dictionary& file_form) {
    eng::Array heroes, mercs, foes;
    for (const eng::Variant& v : entries_of(file_form, "heroes")) {
        const eng::Dictionary e = v.as_dictionary();
        eng::Dictionary hero{{"job", value_of(JobNames, e.get("job"), 0)},
                             {"level", level_of(e.get("level"))},
                             {"rank", value_of(RankNames, e.get("rank"), 0)},
                             {"skills", strings_of(e.get("skills"))}};
        heroes.push_back(hero);
    }
    for (const eng::Variant& v : entries_of(file_form, "mercs"))
        mercs.push_back(
            eng::Dictionary{{"merc_id", value_of(MercNames, v.as_dictionary().get("merc_id"), 0)}});
    for (const eng::Variant& v : entries_of(file_form, "foes")) {
        const eng::Dictionary e = v.as_dictionary();
        // A foe without a "job" key is given BANDIT by name, which value_of turns into 0.
        eng::Dictionary foe{
            {"foe_id", value_of(FoeNames, e.get("foe_id"), 0)},
            {"name", e.get("name").as_string()},
            {"level", level_of(e.get("level"))},
            {"rank", value_of(RankNames, e.get("rank"), 0)},
            {"job", value_of(JobNames, e.has("job") ? e.get("job") : eng::Variant("BANDIT"), 0)},
            {"skills", strings_of(e.get("skills"))},
            {"use_loadout", e.get("use_loadout").as_bool(false)}};
        foes.push_back(foe);
    }
    return eng::Dictionary{{"heroes", heroes}, {"mercs", mercs}, {"foes", foes}};
}

// Rebuilds each entry from known fields, so extra keys in memory do not reach the file. Levels are
// written as they are held, and the clamp applies when the file is parsed again.
eng::Dictionary QuibrebroScript::serialize_fight_config() const {
    eng::Array heroes, mercs, foes;
    for (const eng::Variant& v : entries_of(fight_config, "heroes")) {
        const eng::Dictionary e = v.as_dictionary();
        heroes.push_back(eng::Dictionary{{"job", name_of(JobNames, e.get("job"))},
                                         {"level", e.get("level")},
                                         {"rank", name_of(RankNames, e.get("rank"))},
                                         {"skills", strings_of(e.get("skills"))}});
    }
    for (const eng::Variant& v : entries_of(fight_config, "mercs"))
        mercs.push_back(eng::Dictionary{{"merc_id", name_of(MercNames, v.as_dictionary().get("merc_id"))}});
    for (const eng::Variant& v : entries_of(fight_config, "foes")) {
        const eng::Dictionary e = v.as_dictionary();
        foes.push_back(eng::Dictionary{{"foe_id", name_of(FoeNames, e.get("foe_id"))},
                                       {"job", name_of(JobNames, e.get("job"))},
                                       {"level", e.get("level")},
                                       {"name", e.get("name")},
                                       {"rank", name_of(RankNames, e.get("rank"))},
                                       {"skills", strings_of(e.get("skills"))},
                                       {"use_loadout", e.get("use_loadout").as_bool(false)}});
    }
    return eng::Dictionary{{"foes", foes}, {"heroes", heroes}, {"mercs", mercs}};
}

// Each early return comes before the assignment, so a failed load leaves fight_config whole. A
// successful one replaces all of it: a file that holds only "heroes" leaves the merc and foe lists
// empty.
void QuibrebroScript::load_fight_config_from_file() {
    const auto path = eng::user_path(ConfigFileName);
    // Having no file is a normal case and logs nothing, unlike a file that exists but cannot be
    // read.
    if (!eng::file_exists(path)) return;
    std::optional<std::string> text = eng::read_file_text(path);
    if (!text) {
        ZoneGlob::QuibrebroLog.warning(
            eng::strf("could not read %s; keeping the fights as they are", ConfigFileName));
        return;
    }
    eng::JsonParseResult parsed = eng::parse_json(*text);
    // Valid JSON can still be a list or a plain number, so the type is checked as well as the
    // parse result. The warning tells the two cases apart.
    if (!parsed.ok || parsed.value.get_type() != eng::Variant::DICTIONARY) {
        ZoneGlob::QuibrebroLog.warning(
            eng::strf("%s holds no fight configuration (%s); keeping the fights as they are", ConfigFileName,
                      parsed.ok ? "not an object" : parsed.error.c_str()));
        return;
    }
    fight_config = parse_fight_config(parsed.value.as_dictionary());
}

void QuibrebroScript::save_fight_config_to_file() const {
    const std::string text = eng::write_json(serialize_fight_config());
    if (!eng::write_file_atomic(eng::user_path(ConfigFileName),
                                std::vector<uint8_t>(text.begin(), text.end())))
        ZoneGlob::QuibrebroLog.error(eng::strf("could not write %s", ConfigFileName));
}

// Skill names alone do not say which library they belong to, so the libraries are searched in a
// fixed order. The unit's own job comes first, which settles a name held by several libraries in
// favour of that job.
int QuibrebroScript::resolve_skill_library(const std::string& skill_name, int job_id) {
    const SkillGlob& skills = SkillGlob::get();
    if (skills.find_skill_def(job_id, skill_name)) return job_id;
    if (skills.find_skill_def(SkillGlob::BaseSkillIndex, skill_name)) return SkillGlob::BaseSkillIndex;
    for (int index : SkillGlob::LibraryIndexes) {
        // These two have already been searched above.
        if (index == job_id || index == SkillGlob::BaseSkillIndex) continue;
        if (skills.find_skill_def(index, skill_name)) return index;
    }
    ZoneGlob::QuibrebroLog.warning(
        eng::strf("no library holds the skill '%s'; it is filed under Base", skill_name.c_str()));
    return SkillGlob::BaseSkillIndex;
}

// Builds one record per hero and merc and appends it to what the party already holds. Nothing is
// cleared first, so a second call adds a second set of units. The "foes" list is not read here.
void QuibrebroScript::apply_fight_config_to_systems(const eng::Dictionary& config) {
    PartySystem* party = PartyGlob::get().system();
    HeroSystem* heroes = HeroGlob::get().system();
    MercSystem* mercs = MercGlob::get().system();
    // Checked before any record is made, so a missing system cannot leave the party half built.
    if (!party || !heroes || !mercs) {
        ZoneGlob::QuibrebroLog.error(
            "apply_fight_config_to_systems: the party, hero and merc systems are needed");
        return;
    }
    for (const eng::Variant& v : entries_of(config, "heroes")) {
        const eng::Dictionary e = v.as_dictionary();
        const int job = static_cast<int>(e.get("job").as_int());
        auto data = std::make_shared<UnitData>();
        data->unit_type = UnitType::HERO;
        data->job_id = job;
        data->unit_id = 0;
        data->team = UnitTeam::PARTY;
        data->level = static_cast<int>(e.get("level").as_int(1));
        data->rank = static_cast<UnitRank>(e.get("rank").as_int());
        data->stat_archetype = HeroGlob::get_stat_archetype(job, 0);
        const eng::Array skill_names = strings_of(e.get("skills"));
        // An empty skill list means the job's starting set, while a list with names replaces that
        // set entirely.
        if (skill_names.empty()) {
            data->add_starting_skills();
        } else {
            for (const eng::Variant& name : skill_names)
                data->add_skill(resolve_skill_library(name.as_string(), job), name.as_string());
        }
        // Runs once level, rank, archetype and skills are in place, since it works on the finished
        // record.
        BalanceGlob::get().balance_data(*data);
        // A companion named in the entry wins over the default one, which goes only to the RANGER
        // job.
        const std::string companion = e.get("companion_id").as_string();
        if (!companion.empty()) {
            data->companion_id = companion;
        } else if (job == static_cast<int>(JobGlob::Job::RANGER)) {
            data->companion_id = PartySystem::RangerCompanion;
        }
        // The id must be set before the lines below, which use it as the map key and in both party
        // lists. The party hands out ids for heroes and mercs alike, so both kinds can share one
        // loadout.
        data->id = party->allocate_unit_id();
        heroes->available_hero_data[data->id] = data;
        party->available_heroes.push_back(data->id);
        party->loadout.push_back(data->id);
        HeroSystem::save_record(data);
    }
    for (const eng::Variant& v : entries_of(config, "mercs")) {
        const auto kind = static_cast<MercGlob::Merc>(v.as_dictionary().get("merc_id").as_int());
        std::shared_ptr<UnitData> data = MercGlob::create_preset_data(kind);
        data->id = party->allocate_unit_id();
        mercs->available_merc_data[data->id] = data;
        party->available_mercs.push_back(data->id);
        party->loadout.push_back(data->id);
        mercs->save_merc_data(data);
    }
    // Heroes are appended before mercs, so with an empty loadout the default configuration gives
    // Jester, Brute, Sellsword and the Jester becomes active. If the loadout already held units,
    // its first one is chosen instead.
    if (!party->loadout.empty()) party->active_unit_id = party->loadout.front();
}

// Changes settings on shared globals, so what is switched here for fatigue and defeats has its
// counterpart in _exit_tree.
void QuibrebroScript::_on_base_map_ready() {
    BalanceGlob::get().set_fatigue_disabled(true);
    load_fight_config_from_file();
    BattleGlob& battle = BattleGlob::get();
    PartyGlob& party = PartyGlob::get();
    // After a defeat in the arena every dead loadout unit comes back with 1 health; the hook leaves
    // with the arena, so defeats elsewhere stay defeats.
    if (!battle.battle_defeated.is_connected(this, &QuibrebroScript::revive_fallen_heroes))
        battle.battle_defeated.connect(this, &QuibrebroScript::revive_fallen_heroes);
    // The arena shows neither the defeat popup nor the fatigue popup.
    if (Main* main = Glob::get().main()) battle.battle_defeated.disconnect(main, &Main::_on_battle_defeated);
    // Tests the configuration loaded above, so the load has to come first. The connection is
    // one-shot and is used up by the first party placement.
    if (!entries_of(fight_config, "foes").empty())
        party.heroes_added_to_map.connect(this, &QuibrebroScript::spawn_config_foes,
                                          eng::ConnectFlags::ONE_SHOT);
}

void QuibrebroScript::spawn_config_foes() {
    ZoneGlob::QuibrebroLog.warning(eng::strf("spawning the %d configured foes is not built yet",
                                             static_cast<int>(entries_of(fight_config, "foes").size())));
}

void QuibrebroScript::revive_fallen_heroes() { PartyGlob::get().res_dead_heroes(); }

// Hands the shared battle state back for the maps that follow: fatigue counts again, the revival
// hook goes, and Main answers defeats once more.
void QuibrebroScript::_exit_tree() {
    MapScript::_exit_tree();
    BalanceGlob::get().set_fatigue_disabled(false);
    BattleGlob& battle = BattleGlob::get();
    battle.battle_defeated.disconnect(this, &QuibrebroScript::revive_fallen_heroes);
    if (Main* main = Glob::get().main()) {
        // Connects only if the handler is not already there, so one defeat does not call it twice.
        if (!battle.battle_defeated.is_connected(main, &Main::_on_battle_defeated))
            battle.battle_defeated.connect(main, &Main::_on_battle_defeated);
    }
}

}  // namespace quib
