#pragma once
// A user data folder of one test's own, inside the run's private folder, so files a test writes
// are never seen by the next one. The run's folder comes back when it goes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/files.h"

namespace test_support {

class TestUserDir {
public:
    // Named after the running test: "<suite>.<test>", a table case's slashes made underscores.
    TestUserDir() : TestUserDir(current_test_name()) {}
    explicit TestUserDir(const std::string& name) : previous_(eng::user_data_dir()), dir_(previous_ / name) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        eng::set_user_data_dir(dir_);
    }
    ~TestUserDir() { eng::set_user_data_dir(previous_); }
    TestUserDir(const TestUserDir&) = delete;
    TestUserDir& operator=(const TestUserDir&) = delete;

    const std::filesystem::path& path() const { return dir_; }

private:
    static std::string current_test_name() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        if (!info) return "outside-a-test";
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        return name;
    }

    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

}  // namespace test_support
