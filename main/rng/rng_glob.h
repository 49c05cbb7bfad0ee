#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "main/glob.h"

namespace quib {

class RNGSystem;

// Game-play randomness by named stream, so one category's draws never disturb another's.
class RNGGlob {
public:
    static constexpr LogTag Log{"[RNG]"};
    enum class Category { ENCOUNTER, BATTLE, REWARDS, MAP, FLAVOR, QUEST };
    static constexpr int CATEGORY_COUNT = 6;
    static constexpr std::array<const char*, CATEGORY_COUNT> _CAT_KEYS{"encounter", "battle", "rewards",
                                                                       "map",       "flavor", "quest"};

    static RNGGlob& get();

    DebugCommands DEBUG_COMMANDS;

    // The root scene's stream system; nullptr when the root scene has none.
    RNGSystem* system() const;

    // The stream itself, not a copy. Without a stream system, a private fallback set serves (logged once).
    eng::RandomNumberGenerator& rng(Category cat);

    // One draw modulo the size, none for an empty list.
    template <class T>
    std::optional<T> pick_random(const std::vector<T>& arr, Category cat) {
        if (arr.empty()) return std::nullopt;
        return arr[pick_index(arr.size(), cat)];
    }
    // From the last index down to 1: j = draw % (i + 1), swap i and j.
    template <class T>
    void shuffle(std::vector<T>& arr, Category cat) {
        if (arr.size() < 2) return;
        for (size_t i = arr.size() - 1; i >= 1; --i) {
            size_t j = pick_index(i + 1, cat);
            std::swap(arr[i], arr[j]);
        }
    }
    // Index by weight: one real draw in [0, total); a uniform index (one 32-bit draw) when all weights are 0.
    // -1 for an empty list, with no draw.
    int64_t pick_weighted_index(const std::vector<double>& weights, Category cat);

    int64_t randi_range(int64_t from, int64_t to, Category cat);
    double randf(Category cat);
    double randf_range(double from, double to, Category cat);

    size_t pick_index(size_t size, Category cat);

    // Seed of a stream for a save name: hash of "<name hash>::<key hash * 2654435761 as signed 64-bit>".
    static uint64_t derive_seed(std::string_view save_name, std::string_view key);

private:
    RNGGlob() = default;
    std::array<eng::RandomNumberGenerator, CATEGORY_COUNT> fallback_;
    bool fallback_warned_ = false;
};

}  // namespace quib
