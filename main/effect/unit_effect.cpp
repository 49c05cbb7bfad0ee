/*
 * Runs the effects of one key on a unit, one after another, by the unit's battle clock. Effects
 * are queued first; initialize then connects to the unit info's time signal and starts the front
 * one. Each clock tick goes to the current effect, whose own signals come back here to call
 * on_tick or to move on to the next. When an effect ends with nothing queued, the clock is let go
 * and type_ended is emitted.
 */
#include "main/effect/unit_effect.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "main/effect/effect.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

UnitEffect::~UnitEffect() {
    disconnect_current();
    if (UnitInfo* info = clock_info_.get()) info->time_ticked.disconnect(time_connection_);
}

void UnitEffect::initialize(UnitRoot* root) {
    unit_root = root;
    // The host runs the effect; the guest's copy only shows it.
    if (display_only_) return;
    if (UnitInfo* info = root ? root->get_unit_info() : nullptr) {
        time_connection_ = info->time_ticked.connect(this, &UnitEffect::on_speed_ticked);
        clock_info_ = info;
    }
    // Needs at least one queued effect: the key is read from the one popped here.
    pop_next_effect(0.0);
    if (current_effect) unique_key = current_effect->get_unique_key();
}

void UnitEffect::add_effect_to_array(std::shared_ptr<Effect> effect) { effects.push_back(std::move(effect)); }

void UnitEffect::add_stack() {
    if (current_effect) current_effect->add_stack(unit_root.get());
}

void UnitEffect::disconnect_current() {
    if (!current_effect) return;
    current_effect->tick_triggered.disconnect(tick_connection_);
    current_effect->duration_ended.disconnect(end_connection_);
    tick_connection_ = {};
    end_connection_ = {};
}

void UnitEffect::pop_next_effect(double extra_duration, bool activate) {
    ENG_DEV_CHECK(!effects.empty(), "pop_next_effect: no effect is queued");
    if (effects.empty()) return;
    disconnect_current();
    current_effect = std::move(effects.front());
    effects.pop_front();
    tick_connection_ = current_effect->tick_triggered.connect(this, &UnitEffect::on_effect_tick_triggered);
    end_connection_ = current_effect->duration_ended.connect(this, &UnitEffect::on_effect_duration_ended);
    // Successors come in with activate false, so activated_effect stays the first effect, and the
    // one that got on_instance_activated also gets on_type_ended.
    if (activate) {
        activated_effect = current_effect;
        current_effect->on_instance_activated(unit_root.get());
    }
    // Time left over from the ended effect is spent on this one: with 0.5 over, it is ticked by
    // 0.5 at once instead of starting fresh.
    if (!eng::is_equal_approx(extra_duration, 0.0)) current_effect->tick(extra_duration);
}

void UnitEffect::on_speed_ticked(double tick_amount) {
    if (display_only_) return;
    // The tick may end the key; hold the effect until the call returns.
    if (std::shared_ptr<Effect> effect = current_effect) effect->tick(tick_amount);
}

void UnitEffect::on_effect_tick_triggered() {
    if (std::shared_ptr<Effect> effect = current_effect) effect->on_tick(unit_root.get());
}

void UnitEffect::on_effect_duration_ended(double extra_duration) {
    if (final_effect_finished) return;
    if (effects.empty()) {
        finish_final_effect();
    } else {
        pop_next_effect(extra_duration, false);
    }
}

void UnitEffect::finish_final_effect() {
    ENG_DEV_CHECK(!final_effect_finished, "finish_final_effect: the key has already ended");
    if (final_effect_finished) return;
    // Set before on_type_ended runs, so that a duration_ended arriving from within it returns
    // early instead of finishing twice.
    final_effect_finished = true;
    if (UnitInfo* info = clock_info_.get()) info->time_ticked.disconnect(time_connection_);
    clock_info_.reset();
    time_connection_ = {};
    std::shared_ptr<Effect> activated = activated_effect;
    if (activated) activated->on_type_ended(unit_root.get());
    disconnect_current();
    current_effect.reset();
    effects.clear();
    type_ended.emit();
}

std::shared_ptr<UnitEffect> UnitEffect::make_display_only(const std::string& unique_key, bool can_stack,
                                                          int stack_count, double duration) {
    EffectType type = EffectType::BUFF;
    int subtype = -1;
    EffectGlob::parse_key(unique_key, type, subtype);
    auto effect = std::make_shared<Effect>(type, nullptr, duration);
    effect->can_stack = can_stack;
    effect->stack_count = stack_count;
    auto holder = std::make_shared<UnitEffect>();
    // Both pointers share one effect, so a reader of either sees the same stack count and
    // duration.
    holder->unique_key = unique_key;
    holder->current_effect = effect;
    holder->activated_effect = effect;
    holder->display_only_ = true;
    return holder;
}

// The running effect's duration plus those queued: 3.0 running with two of 2.0 waiting gives 7.0,
// and an empty holder gives 0.0.
double UnitEffect::get_total_duration() const {
    double total = current_effect ? current_effect->duration : 0.0;
    for (const auto& effect : effects) total += effect->duration;
    return total;
}

}  // namespace quib
