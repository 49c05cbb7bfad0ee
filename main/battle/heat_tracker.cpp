/*
 * Keeps a heat value for each unit of both sides, which damage, stagger, skills and a slow random
 * drift push up or down. Units register first; when the tracker then enters the tree, it gives
 * them starting heat from rank and health. From there the signals connected in register_new_unit
 * and the timer in _process feed increase_heat and decrease_heat, which look the unit up through
 * find and ignore units that are not registered.
 */
#include "main/battle/heat_tracker.h"

#include <algorithm>

#include "main/effect/effect_glob.h"
#include "main/rng/rng_glob.h"
#include "main/skill/skill_defs.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

static_assert(HeatTracker::HeatGainPerSkillPoint == SkillDefs::HeatPerPointInstant,
              "a skill's heat points convert at the rate the tracker gains them");

namespace {

bool is_companion(const UnitRoot* unit) {
    return unit->unit_data && unit->unit_data->unit_type == UnitType::COMPANION;
}

// A unit without info counts as not living, so drift passes over it.
bool unit_lives(const UnitRoot* unit) {
    const UnitInfo* info = unit->get_unit_info();
    return info && !info->is_dead;
}

// Live info comes first, then the unit's data; with neither, the unit is filed under the party.
UnitTeam team_of(const UnitRoot* unit) {
    if (const UnitInfo* info = unit->get_unit_info()) return info->team;
    return unit->unit_data ? unit->unit_data->team : UnitTeam::PARTY;
}

}  // namespace

HeatTracker::HeatTracker() {
    set_name("HeatTracker");
    set_process(true);
}

// Reuses the const search; casting const away is allowed because this overload runs only on a
// non-const tracker.
HeatTracker::TargetInfo* HeatTracker::find(const UnitRoot* unit) {
    return const_cast<TargetInfo*>(static_cast<const HeatTracker*>(this)->find(unit));
}

const HeatTracker::TargetInfo* HeatTracker::find(const UnitRoot* unit) const {
    // A freed unit's reference reads as null, so without this check a null argument would match
    // its leftover entry.
    if (!unit) return nullptr;
    for (const UnitMap* map : {&party_units, &foe_units}) {
        for (const auto& [ref, info] : *map) {
            if (ref.get() == unit) return &info;
        }
    }
    return nullptr;
}

bool HeatTracker::is_registered(const UnitRoot* unit) const { return find(unit) != nullptr; }

// A new entry starts at zero heat and keeps it if the tracker is already in the tree. The check
// for an earlier registration also keeps the signals from being connected twice, which would count
// each hit double. A unit without info is tracked but reacts to no signals.
void HeatTracker::register_new_unit(UnitRoot* unit) {
    if (!unit || is_registered(unit)) return;
    get_friendly_dict(team_of(unit)).emplace_back(eng::WeakRef<UnitRoot>(unit), TargetInfo{});
    UnitInfo* info = unit->get_unit_info();
    if (!info) return;
    eng::WeakRef<UnitRoot> ref(unit);
    // The callbacks hold a weak reference; once the unit is freed it yields null, and the heat
    // change is ignored.
    info->damage_taken.connect(this, [this, ref](int amount, DamagePacket::DamageType, int) {
        if (amount > 0) decrease_heat(ref.get(), amount * HeatPerDamage);
    });
    info->damage_dealt.connect(this, [this, ref](int amount, DamagePacket::DamageType) {
        increase_heat(ref.get(), amount * HeatPerDamage);
    });
    // The key is read when the signal fires, so registering before _enter_tree has set it is fine.
    // The gain lasts only as long as the effect: its removal takes the same amount off again.
    info->effect_added.connect(this, [this, ref](std::string key) {
        if (key == staggered_key) increase_heat(ref.get(), HeatGainOnStaggered);
    });
    info->effect_removed.connect(this, [this, ref](std::string key) {
        if (key == staggered_key) decrease_heat(ref.get(), HeatGainOnStaggered);
    });
    info->stagger_taken.connect(this, [this, ref](double amount, UnitRoot*, bool) {
        increase_heat(ref.get(), amount * HeatGainPerStaggerTaken);
    });
}

void HeatTracker::increase_heat(UnitRoot* unit, double val) {
    if (TargetInfo* info = find(unit)) info->heat += val;
}

// Heat stops at zero: taking 8 from 5 leaves 0, not -3. set_heat has no such floor and stores what
// it is given.
void HeatTracker::decrease_heat(UnitRoot* unit, double val) {
    if (TargetInfo* info = find(unit)) info->heat = std::max(0.0, info->heat - val);
}

void HeatTracker::set_heat(UnitRoot* unit, double val) {
    if (TargetInfo* info = find(unit)) info->heat = val;
}

double HeatTracker::get_heat(const UnitRoot* unit) const {
    const TargetInfo* info = find(unit);
    return info ? info->heat : 0.0;
}

// Empties the caller's list, then fills it with one side as seen from `team`. Dead units and
// companions are included; only freed ones are left out.
void HeatTracker::heat_side(UnitTeam team, bool enemies, std::vector<UnitRoot*>& out) {
    out.clear();
    for (auto& [ref, info] : enemies ? get_enemy_dict(team) : get_friendly_dict(team)) {
        if (UnitRoot* unit = ref.get()) out.push_back(unit);
    }
}

// Prefers the living unless allow_dead is set, but falls back to a dead unit when the whole side
// is down, so null means there was no unit to pick. The first draw is made either way, so picking
// among the living uses two draws.
UnitRoot* HeatTracker::get_random_unit(UnitTeam team, bool allow_dead) {
    std::vector<UnitRoot*> all;
    std::vector<UnitRoot*> living;
    for (auto& [ref, info] : get_friendly_dict(team)) {
        if (UnitRoot* unit = ref.get()) {
            all.push_back(unit);
            if (unit_lives(unit)) living.push_back(unit);
        }
    }
    auto first = RNGGlob::get().pick_random(all, RNGGlob::Category::BATTLE);
    if (!first) return nullptr;
    if (allow_dead || living.empty()) return *first;
    return *RNGGlob::get().pick_random(living, RNGGlob::Category::BATTLE);
}

void HeatTracker::_enter_tree() {
    staggered_key = EffectGlob::get_effect_key(EffectType::STAGGERED);
    // Starting heat: higher-ranked, healthier units draw more picks at first.
    for (UnitMap* map : {&party_units, &foe_units}) {
        for (auto& [ref, info] : *map) {
            UnitRoot* unit = ref.get();
            if (!unit || is_companion(unit)) continue;
            const UnitInfo* state = unit->get_unit_info();
            const int rank = unit->unit_data ? static_cast<int>(unit->unit_data->rank) : 0;
            // The cast keeps 50 of 100 health at 0.5 instead of 0. With rank 2 that gives 1.5
            // times HeatPerRank. Missing info or a maximum of zero counts as full health.
            const double health = state && state->max_health > 0
                                      ? static_cast<double>(state->current_health) / state->max_health
                                      : 1.0;
            info.heat = HeatPerRank * (rank + 1) * health;
        }
    }
}

void HeatTracker::_process(double delta) {
    random_heat_cooldown_ -= delta;
    if (random_heat_cooldown_ > 0.0) return;
    // Adding the interval, rather than setting it, carries the overshoot over: a timer at -0.2
    // makes the next wait 0.2 shorter, so the average pace holds.
    random_heat_cooldown_ += RandomHeatTickInterval;
    drift();
}

// Each side gets its own pick, so one living, non-companion unit on each warms up per tick. A side
// with no candidate is skipped before the pick is dereferenced.
void HeatTracker::drift() {
    for (UnitTeam team : {UnitTeam::PARTY, UnitTeam::FOE}) {
        std::vector<UnitRoot*> candidates;
        for (auto& [ref, info] : get_friendly_dict(team)) {
            UnitRoot* unit = ref.get();
            if (unit && unit_lives(unit) && !is_companion(unit)) candidates.push_back(unit);
        }
        if (candidates.empty()) continue;
        increase_heat(*RNGGlob::get().pick_random(candidates, RNGGlob::Category::BATTLE),
                      RandomHeatTickAmount);
    }
}

}  // namespace quib
