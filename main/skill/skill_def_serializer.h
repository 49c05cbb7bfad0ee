#pragma once

#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "main/skill/skill_def.h"

namespace quib {

class SkillLibrary;

// Reads and writes the skill library files under data/skills/.
class SkillDefSerializer {
public:
    // "data/skills/" + the display name in lower case with blanks as "_" + ".json".
    static std::string get_json_path(const std::string& library_display_name);
    static bool json_exists(const std::string& library_display_name);

    // Empty when the file is missing, unreadable or not valid JSON (the last two logged).
    static std::vector<SkillDefPtr> load_library_from_json(const std::string& library_display_name);
    // False, after logging, when the file could not be written; the old file then stays.
    static bool save_library_to_json(const SkillLibrary& library);
    static void export_all_libraries();

    static eng::Dictionary serialize_library(const SkillLibrary& library);
    static eng::Dictionary serialize_skill(const SkillDef& def);
    // The file's text for a library, exactly as it is written.
    static std::string library_to_text(const SkillLibrary& library);

    // `source` names the data in error lines. A malformed skill is logged and skipped.
    static std::vector<SkillDefPtr> deserialize_library(const eng::Dictionary& data,
                                                        const std::string& source = "library");
    // None, with the reason in `error` when given, for a malformed skill object.
    static SkillDefPtr deserialize_skill(const eng::Dictionary& data, int library_id,
                                         std::string* error = nullptr);
};

}  // namespace quib
