#include "main/battle/battle_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "main/battle/battle_glob.h"
#include "main/battle/heat_tracker.h"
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

void BattleSystem::register_new_unit(UnitRoot* unit, BattleFormation*) {
    if (!unit) return;
    eng::log_warning("[Battle] register_new_unit: unit battle state machines are not built yet");
}

void BattleSystem::register_companion(UnitRoot* companion, UnitRoot*, BattleFormation*) {
    if (!companion) return;
    eng::log_warning("[Battle] register_companion: companions in battle are not built yet");
}

void BattleSystem::roll_initiative() {
    eng::log_warning("[Battle] roll_initiative: the initiative roll is not built yet");
}

void BattleSystem::on_unit_death(UnitTeam) {
    eng::log_warning("[Battle] on_unit_death: the battle's end check is not built yet");
}

void BattleSystem::end_battle() {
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
        companion->destroy_unit();
    }
    if (HeatTracker* heat = heat_tracker.get()) heat->queue_free();
    heat_tracker.reset();
    foe_targeting.reset();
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
