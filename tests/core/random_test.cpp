/*
 * Pins the behaviour of the random number generator and the text hash, partly against literal
 * values and partly as properties of many draws. Most tests use a local generator with a fixed
 * seed, so their results repeat. The tests of how a whole program run is seeded fork child
 * processes, which inherit this process's generator state and send back what they drew through a
 * pipe.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <limits>
#include <vector>

namespace eng {
namespace {

// The generator is taken by reference and moves on by n draws, so successive calls give successive
// parts of the sequence.
std::vector<uint32_t> draws(RandomNumberGenerator& rng, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(rng.randi());
    return out;
}

TEST(Random, SameSeedGivesTheSameDrawsOnEveryMachine) {
    // Frozen: saved games resume these sequences.
    RandomNumberGenerator rng(12345);
    EXPECT_EQ(draws(rng, 5),
              (std::vector<uint32_t>{0x5421840f, 0xbca9019b, 0xc8519e77, 0x9105380b, 0x257c177c}));
    // The state after five draws is pinned too, because it is what gets stored and restored, not
    // just the numbers produced.
    EXPECT_EQ(rng.get_state(), 0x14272fe614e6af4eull);
    EXPECT_EQ(rng.get_seed(), 12345u);
}

TEST(Random, SettingTheSeedRestartsTheSequence) {
    RandomNumberGenerator rng(99);
    std::vector<uint32_t> first = draws(rng, 4);
    rng.set_seed(7);
    // Moves the other sequence on, so that returning to 99 has to restart from the beginning
    // rather than carry on from some leftover state.
    rng.randi();
    rng.set_seed(99);
    EXPECT_EQ(draws(rng, 4), first);
}

TEST(Random, SavedSeedAndStateResumeWithTheNextDraw) {
    RandomNumberGenerator rng(2024);
    // Leaves the starting point behind; otherwise restoring the seed alone would pass.
    draws(rng, 10);
    uint64_t seed = rng.get_seed(), state = rng.get_state();
    std::vector<uint32_t> expected = draws(rng, 5);

    RandomNumberGenerator loaded;  // clock-seeded, as a fresh stream would be
    // The seed goes first: set_seed restarts the sequence, so it would wipe out a state restored
    // before it.
    loaded.set_seed(seed);
    loaded.set_state(state);
    EXPECT_EQ(draws(loaded, 5), expected);
    EXPECT_EQ(loaded.get_seed(), seed);
}

TEST(Random, RangesAreInclusiveInEitherOrder) {
    RandomNumberGenerator rng(5);
    struct Case {
        int64_t from, to, lo, hi;
    };
    // Bounds may come in either order, and equal bounds give that value. The last two rows have
    // widths that break narrow arithmetic: 0 to 4294967295 holds 2^32 values, one more than a
    // 32-bit count can express, and for the full 64-bit range the signed difference of the bounds
    // overflows.
    const Case cases[] = {
        {1, 6, 1, 6},
        {6, 1, 1, 6},
        {-3, -3, -3, -3},
        {-5, 5, -5, 5},
        {0, 4294967295ll, 0, 4294967295ll},
        {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
         std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 200; ++i) {
            int64_t v = rng.randi_range(c.from, c.to);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
        }
    }
    // Both ends come up.
    bool saw_lo = false, saw_hi = false;
    for (int i = 0; i < 1000; ++i) {
        int64_t v = rng.randi_range(1, 3);
        saw_lo |= v == 1;
        saw_hi |= v == 3;
    }
    EXPECT_TRUE(saw_lo && saw_hi);
}

TEST(Random, SmallRangesAreEvenlySpread) {
    RandomNumberGenerator rng(77);
    std::array<int, 6> counts{};
    // Six values over 60000 draws should give about 10000 each. The standard deviation is near 91,
    // so the 500 allowed either way is more than five of them.
    for (int i = 0; i < 60000; ++i) ++counts[static_cast<size_t>(rng.randi_range(0, 5))];
    for (int c : counts) {
        EXPECT_GT(c, 9500);
        EXPECT_LT(c, 10500);
    }
}

TEST(Random, RealsStayWithinTheirRange) {
    RandomNumberGenerator rng(3);
    for (int i = 0; i < 1000; ++i) {
        double f = rng.randf();
        ASSERT_GE(f, 0.0);
        // Both ends are allowed, so callers must not assume that 1.0 cannot occur.
        ASSERT_LE(f, 1.0);
        double r = rng.randf_range(-2.0, 0.5);
        ASSERT_GE(r, -2.0);
        ASSERT_LE(r, 0.5);
    }
}

TEST(Random, GeneratorsMadeAtOnceDiffer) {
    RandomNumberGenerator a, b;
    EXPECT_NE(a.get_seed(), b.get_seed());
}

// A fresh generator's seed and the cosmetic generator's next draw in a new run of this program,
// told by a child process that starts where this one stands; `as_the_game` starts as the windowed
// game does.
std::vector<uint64_t> a_run_from_here(bool as_the_game) {
    int link[2];
    if (pipe(link) != 0) return {};
    // The child gets a copy of the generators as they stand. What it draws does not affect the
    // parent, so a second call starts from the same point as the first.
    const pid_t child = fork();
    if (child == 0) {
        close(link[0]);
        // Has to come before the generator below is built, since the seed that generator receives
        // is one of the two values reported.
        if (as_the_game) seed_randomness_from_clock();
        RandomNumberGenerator fresh;
        // Braced initialisers are evaluated left to right, so the order of the two reads is fixed.
        const uint64_t seen[2] = {fresh.get_seed(), global_rng().randi()};
        const bool told = write(link[1], seen, sizeof seen) == static_cast<ssize_t>(sizeof seen);
        // _exit ends the child without running exit handlers or flushing the stream buffers copied
        // from the test program.
        _exit(told ? 0 : 1);
    }
    // The parent must drop its copy of the write end, or the read below would wait forever if the
    // child died without writing.
    close(link[1]);
    std::vector<uint64_t> seen(2);
    // After a failed fork child is -1, and the check in front skips the read.
    const bool heard = child > 0 && read(link[0], seen.data(), sizeof(uint64_t) * 2) ==
                                        static_cast<ssize_t>(sizeof(uint64_t) * 2);
    close(link[0]);
    // Collects the finished child so that it does not linger as a zombie. Its exit status is not
    // needed, as missing data already tells of a failure.
    if (child > 0) waitpid(child, nullptr, 0);
    return heard ? seen : std::vector<uint64_t>{};
}

TEST(Random, AHeadlessRunDrawsTheSameHoweverTheClockMoved) {
    const std::vector<uint64_t> first = a_run_from_here(false);
    // An empty result means the pipe, fork or transfer failed; two empty results would otherwise
    // compare as equal.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(a_run_from_here(false), first) << "a test or a battle simulation repeats exactly";
    const std::vector<uint64_t> play = a_run_from_here(true);
    ASSERT_EQ(play.size(), 2u);
    EXPECT_NE(a_run_from_here(true), play) << "each play of the game differs";
}

TEST(Random, TheGlobalGeneratorCanBeSeededByTests) {
    global_rng().set_seed(12345);
    // The same value as the first frozen draw for seed 12345 above, so the global generator uses
    // the same algorithm as a local one.
    EXPECT_EQ(global_rng().randi(), 0x5421840fu);
}

TEST(Random, TextHashKnownValues) {
    const std::pair<const char*, uint32_t> cases[] = {
        {"", 2166136261u},          {"a", 0xe40c292cu},      {"foobar", 0xbf9cf968u},
        {"encounter", 1494936442u}, {"Slot 1", 1546244822u},
    };
    for (const auto& [text, hash] : cases) EXPECT_EQ(hash_text(text), hash) << text;
    // The hash is unsigned: a value such as 0xbf9cf968 has its top bit set and would widen to a
    // negative number if it were returned as a signed 32-bit integer.
    EXPECT_GE(static_cast<int64_t>(hash_text("anything")), 0);
}

}  // namespace
}  // namespace eng
