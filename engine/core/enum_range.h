#pragma once

namespace eng {

// The values an enum field may take, declared beside the enum and found by argument lookup:
//   constexpr eng::EnumRange<UnitRank> enum_range(UnitRank) { return {UnitRank::PATHETIC, UnitRank::BOSS}; }
// (an enum inside a class declares it there as a friend). A field of such an enum refuses any
// other number, so a file or a peer cannot set a value the enum does not have.
template <class E>
struct EnumRange {
    E first;
    E last;
};

}  // namespace eng
