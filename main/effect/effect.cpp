/*
 * Runs the life of an effect: on_instance_activated starts it, a timer, spent stacks or a cast's
 * exit bring it to an end, and on_type_ended cleans up. Timed and stacking effects part ways on
 * can_stack: tick counts down only without it, and the base connects to cast exits only with it.
 * Ends are announced through duration_ended, with is_ended set beforehand so that one end is not
 * announced twice. Buffs and debuffs supply their own names, keys and traits, while the stagger
 * and heat target effects add their work to the same hooks.
 */
#include "main/effect/effect.h"

#include "engine/core/log.h"
#include "main/effect/effect_kind_support.h"
#include "main/unit/unit_battle_link.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

using effect_kind::info_of;

namespace {

// A stack line names the unit as the player knows it and the effect's count at this moment.
void log_stack_line(const Effect& effect, UnitRoot* unit_root, unit_battle::EffectLine line) {
    const UnitInfo* info = info_of(unit_root);
    unit_battle::log_effect_line(unit_battle::LogCategory::EFFECT_STACK, line, info,
                                 info ? std::string_view(info->display_name) : std::string_view(),
                                 effect.get_effect_name(), effect.stack_count);
}

}  // namespace

Effect::Effect(EffectType type, eng::Object* source_, double duration_)
    : effect_type(type), source(source_), duration(duration_) {
    // Kept because a freed source can no longer be asked for its name when _safe_source reports
    // it.
    if (source_) source_class_name = source_->get_class_name();
}

Effect::~Effect() {
    // Covers an effect destroyed without on_type_ended; after a normal end cast_exit_info_ is
    // already reset, and a freed info yields null.
    if (UnitInfo* info = cast_exit_info_.get()) info->casting_exited.disconnect(cast_exit_connection_);
}

const std::string& Effect::get_effect_name() const { return EffectGlob::type_pretty_name(effect_type); }

void Effect::on_instance_activated(UnitRoot* unit_root) {
    if (!can_stack) return;
    if (UnitInfo* info = info_of(unit_root)) {
        eng::WeakRef<UnitRoot> unit(unit_root);
        cast_exit_connection_ =
            info->casting_exited.connect(this, [this, unit] { _end_on_cast_exit(unit.get()); });
        cast_exit_info_ = info;
    }
    add_stack(unit_root);
}

void Effect::tick(double delta) {
    if (can_stack) return;
    duration -= delta;
    if (duration <= 0.0 && !is_ended) {
        is_ended = true;
        // Passes on the time overrun: with 0.1 left and a delta of 0.25, the signal carries 0.15.
        duration_ended.emit(-duration);
    }
}

void Effect::on_tick(UnitRoot*) {}

void Effect::on_type_ended(UnitRoot* unit_root) {
    if (!can_stack) return;
    if (UnitInfo* info = cast_exit_info_.get()) info->casting_exited.disconnect(cast_exit_connection_);
    cast_exit_info_.reset();
    cast_exit_connection_ = {};
    _on_stacks_cleared(unit_root);
    log_stack_line(*this, unit_root, unit_battle::EffectLine::STACK_LOST);
}

void Effect::add_stack(UnitRoot* unit_root) { _add_stack(unit_root); }

std::string Effect::get_unique_key() const { return EffectGlob::get_effect_key(effect_type); }

void Effect::_end_on_cast_exit(UnitRoot*) {
    if (is_ended) return;
    is_ended = true;
    duration_ended.emit(0.0);
}

void Effect::_on_stack_added(UnitRoot*) {}

void Effect::_on_stacks_cleared(UnitRoot*) {}

void Effect::_add_stack(UnitRoot* unit_root) {
    stack_count += 1;
    _on_stack_added(unit_root);
    stack_count_changed.emit(stack_count);
    log_stack_line(*this, unit_root, unit_battle::EffectLine::STACK_GAINED);
}

void Effect::_spend_stacks(int count) {
    stack_count -= count;
    stack_count_changed.emit(stack_count);
    // The flag goes up at once although the end itself is deferred, so spending again in the same
    // frame queues no second call.
    if (stack_count <= 0 && !is_ended) {
        is_ended = true;
        // The key stays on the unit until the end of the frame. A stack that lands on it meanwhile
        // keeps it going rather than ending with it.
        eng::detail::queue_deferred_call(life_ref(), [this] {
            if (stack_count > 0) {
                is_ended = false;
                return;
            }
            duration_ended.emit(0.0);
        });
    }
}

// At most one period fires per call and the rest is carried over: with a period of 2.0, a counter
// of 1.9 and a delta of 0.25, it fires and keeps 0.15.
bool Effect::_count_period(double delta, double period) {
    period_counter += delta;
    // Slices of a frame's length add up to a period only within rounding.
    if (period_counter + 1e-9 < period) return false;
    period_counter -= period;
    tick_triggered.emit();
    return true;
}

eng::Object* Effect::_safe_source() {
    if (eng::Object* s = source.get()) return s;
    if (!source_class_name.empty()) {
        unit_battle::log(unit_battle::LogCategory::SYSTEM,
                         eng::strf("effect %s: source freed (was %s)", get_effect_name().c_str(),
                                   source_class_name.c_str()));
        // Clearing the name makes this a one-time report; later calls just return null.
        source_class_name.clear();
    }
    return nullptr;
}

BuffEffect::BuffEffect(BuffType buff, eng::Object* source_, double duration_)
    : Effect(EffectType::BUFF, source_, duration_), buff_type(buff) {
    const auto& traits = EffectGlob::buff_traits(buff);
    // Whether a buff stacks depends on its kind and is looked up here, so tick and
    // on_instance_activated follow the traits rather than the duration the caller passed.
    can_stack = traits.can_stack;
    stack_deferred = traits.stack_deferred;
}

const std::string& BuffEffect::get_effect_name() const { return EffectGlob::buff_pretty_name(buff_type); }

std::string BuffEffect::get_unique_key() const { return EffectGlob::get_buff_key(buff_type); }

DebuffEffect::DebuffEffect(DebuffType debuff, eng::Object* source_, double duration_)
    : Effect(EffectType::DEBUFF, source_, duration_), debuff_type(debuff) {
    can_stack = EffectGlob::debuff_traits(debuff).can_stack;
}

const std::string& DebuffEffect::get_effect_name() const {
    return EffectGlob::debuff_pretty_name(debuff_type);
}

std::string DebuffEffect::get_unique_key() const { return EffectGlob::get_debuff_key(debuff_type); }

StaggeredEffect::StaggeredEffect(double duration_) : Effect(EffectType::STAGGERED, nullptr, duration_) {}

// Lifts the stagger at the end of the type instead of in tick, so an end not caused by the timer
// recovers the unit too.
void StaggeredEffect::on_type_ended(UnitRoot* unit_root) {
    if (UnitInfo* info = info_of(unit_root)) {
        info->recover_from_stagger();
        unit_battle::log(unit_battle::LogCategory::STAGGER_RECOVER,
                         info->display_name + " recovered from Stagger", info);
    }
    Effect::on_type_ended(unit_root);
}

// Built on the first call and shared by the heat materials from then on; what differs between
// figures goes through each material's own tint.
std::shared_ptr<eng::Shader> HeatTargetMaterial::burning_outline() {
    // The engine's outline, under its own name, drawn as an ember edge round the figure.
    static auto shader = [] {
        auto s = std::make_shared<eng::Shader>(SHADER_PATH, eng::Shader::outline()->get_fragment());
        s->set_default_parameter("tint", eng::Color(1, 1, 1, 1));
        s->set_default_parameter("outline_color", eng::Color(1.0, 0.45, 0.1, 1.0));
        s->set_default_parameter("width", 2.0);
        return s;
    }();
    return shader;
}

HeatTargetMaterial::HeatTargetMaterial() : eng::ShaderMaterial(burning_outline()) {
    set_tint(eng::Color(1.0, 1.0, 1.0, 1.0));
}

eng::Color HeatTargetMaterial::get_tint() const {
    const eng::ShaderParam* tint = get_shader_parameter("tint");
    const eng::Color* color = tint ? std::get_if<eng::Color>(tint) : nullptr;
    // Falls back to white when the parameter is absent or holds another type.
    return color ? *color : eng::Color(1.0, 1.0, 1.0, 1.0);
}

HeatTargetEffect::HeatTargetEffect()
    : Effect(EffectType::HEAT_TARGET, nullptr, ENDLESS), material(std::make_shared<HeatTargetMaterial>()) {}

void HeatTargetEffect::on_instance_activated(UnitRoot* unit_root) {
    Effect::on_instance_activated(unit_root);
    if (UnitSkeleton* skeleton = unit_root ? unit_root->get_skeleton() : nullptr) {
        // Takes over the figure's current color so that the swap to this material does not lose
        // it.
        material->set_tint(skeleton->current_color);
        skeleton->normal_material = material;
    }
}

void HeatTargetEffect::on_type_ended(UnitRoot* unit_root) {
    Effect::on_type_ended(unit_root);
    if (UnitSkeleton* skeleton = unit_root ? unit_root->get_skeleton() : nullptr) {
        // Another material may have replaced this one since, and that one must stay.
        if (skeleton->normal_material == material) skeleton->normal_material.reset();
    }
}

// Left empty so that the countdown in Effect::tick does not touch this effect.
void HeatTargetEffect::tick(double) {}

// Switching on replaces whatever normal material is set, while switching off removes only this
// effect's own. The tint stays as activation set it.
void HeatTargetEffect::set_outline_enabled(bool enabled, UnitRoot* unit_root) {
    UnitSkeleton* skeleton = unit_root ? unit_root->get_skeleton() : nullptr;
    if (!skeleton) return;
    if (enabled) {
        skeleton->normal_material = material;
    } else if (skeleton->normal_material == material) {
        skeleton->normal_material.reset();
    }
}

}  // namespace quib
