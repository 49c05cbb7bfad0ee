#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"
#include "main/skill/skill_def.h"

namespace quib {

class SkillLibrary;

// Reads and writes the skill library files under data/skills/.
class SkillDefSerializer {
public:
    // Bounds far above any packaged library (a few dozen skills of a few events each), so a
    // damaged or hostile file cannot stall the start or exhaust memory.
    static constexpr size_t MaxFileBytes = size_t(32) << 20;
    static constexpr size_t MaxSkillsPerLibrary = 4096;
    static constexpr size_t MaxPartsPerSkill = 256;
    static constexpr size_t MaxSkillNameLength = 100;

    // A skill name becomes part of its image's path: letters, digits, blanks, "_", "-" and "'"
    // only, at most a hundred of them.
    static bool is_valid_skill_name(std::string_view name);

    // "data/skills/" + the display name in lower case with blanks as "_" + ".json".
    static std::string get_json_path(const std::string& library_display_name);
    static bool json_exists(const std::string& library_display_name);

    // Empty when the file is missing, unreadable or not valid JSON (the last two logged). The
    // skills belong to `library_index`, the library's place in the table, whatever the file says.
    static std::vector<SkillDefPtr> load_library_from_json(const std::string& library_display_name,
                                                           int library_index);
    // False, after logging, when the file could not be written; the old file then stays.
    static bool save_library_to_json(const SkillLibrary& library);
    static void export_all_libraries();

    static eng::Dictionary serialize_library(const SkillLibrary& library);
    static eng::Dictionary serialize_skill(const SkillDef& def);
    // The file's text for a library, exactly as it is written.
    static std::string library_to_text(const SkillLibrary& library);

    // `source` names the data in error lines. A malformed skill is logged and skipped. A
    // `library_id` in the data other than `library_index` is logged; the index is kept.
    static std::vector<SkillDefPtr> deserialize_library(const eng::Dictionary& data, int library_index,
                                                        const std::string& source = "library");
    // None, with the reason in `error` when given, for a malformed skill object.
    static SkillDefPtr deserialize_skill(const eng::Dictionary& data, int library_id,
                                         std::string* error = nullptr);
};

}  // namespace quib
