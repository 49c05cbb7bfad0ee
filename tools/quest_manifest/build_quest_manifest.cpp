// Writes main/quest/quest_def_manifest.res.json from the quest definitions under main/quest/defs/:
//   build_quest_manifest <repository root>
// The manifest is committed; the game reads it and never scans the definitions folder.

#include <cstdio>
#include <filesystem>

#include "engine/core/files.h"
#include "main/game_types.h"
#include "main/quest/quest_glob.h"
#include "main/quest/quest_manifest.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: build_quest_manifest <repository root>\n");
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    // The definitions are read from the repository itself, not from a build's copy of them.
    eng::set_resource_root(root);
    quib::register_game_types();
    return quib::build_quest_manifest(root / (std::string(quib::QuestGlob::ManifestPath) + ".res.json")) ? 0
                                                                                                         : 1;
}
