#pragma once
// The checker behind include_rules_test.cpp, whose header comment states the rule it holds.

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace structure {

struct IncludeLine {
    std::string file;  // relative to the source root, with forward slashes
    int line = 0;
    std::string header;
};

struct AllowedPair {
    std::string folder;
    std::string header;
    std::string reason;
};

struct AllowedPairs {
    std::vector<AllowedPair> pairs;
    // "allowed_includes.txt:12: …" for every line that is not a folder, a header and a reason.
    std::vector<std::string> errors;
};

struct Breach {
    IncludeLine include;
    std::string why;
    // "main/audio/audio_system.cpp:5: #include "main/session/shell_port.h": …"
    std::string message() const;
};

struct Report {
    int files_read = 0;
    std::vector<Breach> breaches;
    // Entries of the table that no include uses any more.
    std::vector<AllowedPair> unused;
};

AllowedPairs parse_allowed_pairs(const std::string& text, const std::string& source_name);

// The folder a file of the source tree belongs to ("engine/core", "main/battle", "main"), empty for a
// file outside engine/, main/ and ai/.
std::string folder_of(const std::string& path);

// Reads every .h and .cpp file under root/engine, root/main and root/ai.
Report check_includes(const std::filesystem::path& root, const AllowedPairs& allowed);

// Two folders that each include a header of the other, `first` before `second` by name.
struct FolderPair {
    std::string first;
    std::string second;
};

// The two-way pairs among the folders under root/<top> ("main", "engine"), each file counted in its
// folder; the files right under main/ (the root scene, the shell facade) belong to no folder here.
std::vector<FolderPair> two_way_folder_pairs(const std::filesystem::path& root, const std::string& top);

}  // namespace structure
