// Which way the includes of engine/, main/ and ai/ may point, as this test holds it:
// 1. A file under engine/ never includes a header under main/ or ai/.
// 2. The game's folders are main/<name>/ and ai/<name>/, each with its subfolders; the files right
//    under main/ (the root scene, the shell facade Glob, the input map) are the folder "main".
//    A file may include any header of its own folder.
// 3. From another folder it may include only that folder's public headers:
//    - its facades, the headers named `…_glob.h` (and main/glob.h for the folder "main");
//    - the headers of the same folder that a public header includes, directly or through another
//      public header: the types a facade's signatures are made of.
//    A class a facade only forward-declares stays its folder's own: naming a type is not opening it.
// 4. Any other header of another folder is that folder's own. Reaching it needs an entry in
//    tests/structure/allowed_includes.txt: the including folder, the header and the reason. An entry
//    that no include needs any more fails too, so the table changes only by a deliberate edit.
// Only includes of paths under engine/, main/ and ai/ count; the standard and library headers are free.

#include "tests/structure/include_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/files.h"
#include "tests/support/test_user_dir.h"

namespace structure {
namespace {

namespace fs = std::filesystem;

constexpr const char* TableName = "tests/structure/allowed_includes.txt";

// The pairs of main/ folders that include each other. This number only goes down: a change that
// removes pairs lowers it, and a change that adds one removes it instead.
constexpr size_t GameFolderPairsAllowed = 3;

fs::path source_root() {
    const char* dir = std::getenv("QUIB_SOURCE_DIR");
    return dir && *dir ? fs::path(dir) : eng::resource_root();
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(IncludeRules, TheSourceTreeKeepsTheIncludeDirection) {
    const AllowedPairs allowed = parse_allowed_pairs(read_text(source_root() / TableName), TableName);
    for (const std::string& error : allowed.errors) ADD_FAILURE() << error;
    const Report report = check_includes(source_root(), allowed);
    // A wrong root would read nothing and pass.
    EXPECT_GT(report.files_read, 200) << "read from " << source_root();
    for (const Breach& breach : report.breaches) ADD_FAILURE() << breach.message();
}

TEST(IncludeRules, EveryAllowedPairIsStillNeeded) {
    const AllowedPairs allowed = parse_allowed_pairs(read_text(source_root() / TableName), TableName);
    ASSERT_FALSE(allowed.pairs.empty());
    const Report report = check_includes(source_root(), allowed);
    for (const AllowedPair& pair : report.unused)
        ADD_FAILURE() << TableName << ": no include of " << pair.header << " from " << pair.folder
                      << " needs this entry any more; remove it";
}

std::string listed(const std::vector<FolderPair>& pairs) {
    std::string out;
    for (const FolderPair& pair : pairs) out += "\n  " + pair.first + " <-> " + pair.second;
    return out;
}

TEST(FolderCycles, TheGameFoldersIncludeEachOtherNoMoreThanTheRatchetAllows) {
    const std::vector<FolderPair> pairs = two_way_folder_pairs(source_root(), "main");
    EXPECT_LE(pairs.size(), GameFolderPairsAllowed)
        << pairs.size() << " pairs of main/ folders include each other, more than the "
        << GameFolderPairsAllowed << " allowed; break the new ones (a facade, signals, or an interface the "
        << "lower folder defines):" << listed(pairs);
    if (pairs.size() < GameFolderPairsAllowed) {
        std::cout << "Only " << pairs.size() << " pairs of main/ folders include each other: lower "
                  << "GameFolderPairsAllowed in " << __FILE__ << " to " << pairs.size() << "\n";
    }
}

TEST(FolderCycles, NoTwoEngineModulesIncludeEachOther) {
    EXPECT_EQ(listed(two_way_folder_pairs(source_root(), "engine")), "");
}

TEST(IncludeRules, FilesBelongToTheirTopFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"engine/core/node.h", "engine/core"},
        {"main/battle/battle_glob.h", "main/battle"},
        {"main/battle/interface/battle_screens.cpp", "main/battle"},
        {"main/zone/zones/debug_zone/quibrebro_script.h", "main/zone"},
        {"main/main.cpp", "main"},
        {"ai/tasks/a_battle/wait.h", "ai/tasks"},
        {"tests/unit/unit_test_support.h", ""},
        {"vector", ""},
    };
    for (const auto& [path, folder] : cases) EXPECT_EQ(folder_of(path), folder) << path;
}

// A small tree of its own: a battle folder with a facade, what it exposes and its internals.
class IncludeRulesTree : public ::testing::Test {
protected:
    IncludeRulesTree() {
        file("engine/core/node.h", "class Node {\n};\n");
        file("main/glob.h", "class Main;\n");
        file("main/main.h", "class Main : public Node {\n};\n");
        file("main/battle/battle_glob.h",
             "#pragma once\n#include \"main/battle/battle_log.h\"\nclass BattleSystem;\n");
        file("main/battle/battle_log.h", "#include \"main/battle/log_entry.h\"\nstruct BattleLog {};\n");
        file("main/battle/log_entry.h", "struct LogEntry {};\n");
        file("main/battle/battle_system.h", "class BattleSystem final : public Node {\n};\n");
        file("main/battle/heat_tracker.h", "class HeatTracker\n{\n};\n");
        file("main/battle/interface/battle_screens.h", "struct BattleScreens {};\n");
    }
    void file(const std::string& path, const std::string& text) { write_text(dir.path() / path, text); }
    // One include of `header` from `path`, on the third line.
    void including(const std::string& path, const std::string& header) {
        file(path, "#pragma once\n\n#include \"" + header + "\"\n");
    }
    std::map<std::string, std::string> breaches_by_file(const Report& report) const {
        std::map<std::string, std::string> out;
        for (const Breach& breach : report.breaches) out[breach.include.file] = breach.message();
        return out;
    }
    test_support::TestUserDir dir;
};

TEST_F(IncludeRulesTree, OnlyFacadesAndWhatTheyExposeCrossFolders) {
    struct Case {
        const char* path;
        const char* header;
        bool breach;
    };
    const Case cases[] = {
        {"engine/render/canvas.cpp", "main/battle/battle_glob.h", true},
        {"engine/render/draw.cpp", "main/glob.h", true},
        {"engine/render/item.cpp", "engine/core/node.h", false},
        {"main/unit/facade_user.cpp", "main/battle/battle_glob.h", false},
        {"main/unit/log_user.cpp", "main/battle/battle_log.h", false},
        {"main/unit/entry_user.cpp", "main/battle/log_entry.h", false},
        // The facades only forward-declare BattleSystem and Main: their headers stay their folders' own.
        {"main/unit/system_user.cpp", "main/battle/battle_system.h", true},
        {"main/unit/root_user.cpp", "main/main.h", true},
        {"main/unit/engine_user.cpp", "engine/core/node.h", false},
        {"main/unit/heat_user.cpp", "main/battle/heat_tracker.h", true},
        {"main/unit/screen_user.cpp", "main/battle/interface/battle_screens.h", true},
        {"main/battle/interface/own_user.cpp", "main/battle/heat_tracker.h", false},
        {"main/zone/allowed_user.cpp", "main/battle/heat_tracker.h", false},
        {"main/party/other_user.cpp", "main/battle/interface/battle_screens.h", true},
        {"ai/tasks/wait.cpp", "main/battle/heat_tracker.h", true},
    };
    for (const Case& c : cases) including(c.path, c.header);
    const AllowedPairs allowed = parse_allowed_pairs(
        "# folder header reason\n\nmain/zone main/battle/heat_tracker.h  the zone's encounters read the "
        "heat\n"
        "main/act main/battle/heat_tracker.h  no act includes it\n",
        "pairs.txt");
    ASSERT_TRUE(allowed.errors.empty());

    const Report report = check_includes(dir.path(), allowed);
    const auto breaches = breaches_by_file(report);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " includes " + c.header);
        const auto found = breaches.find(c.path);
        ASSERT_EQ(found != breaches.end(), c.breach);
        if (c.breach) {
            EXPECT_EQ(found->second.rfind(std::string(c.path) + ":3: #include \"" + c.header + "\": ", 0), 0u)
                << found->second;
        }
    }
    ASSERT_EQ(report.unused.size(), 1u);
    EXPECT_EQ(report.unused[0].folder, "main/act");
}

TEST_F(IncludeRulesTree, OnlyFoldersIncludingEachOtherMakeAPair) {
    // unit and battle both ways, through subfolders and sources; zone reaches battle one way only.
    including("main/unit/unit_root.cpp", "main/battle/battle_glob.h");
    including("main/battle/interface/battle_screens.cpp", "main/unit/unit_root.h");
    including("main/zone/zone_system.cpp", "main/battle/battle_glob.h");
    // The root scene and the shell facade under main/ itself sit beside every folder and count for none.
    including("main/main.cpp", "main/zone/zone_system.h");
    including("main/zone/zone_glob.h", "main/glob.h");
    // Three folders in a ring are a cycle but no pair.
    including("main/act/act_system.cpp", "main/quest/quest_glob.h");
    including("main/quest/quest_system.cpp", "main/party/party_glob.h");
    including("main/party/party_system.cpp", "main/act/act_glob.h");
    including("engine/render/item.cpp", "engine/core/node.h");

    EXPECT_EQ(listed(two_way_folder_pairs(dir.path(), "main")), listed({{"main/battle", "main/unit"}}));
    EXPECT_EQ(listed(two_way_folder_pairs(dir.path(), "engine")), "");
    including("engine/core/node.cpp", "engine/render/item.h");
    EXPECT_EQ(listed(two_way_folder_pairs(dir.path(), "engine")), listed({{"engine/core", "engine/render"}}));
}

TEST(IncludeRules, ATableEntryNeedsAFolderAHeaderAndAReason) {
    const AllowedPairs allowed = parse_allowed_pairs(
        "main/zone main/battle/heat_tracker.h the zone's encounters read the heat\n"
        "main/zone main/battle/heat_tracker.h\n"
        "engine/core main/battle/heat_tracker.h the engine may not\n"
        "main/zone/map main/battle/heat_tracker.h a subfolder is no folder of its own\n",
        "pairs.txt");
    ASSERT_EQ(allowed.pairs.size(), 1u);
    EXPECT_EQ(allowed.pairs[0].reason, "the zone's encounters read the heat");
    ASSERT_EQ(allowed.errors.size(), 3u);
    EXPECT_EQ(allowed.errors[0].rfind("pairs.txt:2: ", 0), 0u) << allowed.errors[0];
    EXPECT_EQ(allowed.errors[1].rfind("pairs.txt:3: ", 0), 0u) << allowed.errors[1];
    EXPECT_EQ(allowed.errors[2].rfind("pairs.txt:4: ", 0), 0u) << allowed.errors[2];
}

}  // namespace
}  // namespace structure
