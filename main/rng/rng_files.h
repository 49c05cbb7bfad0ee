#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quib::rng_files {

// The save system installs these; the stream system stays free of save code.
struct Hooks {
    std::function<std::string()> active_save_name;
    std::function<bool(const std::vector<int64_t>&, const std::vector<int64_t>&)> write;
    std::function<bool(std::vector<int64_t>&, std::vector<int64_t>&)> read;
};
Hooks& hooks();

// The active slot's save name, which seeds a new game's streams.
std::string active_save_name();
// The stream file of the active slot: seeds and states in category order.
bool write_rng_file(const std::vector<int64_t>& seeds, const std::vector<int64_t>& states);
// A missing file gives empty lists.
bool read_rng_file(std::vector<int64_t>& seeds, std::vector<int64_t>& states);

}  // namespace quib::rng_files
