#pragma once

#include "main/effect/effect.h"
#include "main/unit/unit_enums.h"

namespace quib {

// One stat moved by `Step` per stack until the unit's next cast ends: up for a buff, down for a debuff.
template <typename Base, int Step>
class StatStackEffect : public Base {
public:
    template <typename Kind>
    StatStackEffect(Kind kind, UnitStat stat, eng::Object* source)
        : Base(kind, source, Effect::ENDLESS), stat_(stat) {}
    void _on_stack_added(UnitRoot* unit_root) override;
    void _on_stacks_cleared(UnitRoot* unit_root) override;

private:
    UnitStat stat_;
};

extern template class StatStackEffect<BuffEffect, 1>;
extern template class StatStackEffect<DebuffEffect, -1>;

using StatStackBuff = StatStackEffect<BuffEffect, 1>;
using StatStackDebuff = StatStackEffect<DebuffEffect, -1>;

}  // namespace quib
