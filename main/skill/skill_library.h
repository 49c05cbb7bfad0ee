#pragma once

#include <memory>
#include <string>
#include <vector>

#include "main/skill/skill_def.h"

namespace quib {

// One loaded library: its index, its display name and its skills in file order.
class SkillLibrary {
public:
    static constexpr int LibraryCount = 10;

    // Loads the library's file; an unknown index or a missing file leaves it empty.
    explicit SkillLibrary(int index);
    // A library with the given skills and no file behind it.
    SkillLibrary(int index, std::vector<SkillDefPtr> skills);

    // "Bandit" ... "Chief"; empty for an index outside the table.
    static std::string display_name_for(int index);

    // The first skill of exactly that name, or none.
    SkillDefPtr find_skill(const std::string& skill_name) const;
    std::vector<std::string> get_skill_name_list() const;

    int library_index = -1;
    std::vector<SkillDefPtr> skill_defs;
    std::string display_name;
};

}  // namespace quib
