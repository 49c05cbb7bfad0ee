/*
 * Holds the battle's standing targets and answers which unit a skill should aim at. Heroes and
 * foes are registered at battle start, which hooks up their clicks and deaths; clicks, cycle keys
 * and deaths then all go through the two slot setters, which move the outline and announce the
 * change. The guest's picks arrive over the network into two slots of their own, without outline
 * or signal, and fall back on the player's. Units are held by weak references, so a freed one
 * reads as no target. The battle must end with shutdown, which undoes the connections.
 */
#include "main/targeting/player_targeting_system.h"

#include <algorithm>

#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "main/effect/effect.h"
#include "main/net/net_glob.h"
#include "main/party/party_glob.h"
#include "main/targeting/targeting_battle.h"
#include "main/unit/unit_clickable.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

namespace {

// A null unit, or one without info, counts as not living.
bool unit_lives(const UnitRoot* unit) {
    const UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    return info && !info->is_dead;
}

// Reads through the unit unchecked, so callers test for null first.
bool is_companion(const UnitRoot* unit) {
    return unit->unit_data && unit->unit_data->unit_type == UnitType::COMPANION;
}

// A unit without info is no foe and would land on the ally side; callers test unit_lives first,
// which rules that out.
bool is_foe(const UnitRoot* unit) {
    const UnitInfo* info = unit->get_unit_info();
    return info && info->team == UnitTeam::FOE;
}

// The living non-companion unit highest on screen, or nullptr.
UnitRoot* default_pick(const std::vector<UnitRoot*>& units) {
    UnitRoot* best = nullptr;
    for (UnitRoot* unit : units) {
        if (!unit || !unit_lives(unit) || is_companion(unit)) continue;
        // Screen y grows downwards, so the smallest y is the highest unit. The strict comparison
        // lets the earlier unit in the list win a tie.
        if (!best || unit->get_global_position().y < best->get_global_position().y) best = unit;
    }
    return best;
}

}  // namespace

// The tint is read once, here, so each selection builds a new material rather than reusing the
// slot's previous one.
std::shared_ptr<HeatTargetMaterial> PlayerTargetingSystem::make_outline(UnitRoot* unit, Slot slot) {
    auto material = std::make_shared<HeatTargetMaterial>();
    if (UnitSkeleton* skeleton = unit->get_skeleton()) material->set_tint(skeleton->current_color);
    const bool enemy = slot == Slot::ENEMY;
    material->set_shader_parameter("color_hot", enemy ? EnemyColorHot : AllyColorHot);
    material->set_shader_parameter("color_warm", enemy ? EnemyColorWarm : AllyColorWarm);
    material->set_shader_parameter("color_cool", enemy ? EnemyColorCool : AllyColorCool);
    material->set_shader_parameter("outline_color", enemy ? EnemyColorWarm : AllyColorWarm);
    return material;
}

// Each slot remembers only its latest material. Switching off therefore has to come before
// switching on for the next unit: once the slot's pointer is overwritten, the old unit's material
// no longer matches and its outline would stay. The same match leaves alone a material that
// something else has since put on the skeleton.
void PlayerTargetingSystem::set_outline(UnitRoot* unit, Slot slot, bool on) {
    UnitSkeleton* skeleton = unit ? unit->get_skeleton() : nullptr;
    if (!skeleton) return;
    std::shared_ptr<HeatTargetMaterial>& mine = slot == Slot::ENEMY ? enemy_outline_ : ally_outline_;
    if (on) {
        mine = make_outline(unit, slot);
        skeleton->normal_material = mine;
    } else if (skeleton->normal_material && skeleton->normal_material == mine) {
        skeleton->normal_material.reset();
    }
}

PlayerTargetingSystem::PlayerTargetingSystem() {
    set_name("PlayerTargetingSystem");
    set_process_unhandled_input(true);
}

PlayerTargetingSystem::~PlayerTargetingSystem() = default;

void PlayerTargetingSystem::set_enemy_target(UnitRoot* unit) {
    UnitRoot* old = enemy_target_.get();
    if (old == unit && enemy_target_.is_valid() == (unit != nullptr)) return;
    set_outline(old, Slot::ENEMY, false);
    // Stored before the signal goes out, so a listener that reads enemy_target() already sees the
    // new unit.
    enemy_target_ = eng::WeakRef<UnitRoot>(unit);
    set_outline(unit, Slot::ENEMY, true);
    enemy_target_changed.emit(unit, old);
}

void PlayerTargetingSystem::set_ally_target(UnitRoot* unit) {
    UnitRoot* old = ally_target_.get();
    if (old == unit && ally_target_.is_valid() == (unit != nullptr)) return;
    set_outline(old, Slot::ALLY, false);
    ally_target_ = eng::WeakRef<UnitRoot>(unit);
    set_outline(unit, Slot::ALLY, true);
    ally_target_changed.emit(unit, old);
}

void PlayerTargetingSystem::initialize_for_battle(const std::vector<UnitRoot*>& party_heroes,
                                                  const std::vector<UnitRoot*>& foes) {
    // Companions and units without a clickable are passed over by register_unit.
    for (UnitRoot* unit : party_heroes) register_unit(unit);
    for (UnitRoot* unit : foes) register_unit(unit);
    set_enemy_target(default_pick(foes));
    UnitRoot* active = PartyGlob::get().get_active_hero_root();
    // The active hero is preferred only if alive and among the heroes given for this battle;
    // otherwise the topmost living hero is taken.
    const bool active_fights =
        active && unit_lives(active) &&
        std::find(party_heroes.begin(), party_heroes.end(), active) != party_heroes.end();
    set_ally_target(active_fights ? active : default_pick(party_heroes));
    // The guest starts on the player's picks. These are copies, so later changes of the player's
    // target do not move the guest's.
    guest_enemy_target = enemy_target_;
    guest_ally_target = ally_target_;
    NetGlob& net = NetGlob::get();
    if (!net.guest_battle_target_received.is_connected(
            this, &PlayerTargetingSystem::on_guest_battle_target_received)) {
        net.guest_battle_target_received.connect(this,
                                                 &PlayerTargetingSystem::on_guest_battle_target_received);
    }
}

void PlayerTargetingSystem::register_late_unit(UnitRoot* unit) { register_unit(unit); }

bool PlayerTargetingSystem::is_registered(const UnitRoot* unit) const {
    return unit && std::any_of(registered_.begin(), registered_.end(),
                               [unit](const Registered& r) { return r.unit.get() == unit; });
}

void PlayerTargetingSystem::register_unit(UnitRoot* unit) {
    // The duplicate check matters because a second registration would connect the same handlers
    // again and list the unit twice when cycling.
    if (!unit || is_registered(unit) || is_companion(unit)) return;
    UnitClickable* clickable = unit->unit_clickable.get();
    if (!clickable) return;
    clickable->clicked.connect(this, &PlayerTargetingSystem::on_unit_clicked);
    clickable->set_enabled(true);
    registered_.push_back({eng::WeakRef<UnitRoot>(unit), eng::WeakRef<UnitClickable>(clickable)});
    if (UnitInfo* info = unit->get_unit_info()) {
        // The handler holds a weak reference, so it does not rely on the unit still existing when
        // the signal fires.
        eng::WeakRef<UnitRoot> ref(unit);
        info->died.connect(this, [this, ref] {
            if (UnitRoot* dead = ref.get()) on_unit_died(dead);
        });
    }
}

void PlayerTargetingSystem::on_unit_clicked(UnitRoot* unit) {
    if (!unit || !unit_lives(unit)) return;
    if (is_foe(unit)) {
        set_enemy_target(unit);
    } else {
        set_ally_target(unit);
    }
}

// The stable sort keeps units at equal height in registration order, so cycling visits them in a
// steady sequence.
std::vector<UnitRoot*> PlayerTargetingSystem::living_sorted(bool foes) const {
    std::vector<UnitRoot*> pool;
    for (const Registered& r : registered_) {
        UnitRoot* unit = r.unit.get();
        if (unit && unit_lives(unit) && is_foe(unit) == foes) pool.push_back(unit);
    }
    std::stable_sort(pool.begin(), pool.end(), [](UnitRoot* a, UnitRoot* b) {
        return a->get_global_position().y < b->get_global_position().y;
    });
    return pool;
}

// Relies on is_dead being set before the signal fires, since living_sorted filters by it;
// otherwise the dead unit could be picked again. The guest's slots come last so that they copy the
// replacement, not the dead unit. With nobody left on a side, its slot becomes empty.
void PlayerTargetingSystem::on_unit_died(UnitRoot* unit) {
    if (enemy_target_.get() == unit) {
        std::vector<UnitRoot*> foes = living_sorted(true);
        set_enemy_target(foes.empty() ? nullptr : foes.front());
    }
    if (ally_target_.get() == unit) {
        std::vector<UnitRoot*> allies = living_sorted(false);
        set_ally_target(allies.empty() ? nullptr : allies.front());
    }
    if (guest_enemy_target.get() == unit) guest_enemy_target = enemy_target_;
    if (guest_ally_target.get() == unit) guest_ally_target = ally_target_;
}

// Sides are the player's: the caster's own team is not consulted, and every hitmask besides SELF
// and the two enemy ones reads the ally slot. A guest's caster uses the guest's slot while that
// unit exists, and the player's slot otherwise.
UnitRoot* PlayerTargetingSystem::get_target_for_hitmask(Hitmask hitmask, UnitRoot* caster) const {
    if (hitmask == Hitmask::SELF) return caster;
    const bool guest =
        caster && caster->unit_data && caster->unit_data->owner_player_id == NetGlob::PLAYER_GUEST;
    const bool enemy_side = hitmask == Hitmask::ENEMY || hitmask == Hitmask::ALL_ENEMIES;
    const eng::WeakRef<UnitRoot>& guest_slot = enemy_side ? guest_enemy_target : guest_ally_target;
    if (guest && guest_slot.is_valid()) return guest_slot.get();
    return enemy_side ? enemy_target_.get() : ally_target_.get();
}

void PlayerTargetingSystem::cycle_active_slot(int direction) {
    const bool foes = active_slot == Slot::ENEMY;
    std::vector<UnitRoot*> pool = living_sorted(foes);
    if (pool.empty()) return;
    UnitRoot* current = foes ? enemy_target_.get() : ally_target_.get();
    auto it = std::find(pool.begin(), pool.end(), current);
    // A current target missing from the pool, or none at all, starts the cycle at the topmost
    // unit.
    int index = 0;
    if (it != pool.end()) {
        const int n = static_cast<int>(pool.size());
        // Adding n keeps the remainder from going negative. With three units, stepping back from
        // index 0 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2, the last one. A direction of 0 steps
        // forward.
        index = ((static_cast<int>(it - pool.begin()) + (direction >= 0 ? 1 : -1)) % n + n) % n;
    }
    if (foes) {
        set_enemy_target(pool[index]);
    } else {
        set_ally_target(pool[index]);
    }
}

void PlayerTargetingSystem::toggle_active_slot() {
    active_slot = active_slot == Slot::ENEMY ? Slot::ALLY : Slot::ENEMY;
}

void PlayerTargetingSystem::shutdown() {
    // Cleared through the setters so that the outlines come off and listeners hear of it.
    set_enemy_target(nullptr);
    set_ally_target(nullptr);
    guest_enemy_target.reset();
    guest_ally_target.reset();
    NetGlob::get().guest_battle_target_received.disconnect(
        this, &PlayerTargetingSystem::on_guest_battle_target_received);
    // The list is the record of what was connected, so it is emptied only after the signals are
    // released.
    for (Registered& r : registered_) {
        if (UnitClickable* clickable = r.clickable.get()) clickable->clicked.disconnect_all(this);
        if (UnitRoot* unit = r.unit.get()) {
            if (UnitInfo* info = unit->get_unit_info()) info->died.disconnect_all(this);
        }
    }
    registered_.clear();
}

void PlayerTargetingSystem::on_guest_battle_target_received(int64_t net_id) {
    auto* unit = dynamic_cast<UnitRoot*>(eng::object_from_id(static_cast<eng::ObjectId>(net_id)));
    // The id comes from another machine: it may name nothing, another kind of object, or a unit
    // outside this battle, and each of these is ignored.
    if (!unit || !unit_lives(unit) || !is_registered(unit)) return;
    if (is_foe(unit)) {
        guest_enemy_target = eng::WeakRef<UnitRoot>(unit);
    } else {
        guest_ally_target = eng::WeakRef<UnitRoot>(unit);
    }
}

void PlayerTargetingSystem::_unhandled_input(eng::InputEvent& event) {
    const TargetingBattle* battle = Glob::get().system<TargetingBattle>();
    // Echoes are dropped so that a held key steps once.
    if (!battle || !battle->targeting_battle_active() || !event.is_pressed() || event.is_echo()) return;
    bool used = true;
    if (event.is_action_pressed("target_cycle_next")) {
        cycle_active_slot(1);
    } else if (event.is_action_pressed("target_cycle_prev")) {
        cycle_active_slot(-1);
    } else if (event.is_action_pressed("target_toggle_team")) {
        toggle_active_slot();
    } else {
        used = false;
    }
    if (used && get_tree()) get_tree()->set_input_as_handled();
}

}  // namespace quib
