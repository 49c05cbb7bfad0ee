/*
 * Draws the game's random numbers from one generator per category. The draws go through rng, which
 * prefers the root scene's RNGSystem and otherwise uses the generators held here. A draw moves its
 * stream on, so changing how many draws a helper makes shifts the later results of that category.
 */
#include "main/rng/rng_glob.h"

#include <cstdio>

#include "engine/core/log.h"
#include "main/glob.h"
#include "main/rng/rng_system.h"

namespace quib {

RNGGlob& RNGGlob::get() {
    static RNGGlob glob;
    return glob;
}

RNGSystem* RNGGlob::system() const { return Glob::get().system<RNGSystem>(); }

eng::RandomNumberGenerator& RNGGlob::rng(Category cat) {
    if (RNGSystem* sys = system()) return sys->get_rng(cat);
    // One flag serves all categories and is never reset, so the warning appears once per run.
    if (!fallback_warned_) {
        fallback_warned_ = true;
        RNGGlob::Log.warning("no RNGSystem in the root scene; draws use unsaved streams");
    }
    return fallback_[static_cast<int>(cat)];
}

// The size must not be 0, as the modulo would divide by zero; callers here test for an empty list
// first. A draw of 17 with size 5 gives index 2.
size_t RNGGlob::pick_index(size_t size, Category cat) {
    return static_cast<size_t>(rng(cat).randi() % static_cast<uint32_t>(size));
}

int64_t RNGGlob::pick_weighted_index(const std::vector<double>& weights, Category cat) {
    if (weights.empty()) return -1;
    double total = 0.0;
    // Negative weights count as 0 here and are skipped below, so the total matches what the walk
    // can subtract.
    for (double w : weights) total += w > 0.0 ? w : 0.0;
    if (total <= 0.0) return static_cast<int64_t>(pick_index(weights.size(), cat));
    // With weights 2, 0, 3 and a randf of 0.5, r starts at 2.5; entry 0 leaves 0.5, entry 1 is
    // skipped, and 0.5 < 3 picks index 2.
    double r = rng(cat).randf() * total;
    int64_t last_positive = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0.0) continue;
        last_positive = static_cast<int64_t>(i);
        if (r < weights[i]) return last_positive;
        r -= weights[i];
    }
    // A draw of exactly the total lands on the last weighted entry.
    return last_positive;
}

int64_t RNGGlob::randi_range(int64_t from, int64_t to, Category cat) {
    return rng(cat).randi_range(from, to);
}

double RNGGlob::randf(Category cat) { return rng(cat).randf(); }

double RNGGlob::randf_range(double from, double to, Category cat) { return rng(cat).randf_range(from, to); }

// The text layout and the multiplier decide the result, so changing either gives existing save
// names different streams.
uint64_t RNGGlob::derive_seed(std::string_view save_name, std::string_view key) {
    const uint32_t name_hash = eng::hash_text(save_name);
    const uint32_t key_hash = eng::hash_text(key);
    // Wraps in unsigned arithmetic; read as two's complement it may be negative.
    const auto product = static_cast<int64_t>(static_cast<uint64_t>(key_hash) * 2654435761ULL);
    char text[64];
    std::snprintf(text, sizeof text, "%u::%lld", static_cast<unsigned>(name_hash),
                  static_cast<long long>(product));
    return eng::hash_text(text);
}

}  // namespace quib
