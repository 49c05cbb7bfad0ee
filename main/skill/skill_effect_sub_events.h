#pragma once

#include <array>
#include <vector>

#include "engine/core/signal.h"
#include "main/effect/effect_glob.h"
#include "main/skill/skill_sub_event.h"

namespace eng {
class Object;
}

namespace quib {

// What one unit of a buff or debuff costs: points per stack or per period, and the period's seconds.
struct EffectPrice {
    double reduction_amount;
    double duration_per_reduction;
};

class SkillBuffSubEvent : public SkillSubEvent {
public:
    // Both read the kind's row in the effect kind table.
    static const std::array<EffectPrice, EffectGlob::BUFF_COUNT> DurationDict;
    static bool is_stack_buff(BuffType buff);

    explicit SkillBuffSubEvent(std::shared_ptr<const SkillSubEventDef> def);
    ~SkillBuffSubEvent() override;
    std::string get_class_name() const override { return "SkillBuffSubEvent"; }
    double on_hit(Skill& skill, double remainder) override;

    void add_stack_buff_to_target(Skill& skill, eng::Object* source, UnitRoot* target, int stack_count);
    void add_buff_to_target(Skill& skill, eng::Object* source, UnitRoot* target, double duration);
    // Stacks waiting for the caster's next ticking phase are dropped.
    void drop_pending_stacks();
    int pending_stack_count() const;

    BuffType buff_type = BuffType::TOUGH;

private:
    // Stacks a unit's cast has bought that land when the caster next starts ticking.
    struct Pending {
        int stacks = 0;
        std::vector<eng::WeakRef<UnitRoot>> targets;
    };
    // Held until the caster's next ticking phase, that is after the current cast has ended.
    void queue_add_stacks(UnitRoot* caster, int stacks);
    void deliver_pending();
    void listen_to_caster(UnitRoot* caster);
    void stop_listening();
    void on_unit_died(eng::WeakRef<UnitRoot> unit);

    std::vector<Pending> pending_;
    eng::WeakRef<UnitRoot> pending_caster_;
    std::vector<std::pair<eng::WeakRef<UnitRoot>, eng::Connection>> death_watch_;
    eng::Connection ticking_connection_;
};

class SkillDebuffSubEvent : public SkillSubEvent {
public:
    // All three read the kind's row in the effect kind table.
    static const std::array<EffectPrice, EffectGlob::DEBUFF_COUNT> DurationDict;
    static bool is_stack_debuff(DebuffType debuff);
    static bool is_tick_debuff(DebuffType debuff);

    explicit SkillDebuffSubEvent(std::shared_ptr<const SkillSubEventDef> def);
    std::string get_class_name() const override { return "SkillDebuffSubEvent"; }
    double on_hit(Skill& skill, double remainder) override;

    void add_stack_debuff_to_target(Skill& skill, eng::Object* source, UnitRoot* target, int stack_count);
    void add_debuff_to_target(Skill& skill, eng::Object* source, UnitRoot* target, double duration);

    DebuffType debuff_type = DebuffType::TOXIN;
};

}  // namespace quib
