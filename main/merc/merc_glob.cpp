/*
 * Turns a kind of mercenary into its preset record, its figure and, on hiring, a member of the
 * party. One static table of presets, indexed by the enum's value, feeds the name, key, skeleton
 * and record lookups. Hiring builds a record, gives it an identifier from the roster, hands it to
 * the mercenary system and only then lists it with the roster. Assembling the unit is a separate
 * step that starts from a finished record.
 */
#include "main/merc/merc_glob.h"

#include "engine/core/log.h"
#include "main/balance/balance_glob.h"
#include "main/job/job_glob.h"
#include "main/merc/merc_system.h"
#include "main/skill/skill_glob.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

MercGlob& MercGlob::get() {
    static MercGlob glob;
    return glob;
}

namespace {

struct MercDef {
    const char* key;
    const char* skeleton;
    const char* display_name;
    int level;
    UnitRank rank;
    JobGlob::Job job;
    // (library index, skill name), added in this order.
    std::vector<std::pair<int, const char*>> skills;
};

// Entries stand in the order of the Merc enum, because def_of uses the enum's value as the index:
// SELLSWORD is 0 and finds the first entry. A new kind needs its entry here, its enumerator and a
// higher MERC_COUNT together.
const std::vector<MercDef>& merc_defs() {
    static const std::vector<MercDef> defs{
        {"SELLSWORD",
         "main/merc/skeletons/knife_rat/skeleton",
         "Sellsword",
         5,
         UnitRank::RENOWNED,
         JobGlob::Job::BANDIT,
         {{static_cast<int>(JobGlob::Job::BANDIT), "backstab"},
          {SkillGlob::BaseSkillIndex, "pierce"},
          {SkillGlob::BaseSkillIndex, "sting"}}},
    };
    return defs;
}

// Gives nullptr for a value outside 0 to MERC_COUNT - 1, which can occur because
// assemble_base_merc casts a record's unit_id to the enum. With MERC_COUNT at 1, 0 finds the
// sellsword, while 1 and -1 give nullptr.
const MercDef* def_of(MercGlob::Merc kind) {
    const int i = static_cast<int>(kind);
    return i >= 0 && i < MercGlob::MERC_COUNT ? &merc_defs()[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

std::string MercGlob::get_merc_name(Merc kind) {
    const MercDef* def = def_of(kind);
    return def ? def->display_name : "";
}

const char* MercGlob::merc_key(Merc kind) {
    const MercDef* def = def_of(kind);
    return def ? def->key : "";
}

std::string MercGlob::get_skeleton_path(Merc kind) {
    const MercDef* def = def_of(kind);
    return def ? def->skeleton : "";
}

std::unique_ptr<UnitSkeleton> MercGlob::get_skeleton(Merc kind) {
    const MercDef* def = def_of(kind);
    if (!def) {
        Log.error(eng::strf("get_skeleton: no mercenary kind %d", static_cast<int>(kind)));
        return nullptr;
    }
    return UnitGlob::instantiate_skeleton(def->skeleton);
}

std::shared_ptr<UnitData> MercGlob::create_preset_data(Merc kind) {
    const MercDef* def = def_of(kind);
    if (!def) {
        Log.error(eng::strf("create_preset_data: no mercenary kind %d", static_cast<int>(kind)));
        return nullptr;
    }
    auto data = std::make_shared<UnitData>();
    data->unit_type = UnitType::MERC;
    data->unit_id = static_cast<int>(kind);
    data->job_id = static_cast<int>(def->job);
    data->level = def->level;
    data->rank = def->rank;
    // Level and rank must be set before this call, since the balancing works from them.
    BalanceGlob::get().balance_data(*data);
    for (const auto& [library, name] : def->skills) data->add_skill(library, name);
    return data;
}

std::unique_ptr<UnitRoot> MercGlob::assemble_base_merc(const std::shared_ptr<UnitData>& data) {
    ENG_DEV_CHECK(data && data->unit_type == UnitType::MERC,
                  "assemble_base_merc: the record is not a mercenary's");
    // Tested again here, so that a null record or one of another unit type gives nullptr whatever
    // the check above does.
    if (!data || data->unit_type != UnitType::MERC) return nullptr;
    const Merc kind = static_cast<Merc>(data->unit_id);
    std::unique_ptr<UnitSkeleton> skeleton = get_skeleton(kind);
    if (!skeleton) return nullptr;
    std::unique_ptr<UnitRoot> root = UnitGlob::assemble_base_unit(get_merc_name(kind), std::move(skeleton));
    if (!root) return nullptr;
    if (UnitInfo* info = root->get_unit_info()) info->team = UnitTeam::PARTY;
    if (UnitSkeleton* s = root->get_skeleton()) {
        // The tint follows the job in the record, not the preset's, so a record with another
        // job_id gets that job's colour.
        const eng::Color tint = JobGlob::get_job_color(data->job_id);
        s->starting_color = tint;
        s->set_display_color(tint);
    }
    return root;
}

MercSystem* MercGlob::system() const { return Glob::get().system<MercSystem>(); }

std::shared_ptr<UnitData> MercGlob::get_merc_data_by_id(int id) const {
    MercSystem* s = system();
    if (!s) return nullptr;
    // find rather than the index operator, which would leave a null entry in the map for an
    // unknown identifier.
    auto it = s->available_merc_data.find(id);
    return it == s->available_merc_data.end() ? nullptr : it->second;
}

int MercGlob::hire_merc(Merc kind) {
    eng::Node* root = Glob::get().root_scene();
    MercRoster* party = root ? root->first_child_of<MercRoster>() : nullptr;
    MercSystem* mercs = system();
    if (!party || !mercs) {
        MercGlob::Log.error("hire_merc: the party and mercenary systems are needed");
        // 0 tells the caller that nobody was hired; an unknown kind ends the same way below.
        return 0;
    }
    std::shared_ptr<UnitData> data = create_preset_data(kind);
    if (!data) return 0;
    // The identifier must be in place before registering, because the system files the record
    // under data->id.
    data->id = party->allocate_unit_id();
    mercs->register_new_merc_data(data);
    // Listed only after registering: should the new identifier be announced from here, the
    // system's handler finds the record already held and loads no second one.
    party->add_merc_to_available(data->id);
    party->add_to_loadout(data->id);
    return data->id;
}

}  // namespace quib
