#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "main/rng/rng_glob.h"

namespace quib {

// Owns the six named streams of the save slot and stores their seeds and positions.
class RNGSystem : public eng::Node, public eng::Reflected {
    ENG_CLASS(RNGSystem)
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "RNGSystem";
    static constexpr std::array<const char*, RNGGlob::CATEGORY_COUNT> CATEGORIES = RNGGlob::_CAT_KEYS;

    RNGSystem();
    std::string get_class_name() const override { return std::string(NodeName); }

    // Saved fields of the stream file, one entry per category in CATEGORIES order; filled only while
    // saving and loading.
    std::vector<int64_t> seed_values;
    std::vector<int64_t> state_values;

    eng::RandomNumberGenerator& get_rng(RNGGlob::Category cat) { return rngs_[static_cast<int>(cat)]; }
    // nullptr for an unknown key.
    eng::RandomNumberGenerator* get_rng(const std::string& key);

    void save_from_system();
    void load_from_save();
    void initialize_from_party_select();
    void reset_active_system_vars();

    // Seeds every stream from a save name as a new game does, without saving.
    void seed_from_name(const std::string& save_name);

    void _ready() override;

private:
    void fill_saved_lists();
    void apply_saved_lists();
    std::array<eng::RandomNumberGenerator, RNGGlob::CATEGORY_COUNT> rngs_;
};

}  // namespace quib
