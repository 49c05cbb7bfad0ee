#pragma once

#include <string>
#include <vector>

namespace quib {

// What the unit model reads from the skill libraries: keys, a library's skill names in order,
// and the pool new units draw their base skills from.
namespace unit_skills {

constexpr int BASE_SKILL_INDEX = 6;  // the Base library
constexpr int STARTING_SKILL_COUNT = 3;

std::string make_skill_key(int library_index, const std::string& skill_name);
std::vector<std::string> library_skill_names(int library_index);
const std::vector<std::string>& starting_skill_pool();
// Whether some library holds the skill; a key from a save or the wire that none holds is reported.
bool known_skill_key(const std::string& key);

}  // namespace unit_skills

}  // namespace quib
