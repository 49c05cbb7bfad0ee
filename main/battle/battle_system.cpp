/*
 * Sets up, runs and tears down a battle, and answers what skills, targeting and the unit model ask
 * of it. start_battle places the formations, waits a frame, then passes heroes, companions and
 * foes through enter_unit, which records them in unit_root_property_map and gives them a state
 * machine; initiative, heat, targeting and the screens follow. A unit's death signal leads to
 * on_unit_death, which asks BattleGlob to end the battle once a side has nobody standing.
 * end_battle walks the same map to undo the per-unit work before it clears the lists. Units are
 * held by weak reference, so one freed during the battle reads as null.
 */
#include "main/battle/battle_system.h"

#include <algorithm>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "main/audio/audio_glob.h"
#include "main/battle/battle_formation/battle_formation.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_log_info.h"
#include "main/battle/battle_party.h"
#include "main/battle/battle_paused_overlay.h"
#include "main/battle/heat_tracker.h"
#include "main/battle/interface/battle_interface.h"
#include "main/battle/unit_behavior/unit_battle_state_hsm.h"
#include "main/main.h"
#include "main/rng/rng_glob.h"
#include "main/targeting/foe_targeting_system.h"
#include "main/targeting/player_targeting_system.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_battle_link.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_mount.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"
#include "main/zone/camera_glob.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {
// The battle system whose hooks the unit model calls; a second one in the tree takes them over.
const BattleSystem* hooks_system = nullptr;
}  // namespace

// The canvas is a child of this system, so the plain pointer to it stays good between battles;
// only the screens added under it come and go with a battle.
BattleSystem::BattleSystem() {
    set_name(NodeName);
    battle_canvas = create_child<eng::CanvasLayer>();
    battle_canvas->set_name("BattleCanvas");
    battle_canvas->set_layer(Main::BATTLE);
}

BattleSystem::~BattleSystem() {
    // A system freed without leaving the tree must not leave the hooks pointing at it.
    if (hooks_system == this) take_unit_hooks_back();
}

GlobSignal<>& BattleSystem::targeting_battle_started() { return BattleGlob::get().battle_started; }

UnitRoot* BattleSystem::skill_player_target(Hitmask hitmask, UnitRoot* caster) const {
    return BattleGlob::get().player_target_for(hitmask, caster);
}

UnitRoot* BattleSystem::skill_player_ally_target() const { return BattleGlob::get().player_ally_target(); }

std::vector<UnitRoot*> BattleSystem::skill_request_targets(eng::Node* owner_node, Hitmask hitmask,
                                                           double max_range) {
    return BattleGlob::get().request_targets(owner_node, hitmask, max_range);
}

// Without a heat tracker, as between battles, the change is dropped. The sign travels in
// `increase`, because the tracker floors a decrease at zero but does not floor an increase.
void BattleSystem::skill_change_heat(UnitRoot* target, double amount, bool increase) {
    HeatTracker* tracker = BattleGlob::get().get_heat_tracker();
    if (!tracker) return;
    if (increase) {
        tracker->increase_heat(target, amount);
    } else {
        tracker->decrease_heat(target, amount);
    }
}

// This and the log_skill_ methods below only build the matching entry; append_log stores it, trims
// the log and emits the update.
void BattleSystem::log_skill_cast(const LoggedSkill& skill, UnitRoot* source,
                                  const std::string& caster_name) {
    append_log(BattleLogInfo::skill_cast(skill, source, caster_name));
}

void BattleSystem::log_skill_stagger(UnitRoot* target, double amount, const LoggedSkill& skill) {
    append_log(BattleLogInfo::stagger_dealt(target, amount, skill));
}

void BattleSystem::log_skill_heat(UnitRoot* target, double amount, bool increased, const LoggedSkill& skill) {
    append_log(BattleLogInfo::heat(target, amount, increased, skill));
}

void BattleSystem::log_skill_buff(UnitRoot* target, BuffType buff, double duration,
                                  const LoggedSkill& skill) {
    append_log(BattleLogInfo::buff_applied(target, buff, duration, skill));
}

void BattleSystem::log_skill_debuff(UnitRoot* target, DebuffType debuff, double duration,
                                    const LoggedSkill& skill) {
    append_log(BattleLogInfo::debuff_applied(target, debuff, duration, skill));
}

// A null entry is ignored without a signal. With the limit at 3000, the 3001st entry pushes out
// the first, so the log stays at 3000. The signal comes last, so its listeners see the log already
// trimmed.
void BattleSystem::append_log(std::shared_ptr<BattleLogInfo> info) {
    if (!info) return;
    battle_log.push_back(std::move(info));
    if (static_cast<int>(battle_log.size()) > battle_log_max) battle_log.pop_front();
    BattleGlob::get().battle_log_updated.emit();
}

// Searches the property map rather than battle_units, so companions count as well. The null check
// matters: a freed unit's reference also reads as null and would otherwise match a null argument.
bool BattleSystem::is_in_battle(const UnitRoot* unit) const {
    return unit && std::any_of(unit_root_property_map.begin(), unit_root_property_map.end(),
                               [unit](const auto& entry) { return entry.first.get() == unit; });
}

// Works in two halves around a one-frame wait. The first claims the battle, the camera and the
// formations; the second registers units and builds the systems that need them. A reset can fall
// between the two, so the second half begins by checking that this start is still the current one.
eng::Task<bool> BattleSystem::start_battle(std::vector<UnitRoot*> foes, BattlePosition* party_position,
                                           BattlePosition* foe_position, QuibCamera2D* encounter_camera) {
    BattleGlob& glob = BattleGlob::get();
    // The local copy marks this particular start. Later starts and resets raise the member, so a
    // mismatch after the wait means this one has been overtaken.
    const uint64_t serial = ++start_serial_;
    is_active = true;
    is_starting = true;
    eng::Vector2 scale(1.0, 1.0);
    if (encounter_camera) {
        // The formations spread with the zoom the camera settles at, not the one its hand-over starts from.
        scale = BattleFormation::frame_camera(*encounter_camera, party_position, foe_position,
                                              static_cast<int>(party_heroes_for_battle().size()),
                                              static_cast<int>(foes.size()));
        active_camera = eng::WeakRef<QuibCamera2D>(encounter_camera);
        // The old priority has to be read before the battle's replaces it, as end_battle hands
        // this value back.
        saved_camera_priority = encounter_camera->priority();
        encounter_camera->set_priority(CameraGlob::PRIORITY_BATTLE);
    }
    std::unique_ptr<BattleFormation> party_formation = glob.create_formation(UnitTeam::PARTY, party_position);
    std::unique_ptr<BattleFormation> foe_formation = glob.create_formation(UnitTeam::FOE, foe_position);
    // The foe formation gets its foes before it enters the tree, while add_foes has to append a
    // latecomer and then call add_unit.
    for (UnitRoot* foe : foes) foe_formation->foes.emplace_back(foe);
    party_formation->set_scale(scale);
    foe_formation->set_scale(scale);
    eng::Node* party_parent = party_position ? static_cast<eng::Node*>(party_position) : this;
    eng::Node* foe_parent = foe_position ? static_cast<eng::Node*>(foe_position) : this;
    // Weak references, because the parent now owns the formation and either may be freed during
    // the frame's wait.
    eng::WeakRef<BattleFormation> party_ref(
        static_cast<BattleFormation*>(party_parent->add_child(std::move(party_formation))));
    eng::WeakRef<BattleFormation> foe_ref(
        static_cast<BattleFormation*>(foe_parent->add_child(std::move(foe_formation))));
    co_await eng::next_frame();
    // Both tests are needed. A reset clears is_active, but another start in the same frame would
    // set it again; the serial still differs then, and this start gives way.
    if (!is_active || serial != start_serial_) {
        // Reset within the frame: these formations never joined the list the teardown frees.
        for (const auto& ref : {party_ref, foe_ref}) {
            if (BattleFormation* formation = ref.get()) formation->queue_free();
        }
        co_return false;
    }
    formations = {party_ref, foe_ref};
    auto heat = std::make_unique<HeatTracker>();
    // The reference is set before any unit registers, since enter_unit reaches the tracker through
    // it. The tracker itself stays outside the tree, owned by the local pointer, until the units
    // are in.
    heat_tracker = eng::WeakRef<HeatTracker>(heat.get());
    for (UnitRoot* hero : party_heroes_for_battle()) {
        register_new_unit(hero, party_ref.get());
        battle_party_heroes.emplace_back(hero);
        // Each companion registers right after its hero, so the property map runs hero, companion,
        // next hero, and the foes come last.
        spawn_companion(hero, party_ref.get());
    }
    for (UnitRoot* foe : foes) {
        register_new_unit(foe, foe_ref.get());
        battle_foes.emplace_back(foe);
    }
    // Needs the filled battle_units and the zero speeds left by enter_unit, so it runs after both
    // registration loops.
    roll_initiative();
    is_starting = false;
    // Entering the tree makes the tracker hand out starting heat to the units it knows, so it must
    // follow registration. Added any earlier, it would leave those units at zero heat.
    add_child(std::move(heat));
    auto* foe_targeting_node = create_child<FoeTargetingSystem>();
    foe_targeting_node->heat_tracker = heat_tracker.get();
    foe_targeting = eng::WeakRef<FoeTargetingSystem>(foe_targeting_node);
    auto* player = create_child<PlayerTargetingSystem>();
    player_targeting = eng::WeakRef<PlayerTargetingSystem>(player);
    std::vector<UnitRoot*> heroes, battle_foe_list;
    for (auto& ref : battle_party_heroes) {
        if (ref) heroes.push_back(ref.get());
    }
    for (auto& ref : battle_foes) {
        if (ref) battle_foe_list.push_back(ref.get());
    }
    // Targeting receives plain pointers to the units still alive as objects; foes that arrive
    // later reach it through register_late_unit.
    player->initialize_for_battle(heroes, battle_foe_list);
    show_battle_screens(party_position, foe_position);
    AudioGlob::get().play_sfx_key(AudioGlob::SFX_BATTLE_START);
    co_return true;
}

// Runs after registration because the interface takes a copy of battle_foes; add_foes then appends
// to both lists. The fields are filled before add_child, so they are ready when the screen enters
// the tree. With the party at x 900 and the foes at x 400, party_on_right is true; if either
// position is missing it is false.
void BattleSystem::show_battle_screens(BattlePosition* party_position, BattlePosition* foe_position) {
    auto screen = std::make_unique<BattleInterface>();
    screen->battle_foes = battle_foes;
    if (party_position) screen->party_facing = party_position->get_facing();
    if (foe_position) screen->foe_facing = foe_position->get_facing();
    screen->party_on_right = party_position && foe_position &&
                             party_position->get_global_position().x > foe_position->get_global_position().x;
    battle_interface = eng::WeakRef<BattleInterface>(
        static_cast<BattleInterface*>(battle_canvas->add_child(std::move(screen))));
    paused_overlay = eng::WeakRef<BattlePausedOverlay>(battle_canvas->create_child<BattlePausedOverlay>());
}

void BattleSystem::free_battle_screens() {
    if (BattleInterface* screen = battle_interface.get()) screen->queue_free();
    if (BattlePausedOverlay* overlay = paused_overlay.get()) overlay->queue_free();
    battle_interface.reset();
    paused_overlay.reset();
}

// Does nothing for a hero without a companion id, and nothing for a unit that is itself a
// companion, which stops companions from bringing companions of their own. Without a current map
// there is nowhere to put one, so none is made.
void BattleSystem::spawn_companion(UnitRoot* hero, BattleFormation* formation) {
    if (!hero || !hero->unit_data || hero->unit_data->companion_id.empty() ||
        hero->unit_data->unit_type == UnitType::COMPANION)
        return;
    Map* map = ZoneGlob::get().get_map();
    if (!map) return;
    std::unique_ptr<UnitRoot> owned = UnitGlob::assemble_companion_unit(hero->unit_data->companion_id, hero);
    if (!owned) return;
    // The plain pointer is taken before ownership moves to the map; the rest of the method works
    // through it.
    UnitRoot* companion = owned.get();
    map->add_unit_to_map(std::move(owned));
    if (UnitBody* body = companion->get_unit_body()) {
        const UnitBody* master_body = hero->get_unit_body();
        // Places the companion 150 units along y from its master, so a master at (300, 200) gives
        // (300, 350). A master without a body counts as standing at the origin.
        body->set_global_position((master_body ? master_body->get_global_position() : eng::Vector2()) +
                                  eng::Vector2(0.0, 150.0));
    }
    register_companion(companion, hero, formation);
}

// Answers null when no formation of that team is listed or it has been freed; add_foes then still
// registers its foes, only without a place in a formation.
BattleFormation* BattleSystem::formation_of(UnitTeam team) const {
    for (const auto& ref : formations) {
        if (ref && ref->team == team) return ref.get();
    }
    return nullptr;
}

// Brings reinforcements into the running battle. Null entries and units already fighting are
// skipped, and a foe listed twice is caught the second time because the first pass registered it.
// Latecomers do not roll initiative: they start from zero speed and leave the battle averages as
// they were.
void BattleSystem::add_foes(const std::vector<UnitRoot*>& new_foes) {
    BattleFormation* formation = formation_of(UnitTeam::FOE);
    for (UnitRoot* foe : new_foes) {
        if (!foe || is_in_battle(foe)) continue;
        if (formation) {
            formation->foes.emplace_back(foe);
            formation->add_unit();
        }
        register_new_unit(foe, formation);
        battle_foes.emplace_back(foe);
        if (PlayerTargetingSystem* player = player_targeting.get()) player->register_late_unit(foe);
        if (BattleInterface* screen = battle_interface.get()) screen->battle_foes.emplace_back(foe);
    }
    // One refresh after the loop covers all the new foes.
    if (BattleInterface* screen = battle_interface.get()) screen->refresh();
}

// For heroes and foes only. Besides the shared entry work it adds the unit to battle_units, which
// initiative reads, and listens for its death. A unit already in the battle is turned away, as a
// second pass would give it another state machine and another death connection.
void BattleSystem::register_new_unit(UnitRoot* unit, BattleFormation* formation) {
    if (!unit) return;
    ENG_DEV_CHECK(!is_in_battle(unit), "register_new_unit: the unit is already in the battle");
    if (is_in_battle(unit)) return;
    battle_units.emplace_back(unit);
    UnitRootBattleProperties* properties = enter_unit(unit, formation);
    if (UnitInfo* info = unit->get_unit_info()) {
        const UnitTeam team = info->team;
        // The team is copied when the unit registers, and the connection is kept in the properties
        // so end_battle can disconnect it.
        properties->death_callable = info->died.connect(this, [this, team] { on_unit_death(team); });
    }
}

// A companion stays out of battle_units and battle_party_heroes and gets no death connection. It
// therefore rolls no initiative, does not count towards the averages, and cannot keep a party with
// no living hero in the battle.
void BattleSystem::register_companion(UnitRoot* companion, UnitRoot* master, BattleFormation* formation) {
    if (!companion) return;
    battle_companions.emplace_back(companion);
    enter_unit(companion, formation);
    if (formation) formation->add_companion_slot(companion, master);
    if (master) master->companions.emplace_back(companion);
}

UnitRootBattleProperties* BattleSystem::enter_unit(UnitRoot* unit, BattleFormation* formation) {
    std::unique_ptr<UnitBattleStateHSM> machine = BattleGlob::get().create_behavior(unit, formation);
    // Taken before the machine is moved into the unit. The map shares ownership of the properties,
    // so the returned pointer holds until end_battle clears the map, and teardown can read them
    // even if the unit is gone.
    std::shared_ptr<UnitRootBattleProperties> properties = machine->battle_properties;
    // Recorded ahead of add_child, so whatever runs as the machine starts already finds the unit
    // in the battle.
    unit_root_property_map.emplace_back(eng::WeakRef<UnitRoot>(unit), properties);
    // Entering the unit starts the machine: in ticking, or dead for a unit that is down already.
    unit->add_child(std::move(machine));
    if (UnitInfo* info = unit->get_unit_info()) {
        info->set_current_speed(0.0);
        info->set_current_stagger_to_zero();
    }
    if (UnitMount* mount = unit->unit_mount.get()) mount->dismount();
    if (SkillDeck* deck = unit->get_skill_deck()) deck->on_battle_started();
    if (UnitBody* body = unit->get_unit_body()) body->on_battle_started();
    if (HeatTracker* heat = heat_tracker.get()) heat->register_new_unit(unit);
    return properties.get();
}

// Turns a d20 roll plus agility into a head start on the speed bar, and works out the average
// stats on the way. First place gets 75% of its maximum speed, last place gets nothing, and the
// rest are spread evenly between.
void BattleSystem::roll_initiative() {
    BattleGlob& glob = BattleGlob::get();
    struct Roll {
        UnitRoot* unit;
        int roll;
        int agility;
        int level;
        double tie_break;
    };
    std::vector<Roll> rolls;
    double strength = 0.0, agility = 0.0, cunning = 0.0;
    for (auto& ref : battle_units) {
        UnitRoot* unit = ref.get();
        UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
        if (!info) continue;
        strength += info->get_stat_value(UnitStat::STRENGTH);
        agility += info->get_stat_value(UnitStat::AGILITY);
        cunning += info->get_stat_value(UnitStat::CUNNING);
        rolls.push_back({unit, 0, info->get_stat_value(UnitStat::AGILITY),
                         unit->unit_data ? unit->unit_data->level : 0, 0.0});
    }
    // Guards the divisions below; the averages keep their earlier values.
    if (rolls.empty()) return;
    const double n = static_cast<double>(rolls.size());
    avg_battle_strength = strength / n;
    avg_battle_agility = agility / n;
    avg_battle_cunning = cunning / n;
    RNGGlob& rng = RNGGlob::get();
    for (Roll& r : rolls) {
        // Agility 12 with a die of 9 makes 21. Tie breakers are drawn here, before sorting, so
        // that the comparison gives the same answer however often two units are compared.
        r.roll = static_cast<int>(rng.randi_range(1, 20, RNGGlob::Category::BATTLE)) + r.agility;
        r.tie_break = rng.randf(RNGGlob::Category::BATTLE);
    }
    // Higher wins at each step: total, then agility, level and the random number. Two totals of 18
    // with agility 6 and 4 put the unit with 6 first.
    std::stable_sort(rolls.begin(), rolls.end(), [](const Roll& a, const Roll& b) {
        if (a.roll != b.roll) return a.roll > b.roll;
        if (a.agility != b.agility) return a.agility > b.agility;
        if (a.level != b.level) return a.level > b.level;
        return a.tie_break > b.tie_break;
    });
    for (size_t i = 0; i < rolls.size(); ++i) {
        // Three units get 0.75, 0.375 and 0; two get 0.75 and 0. A lone unit is handled apart
        // because n - 1 would be zero.
        const double share = rolls.size() == 1 ? 0.75 : 0.75 * (1.0 - static_cast<double>(i) / (n - 1.0));
        UnitInfo* info = rolls[i].unit->get_unit_info();
        const double bonus = info->get_max_speed() * share;
        info->add_speed(bonus);
        glob.log_battle_event(
            BattleLogInfo::initiative(rolls[i].unit, rolls[i].roll, static_cast<int>(i) + 1, bonus, share));
    }
}

// Takes the team of the unit that died and looks for anyone of that side still standing. The dead
// unit must already be flagged is_dead, or it would be found here and the battle would go on.
// Freed units and units without info count as fallen. On a victory the party's revive runs before
// the end is asked for.
void BattleSystem::on_unit_death(UnitTeam unit_team) {
    const bool victory = unit_team == UnitTeam::FOE;
    const auto& side = victory ? battle_foes : battle_party_heroes;
    for (const auto& ref : side) {
        const UnitInfo* info = ref ? ref->get_unit_info() : nullptr;
        if (info && !info->is_dead) return;
    }
    if (victory) revive_battle_party(0.0);
    BattleGlob::get().end_battle(victory);
}

// Undoes start_battle in an order that matters: units first, through the property map, then
// companions, then the helper nodes, and only then the lists. Calling it with no battle running
// trips the development check.
void BattleSystem::end_battle() {
    ENG_DEV_CHECK(is_active, "end_battle: no battle is running");
    if (QuibCamera2D* camera = active_camera.get()) camera->set_priority(saved_camera_priority);
    active_camera.reset();
    // Every unit leaves the battle clean: no battle effects, no overcast, nothing negated.
    for (auto& [ref, properties] : unit_root_property_map) {
        UnitRoot* unit = ref.get();
        if (UnitSkeleton* skeleton = unit ? unit->get_skeleton() : nullptr) skeleton->on_battle_ended();
        UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
        // Without this, a death after the battle would still call on_unit_death.
        if (info && properties->death_callable) info->died.disconnect(properties->death_callable);
        properties->death_callable = {};
        if (UnitBattleStateHSM* machine = properties->battle_behavior.get()) machine->on_battle_end();
        // The machine and the connection record are dealt with above because they hang on the
        // properties; what follows needs the unit itself.
        if (!unit) continue;
        if (SkillDeck* deck = unit->get_skill_deck()) deck->on_battle_ended();
        if (UnitBody* body = unit->get_unit_body()) body->on_battle_ended();
        if (!info) continue;
        info->clear_battle_effects();
        info->set_current_overcast(0.0);
        info->negate_next_overcast.clear();
    }
    for (auto& ref : battle_companions) {
        UnitRoot* companion = ref.get();
        if (!companion) continue;
        if (UnitRoot* master = companion->master.get()) {
            // The companion is taken off its master's list before it is destroyed, so the master
            // keeps no entry for it into the next battle.
            std::erase_if(master->companions, [companion](const auto& c) { return c.get() == companion; });
        }
        if (Map* map = ZoneGlob::get().get_map()) map->remove_unit_from_map(companion);
        companion->destroy_unit();
    }
    if (HeatTracker* heat = heat_tracker.get()) heat->queue_free();
    heat_tracker.reset();
    if (FoeTargetingSystem* foe = foe_targeting.get()) foe->queue_free();
    foe_targeting.reset();
    if (PlayerTargetingSystem* player = player_targeting.get()) {
        // Targeting is shut down at once, since queue_free only frees the node later.
        player->shutdown();
        player->queue_free();
    }
    player_targeting.reset();
    free_battle_screens();
    battle_units.clear();
    battle_party_heroes.clear();
    battle_foes.clear();
    battle_companions.clear();
    unit_root_property_map.clear();
    for (auto& ref : formations) {
        if (BattleFormation* formation = ref.get()) formation->queue_free();
    }
    formations.clear();
    is_starting = false;
    // Cleared last, so code called during the teardown still sees an active battle through the
    // hooks and the skill and targeting queries.
    is_active = false;
}

void BattleSystem::reset_active_system_vars() {
    // Raised even when no battle is active, so that a start waiting out its frame finds itself
    // stale. end_battle then gives back the camera that start had taken.
    ++start_serial_;
    if (is_active) end_battle();
    is_starting = false;
    battle_log.clear();
    battle_log_max = 3000;
    avg_battle_agility = 1.0;
    avg_battle_strength = 1.0;
    avg_battle_cunning = 1.0;
    cached_foe_positions.clear();
    clear_battle_state();
}

void BattleSystem::clear_battle_state() {
    active_encounter_id = -1;
    is_battle_paused = false;
    pending_end_victory.reset();
    start_joins.cancel_waiters();
}

// The hooks are shared by the whole unit model and capture this system, so they have to be taken
// back before it goes away.
void BattleSystem::_enter_tree() {
    eng::Node2D::_enter_tree();
    // Installed by whichever battle system entered last; its exit takes them away again.
    unit_battle::Hooks& hooks = unit_battle::hooks();
    hooks.log_battle_event = [this](const unit_battle::LogEntry& e) {
        UnitRoot* target = e.target ? e.target->unit_root.get() : nullptr;
        // Damage with a packet gets the detailed entry, its value cut to a whole number, so 12.9
        // is logged as 12. Damage without a packet falls through to the general entry.
        if (e.category == unit_battle::LogCategory::DAMAGE && e.packet) {
            append_log(BattleLogInfo::damage(target, *e.packet, static_cast<int>(e.value)));
            return;
        }
        append_log(BattleLogInfo::from_unit(e, target));
    };
    hooks.emit_damage_dealt = [](const DamagePacket& packet) { BattleGlob::get().emit_damage_dealt(packet); };
    hooks.avg_battle_agility = [this] { return avg_battle_agility; };
    hooks.avg_battle_strength = [this] { return avg_battle_strength; };
    hooks.is_battle_active = [this] { return is_active; };
    hooks_system = this;
}

void BattleSystem::_exit_tree() {
    eng::Node2D::_exit_tree();
    if (hooks_system == this) take_unit_hooks_back();
}

// Does not check who owns the hooks; callers compare hooks_system first. That way a system leaving
// after another has taken over does not strip the newer one's hooks.
void BattleSystem::take_unit_hooks_back() {
    hooks_system = nullptr;
    unit_battle::Hooks& hooks = unit_battle::hooks();
    hooks.log_battle_event = nullptr;
    hooks.emit_damage_dealt = nullptr;
    hooks.avg_battle_agility = nullptr;
    hooks.avg_battle_strength = nullptr;
    hooks.is_battle_active = nullptr;
}

// Goes through the two lists instead of the map alone, because the map mixes companions in among
// the heroes and this order puts every companion after the units.
void BattleSystem::kick_active_turns_to_ticking() {
    for (const auto* list : {&battle_units, &battle_companions}) {
        for (const auto& ref : *list) {
            for (const auto& [unit, properties] : unit_root_property_map) {
                if (unit.get() != ref.get()) continue;
                if (UnitBattleStateHSM* machine = properties->battle_behavior.get())
                    machine->kick_to_ticking();
            }
        }
    }
}

}  // namespace quib
