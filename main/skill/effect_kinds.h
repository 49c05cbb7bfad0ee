#pragma once

#include <array>
#include <string_view>

#include "main/effect/effect_glob.h"
#include "main/skill/skill_enums.h"

namespace quib {

// The buff and debuff kinds a sub-event hands out; the library files name them.
using Buff = EffectGlob::Buff;
using Debuff = EffectGlob::Debuff;

template <>
struct EnumNames<BuffType> {
    static constexpr std::array<std::string_view, 10> names{"TOUGH", "QUICK", "AWARE", "HEART", "FLEET",
                                                            "GRIN",  "WIRED", "IONIC", "LUCID", "AMPED"};
};
template <>
struct EnumNames<DebuffType> {
    static constexpr std::array<std::string_view, 10> names{
        "TOXIN", "BLEED", "OPEN", "WEAK", "SLOW", "WARP_MIND", "SAPPED", "DAZED", "HAUNT", "DULLED"};
};

static_assert(EnumNames<BuffType>::names.size() == EffectGlob::BUFF_COUNT, "every buff needs its file name");
static_assert(EnumNames<DebuffType>::names.size() == EffectGlob::DEBUFF_COUNT,
              "every debuff needs its file name");

}  // namespace quib
