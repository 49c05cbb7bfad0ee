/*
 * Keeps one generator per category and moves their seeds and states to and from the stream file.
 * _ready starts them at random; a new game then reseeds them from the save name and saves, while a
 * load fills the two lists and applies them to the generators. The lists only carry data, and the
 * live streams are in rngs_. A value's place in a list is its category index, so reordering the
 * categories would hand saved streams to the wrong ones.
 */
#include "main/rng/rng_system.h"

#include "engine/core/log.h"
#include "main/rng/rng_files.h"

namespace quib {

// The fields of the stream file, read and written by the save system under these names.
ENG_DEFINE_CLASS(RNGSystem, RNGSystem::NodeName) {
    c.field("seed_values", &RNGSystem::seed_values).field("state_values", &RNGSystem::state_values);
}

RNGSystem::RNGSystem() { set_name(NodeName); }

void RNGSystem::_ready() { reset_active_system_vars(); }

eng::RandomNumberGenerator* RNGSystem::get_rng(const std::string& key) {
    for (int i = 0; i < RNGGlob::CATEGORY_COUNT; ++i) {
        if (key == CATEGORIES[i]) return &rngs_[i];
    }
    return nullptr;
}

void RNGSystem::reset_active_system_vars() {
    seed_values.clear();
    state_values.clear();
    for (auto& generator : rngs_) {
        generator = eng::RandomNumberGenerator();
        generator.randomize();
    }
}

void RNGSystem::seed_from_name(const std::string& save_name) {
    for (int i = 0; i < RNGGlob::CATEGORY_COUNT; ++i) {
        rngs_[i].set_seed(RNGGlob::derive_seed(save_name, CATEGORIES[i]));
    }
}

void RNGSystem::initialize_from_party_select() {
    // Seeding comes before the save, so the file holds the new game's streams at their starting
    // positions.
    seed_from_name(rng_files::active_save_name());
    save_from_system();
}

void RNGSystem::fill_saved_lists() {
    seed_values.clear();
    state_values.clear();
    for (const auto& generator : rngs_) {
        // The casts keep all 64 bits: a seed of 2^64 - 1 is stored as -1 and turns back into the
        // same seed in apply_saved_lists.
        seed_values.push_back(static_cast<int64_t>(generator.get_seed()));
        state_values.push_back(static_cast<int64_t>(generator.get_state()));
    }
}

// Lists may be shorter than the set of streams. With four entries in each, the last two streams
// keep their current seed and state.
void RNGSystem::apply_saved_lists() {
    for (size_t i = 0; i < rngs_.size(); ++i) {
        if (i < seed_values.size()) rngs_[i].set_seed(static_cast<uint64_t>(seed_values[i]));
        // The state after the seed, so the stream resumes where it was saved.
        if (i < state_values.size()) rngs_[i].set_state(static_cast<uint64_t>(state_values[i]));
    }
}

void RNGSystem::save_from_system() {
    fill_saved_lists();
    rng_files::write_rng_file(seed_values, state_values);
}

void RNGSystem::load_from_save() {
    // Emptied first, so that a read that delivers nothing leaves the streams as they are instead
    // of applying older values.
    seed_values.clear();
    state_values.clear();
    rng_files::read_rng_file(seed_values, state_values);
    apply_saved_lists();
}

}  // namespace quib
