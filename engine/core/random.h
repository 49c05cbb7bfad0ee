#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

// PCG32 (XSH-RR output on a 64-bit linear congruential state, fixed increment): the same seed gives
// the same draws on every machine. All arithmetic is unsigned and wraps around.
class RandomNumberGenerator {
public:
    // A new generator takes a fresh seed (see randomize()).
    RandomNumberGenerator();
    explicit RandomNumberGenerator(uint64_t seed);

    // Restarts the sequence of `seed`.
    void set_seed(uint64_t seed);
    uint64_t get_seed() const { return seed_; }
    // The position within the sequence; setting it resumes from there (the seed is kept as it was).
    void set_state(uint64_t state) { state_ = state; }
    uint64_t get_state() const { return state_; }
    // A fresh seed from a per-process counter, so two generators made at once still differ; mixed
    // with the machine's clock once the game asked for it (seed_randomness_from_clock), never in
    // headless runs, whose frames must follow from their steps alone.
    void randomize();

    // A uniform 32-bit draw.
    uint32_t randi();
    // A uniform integer from `from` to `to`, both included (either order), without modulo bias.
    int64_t randi_range(int64_t from, int64_t to);
    // A uniform real from 0 to 1, both included.
    double randf();
    double randf_range(double from, double to);

private:
    uint64_t seed_ = 0;
    uint64_t state_ = 0;
};

// The cosmetic generator for draws that are never stored; tests may seed it.
RandomNumberGenerator& global_rng();

// The windowed game's start: from here on randomize() mixes in the machine's clock, so every play
// differs, and the cosmetic generator starts over from it. Tests and simulations never call it.
void seed_randomness_from_clock();

// 32-bit FNV-1a of the text's UTF-8 bytes (offset basis 2166136261, prime 16777619).
// Deterministic everywhere and non-negative when widened to a 64-bit integer.
uint32_t hash_text(std::string_view text);

}  // namespace eng
