#pragma once
// Where a windowed test saves a screenshot: QUIB_SHOT_DIR when set (the shots stay there to look at),
// else the run's own user data folder, so suites running side by side never write the same file.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/files.h"

namespace test_support {

inline std::string shot_path(const std::string& name) {
    const char* dir = std::getenv("QUIB_SHOT_DIR");
    const std::filesystem::path base = (dir && *dir) ? std::filesystem::path(dir) : eng::user_data_dir();
    return (base / name).string();
}

}  // namespace test_support
