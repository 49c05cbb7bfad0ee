/*
 * Thin calls into SkillGlob for the keys, skill names and starting pool the unit model needs, so
 * that code including the header does not pull in the library headers.
 */
#include "main/unit/unit_skill_source.h"

#include "engine/core/log.h"
#include "main/skill/skill_glob.h"
#include "main/skill/skill_library.h"

namespace quib::unit_skills {

std::string make_skill_key(int library_index, const std::string& skill_name) {
    return SkillGlob::make_skill_key(library_index, skill_name);
}

// An index without a library gives an empty list, just as a library without skills would.
std::vector<std::string> library_skill_names(int library_index) {
    const SkillLibrary* library = SkillGlob::get().get_skill_library_for(library_index);
    return library ? library->get_skill_name_list() : std::vector<std::string>{};
}

const std::vector<std::string>& starting_skill_pool() {
    // Built on the first call and shared afterwards, so the returned reference stays good between
    // calls.
    static const std::vector<std::string> pool(SkillGlob::StartingSkillPool.begin(),
                                               SkillGlob::StartingSkillPool.end());
    return pool;
}

bool known_skill_key(const std::string& key) {
    if (SkillGlob::get().find_skill_def_from_key(key)) return true;
    SkillGlob::Log.warning(eng::strf("no library holds the skill '%s'; it is skipped", key.c_str()));
    return false;
}

}  // namespace quib::unit_skills
