#pragma once

#include <string>

#include "main/effect/effect_glob.h"
#include "main/unit/unit_battle_link.h"
#include "main/unit/unit_enums.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib::effect_kind {

inline UnitInfo* info_of(UnitRoot* unit_root) { return unit_root ? unit_root->get_unit_info() : nullptr; }

inline std::string name_of(UnitRoot* unit_root) {
    UnitInfo* info = info_of(unit_root);
    return info ? info->display_name : std::string();
}

// "0.50": the battle log shows speed and stagger amounts with two decimals.
std::string two_decimals(double value);

// The battle log entries the buffs and debuffs write, through the unit's battle link.
void buff_stat(UnitRoot* unit, BuffType buff, UnitStat stat, int amount, const std::string& label,
               bool gained);
void buff_note(unit_battle::LogCategory category, UnitRoot* unit, BuffType buff, const std::string& text);
void debuff_note(unit_battle::LogCategory category, UnitRoot* unit, DebuffType debuff,
                 const std::string& text);
void buff_tick(UnitRoot* unit, eng::Object* source, BuffType buff, double value, const std::string& text);
void debuff_tick(UnitRoot* unit, eng::Object* source, DebuffType debuff, double value,
                 const std::string& text);

}  // namespace quib::effect_kind
