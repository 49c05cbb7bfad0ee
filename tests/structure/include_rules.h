#pragma once
// Which way the includes of engine/, main/ and ai/ may point.
//
// The rule, as the checker holds it:
// 1. A file under engine/ never includes a header under main/ or ai/.
// 2. The game's folders are main/<name>/ and ai/<name>/, each with its subfolders; the files right
//    under main/ (the root scene, the shell facade Glob, the input map) are the folder "main".
//    A file may include any header of its own folder.
// 3. From another folder it may include only that folder's public headers:
//    - its facades, the headers named `…_glob.h` (and main/glob.h for the folder "main");
//    - the headers of the same folder that a public header includes, directly or through another
//      public header: the types a facade's signatures are made of;
//    - the headers of the same folder that define a class or struct a public header forward-declares.
// 4. Any other header of another folder is that folder's own. Reaching it needs an entry in
//    tests/structure/allowed_includes.txt: the including folder, the header and the reason.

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

}  // namespace structure
