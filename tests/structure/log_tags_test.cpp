// The game logs through its subsystems' tags: each tag is one constant beside its facade
// (main/log_tag.h), so a line always starts with the subsystem it came from. This test reads the
// sources of main/ and ai/ and fails on an engine log call that bypasses the tags, and on a tag text
// declared twice.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/files.h"

namespace structure {
namespace {

namespace fs = std::filesystem;

fs::path checkout_root() {
    const char* dir = std::getenv("QUIB_SOURCE_DIR");
    return dir && *dir ? fs::path(dir) : eng::resource_root();
}

struct Source {
    std::string path;
    std::vector<std::string> lines;
};

std::vector<Source> game_sources() {
    std::vector<Source> sources;
    for (const char* top : {"main", "ai"}) {
        const fs::path dir = checkout_root() / top;
        if (!fs::is_directory(dir)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            Source s{fs::relative(e.path(), checkout_root()).generic_string(), {}};
            std::ifstream in(e.path());
            for (std::string line; std::getline(in, line);) s.lines.push_back(line);
            sources.push_back(std::move(s));
        }
    }
    return sources;
}

TEST(LogTags, TheGameLogsOnlyThroughItsSubsystemsTags) {
    const std::regex engine_call(R"(\b(eng::)?log_(debug|info|warning|error|message)\s*\()");
    const std::vector<Source> sources = game_sources();
    ASSERT_GT(sources.size(), 200u) << "read from " << checkout_root();
    for (const Source& s : sources) {
        if (s.path == "main/log_tag.h") continue;
        for (size_t i = 0; i < s.lines.size(); ++i) {
            if (s.lines[i].find("log_") != std::string::npos && std::regex_search(s.lines[i], engine_call))
                ADD_FAILURE() << s.path << ":" << i + 1
                              << ": logs past the subsystem's tag; use its facade's LogTag: " << s.lines[i];
        }
    }
}

TEST(LogTags, EachTagIsDeclaredOnce) {
    const std::regex tag_decl(R"(LogTag\s+\w+\s*\{\s*"([^"]*)\"\s*\})");
    std::map<std::string, std::vector<std::string>> places;
    for (const Source& s : game_sources()) {
        for (size_t i = 0; i < s.lines.size(); ++i) {
            std::smatch m;
            if (s.lines[i].find("LogTag") != std::string::npos && std::regex_search(s.lines[i], m, tag_decl))
                places[m[1].str()].push_back(s.path + ":" + std::to_string(i + 1));
        }
    }
    EXPECT_GT(places.size(), 20u);
    for (const auto& [tag, where] : places) {
        if (where.size() == 1) continue;
        std::string list;
        for (const std::string& w : where) list += " " + w;
        ADD_FAILURE() << "the tag " << tag << " is declared " << where.size() << " times:" << list;
    }
}

}  // namespace
}  // namespace structure
