/*
 * Forwards requests for the save name and the stream file to callables kept in one shared Hooks
 * object. Each is tested before its call, because an empty std::function throws when called; a
 * missing one yields an empty name, or false with a logged error.
 */
#include "main/rng/rng_files.h"

#include "engine/core/log.h"
#include "main/rng/rng_glob.h"

namespace quib::rng_files {

Hooks& hooks() {
    static Hooks h;
    return h;
}

std::string active_save_name() {
    return hooks().active_save_name ? hooks().active_save_name() : std::string();
}

bool write_rng_file(const std::vector<int64_t>& seeds, const std::vector<int64_t>& states) {
    if (!hooks().write) {
        RNGGlob::Log.error("no save system to write the stream file");
        return false;
    }
    return hooks().write(seeds, states);
}

bool read_rng_file(std::vector<int64_t>& seeds, std::vector<int64_t>& states) {
    if (!hooks().read) {
        RNGGlob::Log.error("no save system to read the stream file");
        return false;
    }
    return hooks().read(seeds, states);
}

}  // namespace quib::rng_files
