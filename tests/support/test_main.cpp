#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"

#if defined(__SANITIZE_ADDRESS__)
// The system's D-Bus library, reached through SDL's start-up, keeps one buffer to the end of the
// process; leaks of our own code are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read what they need through LogCapture; the console stays readable.
    eng::set_log_to_stderr(false);

    // Every run gets a fresh user data folder, so no test sees a real player's files or another run's.
    std::string pattern = (std::filesystem::temp_directory_path() / "quibrpg-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    std::filesystem::path user_dir = made ? std::filesystem::path(made) : std::filesystem::path();
    if (!user_dir.empty()) eng::set_user_data_dir(user_dir);
#ifdef QUIB_SOURCE_DIR
    eng::set_resource_root(QUIB_SOURCE_DIR);
#endif

    int result = RUN_ALL_TESTS();
    if (!user_dir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(user_dir, ec);
    }
    return result;
}
