#pragma once

#include <array>
#include <string_view>

#include "main/skill/skill_enums.h"

namespace quib {

// The buff and debuff kinds a sub-event hands out, numbered as the effect keys number them.
enum class Buff { TOUGH, QUICK, AWARE, HEART, FLEET, GRIN, WIRED, IONIC, LUCID, AMPED };
enum class Debuff { TOXIN, BLEED, OPEN, WEAK, SLOW, WARP_MIND, SAPPED, DAZED, HAUNT, DULLED };

template <>
struct EnumNames<Buff> {
    static constexpr std::array<std::string_view, 10> names{"TOUGH", "QUICK", "AWARE", "HEART", "FLEET",
                                                            "GRIN",  "WIRED", "IONIC", "LUCID", "AMPED"};
};
template <>
struct EnumNames<Debuff> {
    static constexpr std::array<std::string_view, 10> names{
        "TOXIN", "BLEED", "OPEN", "WEAK", "SLOW", "WARP_MIND", "SAPPED", "DAZED", "HAUNT", "DULLED"};
};

}  // namespace quib
