#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quib {

// How a kind is made by its factory: whether the requested duration reaches it, whether it stacks, whether a
// caster's stacks wait for the end of its cast, and whether it acts every period of its time.
struct EffectKindTraits {
    bool duration_given;
    bool can_stack;
    bool stack_deferred;
    bool ticks;
};

namespace effect_shape {
inline constexpr EffectKindTraits TIMED{true, false, false, false};
inline constexpr EffectKindTraits TICKS{true, false, false, true};
inline constexpr EffectKindTraits STACKS{false, true, false, false};
inline constexpr EffectKindTraits STACKS_DEFERRED{false, true, true, false};
}  // namespace effect_shape

// Every buff and debuff kind is one row: its name, its class, its shape (above), what one unit of it costs a
// skill (read by the skills' DurationDict) and its icon folder. Save files store a kind by its row number and
// skill libraries by its name, so rows are only ever appended. The enum, names, traits, factories and prices
// all derive from these rows; a new kind is a row here plus its class.
#define QUIB_BUFF_KINDS(ROW)                                          \
    ROW(TOUGH, ToughBuff, STACKS, stack_price(5.0), "tough")          \
    ROW(QUICK, QuickBuff, TIMED, time_price(), "quick")               \
    ROW(AWARE, AwareBuff, STACKS, stack_price(5.0), "aware")          \
    ROW(HEART, HeartBuff, STACKS_DEFERRED, stack_price(5.0), "heart") \
    ROW(FLEET, FleetBuff, STACKS_DEFERRED, stack_price(5.0), "fleet") \
    ROW(GRIN, GrinBuff, STACKS_DEFERRED, stack_price(5.0), "grin")    \
    ROW(WIRED, WiredBuff, TIMED, time_price(), "wired")               \
    ROW(IONIC, IonicBuff, TIMED, time_price(), "ionic")               \
    ROW(LUCID, LucidBuff, TIMED, time_price(), "lucid")               \
    ROW(AMPED, AmpedBuff, STACKS_DEFERRED, stack_price(12.0), "amped")

#define QUIB_DEBUFF_KINDS(ROW)                                             \
    ROW(TOXIN, ToxinDebuff, TICKS, tick_price<ToxinDebuff>(), "toxin")     \
    ROW(BLEED, BleedDebuff, TICKS, tick_price<BleedDebuff>(), "bleed")     \
    ROW(OPEN, OpenDebuff, STACKS, stack_price(5.0), "open")                \
    ROW(WEAK, WeakDebuff, STACKS, stack_price(5.0), "weak")                \
    ROW(SLOW, SlowDebuff, TIMED, time_price(), "slow")                     \
    ROW(WARP_MIND, WarpMindDebuff, STACKS, stack_price(10.0), "warp_mind") \
    ROW(SAPPED, SappedDebuff, STACKS, stack_price(5.0), "sapped")          \
    ROW(DAZED, DazedDebuff, STACKS, stack_price(5.0), "dazed")             \
    ROW(HAUNT, HauntDebuff, TICKS, drain_price<HauntDebuff>(), "haunt")    \
    ROW(DULLED, DulledDebuff, STACKS, stack_price(12.0), "dulled")

#define QUIB_KIND_ENUM(name, ...) name,
#define QUIB_KIND_ONE(...) +1
#define QUIB_KIND_NAME(name, ...) #name,
#define QUIB_KIND_TRAITS(name, kind, shape, ...) effect_shape::shape,
#define QUIB_KIND_ICON(name, kind, shape, price, icon) icon,

enum class BuffType { QUIB_BUFF_KINDS(QUIB_KIND_ENUM) };
enum class DebuffType { QUIB_DEBUFF_KINDS(QUIB_KIND_ENUM) };

inline constexpr int BuffKindCount = 0 QUIB_BUFF_KINDS(QUIB_KIND_ONE);
inline constexpr int DebuffKindCount = 0 QUIB_DEBUFF_KINDS(QUIB_KIND_ONE);

// A per-kind table from its cells in row order; a table with a cell too few or too many does not compile.
template <int Count, typename T, std::size_t Cells>
constexpr std::array<T, Count> per_kind(const T (&cells)[Cells]) {
    static_assert(Cells == Count, "a per-kind table needs one cell for every kind");
    std::array<T, Count> out{};
    for (std::size_t i = 0; i < Cells; ++i) out[i] = cells[i];
    return out;
}

namespace effect_kinds {
using Names = std::string_view[];
using Traits = EffectKindTraits[];

inline constexpr auto BuffNames = per_kind<BuffKindCount>(Names{QUIB_BUFF_KINDS(QUIB_KIND_NAME)});
inline constexpr auto DebuffNames = per_kind<DebuffKindCount>(Names{QUIB_DEBUFF_KINDS(QUIB_KIND_NAME)});
inline constexpr auto BuffTraits = per_kind<BuffKindCount>(Traits{QUIB_BUFF_KINDS(QUIB_KIND_TRAITS)});
inline constexpr auto DebuffTraits = per_kind<DebuffKindCount>(Traits{QUIB_DEBUFF_KINDS(QUIB_KIND_TRAITS)});
inline constexpr auto BuffIcons = per_kind<BuffKindCount>(Names{QUIB_BUFF_KINDS(QUIB_KIND_ICON)});
inline constexpr auto DebuffIcons = per_kind<DebuffKindCount>(Names{QUIB_DEBUFF_KINDS(QUIB_KIND_ICON)});
}  // namespace effect_kinds

#undef QUIB_KIND_ENUM
#undef QUIB_KIND_ONE
#undef QUIB_KIND_NAME
#undef QUIB_KIND_TRAITS
#undef QUIB_KIND_ICON

}  // namespace quib
