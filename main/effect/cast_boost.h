#pragma once

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "main/effect/effect.h"

namespace quib {

class Skill;
class SkillDeck;
class SkillModifier;
class UnitRoot;

// The power boost (or drain) that Amped and Dulled put on each cast of their unit: a modifier on the
// skill being cast that acts at its first hit, after which the effect spends its stacks. Its work on
// the skill is defined with the skills (main/skill/cast_boost.cpp), so the effects need not know them.
class CastBoost {
public:
    struct Scale {
        double base_ratio;
        double cascade_ratio;
        double base_flat;
        double cascade_flat;
        // -1 drains.
        double sign;
    };

    CastBoost(Effect& effect, Scale scale) : effect_(effect), scale_(scale) {}
    ~CastBoost();
    CastBoost(const CastBoost&) = delete;
    CastBoost& operator=(const CastBoost&) = delete;

    void listen(UnitRoot* unit_root);
    void stop_listening();
    // A modifier still on a skill (a cast that ended before its first hit) comes off.
    void remove_modifier();
    bool has_modifier() const;

private:
    void on_skill_cast(Skill* skill);
    void on_modifier_activated();

    Effect& effect_;
    Scale scale_;
    eng::WeakRef<SkillDeck> deck_;
    eng::Connection cast_connection_;
    eng::WeakRef<Skill> skill_;
    eng::WeakRef<SkillModifier> modifier_;
};

// Amped and Dulled: a stacking effect whose stacks its boost spends on the unit's casts. A boost
// still attached at a cast's exit (the cast never hit) comes off; the effect ends there only
// without stacks.
template <typename Base>
class CastBoostedEffect : public Base {
public:
    template <typename Kind>
    CastBoostedEffect(Kind kind, eng::Object* source, CastBoost::Scale scale)
        : Base(kind, source, Effect::ENDLESS), boost(*this, scale) {}

    void on_instance_activated(UnitRoot* unit_root) override {
        Base::on_instance_activated(unit_root);
        boost.listen(unit_root);
    }
    void on_type_ended(UnitRoot* unit_root) override {
        boost.stop_listening();
        Base::on_type_ended(unit_root);
    }
    void _end_on_cast_exit(UnitRoot*) override {
        boost.remove_modifier();
        if (this->stack_count > 0 || this->is_ended) return;
        this->is_ended = true;
        this->duration_ended.emit(0.0);
    }
    void _on_stacks_cleared(UnitRoot*) override { boost.remove_modifier(); }

    CastBoost boost;
};

}  // namespace quib
