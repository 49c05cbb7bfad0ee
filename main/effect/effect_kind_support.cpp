/*
 * Builds the battle log entries of buffs and debuffs and hands them to the unit's battle link, and
 * defines how stacking stat effects change a unit's bonus stats. The log functions share one
 * helper for the common fields, then add the kind's number and, for ticks, the source.
 */
#include "main/effect/effect_kind_support.h"

#include "engine/core/log.h"
#include "main/effect/stat_stack_effect.h"

namespace quib::effect_kind {

namespace {

// A null unit is allowed: info_of then gives a null target.
unit_battle::LogEntry entry(unit_battle::LogCategory category, UnitRoot* unit, std::string text,
                            double value) {
    unit_battle::LogEntry e;
    e.category = category;
    e.display_string = std::move(text);
    e.target = info_of(unit);
    e.value = value;
    return e;
}

}  // namespace

std::string two_decimals(double value) { return eng::strf("%.2f", value); }

// Only the text tells a gain from a loss; the entry's value is the amount as passed in both cases.
void buff_stat(UnitRoot* unit, BuffType buff, UnitStat stat, int amount, const std::string& label,
               bool gained) {
    auto e = entry(unit_battle::LogCategory::EFFECT_STAT, unit,
                   name_of(unit) + (gained ? " gained " : " lost ") + std::to_string(amount) + " " + label,
                   amount);
    e.buff_type = static_cast<int>(buff);
    e.stat = static_cast<int>(stat);
    unit_battle::log_entry(e);
}

void buff_note(unit_battle::LogCategory category, UnitRoot* unit, BuffType buff, const std::string& text) {
    auto e = entry(category, unit, text, 0.0);
    e.buff_type = static_cast<int>(buff);
    unit_battle::log_entry(e);
}

void debuff_note(unit_battle::LogCategory category, UnitRoot* unit, DebuffType debuff,
                 const std::string& text) {
    auto e = entry(category, unit, text, 0.0);
    e.debuff_type = static_cast<int>(debuff);
    unit_battle::log_entry(e);
}

void buff_tick(UnitRoot* unit, eng::Object* source, BuffType buff, double value, const std::string& text) {
    auto e = entry(unit_battle::LogCategory::EFFECT_TICK, unit, text, value);
    e.buff_type = static_cast<int>(buff);
    e.source = source;
    unit_battle::log_entry(e);
}

void debuff_tick(UnitRoot* unit, eng::Object* source, DebuffType debuff, double value,
                 const std::string& text) {
    auto e = entry(unit_battle::LogCategory::EFFECT_TICK, unit, text, value);
    e.debuff_type = static_cast<int>(debuff);
    e.source = source;
    unit_battle::log_entry(e);
}

}  // namespace quib::effect_kind

namespace quib {

// Each stack adds one Step; clearing takes them back in one go. Three stacks with Step -1 add -1
// three times, then remove -3.
template <typename Base, int Step>
void StatStackEffect<Base, Step>::_on_stack_added(UnitRoot* unit_root) {
    if (UnitInfo* info = effect_kind::info_of(unit_root)) info->add_bonus_stat(stat_, Step);
}

// Relies on stack_count still holding the full number of stacks when this hook runs; a count
// already reset would leave the bonus on the unit.
template <typename Base, int Step>
void StatStackEffect<Base, Step>::_on_stacks_cleared(UnitRoot* unit_root) {
    if (UnitInfo* info = effect_kind::info_of(unit_root))
        info->remove_bonus_stat(stat_, Step * this->stack_count);
}

// The hooks are defined in this source file, so other sources can link only the pairs instantiated
// here; a new base or step needs its own line.
template class StatStackEffect<BuffEffect, 1>;
template class StatStackEffect<DebuffEffect, -1>;

}  // namespace quib
