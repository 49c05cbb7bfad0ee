/*
 * Carries out the debuffs on their unit: periodic ones act in on_tick, Open and Weak spend stacks
 * when a signal reports a hit or an attack, Slow shifts a stat for its lifetime, and Warp Mind
 * acts as a cast exits. What activation connects or adds, on_type_ended reverses with the same
 * connection or the same signed amount. Stack costs come from EffectGlob's cascade functions, and
 * _spend_stacks starts the end once no stacks are left.
 */
#include "main/effect/debuffs.h"

#include <algorithm>

#include "engine/core/math.h"
#include "main/effect/effect_kind_support.h"

namespace quib {

using effect_kind::debuff_note;
using effect_kind::debuff_tick;
using effect_kind::info_of;
using LogCategory = unit_battle::LogCategory;
using effect_kind::name_of;
using effect_kind::two_decimals;

void DamageOverTimeDebuff::on_tick(UnitRoot* unit_root) {
    UnitInfo* info = info_of(unit_root);
    if (!info) return;
    // Marked DOT, so handlers that answer only to DIRECT damage, such as those of Open and Tough,
    // keep their stacks. The source may be null here, since _safe_source returns null for a freed
    // one.
    const DamagePacket packet(_safe_source(), tick_damage_, DamagePacket::DamageType::DOT, this,
                              get_effect_name());
    info->apply_damage_packet(packet);
}

void OpenDebuff::on_instance_activated(UnitRoot* unit_root) {
    if (UnitInfo* info = info_of(unit_root)) {
        damage_connection_ =
            info->damage_taken.connect(this, [this](int, DamagePacket::DamageType kind, int) {
                // The count is checked because an effect whose last stack is spent stays connected
                // until its deferred end, and further hits before then must not spend again.
                if (kind != DamagePacket::DamageType::DIRECT || stack_count <= 0) return;
                _spend_stacks(EffectGlob::get_cascade_consume(stack_count));
            });
    }
    add_stack(unit_root);
}

void OpenDebuff::on_type_ended(UnitRoot* unit_root) {
    if (UnitInfo* info = info_of(unit_root)) info->damage_taken.disconnect(damage_connection_);
    damage_connection_ = {};
}

void WeakDebuff::on_instance_activated(UnitRoot* unit_root) {
    if (UnitInfo* info = info_of(unit_root)) {
        cast_connection_ = info->direct_attack_cast.connect(this, [this] {
            if (stack_count <= 0) return;
            _spend_stacks(EffectGlob::get_cascade_consume(stack_count));
        });
    }
    add_stack(unit_root);
}

void WeakDebuff::on_type_ended(UnitRoot* unit_root) {
    if (UnitInfo* info = info_of(unit_root)) info->direct_attack_cast.disconnect(cast_connection_);
    cast_connection_ = {};
}

void SlowDebuff::on_instance_activated(UnitRoot* unit_root) {
    if (UnitInfo* info = info_of(unit_root)) info->add_bonus_stat(UnitStat::AGILITY, -SlowAgilityPenalty);
    debuff_note(LogCategory::EFFECT_ACTIVATE, unit_root, debuff_type,
                name_of(unit_root) + " slowed (-" + std::to_string(SlowAgilityPenalty) + " agi)");
    DebuffEffect::on_instance_activated(unit_root);
}

void SlowDebuff::on_type_ended(UnitRoot* unit_root) {
    if (UnitInfo* info = info_of(unit_root)) info->remove_bonus_stat(UnitStat::AGILITY, -SlowAgilityPenalty);
    debuff_note(LogCategory::EFFECT_EXPIRE, unit_root, debuff_type, name_of(unit_root) + " slow expired");
    DebuffEffect::on_type_ended(unit_root);
}

// Replaces the base behavior of ending at the first cast exit. The tier is read before stacks are
// spent, so the overcast matches the count the cast ended with: tier 2 gives 3.0 + 1.5 * 2 = 6.0.
void WarpMindDebuff::_end_on_cast_exit(UnitRoot* unit_root) {
    UnitInfo* info = info_of(unit_root);
    if (!info || stack_count <= 0) return;
    const int tier = EffectGlob::get_cascade_tier(stack_count);
    unit_battle::log(LogCategory::OVERCAST, info->display_name + " overcast from Warp Mind", info);
    info->add_overcast(BaseOvercastAmount + OvercastCascadeBonus * tier);
    _spend_stacks(EffectGlob::get_cascade_consume(stack_count));
}

void HauntDebuff::on_tick(UnitRoot* unit_root) {
    UnitInfo* info = info_of(unit_root);
    if (!info || info->is_staggered) return;
    eng::Object* from = _safe_source();
    if (info->current_overcast > 0.0) {
        info->add_overcast(SpeedDrain);
        debuff_tick(unit_root, from, debuff_type, SpeedDrain,
                    info->display_name + " haunted (cast +" + two_decimals(SpeedDrain) + ")");
        return;
    }
    // Keeps speed from going below zero: with 0.3 left the drain is 0.3, and an empty bar returns
    // early.
    const double drain = std::min(SpeedDrain, info->current_speed);
    if (drain <= 0.0 || eng::is_equal_approx(drain, 0.0)) return;
    info->subtract_speed(drain);
    debuff_tick(unit_root, from, debuff_type, drain,
                info->display_name + " haunted (spd -" + two_decimals(drain) + ")");
}

}  // namespace quib
