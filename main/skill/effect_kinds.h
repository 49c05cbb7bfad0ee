#pragma once

#include "main/effect/effect_glob.h"
#include "main/skill/skill_enums.h"

namespace quib {

// The buff and debuff kinds a sub-event hands out; the library files name them.
using Buff = EffectGlob::Buff;
using Debuff = EffectGlob::Debuff;

template <>
struct EnumNames<BuffType> {
    static constexpr auto names = effect_kinds::BuffNames;
};
template <>
struct EnumNames<DebuffType> {
    static constexpr auto names = effect_kinds::DebuffNames;
};

}  // namespace quib
