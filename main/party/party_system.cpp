/*
 * Keeps the party in two layers: saved fields that name units by id, and weak references to the
 * units now on the map. The saved fields are filled by initialize_from_party_select or
 * load_from_save; spawn_loadout_heroes then turns the loadout into units and chooses a leader.
 * Leadership moves through make_hero_active and make_hero_inactive, also when a battle starts and
 * ends. A split narrows the loadout to one route's group until end_split joins the groups again.
 * reset_active_system_vars ends the session on a map and leaves the saved fields alone.
 */
#include "main/party/party_system.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/log.h"
#include "main/battle/battle_glob.h"
#include "main/glob.h"
#include "main/hero/hero_glob.h"
#include "main/job/job_glob.h"
#include "main/merc/merc_glob.h"
#include "main/party/active_hero_driver.h"
#include "main/party/hero_map_hsm.h"
#include "main/party/party_glob.h"
#include "main/party/party_select.h"
#include "main/party/party_select_selection.h"
#include "main/save/save_glob.h"
#include "main/unit/controller/input_controller.h"
#include "main/unit/unit_arrow.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"

namespace quib {

// The party file's fields in the order the file writes them, each starting as a new roster does.
ENG_DEFINE_CLASS(PartySystem, PartySystem::NodeName) {
    using S = PartySystem;
    // The defaults come from a fresh PartySavedFields. PartySerializer reuses these declarations,
    // so the strings are the keys in the party file, and renaming one calls for a migration there.
    const PartySavedFields start;
    c.field("available_heroes", &S::available_heroes, start.available_heroes)
        .field("available_mercs", &S::available_mercs, start.available_mercs)
        .field("loadout", &S::loadout, start.loadout)
        .field("active_unit_id", &S::active_unit_id, start.active_unit_id)
        .field("next_unit_id", &S::next_unit_id, start.next_unit_id)
        .field("pending_hero_id", &S::pending_hero_id, start.pending_hero_id)
        .field("split_active", &S::split_active, start.split_active)
        .field("split_assignments", &S::split_assignments, start.split_assignments)
        .field("split_active_route", &S::split_active_route, start.split_active_route)
        .field("split_route_completed", &S::split_route_completed, start.split_route_completed);
}

namespace {

bool contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void PartySystem::_enter_tree() {
    // Before any hero field state machine exists, so the led hero is settled before they react.
    BattleGlob& battle = BattleGlob::get();
    battle.battle_started.connect(this, &PartySystem::battle_input_disabled);
    battle.battle_ended.connect(this, &PartySystem::battle_input_enabled);
}

// Hands out the current number and moves on: at 5 it returns 5 and leaves 6. The counter is a
// saved field, so numbering continues after a load.
int PartySystem::allocate_unit_id() { return next_unit_id++; }

void PartySystem::revive_beaten_heroes(double share) { PartyGlob::get().res_dead_heroes(share); }

void PartySystem::add_merc_to_available(int id) {
    ENG_DEV_CHECK(!contains(available_mercs, id),
                  "add_merc_to_available: the mercenary is already available");
    available_mercs.push_back(id);
    MercGlob::get().emit_available_merc_added(id);
}

void PartySystem::add_to_available(int id) {
    ENG_DEV_CHECK(!contains(available_heroes, id), "add_to_available: the hero is already available");
    // The list is changed before the two announcements, so listeners already find the hero in it.
    available_heroes.push_back(id);
    HeroGlob::get().available_hero_added(id);
    PartyGlob::get().available_heroes_added.emit(id);
}

void PartySystem::add_to_loadout(int id) {
    ENG_DEV_CHECK(!contains(loadout, id), "add_to_loadout: the unit is already in the loadout");
    loadout.push_back(id);
}

void PartySystem::remove_from_loadout(int id) {
    ENG_DEV_CHECK(contains(loadout, id), "remove_from_loadout: the unit is not in the loadout");
    // Only the saved list changes; a unit already on the map stays in active_loadout_map.
    std::erase(loadout, id);
}

void PartySystem::unlock_new_hero(const std::shared_ptr<UnitData>& data) {
    if (!data) return;
    // An id of 0 means that none has been given yet; a record that already has one keeps it.
    if (data->id == 0) data->id = allocate_unit_id();
    // The record is stored before its id is announced, so a listener can look the new hero up.
    HeroGlob::get().save_new_data(data);
    add_to_available(data->id);
    add_to_loadout(data->id);
}

int PartySystem::unlock_pending_hero() {
    ENG_DEV_CHECK(pending_hero_id != 0, "unlock_pending_hero called with no pending hero");
    const int id = pending_hero_id;
    // Zero stands for nobody pending, and the lists are then left as they are.
    if (id == 0) return 0;
    add_to_available(id);
    add_to_loadout(id);
    pending_hero_id = 0;
    return id;
}

// Second half of spawn_pending_hero_to_map, which leaves its unit out of active_loadout_map. Until
// this call the unit takes no part in healing, reviving or the defeat check.
void PartySystem::promote_pending_unit_to_loadout(UnitRoot* unit, int id) {
    if (unit) active_loadout_map.emplace_back(id, eng::WeakRef<UnitRoot>(unit));
}

std::shared_ptr<UnitData> PartySystem::lookup_unit_data(int id) const {
    // Heroes are asked first, so a hero wins if a mercenary has the same id.
    if (auto hero = HeroGlob::get().get_hero_data_by_id(id)) return hero;
    if (auto merc = MercGlob::get().get_merc_data_by_id(id)) return merc;
    // Identifiers reach here from the party file too: an unknown one is a logged fault.
    PartyGlob::Log.error("lookup_unit_data: unknown unit id " + std::to_string(id));
    return nullptr;
}

std::vector<UnitRoot*> PartySystem::get_active_loadout_hero_roots() const {
    std::vector<UnitRoot*> roots;
    for (const auto& [id, root] : active_loadout_map) {
        // Units freed since they were listed are passed over, so the result can be shorter than
        // the map.
        if (UnitRoot* r = root.get()) roots.push_back(r);
    }
    return roots;
}

bool PartySystem::begin_split(const std::vector<std::vector<int>>& assignments, int active_route) {
    // Everything is checked before the first change, so a refused split leaves the party as it
    // was. The range test on active_route has to come before it is used as an index. The group
    // that is not on the map may be empty.
    if (assignments.size() != 2 || active_route < 0 || active_route > 1 ||
        assignments[static_cast<size_t>(active_route)].empty()) {
        PartyGlob::Log.error("begin_split: a split needs two groups and a group on the map to lead");
        return false;
    }
    split_active = true;
    split_assignments = assignments;
    split_active_route = active_route;
    split_route_completed = {false, false};
    // With groups {1, 2} and {3} and route 1 active, the loadout becomes {3} and unit 3 leads.
    loadout = split_assignments[static_cast<size_t>(active_route)];
    active_unit_id = loadout.front();
    save_from_system();
    return true;
}

// Files units that joined during the split under the active route, since the loadout is about to
// be overwritten. With groups {1} and {2}, route 0 active and a loadout of {1, 3}, the groups
// become {1, 3} and {2}.
void PartySystem::keep_late_joiners() {
    if (split_assignments.size() != 2) return;
    // The route may come from the party file, so it is clamped to the two groups that exist.
    auto& group = split_assignments[static_cast<size_t>(std::clamp(split_active_route, 0, 1))];
    for (int id : loadout) {
        if (!contains(split_assignments[0], id) && !contains(split_assignments[1], id)) group.push_back(id);
    }
}

void PartySystem::swap_to_route(int index) {
    ENG_DEV_CHECK(split_active, "swap_to_route called while not split");
    if (!split_active || index < 0 || index >= static_cast<int>(split_assignments.size())) return;
    // Must run before the route and the loadout change: it reads both to decide who joined and
    // which group they belong to.
    keep_late_joiners();
    split_active_route = index;
    loadout = split_assignments[static_cast<size_t>(index)];
    // An empty group leaves active_unit_id as it was.
    if (!loadout.empty()) active_unit_id = loadout.front();
    save_from_system();
}

void PartySystem::mark_route_completed(int index) {
    ENG_DEV_CHECK(split_active, "mark_route_completed called while not split");
    if (!split_active || index < 0 || index >= static_cast<int>(split_route_completed.size())) return;
    split_route_completed[static_cast<size_t>(index)] = true;
    save_from_system();
}

// Any index outside the list counts as not completed, which covers the time after end_split has
// emptied it.
bool PartySystem::is_route_completed(int index) const {
    return index >= 0 && index < static_cast<int>(split_route_completed.size()) &&
           split_route_completed[static_cast<size_t>(index)];
}

void PartySystem::end_split() {
    // Joins the groups in route order and then adds units found only in the loadout, each once.
    // Groups {1, 3} and {2} with a loadout of {1, 3, 4} give {1, 3, 2, 4}.
    std::vector<int> whole;
    for (const std::vector<int>& group : split_assignments)
        for (int id : group)
            if (!contains(whole, id)) whole.push_back(id);
    for (int id : loadout)
        if (!contains(whole, id)) whole.push_back(id);
    // Outside a split the loadout is kept; the split fields are cleared and saved all the same.
    if (split_active) loadout = std::move(whole);
    split_active = false;
    split_assignments.clear();
    split_active_route = 0;
    split_route_completed.clear();
    save_from_system();
}

void PartySystem::make_hero_active(UnitRoot* hero, bool attach_input) {
    if (!hero) return;
    // The old leader steps down first, so there are never two drivers or two heroes on the
    // leader's layer. Listeners of active_hero_updated therefore hear null before they hear the
    // new hero.
    if (UnitRoot* led = active_hero_root.get()) make_hero_inactive(led);
    if (hero->unit_data) active_unit_id = hero->unit_data->id;
    active_hero_root = eng::WeakRef<UnitRoot>(hero);
    // A hero that still has a controller keeps it and does not get a second one.
    if (attach_input && !hero->input_controller) UnitGlob::add_input_controller_to_unit(hero);
    if (UnitArrow* arrow = hero->get_unit_arrow()) arrow->unit_set_as_active();
    auto driver = std::make_unique<ActiveHeroDriver>();
    // The driver goes under the map space tracker if the unit has one, otherwise under the unit
    // itself. Either way the tree owns it, and only a weak reference stays here.
    eng::Node* holder = hero->get_map_space_tracker();
    active_hero_driver = eng::WeakRef<ActiveHeroDriver>(static_cast<ActiveHeroDriver*>(
        (holder ? holder : static_cast<eng::Node*>(hero))->add_child(std::move(driver))));
    refresh_collision_layers();
    PartyGlob::get().active_hero_updated.emit(hero);
}

void PartySystem::make_hero_inactive(UnitRoot* hero) {
    if (!hero) return;
    // Remembered before the collision layers are refreshed, so this hero keeps the last-led layer,
    // and battle_input_enabled can find whom to hand the lead back to.
    most_recently_inactive_hero_root = eng::WeakRef<UnitRoot>(hero);
    // A hero who is not leading still loses controller and arrow below, but the real leader and
    // the driver stay in place.
    if (active_hero_root.get() == hero) {
        active_hero_root.reset();
        if (ActiveHeroDriver* driver = active_hero_driver.get()) driver->queue_free();
        active_hero_driver.reset();
    }
    if (InputController* input = hero->input_controller.get()) {
        input->kill_node();
        hero->input_controller.reset();
    }
    if (UnitArrow* arrow = hero->get_unit_arrow()) arrow->unit_set_as_inactive();
    refresh_collision_layers();
    PartyGlob::get().active_hero_updated.emit(active_hero_root.get());
}

void PartySystem::refresh_collision_layers() {
    // Map areas watch the led hero on layer 3 and the led or last led one on layer 6.
    const UnitRoot* led = active_hero_root.get();
    // While someone leads, that hero holds both layers. With nobody leading, the first layer is
    // off for all units, and the second stays with the hero who led last.
    const UnitRoot* last = led ? led : most_recently_inactive_hero_root.get();
    for (const auto& [id, ref] : active_loadout_map) {
        UnitRoot* unit = ref.get();
        UnitBody* body = unit ? unit->get_unit_body() : nullptr;
        if (!body) continue;
        body->set_collision_layer_value(ActiveHeroCollisionLayer, unit == led);
        body->set_collision_layer_value(LastOrCurrentActiveHeroCollisionLayer, unit == last);
    }
}

void PartySystem::battle_input_disabled() {
    if (UnitRoot* led = active_hero_root.get()) make_hero_inactive(led);
}

void PartySystem::battle_input_enabled() {
    // The same hero leads again with a new controller, as the old one was removed when the battle
    // began. If that unit was freed meanwhile, nobody takes the lead here.
    if (UnitRoot* last = most_recently_inactive_hero_root.get()) make_hero_active(last, true);
}

void PartySystem::reset_active_system_vars() {
    refresh_collision_layers();
    // Only references are dropped here. The loadout and active_unit_id remain, so
    // spawn_loadout_heroes can build the same party for the next map.
    active_loadout_map.clear();
    active_hero_root.reset();
    most_recently_inactive_hero_root.reset();
    active_hero_driver.reset();
    // Units spawned for a map that never took them go with the session.
    spawn_holder_.reset();
}

void PartySystem::clear_active_heroes() { reset_active_system_vars(); }

void PartySystem::save_from_system() { SaveGlob::get().save_from_file_id(SaveGlob::PARTY); }

namespace {

// Each listed hero or mercenary costs a file read: only identifiers that can have been handed
// out are kept, each once, at most `MaxListedUnits` of them.
void check_listed_ids(std::vector<int>& ids, const char* field) {
    std::vector<int> kept;
    std::unordered_set<int> seen;
    size_t dropped = 0;
    for (int id : ids) {
        // The first appearance of an id is kept, in order: 3, 0, 3, 5 becomes 3, 5. The 0 counts
        // as dropped and is reported, while the repeated 3 is removed without a word. Once the
        // limit is reached, repeats count as dropped too.
        if (id < 1 || kept.size() >= PartySystem::MaxListedUnits) {
            ++dropped;
        } else if (seen.insert(id).second) {
            kept.push_back(id);
        }
    }
    if (dropped > 0)
        PartyGlob::Log.warning(
            eng::strf("party file: %zu identifier(s) of %s are not unit identifiers or past %zu; "
                      "left out",
                      dropped, field, PartySystem::MaxListedUnits));
    ids = std::move(kept);
}

}  // namespace

void PartySystem::load_from_save() {
    // The load comes first, since the checks below work on the values it has put into the fields.
    SaveGlob::get().load_to_object_from_file_id(SaveGlob::PARTY);
    check_listed_ids(available_heroes, "available_heroes");
    check_listed_ids(available_mercs, "available_mercs");
    check_listed_ids(loadout, "loadout");
    if (pending_hero_id < 0) {
        PartyGlob::Log.warning("party file: pending_hero_id is negative; no hero is pending");
        pending_hero_id = 0;
    }
}

void PartySystem::initialize_from_party_select(const PartySelectSelection& selection) {
    // Clears what an earlier game left in the fields, before any id is handed out for the new one.
    reset_saved_fields();
    // Party select always hands over a hero; until its screen is built a selection may come empty.
    if (selection.data_array.empty())
        PartyGlob::Log.warning("initialize_from_party_select: no hero was chosen");
    if (!selection.data_array.empty() && selection.data_array[0]) {
        const auto& first = selection.data_array[0];
        unlock_new_hero(first);
        active_unit_id = first->id;
    }
    // The second hero gets an id and a stored record but joins neither list. It waits in
    // pending_hero_id until unlock_pending_hero lets it in.
    if (selection.data_array.size() > 1 && selection.data_array[1]) {
        const auto& second = selection.data_array[1];
        if (second->id == 0) second->id = allocate_unit_id();
        HeroGlob::get().save_new_data(second);
        pending_hero_id = second->id;
    }
    save_from_system();
}

eng::Node* PartySystem::spawn_holder() {
    // Made on first use and again after a reset. It gives new units a parent until a map takes
    // them over.
    if (!spawn_holder_) spawn_holder_ = std::make_unique<eng::Node>("SpawnedUnits");
    return spawn_holder_.get();
}

std::unique_ptr<UnitRoot> PartySystem::assemble_loadout_unit(const std::shared_ptr<UnitData>& data) const {
    // Callers pass the result of lookup_unit_data straight in, so an unknown id ends here as null.
    if (!data) return nullptr;
    std::unique_ptr<UnitRoot> unit = data->unit_type == UnitType::MERC
                                         ? MercGlob::assemble_base_merc(data)
                                         : HeroGlob::assemble_base_hero(data->job_id, data->unit_id);
    if (!unit) {
        PartyGlob::Log.error(eng::strf("unit %d could not be assembled from its record", data->id));
        return nullptr;
    }
    if (UnitInfo* info = unit->get_unit_info()) info->team = UnitTeam::PARTY;
    // A ranger without a companion gets the default one before the record is attached. The record
    // is shared, so the choice stays with it beyond this unit.
    if (data->job_id == static_cast<int>(JobGlob::Job::RANGER) && data->companion_id.empty())
        data->companion_id = RangerCompanion;
    UnitGlob::attach_data_to_unit(data, unit.get());
    return unit;
}

void PartySystem::spawn_loadout_heroes() {
    UnitRoot* first = nullptr;
    UnitRoot* active = nullptr;
    for (int id : loadout) {
        std::unique_ptr<UnitRoot> owned = assemble_loadout_unit(lookup_unit_data(id));
        // A unit that cannot be built is skipped, and the others still spawn.
        if (!owned) continue;
        auto* unit = static_cast<UnitRoot*>(spawn_holder()->add_child(std::move(owned)));
        // Entries are appended and old ones are not cleared, so the previous session has to be
        // reset first.
        active_loadout_map.emplace_back(id, eng::WeakRef<UnitRoot>(unit));
        if (!first) first = unit;
        if (id == active_unit_id) active = unit;
    }
    // A second pass, so that the whole party is listed before the first state machine is added.
    for (UnitRoot* unit : get_active_loadout_hero_roots())
        unit->add_child(PartyGlob::create_map_behavior(unit));
    // With a loadout of {4, 7} and active_unit_id 7, unit 7 leads; if it could not be built, unit
    // 4 does.
    if (UnitRoot* led = active ? active : first) {
        // No controller is attached yet; attach_input_to_active_hero does that as a separate step.
        make_hero_active(led, false);
        // Gives the last-led reference a value from the start, before any hero has stepped down.
        most_recently_inactive_hero_root = eng::WeakRef<UnitRoot>(led);
    }
}

UnitRoot* PartySystem::spawn_pending_hero_to_map(eng::Vector2 position) {
    if (pending_hero_id == 0) return nullptr;
    std::unique_ptr<UnitRoot> owned = assemble_loadout_unit(lookup_unit_data(pending_hero_id));
    if (!owned) return nullptr;
    // The body is placed before the state machine is added, so the machine starts out from the
    // right spot.
    if (UnitBody* body = owned->get_unit_body()) body->set_global_position(position);
    auto* unit = static_cast<UnitRoot*>(spawn_holder()->add_child(std::move(owned)));
    // The machine starts dormant, and the unit is not listed as part of the loadout on the map;
    // promote_pending_unit_to_loadout does that later.
    unit->add_child(PartyGlob::create_map_behavior(unit, true));
    return unit;
}

UnitRoot* PartySystem::spawn_hero_to_map(int id, eng::Vector2 position) {
    std::unique_ptr<UnitRoot> owned = assemble_loadout_unit(lookup_unit_data(id));
    if (!owned) return nullptr;
    if (UnitBody* body = owned->get_unit_body()) body->set_global_position(position);
    auto* unit = static_cast<UnitRoot*>(spawn_holder()->add_child(std::move(owned)));
    // Unlike a pending hero, this unit counts as part of the party on the map at once. The saved
    // loadout is not changed.
    active_loadout_map.emplace_back(id, eng::WeakRef<UnitRoot>(unit));
    unit->add_child(PartyGlob::create_map_behavior(unit));
    return unit;
}

void PartySystem::attach_input_to_active_hero() {
    UnitRoot* led = active_hero_root.get();
    // Does nothing without a leader, and a repeated call does not add a second controller.
    if (!led || led->input_controller) return;
    UnitGlob::add_input_controller_to_unit(led);
}

PartySelect* PartySystem::load_party_select() {
    eng::Node* root = Glob::get().root_scene();
    if (!root) {
        PartyGlob::Log.error("load_party_select: no root scene");
        return nullptr;
    }
    // The root scene owns the screen, and the screen frees itself after confirming, so the
    // returned pointer must not be kept beyond that.
    auto* screen = root->create_child<PartySelect>();
    screen->set_name("PartySelect");
    return screen;
}

}  // namespace quib
