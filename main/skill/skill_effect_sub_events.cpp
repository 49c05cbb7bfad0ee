/*
 * Turns a skill's share of points into buffs and debuffs on the gathered targets, at the per-kind
 * prices in the two DurationDict tables. Both on_hit methods buy whole units only, pay once
 * however many targets there are, and return what is left for the next sub-event. Stacking kinds
 * become that many endless effects, while other kinds become one effect lasting the units bought
 * times the period. Buff stacks marked as deferred wait in pending_ until the caster's
 * ticking_entered signal, and death signals remove them if the caster or a target dies first.
 */
#include "main/skill/skill_effect_sub_events.h"

#include <algorithm>
#include <cmath>

#include "main/effect/debuffs.h"
#include "main/effect/effect.h"
#include "main/skill/logged_skill.h"
#include "main/skill/skill.h"
#include "main/skill/skill_battle.h"
#include "main/skill/skill_defs.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

// Whole units bought; a hair of rounding must not cost one.
int whole_units(double points, double cost) { return static_cast<int>(std::floor(points / cost + 1e-9)); }

// Stacks have no period: on_hit reads only the cost for stacking kinds, so the 1.0 has no effect
// there.
constexpr EffectPrice stack_price(double cost) { return {cost, 1.0}; }
// With 14 points, floor(14 / 6.5) gives 2 periods, so the effect lasts 6 seconds and 1 point is
// left over.
constexpr EffectPrice time_price() { return {6.5, 3.0}; }

// One tick period, costing what the tick deals.
template <typename Debuff>
constexpr EffectPrice tick_price() {
    // Cost and period come from the debuff's own constants, so changing its tick damage or rate
    // also changes what skills can buy.
    return {Debuff::TickDamage * SkillDefs::DamagePerPointDOT, Debuff::TickRate};
}

// One tick period of a speed drain, costing three times what it drains.
template <typename Debuff>
constexpr EffectPrice drain_price() {
    return {Debuff::SpeedDrain * 3.0, Debuff::TickRate};
}

using Prices = EffectPrice[];

}  // namespace

// Picks the price column out of each row of the kind table. on_hit indexes the resulting arrays by
// the enum's number, so the rows must stay in enum order.
#define QUIB_KIND_PRICE(name, kind, shape, price, ...) price,
const std::array<EffectPrice, EffectGlob::BUFF_COUNT> SkillBuffSubEvent::DurationDict =
    per_kind<EffectGlob::BUFF_COUNT>(Prices{QUIB_BUFF_KINDS(QUIB_KIND_PRICE)});
const std::array<EffectPrice, EffectGlob::DEBUFF_COUNT> SkillDebuffSubEvent::DurationDict =
    per_kind<EffectGlob::DEBUFF_COUNT>(Prices{QUIB_DEBUFF_KINDS(QUIB_KIND_PRICE)});
#undef QUIB_KIND_PRICE

bool SkillBuffSubEvent::is_stack_buff(BuffType buff) { return EffectGlob::buff_traits(buff).can_stack; }

SkillBuffSubEvent::SkillBuffSubEvent(std::shared_ptr<const SkillSubEventDef> def)
    : SkillSubEvent(std::move(def)) {
    // Reads the base's sub_event_def because def has been moved from. A null definition or one of
    // another type leaves buff_type at its default.
    if (const auto* buff = dynamic_cast<const BuffSubEventDef*>(sub_event_def.get()))
        buff_type = buff->buff_type;
}

// The connected lambdas capture this, so their connections are cut before the object goes away.
SkillBuffSubEvent::~SkillBuffSubEvent() { stop_listening(); }

double SkillBuffSubEvent::on_hit(Skill& skill, double remainder) {
    gather_targets(skill);
    eng::Object* source = skill.owner_node.get();
    double points = points_for(skill, remainder);
    const EffectPrice& price = DurationDict[static_cast<size_t>(buff_type)];
    if (is_stack_buff(buff_type)) {
        const int n = whole_units(points, price.reduction_amount);
        if (n > 0) {
            UnitRoot* caster = skill.owner_unit();
            // Deferral needs a caster to wait for; without one the stacks land at once.
            if (caster && EffectGlob::buff_traits(buff_type).stack_deferred) {
                queue_add_stacks(caster, n);
            } else {
                for (UnitRoot* target : targets_to_hit) add_stack_buff_to_target(skill, source, target, n);
            }
            // Queued stacks are paid for here, and nothing is refunded if they are dropped later.
            points -= n * price.reduction_amount;
        }
    } else {
        const int w = whole_units(points, price.reduction_amount);
        // Too few points for one period would leave a multi-target buff with no effect at all.
        // Instead the first target gets one full period and the points are used up: 5 points at
        // 6.5 per 3 seconds gives that target 3 seconds. A single-target buff adds nothing in this
        // case and passes its points on.
        if (w == 0 && is_multi_target() && !targets_to_hit.empty()) {
            add_buff_to_target(skill, source, targets_to_hit.front(), price.duration_per_reduction);
            points = 0.0;
        } else {
            const double duration = w * price.duration_per_reduction;
            points -= w * price.reduction_amount;
            if (duration > 0.0) {
                for (UnitRoot* target : targets_to_hit) add_buff_to_target(skill, source, target, duration);
            }
        }
    }
    // What is left of a multi-target share goes back multiplied by 3, so 1 point left here reaches
    // the next sub-event as 3.
    if (is_multi_target()) points *= SkillDefs::MultiTargetDivisor;
    return points;
}

void SkillBuffSubEvent::add_stack_buff_to_target(Skill& skill, eng::Object* source, UnitRoot* target,
                                                 int stack_count) {
    // Each stack is a separate effect, but the log gets a single entry with the count.
    for (int i = 0; i < stack_count; ++i) {
        EffectGlob::apply_to_unit(EffectGlob::get().create_buff_effect(source, buff_type, Effect::ENDLESS),
                                  target);
    }
    if (SkillBattle* battle = skill_battle_for("log_battle_event"))
        battle->log_skill_buff(target, buff_type, stack_count, skill.logged());
}

void SkillBuffSubEvent::add_buff_to_target(Skill& skill, eng::Object* source, UnitRoot* target,
                                           double duration) {
    EffectGlob::apply_to_unit(EffectGlob::get().create_buff_effect(source, buff_type, duration), target);
    if (SkillBattle* battle = skill_battle_for("log_battle_event"))
        battle->log_skill_buff(target, buff_type, duration, skill.logged());
}

void SkillBuffSubEvent::queue_add_stacks(UnitRoot* caster, int stacks) {
    Pending pending;
    pending.stacks = stacks;
    for (UnitRoot* target : targets_to_hit) {
        pending.targets.emplace_back(target);
        // A target in several batches needs only one death connection, since on_unit_died removes
        // it from all of them.
        const bool watched = std::any_of(death_watch_.begin(), death_watch_.end(),
                                         [target](const auto& watch) { return watch.first.get() == target; });
        if (watched) continue;
        if (UnitInfo* info = target->get_unit_info()) {
            eng::WeakRef<UnitRoot> ref(target);
            death_watch_.emplace_back(ref, info->died.connect(this, [this, ref] { on_unit_died(ref); }));
        }
    }
    pending_.push_back(std::move(pending));
    // One ticking connection serves all batches; stop_listening clears it so that a later hit
    // connects again.
    if (!ticking_connection_) listen_to_caster(caster);
}

void SkillBuffSubEvent::listen_to_caster(UnitRoot* caster) {
    UnitInfo* info = caster->get_unit_info();
    if (!info) return;
    pending_caster_ = eng::WeakRef<UnitRoot>(caster);
    ticking_connection_ = info->ticking_entered.connect(this, [this] { deliver_pending(); });
    eng::WeakRef<UnitRoot> ref(caster);
    death_watch_.emplace_back(ref, info->died.connect(this, [this, ref] { on_unit_died(ref); }));
}

void SkillBuffSubEvent::deliver_pending() {
    // The batches are taken out and the signals cut before any effect is applied, so stacks queued
    // meanwhile start a new wait instead of changing the list being walked.
    std::vector<Pending> pending = std::move(pending_);
    stop_listening();
    // The skill is found again through the event's parent, as the reference given to on_hit is not
    // kept. If it cannot be found, the batches are discarded.
    auto* skill = dynamic_cast<Skill*>(skill_event ? skill_event->get_parent() : nullptr);
    if (!skill) return;
    eng::Object* source = skill->owner_node.get();
    for (const Pending& p : pending) {
        for (const auto& ref : p.targets) {
            UnitRoot* target = ref.get();
            const UnitInfo* info = target ? target->get_unit_info() : nullptr;
            // Time has passed since the hit, so a target may have been freed, killed or queued for
            // deletion.
            if (!info || info->is_dead || target->is_queued_for_deletion()) continue;
            add_stack_buff_to_target(*skill, source, target, p.stacks);
        }
    }
}

// The caster's death cancels everything that waits; a target's death only takes that target out of
// each batch.
void SkillBuffSubEvent::on_unit_died(eng::WeakRef<UnitRoot> unit) {
    if (unit.get() == pending_caster_.get()) {
        drop_pending_stacks();
        return;
    }
    for (Pending& p : pending_)
        std::erase_if(p.targets, [&](const auto& ref) { return ref.get() == unit.get(); });
}

// Units already gone are skipped through their weak references, so this can run at any time, even
// with nothing connected.
void SkillBuffSubEvent::stop_listening() {
    if (UnitRoot* caster = pending_caster_.get()) {
        if (UnitInfo* info = caster->get_unit_info()) info->ticking_entered.disconnect(ticking_connection_);
    }
    for (auto& [ref, connection] : death_watch_) {
        if (UnitRoot* unit = ref.get()) {
            if (UnitInfo* info = unit->get_unit_info()) info->died.disconnect(connection);
        }
    }
    death_watch_.clear();
    ticking_connection_ = {};
    pending_caster_.reset();
}

void SkillBuffSubEvent::drop_pending_stacks() {
    pending_.clear();
    stop_listening();
}

// Counts stacks per target: 2 stacks for 3 targets plus 1 stack for 1 target gives 7.
int SkillBuffSubEvent::pending_stack_count() const {
    int total = 0;
    for (const Pending& p : pending_) total += p.stacks * static_cast<int>(p.targets.size());
    return total;
}

bool SkillDebuffSubEvent::is_stack_debuff(DebuffType debuff) {
    return EffectGlob::debuff_traits(debuff).can_stack;
}

bool SkillDebuffSubEvent::is_tick_debuff(DebuffType debuff) {
    return EffectGlob::debuff_traits(debuff).ticks;
}

SkillDebuffSubEvent::SkillDebuffSubEvent(std::shared_ptr<const SkillSubEventDef> def)
    : SkillSubEvent(std::move(def)) {
    if (const auto* debuff = dynamic_cast<const DebuffSubEventDef*>(sub_event_def.get()))
        debuff_type = debuff->debuff_type;
}

// Follows the buff version, except that stacks land at once and are never queued.
double SkillDebuffSubEvent::on_hit(Skill& skill, double remainder) {
    gather_targets(skill);
    eng::Object* source = skill.owner_node.get();
    double points = points_for(skill, remainder);
    const EffectPrice& price = DurationDict[static_cast<size_t>(debuff_type)];
    const int w = whole_units(points, price.reduction_amount);
    if (is_stack_debuff(debuff_type)) {
        if (w > 0) {
            for (UnitRoot* target : targets_to_hit) add_stack_debuff_to_target(skill, source, target, w);
            points -= w * price.reduction_amount;
        }
    } else {
        // Stays 0 when the fallback below runs, so the loop after it does not hit the first target
        // a second time.
        double duration = 0.0;
        // Only ticking debuffs get the one-period fallback. Other timed debuffs that cannot afford
        // a period do nothing and keep their points.
        if (is_tick_debuff(debuff_type) && w == 0 && is_multi_target() && !targets_to_hit.empty()) {
            add_debuff_to_target(skill, source, targets_to_hit.front(), price.duration_per_reduction);
            points = 0.0;
        } else {
            duration = w * price.duration_per_reduction;
            points -= w * price.reduction_amount;
        }
        if (duration > 0.0) {
            for (UnitRoot* target : targets_to_hit) add_debuff_to_target(skill, source, target, duration);
        }
    }
    if (is_multi_target()) points *= SkillDefs::MultiTargetDivisor;
    return points;
}

void SkillDebuffSubEvent::add_stack_debuff_to_target(Skill& skill, eng::Object* source, UnitRoot* target,
                                                     int stack_count) {
    for (int i = 0; i < stack_count; ++i) {
        EffectGlob::apply_to_unit(
            EffectGlob::get().create_debuff_effect(source, debuff_type, Effect::ENDLESS), target);
    }
    if (SkillBattle* battle = skill_battle_for("log_battle_event"))
        battle->log_skill_debuff(target, debuff_type, stack_count, skill.logged());
}

void SkillDebuffSubEvent::add_debuff_to_target(Skill& skill, eng::Object* source, UnitRoot* target,
                                               double duration) {
    EffectGlob::apply_to_unit(EffectGlob::get().create_debuff_effect(source, debuff_type, duration), target);
    if (SkillBattle* battle = skill_battle_for("log_battle_event"))
        battle->log_skill_debuff(target, debuff_type, duration, skill.logged());
}

}  // namespace quib
