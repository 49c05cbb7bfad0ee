/*
 * Produces repeatable random numbers: set_seed() fixes the state, randi() advances it, and the
 * range and real draws are built on randi(). Default-made generators get their seed from
 * randomize(), which uses a shared atomic counter and, once switched on, the clocks.
 */
#include "engine/core/random.h"

#include <atomic>
#include <chrono>

namespace eng {

namespace {

constexpr uint64_t PCG_MULTIPLIER = 6364136223846793005ull;
// The reference stream's increment; one fixed stream keeps seed and state the whole story.
constexpr uint64_t PCG_INCREMENT = 1442695040888963407ull;

uint64_t splitmix64(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

std::atomic<uint64_t> randomize_counter{0};
std::atomic<bool> seeds_from_clock{false};

}  // namespace

RandomNumberGenerator::RandomNumberGenerator() { randomize(); }
RandomNumberGenerator::RandomNumberGenerator(uint64_t seed) { set_seed(seed); }

void RandomNumberGenerator::set_seed(uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    randi();
    state_ += seed;
    randi();
}

void RandomNumberGenerator::randomize() {
    // Without the clock the seed depends on how many calls came before, so an additional generator
    // shifts the seeds of those made after it.
    const uint64_t count = splitmix64(randomize_counter.fetch_add(1) + 1);
    if (!seeds_from_clock.load()) {
        set_seed(count);
        return;
    }
    uint64_t now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    uint64_t wall = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    set_seed(splitmix64(now ^ splitmix64(wall) ^ count));
}

void seed_randomness_from_clock() {
    // The flag is set first because global_rng() may be constructed by the next line.
    seeds_from_clock.store(true);
    global_rng().randomize();
}

uint32_t RandomNumberGenerator::randi() {
    uint64_t old = state_;
    state_ = old * PCG_MULTIPLIER + PCG_INCREMENT;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask matters when rot is 0: a shift by 32 would be undefined, whereas (32 - 0) & 31
    // gives 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int64_t RandomNumberGenerator::randi_range(int64_t from, int64_t to) {
    if (from > to) std::swap(from, to);
    uint64_t span = static_cast<uint64_t>(to) - static_cast<uint64_t>(from);  // wraps for wide ranges
    if (span < 0xffffffffull) {
        // Rejection below the threshold keeps every result equally likely.
        uint32_t bound = static_cast<uint32_t>(span + 1);
        // This is 2^32 mod bound. For a die, bound is 6 and the threshold 4: draws 0 to 3 are
        // thrown away and the remaining 4294967292 split evenly into six.
        uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
        uint32_t r;
        do r = randi();
        while (r < threshold);
        return static_cast<int64_t>(static_cast<uint64_t>(from) + (r % bound));
    }
    // Here span + 1 would not fit in 32 bits, and the raw draw already covers the range. The full
    // 64-bit span below is the same case.
    if (span == 0xffffffffull) return static_cast<int64_t>(static_cast<uint64_t>(from) + randi());
    auto draw64 = [this] { return (static_cast<uint64_t>(randi()) << 32) | randi(); };
    if (span == ~0ull) return static_cast<int64_t>(draw64());
    uint64_t bound = span + 1;
    uint64_t threshold = (0 - bound) % bound;
    uint64_t r;
    do r = draw64();
    while (r < threshold);
    return static_cast<int64_t>(static_cast<uint64_t>(from) + (r % bound));
}

double RandomNumberGenerator::randf() { return static_cast<double>(randi()) / 4294967295.0; }

double RandomNumberGenerator::randf_range(double from, double to) { return from + randf() * (to - from); }

RandomNumberGenerator& global_rng() {
    static RandomNumberGenerator rng;
    return rng;
}

uint32_t hash_text(std::string_view text) {
    uint32_t h = 2166136261u;
    // As unsigned char, bytes above 127 are not sign-extended before the xor.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

}  // namespace eng
