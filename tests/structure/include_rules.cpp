/*
 * Collects the include lines of every source file into a map keyed by path, then judges each
 * include by the folders at its two ends. Both tree checks start from read_tree and name folders
 * through folder_of. check_includes also works out the open headers before it judges anything,
 * since whether one include may cross folders depends on the whole tree. Paths are compared as
 * plain text, so map keys, include targets and table entries must all be spelled from the source
 * root with forward slashes.
 */
#include "tests/structure/include_rules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

namespace structure {

namespace fs = std::filesystem;

namespace {

struct SourceFile {
    std::string path;
    std::vector<IncludeLine> includes;
};

// Returns a view into the caller's text, which must outlive it. The casts matter because isspace
// is undefined for a negative char, such as a byte of UTF-8 text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The path of an `#include "…"` or `#include <…>` line, empty for any other line.
std::string include_target(std::string_view line) {
    line = trim(line);
    if (!line.starts_with('#')) return {};
    line = trim(line.substr(1));
    if (!line.starts_with("include")) return {};
    // 7 is the length of "include". Trimming again here accepts both `# include <x>` and
    // `#include"x"`.
    line = trim(line.substr(7));
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return {};
    const char close = line.front() == '"' ? '"' : '>';
    // The search starts at 1 to step over the opening quote: in `"a/b.h"` end is 6, and the 5
    // characters from 1 are a/b.h.
    const size_t end = line.find(close, 1);
    if (end == std::string_view::npos) return {};
    return std::string(line.substr(1, end - 1));
}

SourceFile read_source(const fs::path& root, const fs::path& path) {
    SourceFile file;
    // The same form an include target has, so public_headers can look a target up in the map.
    file.path = fs::relative(path, root).generic_string();
    std::ifstream in(path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (std::string target = include_target(line); !target.empty())
            file.includes.push_back({file.path, number, std::move(target)});
    }
    return file;
}

// Every .h and .cpp file under root/engine, root/main and root/ai, by path.
std::map<std::string, SourceFile> read_tree(const fs::path& root) {
    std::map<std::string, SourceFile> files;
    for (const char* top : {"engine", "main", "ai"}) {
        // recursive_directory_iterator throws on a missing folder; a small tree may have only some
        // of the three.
        if (!fs::is_directory(root / top)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp"))
                continue;
            SourceFile file = read_source(root, path);
            // The key is copied before the file is moved from, because a pair builds its first
            // member first.
            files.emplace(file.path, std::move(file));
        }
    }
    return files;
}

bool is_game_folder(const std::string& folder) {
    return folder == "main" || folder.starts_with("main/") || folder.starts_with("ai/");
}

// main/glob.h is named on its own because it ends in "/glob.h", not "_glob.h".
bool is_facade(const std::string& path) { return path == "main/glob.h" || path.ends_with("_glob.h"); }

// Every folder's facades and what they expose, as rule 3 of the header says.
std::set<std::string> public_headers(const std::map<std::string, SourceFile>& files) {
    std::set<std::string> open;
    // Headers already open whose own includes are still to be followed. The pointers stay valid
    // because the map does not change.
    std::vector<const SourceFile*> work;
    for (const auto& [path, file] : files) {
        if (is_game_folder(folder_of(path)) && is_facade(path)) {
            open.insert(path);
            work.push_back(&file);
        }
    }
    const auto expose = [&](const std::string& path) {
        auto found = files.find(path);
        // A header already open is not queued again, so headers that include each other cannot
        // loop forever.
        if (found == files.end() || !open.insert(path).second) return;
        work.push_back(&found->second);
    };
    while (!work.empty()) {
        const SourceFile* header = work.back();
        work.pop_back();
        const std::string folder = folder_of(header->path);
        for (const IncludeLine& include : header->includes) {
            // Only the header's own folder opens up: battle_glob.h opens battle_log.h, which opens
            // log_entry.h, but a header of another folder stays as it was.
            if (folder_of(include.header) == folder) expose(include.header);
        }
    }
    return open;
}

}  // namespace

std::string Breach::message() const {
    return include.file + ":" + std::to_string(include.line) + ": #include \"" + include.header +
           "\": " + why;
}

AllowedPairs parse_allowed_pairs(const std::string& text, const std::string& source_name) {
    AllowedPairs out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string_view rest = trim(line);
        if (rest.empty() || rest.starts_with('#')) continue;
        AllowedPair pair;
        for (std::string* word : {&pair.folder, &pair.header}) {
            // With no blank left, find_first_of gives npos and min turns it into the rest of the
            // line. A missing second word becomes empty and is rejected below.
            const size_t end = std::min(rest.find_first_of(" \t"), rest.size());
            *word = std::string(rest.substr(0, end));
            rest = trim(rest.substr(end));
        }
        pair.reason = std::string(rest);
        // The made-up file must map back to the same folder: "main/zone" does, while
        // "main/zone/map" comes back as "main/zone" and is refused.
        const bool folder_ok = is_game_folder(pair.folder) && folder_of(pair.folder + "/x.h") == pair.folder;
        if (pair.reason.empty() || !folder_ok || !is_game_folder(folder_of(pair.header))) {
            out.errors.push_back(
                source_name + ":" + std::to_string(number) +
                ": an entry is a game folder, a header of another folder and a reason: " + line);
            continue;
        }
        out.pairs.push_back(std::move(pair));
    }
    return out;
}

std::string folder_of(const std::string& path) {
    std::vector<std::string_view> parts;
    std::string_view rest = path;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        parts.push_back(rest.substr(0, slash));
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    if (parts.size() < 2) return {};
    // Only main/ has a folder for the files right under it; a file right under engine/ or ai/ gets
    // an empty name below.
    if (parts[0] == "main" && parts.size() == 2) return "main";
    if (parts[0] != "engine" && parts[0] != "main" && parts[0] != "ai") return {};
    if (parts.size() < 3) return {};
    return std::string(parts[0]) + "/" + std::string(parts[1]);
}

Report check_includes(const fs::path& root, const AllowedPairs& allowed) {
    const std::map<std::string, SourceFile> files = read_tree(root);
    const std::set<std::string> open = public_headers(files);
    std::vector<bool> used(allowed.pairs.size(), false);

    Report report;
    report.files_read = static_cast<int>(files.size());
    for (const auto& [path, file] : files) {
        const std::string from = folder_of(path);
        for (const IncludeLine& include : file.includes) {
            const std::string to = folder_of(include.header);
            if (to.empty() || to == from) continue;
            // Decided before facades and the table are looked at, so neither can excuse an engine
            // file.
            if (from.starts_with("engine/")) {
                if (is_game_folder(to))
                    report.breaches.push_back({include, "the engine never includes the game"});
                continue;
            }
            // An open header never reaches the table, so an entry for one ends up reported as
            // unused.
            if (!is_game_folder(to) || open.count(include.header)) continue;
            bool listed = false;
            // No early exit: duplicate entries are all marked as used.
            for (size_t i = 0; i < allowed.pairs.size(); ++i) {
                if (allowed.pairs[i].folder == from && allowed.pairs[i].header == include.header) {
                    used[i] = true;
                    listed = true;
                }
            }
            if (!listed) {
                report.breaches.push_back(
                    {include,
                     "reaches into " + to + "'s own headers from " + from +
                         "; include its facade (…_glob.h) or what the facade exposes, or add the pair "
                         "to tests/structure/allowed_includes.txt with a reason"});
            }
        }
    }
    for (size_t i = 0; i < allowed.pairs.size(); ++i) {
        if (!used[i]) report.unused.push_back(allowed.pairs[i]);
    }
    return report;
}

std::vector<FolderPair> two_way_folder_pairs(const fs::path& root, const std::string& top) {
    std::set<std::pair<std::string, std::string>> edges;
    for (const auto& [path, file] : read_tree(root)) {
        const std::string from = folder_of(path);
        // The added slash leaves out the folder "main" itself.
        if (!from.starts_with(top + "/")) continue;
        for (const IncludeLine& include : file.includes) {
            const std::string to = folder_of(include.header);
            if (to != from && to.starts_with(top + "/")) edges.insert({from, to});
        }
    }
    std::vector<FolderPair> pairs;
    for (const auto& [from, to] : edges) {
        // Each pair is in the set in both orders; from < to keeps one of them. A ring of three
        // folders has no reverse edge and gives nothing.
        if (from < to && edges.count({to, from})) pairs.push_back({from, to});
    }
    return pairs;
}

}  // namespace structure
