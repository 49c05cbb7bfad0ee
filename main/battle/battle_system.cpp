#include "main/battle/battle_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_formation.h"
#include "main/battle/heat_tracker.h"
#include "main/party/party_glob.h"
#include "main/rng/rng_glob.h"
#include "main/targeting/foe_targeting_system.h"
#include "main/targeting/player_targeting_system.h"
#include "main/unit/unit_data.h"
#include "main/zone/zone_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

BattleSystem::BattleSystem() { set_name("BattleSystem"); }

BattleSystem::~BattleSystem() = default;

bool BattleSystem::is_in_battle(const UnitRoot* unit) const {
    return unit && std::any_of(unit_root_property_map.begin(), unit_root_property_map.end(),
                               [unit](const auto& entry) { return entry.first.get() == unit; });
}

eng::Task<void> BattleSystem::start_battle(std::vector<UnitRoot*> foes, BattlePosition*, BattlePosition*,
                                           eng::Node*) {
    eng::log_warning(eng::strf("[Battle] start_battle with %d foes: formations, turns and the battle "
                               "interface are not built yet; no battle starts",
                               static_cast<int>(foes.size())));
    co_return;
}

void BattleSystem::add_foes(const std::vector<UnitRoot*>& new_foes) {
    eng::log_warning(eng::strf("[Battle] add_foes: %d foes cannot join; battles are not built yet",
                               static_cast<int>(new_foes.size())));
}

void BattleSystem::register_new_unit(UnitRoot* unit, BattleFormation* formation) {
    if (!unit) return;
    ENG_DEV_CHECK(!is_in_battle(unit), "register_new_unit: the unit is already in the battle");
    if (is_in_battle(unit)) return;
    battle_units.emplace_back(unit);
    enter_unit(unit, formation);
    if (UnitInfo* info = unit->get_unit_info()) {
        const UnitTeam team = info->team;
        death_checks_.push_back(
            {eng::WeakRef<UnitRoot>(unit), info->died.connect(this, [this, team] { on_unit_death(team); })});
    }
}

void BattleSystem::register_companion(UnitRoot* companion, UnitRoot* master, BattleFormation* formation) {
    if (!companion) return;
    battle_companions.emplace_back(companion);
    enter_unit(companion, formation);
    if (master) master->companions.emplace_back(companion);
}

void BattleSystem::enter_unit(UnitRoot* unit, BattleFormation* formation) {
    auto properties = std::make_shared<UnitRootBattleProperties>();
    properties->formation = eng::WeakRef<BattleFormation>(formation);
    properties->unit_root = eng::WeakRef<UnitRoot>(unit);
    // The unit's battle state machine is not built yet: the unit takes no turns.
    BattleGlob::get().create_behavior(unit, formation);
    unit_root_property_map.emplace_back(eng::WeakRef<UnitRoot>(unit), properties);
    if (UnitInfo* info = unit->get_unit_info()) {
        info->set_current_speed(0.0);
        info->set_current_stagger_to_zero();
    }
    if (HeatTracker* heat = heat_tracker.get()) heat->register_new_unit(unit);
}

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
        rolls.push_back({unit, 0, info->get_stat_value(UnitStat::AGILITY), unit->unit_data ? unit->unit_data->level : 0,
                         0.0});
    }
    if (rolls.empty()) return;
    const double n = static_cast<double>(rolls.size());
    glob.avg_battle_strength = strength / n;
    glob.avg_battle_agility = agility / n;
    glob.avg_battle_cunning = cunning / n;
    RNGGlob& rng = RNGGlob::get();
    for (Roll& r : rolls) {
        r.roll = static_cast<int>(rng.randi_range(1, 20, RNGGlob::Category::BATTLE)) + r.agility;
        r.tie_break = rng.randf(RNGGlob::Category::BATTLE);
    }
    std::stable_sort(rolls.begin(), rolls.end(), [](const Roll& a, const Roll& b) {
        if (a.roll != b.roll) return a.roll > b.roll;
        if (a.agility != b.agility) return a.agility > b.agility;
        if (a.level != b.level) return a.level > b.level;
        return a.tie_break > b.tie_break;
    });
    for (size_t i = 0; i < rolls.size(); ++i) {
        const double share = rolls.size() == 1 ? 0.75 : 0.75 * (1.0 - static_cast<double>(i) / (n - 1.0));
        UnitInfo* info = rolls[i].unit->get_unit_info();
        const double bonus = info->get_max_speed() * share;
        info->add_speed(bonus);
        glob.log_battle_event(
            BattleLogInfo::initiative(rolls[i].unit, rolls[i].roll, static_cast<int>(i) + 1, bonus, share));
    }
}

void BattleSystem::on_unit_death(UnitTeam unit_team) {
    const bool victory = unit_team == UnitTeam::FOE;
    const auto& side = victory ? battle_foes : battle_party_heroes;
    for (const auto& ref : side) {
        const UnitInfo* info = ref ? ref->get_unit_info() : nullptr;
        if (info && !info->is_dead) return;
    }
    if (victory) PartyGlob::get().res_dead_heroes();
    BattleGlob::get().end_battle(victory);
}

void BattleSystem::end_battle() {
    ENG_DEV_CHECK(is_active, "end_battle: no battle is running");
    for (auto& check : death_checks_) {
        if (UnitRoot* unit = check.unit.get()) {
            if (UnitInfo* info = unit->get_unit_info()) info->died.disconnect(check.connection);
        }
    }
    death_checks_.clear();
    // Every unit leaves the battle clean: no battle effects, no overcast, nothing negated.
    for (auto& [ref, properties] : unit_root_property_map) {
        UnitRoot* unit = ref.get();
        UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
        if (!info) continue;
        info->clear_battle_effects();
        info->set_current_overcast(0.0);
        info->negate_next_overcast.clear();
    }
    for (auto& ref : battle_companions) {
        UnitRoot* companion = ref.get();
        if (!companion) continue;
        if (UnitRoot* master = companion->master.get()) {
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
        player->shutdown();
        player->queue_free();
    }
    player_targeting.reset();
    battle_units.clear();
    battle_party_heroes.clear();
    battle_foes.clear();
    battle_companions.clear();
    unit_root_property_map.clear();
    formations.clear();
    is_active = false;
}

void BattleSystem::reset_active_system_vars() {
    if (!is_active) return;
    end_battle();
}

}  // namespace quib
