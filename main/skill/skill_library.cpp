/*
 * Builds a skill library from its index: the index picks a display name, the name picks the JSON
 * file, and the serializer turns that file into definitions. An unknown index or a missing file is
 * logged and leaves the list empty, so later lookups find nothing.
 */
#include "main/skill/skill_library.h"

#include <array>

#include "engine/core/log.h"
#include "main/skill/skill_def_serializer.h"
#include "main/skill/skill_glob.h"

namespace quib {

namespace {

// The position is the library index, so the order must match the numbering in SkillGlob: 4 is
// Ranger, 5 Reaper, 6 Base. The name also selects the file to load.
constexpr std::array<const char*, SkillLibrary::LibraryCount> DisplayNames{
    "Bandit", "Brute", "Jester", "Monk", "Ranger", "Reaper", "Base", "Monster", "Extra", "Chief"};

}  // namespace

std::string SkillLibrary::display_name_for(int index) {
    if (index < 0 || index >= LibraryCount) return {};
    return DisplayNames[static_cast<size_t>(index)];
}

SkillLibrary::SkillLibrary(int index) : library_index(index) {
    display_name = display_name_for(index);
    if (display_name.empty()) {
        SkillGlob::Log.error(eng::strf("Skill Def undefined for index %d", index));
        return;
    }
    if (!SkillDefSerializer::json_exists(display_name)) {
        SkillGlob::Log.error("SkillLibrary: missing JSON for " + display_name + " at " +
                             SkillDefSerializer::get_json_path(display_name));
        return;
    }
    skill_defs = SkillDefSerializer::load_library_from_json(display_name, library_index);
}

// No index check or log here; an unknown index just leaves the display name empty.
SkillLibrary::SkillLibrary(int index, std::vector<SkillDefPtr> skills)
    : library_index(index), skill_defs(std::move(skills)), display_name(display_name_for(index)) {}

SkillDefPtr SkillLibrary::find_skill(const std::string& skill_name) const {
    for (const auto& def : skill_defs) {
        // Entries are dereferenced unchecked, so the list must hold no null definition.
        if (def->skill_name == skill_name) return def;
    }
    return nullptr;
}

std::vector<std::string> SkillLibrary::get_skill_name_list() const {
    std::vector<std::string> names;
    names.reserve(skill_defs.size());
    for (const auto& def : skill_defs) names.push_back(def->skill_name);
    return names;
}

}  // namespace quib
