#pragma once

namespace test_clock {
// One frame of the game's 60 Hz loop: the step tests advance the scene tree by. Shared, so test
// files compiled together do not each define their own.
inline constexpr double Frame = 1.0 / 60.0;
}  // namespace test_clock
