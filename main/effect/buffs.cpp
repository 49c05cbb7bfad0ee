/*
 * Ties the buffs to their unit: activation hooks up signals or adds bonuses, the handlers act on
 * hits, staggers or ticks, and on_type_ended undoes what activation did. Tough and Aware pay with
 * stacks through _spend_stacks, which also starts their end, while Lucid ends itself by emitting
 * duration_ended. The signals do not say which unit was hit, so activation stores a weak reference
 * to it before connecting.
 */
#include "main/effect/buffs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "main/effect/effect_kind_support.h"

namespace quib {

using effect_kind::buff_note;
using effect_kind::buff_stat;
using effect_kind::buff_tick;
using effect_kind::info_of;
using LogCategory = unit_battle::LogCategory;
using effect_kind::name_of;
using effect_kind::two_decimals;

ToughBuff::ToughBuff(eng::Object* source_) : BuffEffect(BuffType::TOUGH, source_, ENDLESS) {}

void ToughBuff::on_instance_activated(UnitRoot* unit_root) {
    unit_ = eng::WeakRef<UnitRoot>(unit_root);
    if (UnitInfo* info = info_of(unit_root)) {
        damage_connection_ =
            info->damage_taken.connect(this, [this](int amount, DamagePacket::DamageType kind, int resisted) {
                on_damage_taken(amount, kind, resisted);
            });
    }
    // Adds the stack directly instead of calling the base activation, which for a stacking effect
    // would also connect casting_exited and so end the buff at the unit's next cast exit.
    add_stack(unit_root);
}

void ToughBuff::_on_stack_added(UnitRoot* unit_root) {
    if (UnitInfo* info = info_of(unit_root)) info->add_bonus_resist(ToughResistPerStack);
}

// Works out how much of the resisted damage the stacks themselves absorbed, counting other resist
// as used first, and charges whole stacks, rounded up. With 3 stacks (6 resist), a total resist of
// 10 and 7 resisted, other resist is 4, absorbed is 3 and spent is (3 + 1) / 2 = 2.
void ToughBuff::on_damage_taken(int, DamagePacket::DamageType kind, int resisted) {
    UnitInfo* info = info_of(unit_.get());
    if (!info || kind != DamagePacket::DamageType::DIRECT || stack_count <= 0 || resisted <= 0) return;
    const int tough_resist = stack_count * ToughResistPerStack;
    const int other_resist = info->get_resist() - tough_resist;
    const int absorbed = std::clamp(resisted - other_resist, 0, tough_resist);
    if (absorbed == 0) return;
    const int spent = std::min(stack_count, (absorbed + ToughResistPerStack - 1) / ToughResistPerStack);
    // The resist comes off along with the stacks it belongs to, so the bonus stays at
    // ToughResistPerStack times stack_count and on_type_ended has just the remaining stacks to
    // take back.
    info->remove_bonus_resist(ToughResistPerStack * spent);
    _spend_stacks(spent);
}

void ToughBuff::on_type_ended(UnitRoot* unit_root) {
    if (UnitInfo* info = info_of(unit_root)) {
        info->damage_taken.disconnect(damage_connection_);
        if (stack_count > 0) info->remove_bonus_resist(ToughResistPerStack * stack_count);
    }
    damage_connection_ = {};
    stack_count = 0;
}

void QuickBuff::on_instance_activated(UnitRoot* unit_root) {
    if (UnitInfo* info = info_of(unit_root)) {
        // The boost is granted once per activation, not per stack, so on_type_ended takes back the
        // same single amount.
        info->add_bonus_stat(UnitStat::AGILITY, QuickAgilityBoost);
        buff_stat(unit_root, buff_type, UnitStat::AGILITY, QuickAgilityBoost, "swift agi", true);
    }
    BuffEffect::on_instance_activated(unit_root);
}

void QuickBuff::on_type_ended(UnitRoot* unit_root) {
    if (UnitInfo* info = info_of(unit_root)) {
        info->remove_bonus_stat(UnitStat::AGILITY, QuickAgilityBoost);
        buff_stat(unit_root, buff_type, UnitStat::AGILITY, QuickAgilityBoost, "swift agi", false);
    }
    BuffEffect::on_type_ended(unit_root);
}

void AwareBuff::on_instance_activated(UnitRoot* unit_root) {
    unit_ = eng::WeakRef<UnitRoot>(unit_root);
    if (UnitInfo* info = info_of(unit_root)) {
        stagger_connection_ =
            info->stagger_taken.connect(this, [this](double amount, UnitRoot* attacker, bool reflected) {
                on_stagger_taken(amount, attacker, reflected);
            });
    }
    add_stack(unit_root);
}

// Reflected stagger is ignored, which keeps two aware units from passing one stagger back and
// forth; the reflection below therefore goes out with its flag set. A stack is spent even when the
// attacker is gone or dead.
void AwareBuff::on_stagger_taken(double amount, UnitRoot* attacker, bool is_reflected) {
    if (stack_count <= 0 || is_reflected) return;
    UnitRoot* unit = unit_.get();
    UnitInfo* attacker_info = info_of(attacker);
    if (attacker_info && !attacker_info->is_dead) {
        attacker_info->deal_stagger(amount, unit, true);
        buff_tick(unit, attacker, buff_type, amount,
                  name_of(unit) + " counter-read (" + two_decimals(amount) + " stagger reflected)");
    }
    _spend_stacks(1);
}

void AwareBuff::on_type_ended(UnitRoot* unit_root) {
    if (UnitInfo* info = info_of(unit_root)) info->stagger_taken.disconnect(stagger_connection_);
    stagger_connection_ = {};
}

void WiredBuff::on_tick(UnitRoot* unit_root) {
    UnitInfo* info = info_of(unit_root);
    if (!info || info->is_staggered) return;
    eng::Object* from = _safe_source();
    if (info->current_overcast > 0.0) {
        info->tick_overcast(SpeedGain);
        buff_tick(unit_root, from, buff_type, SpeedGain,
                  info->display_name + " wired (cast -" + two_decimals(SpeedGain) + ")");
        return;
    }
    // Clips the gain to the room left on the bar: at 9.8 of 10 a tick adds 0.2, and a full bar
    // returns before anything is reported.
    const double gain = std::min(SpeedGain, info->max_speed - info->current_speed);
    if (gain <= 0.0 || eng::is_equal_approx(gain, 0.0)) return;
    info->add_speed(gain);
    buff_tick(unit_root, from, buff_type, gain,
              info->display_name + " wired (spd +" + two_decimals(gain) + ")");
}

void IonicBuff::on_instance_activated(UnitRoot* unit_root) {
    unit_ = eng::WeakRef<UnitRoot>(unit_root);
    if (UnitInfo* info = info_of(unit_root)) {
        damage_connection_ = info->damage_taken.connect(
            this, [this](int amount, DamagePacket::DamageType, int) { on_damage_taken(amount); });
    }
    buff_note(LogCategory::EFFECT_ACTIVATE, unit_root, buff_type, name_of(unit_root) + " is ionic");
    BuffEffect::on_instance_activated(unit_root);
}

// Converts damage of whatever type into speed, so 30 damage gives 1.5, cut to the room left below
// max_speed. A staggered unit gains nothing.
void IonicBuff::on_damage_taken(int amount) {
    UnitRoot* unit = unit_.get();
    UnitInfo* info = info_of(unit);
    if (!info || amount <= 0 || info->is_staggered) return;
    const double gain = std::min(amount * SpeedPerDamage, info->max_speed - info->current_speed);
    if (gain <= 0.0 || eng::is_equal_approx(gain, 0.0)) return;
    info->add_speed(gain);
    buff_tick(unit, _safe_source(), buff_type, gain,
              info->display_name + " ionic charge (spd +" + two_decimals(gain) + ")");
}

void IonicBuff::on_type_ended(UnitRoot* unit_root) {
    if (UnitInfo* info = info_of(unit_root)) info->damage_taken.disconnect(damage_connection_);
    damage_connection_ = {};
    buff_note(LogCategory::EFFECT_EXPIRE, unit_root, buff_type, name_of(unit_root) + " ionic expired");
    BuffEffect::on_type_ended(unit_root);
}

void LucidBuff::on_instance_activated(UnitRoot* unit_root) {
    unit_ = eng::WeakRef<UnitRoot>(unit_root);
    if (UnitInfo* info = info_of(unit_root)) {
        // This entry arms the refusal; on_type_ended takes one out again if the list still holds
        // any, which covers a buff that runs out unused.
        info->negate_next_overcast.push_back(1);
        negated_connection_ = info->overcast_negated.connect(this, [this] { on_overcast_negated(); });
    }
    buff_note(LogCategory::EFFECT_ACTIVATE, unit_root, buff_type, name_of(unit_root) + " is lucid");
    BuffEffect::on_instance_activated(unit_root);
}

void LucidBuff::on_overcast_negated() {
    if (is_ended) return;
    // Set before the emit so that tick, which checks the flag, cannot announce the same end a
    // second time.
    is_ended = true;
    duration_ended.emit(0.0);
}

void LucidBuff::on_type_ended(UnitRoot* unit_root) {
    if (UnitInfo* info = info_of(unit_root)) {
        if (!info->negate_next_overcast.empty()) info->negate_next_overcast.pop_back();
        info->overcast_negated.disconnect(negated_connection_);
    }
    negated_connection_ = {};
    buff_note(LogCategory::EFFECT_EXPIRE, unit_root, buff_type, name_of(unit_root) + " lucid expired");
    BuffEffect::on_type_ended(unit_root);
}

}  // namespace quib
