#include "main/effect/cast_boost.h"

#include "main/effect/effect.h"
#include "main/skill/skill.h"
#include "main/skill/skill_modifier.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_root.h"

namespace quib {

CastBoost::~CastBoost() { stop_listening(); }

void CastBoost::listen(UnitRoot* unit_root) {
    SkillDeck* deck = unit_root ? unit_root->get_skill_deck() : nullptr;
    if (!deck) return;
    deck_ = eng::WeakRef<SkillDeck>(deck);
    cast_connection_ = deck->skill_cast.connect(&effect_, [this](Skill* skill) { on_skill_cast(skill); });
}

void CastBoost::stop_listening() {
    if (SkillDeck* deck = deck_.get()) deck->skill_cast.disconnect(cast_connection_);
    deck_.reset();
    cast_connection_ = {};
}

bool CastBoost::has_modifier() const { return modifier_.get() != nullptr; }

void CastBoost::remove_modifier() {
    Skill* skill = skill_.get();
    SkillModifier* modifier = modifier_.get();
    if (skill && modifier) skill->remove_modifier(modifier);
    skill_.reset();
    modifier_.reset();
}

void CastBoost::on_skill_cast(Skill* skill) {
    if (!skill || effect_.stack_count <= 0) return;
    // One modifier per cast: one left from a cast that never hit goes first.
    remove_modifier();
    const int tier = EffectGlob::get_cascade_tier(effect_.stack_count);
    const double ratio = scale_.sign * (scale_.base_ratio + scale_.cascade_ratio * tier);
    const double flat = scale_.sign * (scale_.base_flat + scale_.cascade_flat * tier);
    SkillModifier* modifier = skill->add_modifier(std::make_shared<PowerBoostModifierDef>(ratio, flat));
    if (!modifier) return;
    skill_ = eng::WeakRef<Skill>(skill);
    modifier_ = eng::WeakRef<SkillModifier>(modifier);
    modifier->modifier_activated.connect(&effect_, [this] { on_modifier_activated(); });
}

void CastBoost::on_modifier_activated() {
    effect_._spend_stacks(EffectGlob::get_cascade_consume(effect_.stack_count));
    remove_modifier();
}

}  // namespace quib
