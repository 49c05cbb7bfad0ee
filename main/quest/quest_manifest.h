#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/variant.h"

namespace quib {

// A quest definition file found under the definitions folder.
struct QuestDefFile {
    eng::StringName quest_id;
    // Packaged path without its ending, as the manifest names it.
    std::string path;
    std::string display_name;
};

// Every definition file with a quest id under the packaged definitions folder, sorted by id.
std::vector<QuestDefFile> scan_quest_def_files();
// The manifest's text for these definitions.
std::string quest_manifest_text(const std::vector<QuestDefFile>& defs);
// Warns about each quest the manifest and the definitions folder disagree on; true when they agree.
bool check_quest_manifest();
// Writes the manifest for the definitions folder to `manifest_file`, printing what it holds; false
// when the file could not be written.
bool build_quest_manifest(const std::filesystem::path& manifest_file);

}  // namespace quib
