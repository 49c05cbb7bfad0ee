#pragma once

#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace quib {

class Effect;
class Skill;
class SkillDeck;
class SkillModifier;
class UnitRoot;

// The power boost (or drain) that Amped and Dulled put on each cast of their unit: a modifier on the
// skill being cast that acts at its first hit, after which the effect spends its stacks.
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

}  // namespace quib
