/*
 * Starts, pauses and ends battles for the rest of the game, announces the stages through signals
 * and builds the parts a battle needs. The battle's state sits in the battle system, which can go
 * away with the scene, so code here looks it up again after a wait or a signal instead of trusting
 * an earlier pointer. A request starts a battle or adds foes to the running one. Foe points worked
 * out ahead wait in the system's cache, under the encounter's id, until create_formation takes
 * them.
 */
#include "main/battle/battle_glob.h"

#include "ai/tasks/tasks_glob.h"
#include "engine/ai/bt_loader.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "main/battle/battle_formation/battle_formation.h"
#include "main/battle/battle_party.h"
#include "main/battle/battle_system.h"
#include "main/battle/heat_tracker.h"
#include "main/battle/unit_behavior/unit_battle_state_hsm.h"
#include "main/battle/unit_root_properties.h"
#include "main/foe/foe_glob.h"
#include "main/foe/foe_system.h"
#include "main/targeting/foe_targeting_system.h"
#include "main/targeting/player_targeting_system.h"
#include "main/unit/unit_battle_link.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/zone_glob.h"

namespace quib {

BattleGlob& BattleGlob::get() {
    static BattleGlob glob;
    return glob;
}

// The quiet lookup, for questions that may be asked with no battle system present; owner logs a
// line in that case.
BattleSystem* BattleGlob::system() const { return Glob::get().system<BattleSystem>(); }

BattleSystem* BattleGlob::owner(std::string_view call) const {
    return Glob::get().owner<BattleSystem>(Log, call);
}

const std::deque<std::shared_ptr<BattleLogInfo>>& BattleGlob::battle_log() const {
    // Static, because the method returns a reference that has to outlive the call.
    static const std::deque<std::shared_ptr<BattleLogInfo>> none;
    BattleSystem* s = owner("battle_log");
    return s ? s->battle_log : none;
}

void BattleGlob::clear_battle_log() {
    if (BattleSystem* s = owner("clear_battle_log")) s->battle_log.clear();
}

double BattleGlob::avg_battle_agility() const {
    BattleSystem* s = owner("avg_battle_agility");
    return s ? s->avg_battle_agility : 1.0;
}

double BattleGlob::avg_battle_strength() const {
    BattleSystem* s = owner("avg_battle_strength");
    return s ? s->avg_battle_strength : 1.0;
}

double BattleGlob::avg_battle_cunning() const {
    BattleSystem* s = owner("avg_battle_cunning");
    return s ? s->avg_battle_cunning : 1.0;
}

int BattleGlob::active_encounter_id() const {
    BattleSystem* s = owner("active_encounter_id");
    // -1 stands for no encounter, the same value end_battle and a refused start put back.
    return s ? s->active_encounter_id : -1;
}

void BattleGlob::set_active_encounter_id(int encounter_id) {
    if (BattleSystem* s = owner("set_active_encounter_id")) s->active_encounter_id = encounter_id;
}

bool BattleGlob::is_battle_paused() const {
    BattleSystem* s = owner("is_battle_paused");
    return s && s->is_battle_paused;
}

bool BattleGlob::debug_passive_heroes() const {
    BattleSystem* s = owner("debug_passive_heroes");
    return s && s->debug_passive_heroes;
}

void BattleGlob::set_debug_passive_heroes(bool on) {
    if (BattleSystem* s = owner("set_debug_passive_heroes")) s->debug_passive_heroes = on;
}

bool BattleGlob::debug_freeze_foes() const {
    BattleSystem* s = owner("debug_freeze_foes");
    return s && s->debug_freeze_foes;
}

void BattleGlob::set_debug_freeze_foes(bool on) {
    if (BattleSystem* s = owner("set_debug_freeze_foes")) s->debug_freeze_foes = on;
}

const std::map<int, std::vector<eng::Vector2>>& BattleGlob::cached_foe_positions() const {
    static const std::map<int, std::vector<eng::Vector2>> none;
    BattleSystem* s = owner("cached_foe_positions");
    return s ? s->cached_foe_positions : none;
}

// Three answers: empty means no end is waiting, true a waiting victory, false a waiting defeat.
// Test whether a value is held before reading it.
std::optional<bool> BattleGlob::pending_end_victory() const {
    BattleSystem* s = owner("pending_end_victory");
    return s ? s->pending_end_victory : std::nullopt;
}

bool BattleGlob::is_active() const {
    BattleSystem* s = system();
    return s && s->is_active;
}

bool BattleGlob::takes_part(const UnitRoot* unit) const {
    BattleSystem* s = system();
    // The active test comes first, so a unit is not counted as a fighter outside a running battle.
    return s && s->is_active && s->is_in_battle(unit);
}

// Settles which encounter is meant, waits out a start already under way, then either joins the
// running battle or starts a new one. It is a coroutine: pointers taken before a co_await may be
// stale after it.
eng::Task<void> BattleGlob::encounter_request(int encounter_id) {
    Map* map = ZoneGlob::get().get_map();
    if (encounter_id == -1) {
        const int found = map ? static_cast<int>(map->encounters.size()) : 0;
        ENG_DEV_CHECK(
            found == 1,
            eng::strf("encounter_request() with no id requires exactly one encounter on the map (found %d)",
                      found));
        // A missing map counts as 0 encounters, so this return also keeps begin() below from being
        // called on a null or empty map.
        if (found != 1) co_return;
        encounter_id = map->encounters.begin()->first;
    }
    FoeSystem* foes = FoeGlob::get().system();
    if (!foes || !foes->has_encounter(encounter_id)) {
        BattleGlob::Log.error(eng::strf("encounter_request(%d): the encounter has no foes", encounter_id));
        co_return;
    }
    std::vector<UnitRoot*> encounter_foes = FoeGlob::get().get_active_foes_for(encounter_id);
    BattleSystem* battle = owner("encounter_request");
    if (!battle) co_return;
    // A battle in its first frame has no formations yet: join once it has started.
    if (battle->is_starting) {
        // The wait ends when the starting request emits start_joins, after battle_started has gone
        // out. By then the system may be gone, the battle over or the roster changed, so all three
        // are read again.
        co_await battle->start_joins;
        battle = system();
        if (!battle || !is_active()) co_return;
        encounter_foes = FoeGlob::get().get_active_foes_for(encounter_id);
    }
    // Set before the start because create_formation uses this id to find the cached foe points.
    // The error exits below put it back to -1.
    battle->active_encounter_id = encounter_id;
    if (is_active()) {
        std::vector<UnitRoot*> joining;
        for (UnitRoot* foe : encounter_foes) {
            // Foes already fighting are left out, so a repeated request for the same encounter
            // does not enter them twice.
            if (!battle->is_in_battle(foe)) joining.push_back(foe);
        }
        battle->add_foes(joining);
        co_return;
    }
    // The cast gives null for a map node of another kind as well as for an unknown id, and both
    // end in the error below.
    auto* node = map ? dynamic_cast<EncounterMapNode*>(map->get_encounter(encounter_id)) : nullptr;
    if (!node) {
        BattleGlob::Log.error(
            eng::strf("encounter_request(%d): the map has no such encounter", encounter_id));
        battle->active_encounter_id = -1;
        co_return;
    }
    // Units without their trees would tick on for ever: no battle is started rather than one that never ends.
    if (const std::string broken = UnitBattleStateHSM::first_broken_tree(); !broken.empty()) {
        BattleGlob::Log.error(
            eng::strf("encounter_request(%d): the battle tree %s did not load; no battle is fought",
                      encounter_id, broken.c_str()));
        battle->active_encounter_id = -1;
        co_return;
    }
    // A start torn down in its first frame (a reset) never began: nothing to announce or join.
    if (!co_await battle->start_battle(encounter_foes, node->get_party_pos(), node->get_foe_pos(),
                                       node->get_camera()))
        co_return;
    battle_started.emit();
    // The start may have torn the system down with the scene; joins wait on the one still there.
    if (BattleSystem* started = system()) started->start_joins.emit();
}

// The order is fixed: the bounty, then the outcome signal while the battle still stands, then the
// teardown, then battle_ended and the after_ signals. A listener that needs the fighters belongs
// on the outcome signal; from battle_ended on, the teardown has run.
void BattleGlob::end_battle(bool is_victory) {
    BattleSystem* battle = owner("end_battle");
    if (!battle) return;
    if (battle->is_battle_paused) {
        // The last request in a pause wins: a victory followed by a defeat leaves false here, and
        // the resume ends the battle as a defeat.
        battle->pending_end_victory = is_victory;
        return;
    }
    ENG_DEV_CHECK(battle->is_active, "end_battle: no battle is running");
    if (is_victory) {
        // The foes pay their bounty before anyone hears of the victory.
        std::vector<UnitRoot*> fought;
        for (const auto& foe : battle->battle_foes) fought.push_back(foe.get());
        // Needs the encounter id, which the teardown below sets to -1.
        FoeGlob::get().on_battle_victory(battle->active_encounter_id, fought);
        battle_victorious.emit();
    } else {
        battle_defeated.emit();
    }
    // A listener of the end may have freed the scene, the battle system with it.
    if (BattleSystem* s = system()) {
        s->end_battle();
        s->active_encounter_id = -1;
        s->is_battle_paused = false;
        // An outcome left here would end the next battle at its first resume.
        s->pending_end_victory.reset();
    }
    battle_ended.emit();
    // Reads the argument, since the system that knew the outcome may no longer exist.
    if (is_victory) {
        after_battle_victorious.emit();
    } else {
        after_battle_defeated.emit();
    }
    after_battle_ended.emit();
}

void BattleGlob::pause_battle() {
    BattleSystem* battle = owner("pause_battle");
    if (!battle) return;
    ENG_DEV_CHECK(battle->is_active && !battle->is_battle_paused,
                  "pause_battle: needs a running, unpaused battle");
    // Set before the signal, so a listener that asks is_battle_paused gets true.
    battle->is_battle_paused = true;
    battle_paused.emit();
}

void BattleGlob::resume_battle() {
    BattleSystem* battle = owner("resume_battle");
    if (!battle) return;
    ENG_DEV_CHECK(battle->is_active && battle->is_battle_paused,
                  "resume_battle: needs a running, paused battle");
    // Cleared before the waiting end is carried out; with the flag still set, end_battle would
    // merely store the outcome again.
    battle->is_battle_paused = false;
    battle_resumed.emit();
    // A listener of battle_resumed may have freed the system, or paused again. In the second case
    // end_battle below puts the outcome back to wait for the next resume.
    battle = system();
    if (battle && battle->pending_end_victory) {
        // Copied out before the reset, which empties the optional.
        const bool victory = *battle->pending_end_victory;
        battle->pending_end_victory.reset();
        end_battle(victory);
    }
}

void BattleGlob::log_battle_event(std::shared_ptr<BattleLogInfo> info) {
    // A null entry is dropped before the lookup, so it logs nothing even without a battle system.
    if (!info) return;
    if (BattleSystem* battle = owner("log_battle_event")) battle->append_log(std::move(info));
}

// The machine holds the properties, and they point back to it, the unit and the formation through
// weak references, so neither object keeps those alive. The caller owns the machine; the weak
// reference to it stays good when the unique_ptr is moved, as the object itself stays put.
std::unique_ptr<UnitBattleStateHSM> BattleGlob::create_behavior(UnitRoot* unit, BattleFormation* formation) {
    auto machine = std::make_unique<UnitBattleStateHSM>();
    machine->unit_root = eng::WeakRef<UnitRoot>(unit);
    auto properties = std::make_shared<UnitRootBattleProperties>();
    properties->formation = eng::WeakRef<BattleFormation>(formation);
    properties->battle_behavior = eng::WeakRef<UnitBattleStateHSM>(machine.get());
    properties->unit_root = eng::WeakRef<UnitRoot>(unit);
    machine->battle_properties = std::move(properties);
    return machine;
}

std::unique_ptr<BattleFormation> BattleGlob::create_formation(UnitTeam team,
                                                              BattlePosition* battle_position) {
    auto formation = std::make_unique<BattleFormation>();
    formation->team = team;
    formation->set_name(team == UnitTeam::PARTY ? "PartyFormation" : "FoeFormation");
    formation->battle_position = eng::WeakRef<BattlePosition>(battle_position);
    // Without a position the formation keeps its default facing.
    if (battle_position) formation->facing = battle_position->get_facing();
    // Leaves the pointer null for the party, whose formation takes no precomputed points.
    BattleSystem* battle = team == UnitTeam::FOE ? system() : nullptr;
    if (battle) {
        auto& cache = battle->cached_foe_positions;
        auto cached = cache.find(battle->active_encounter_id);
        if (cached != cache.end()) {
            // The points serve one formation: they are moved out and the entry erased, so a second
            // foe formation for the same encounter finds none unless they are worked out again.
            formation->precomputed_local_positions = std::move(cached->second);
            cache.erase(cached);
        }
    }
    return formation;
}

// Returns the points in world coordinates for the foes to walk to, and caches the same places in
// formation coordinates for the battle. The count should match the foes that will fight, since
// both the framing and the layout depend on it.
std::vector<eng::Vector2> BattleGlob::precompute_foe_positions(int encounter_id, int count) {
    Map* map = ZoneGlob::get().get_map();
    auto* node = map ? dynamic_cast<EncounterMapNode*>(map->get_encounter(encounter_id)) : nullptr;
    BattlePosition* foe_pos = node ? node->get_foe_pos() : nullptr;
    if (!foe_pos) {
        BattleGlob::Log.error(
            eng::strf("precompute_foe_positions(%d): the map has no such encounter", encounter_id));
        return {};
    }
    // Framed as the battle will frame it, so the foes walk to the slots they will hold.
    QuibCamera2D* camera = node->get_camera();
    // Without a camera there is no zoom to allow for, so the scale is 1 and the division below
    // changes nothing.
    const eng::Vector2 scale =
        camera ? BattleFormation::frame_camera(*camera, node->get_party_pos(), foe_pos,
                                               static_cast<int>(party_heroes_for_battle().size()), count)
               : eng::Vector2(1.0, 1.0);
    std::vector<eng::Vector2> world = BattleFormation::compute_foe_world_positions(foe_pos, scale, count);
    // The formation takes these in its own coordinates, where its turn and zoom apply.
    std::vector<eng::Vector2> local;
    for (const eng::Vector2& at : BattleFormation::slot_points_in_list_order(world)) {
        const eng::Vector2 p = foe_pos->to_local(at);
        // Undoes the scale the formation will apply. With a scale of 0.5, a point at (200, 40)
        // from the foe position is stored as (400, 80), which the formation brings back to (200,
        // 40).
        local.emplace_back(p.x / scale.x, p.y / scale.y);
    }
    // Replaces an unused layout of the same encounter. With no battle system the points are still
    // returned but not kept.
    if (BattleSystem* battle = owner("precompute_foe_positions"))
        battle->cached_foe_positions[encounter_id] = std::move(local);
    return world;
}

// What is cached is the file's text, not the tree: each successful call parses a new instance,
// which the caller owns, so two units do not share a running tree.
std::unique_ptr<eng::BehaviorTree> BattleGlob::load_battle_tree(const std::string& path) {
    TasksGlob::register_battle_tasks(eng::BtTaskRegistry::global());
    // When the path does not resolve inside the resource root, file is empty, nothing is read and
    // the call ends in the logged error below.
    const auto file = eng::path_inside(eng::resource_root(), path);
    // Kept by file, so the text of another resource root's tree is never taken for this one.
    const std::string key = file ? file->string() : path;
    auto cached = tree_texts_.find(key);
    if (cached == tree_texts_.end()) {
        std::optional<std::string> text =
            file ? eng::read_file_text(*file, eng::BT_FILE_MAX_BYTES) : std::nullopt;
        if (!text) {
            BattleGlob::Log.error("the battle tree " + path + " cannot be read");
            return nullptr;
        }
        cached = tree_texts_.emplace(key, std::move(*text)).first;
    }
    // The path goes along with the text because the text may come from the cache, with no file
    // opened in this call.
    std::unique_ptr<eng::BehaviorTree> tree = eng::parse_behavior_tree(cached->second, path);
    // A broken text is not kept: the file is read again at the next try.
    if (!tree) tree_texts_.erase(cached);
    return tree;
}

std::vector<UnitRoot*> BattleGlob::request_targets(eng::Node* owner_node, Hitmask hitmask, double max_range) {
    // Null between battles, which turns the request into an empty list instead of an error.
    FoeTargetingSystem* targeting = get_foe_targeting();
    if (!targeting) return {};
    return targeting->request_targets(owner_node, hitmask, max_range);
}

UnitRoot* BattleGlob::player_target_for(Hitmask hitmask, UnitRoot* caster) const {
    PlayerTargetingSystem* player = get_player_targeting();
    return player ? player->get_target_for_hitmask(hitmask, caster) : nullptr;
}

UnitRoot* BattleGlob::player_ally_target() const {
    PlayerTargetingSystem* player = get_player_targeting();
    return player ? player->ally_target() : nullptr;
}

PlayerTargetingSystem* BattleGlob::get_player_targeting() const {
    BattleSystem* s = system();
    // Being active is tested as well as the system's presence, so a system that stands between
    // battles hands out no targeting. The two getters below follow the same rule.
    return s && s->is_active ? s->player_targeting.get() : nullptr;
}

FoeTargetingSystem* BattleGlob::get_foe_targeting() const {
    BattleSystem* s = system();
    return s && s->is_active ? s->foe_targeting.get() : nullptr;
}

HeatTracker* BattleGlob::get_heat_tracker() const {
    BattleSystem* s = system();
    return s && s->is_active ? s->heat_tracker.get() : nullptr;
}

// Draws from the heat tracker, not from either targeting system. Callers must handle null, which
// is the answer whenever no battle runs.
UnitRoot* BattleGlob::get_random_target(UnitTeam team) const {
    HeatTracker* heat = get_heat_tracker();
    return heat ? heat->get_random_unit(team) : nullptr;
}

eng::Task<void> BattleGlob::wait_after_battle(eng::Node& parent) {
    co_await Glob::new_timer_timeout(parent, AfterBattleWaitPeriod);
}

}  // namespace quib
