#pragma once

#include <string>
#include <vector>

namespace quib {

// A starting set of skills offered at party select: Base skills and one job skill.
struct StartingSkillPack {
    std::string pack_id;
    std::string display_name;
    std::vector<std::string> base_skills;
    std::string job_skill;
};

}  // namespace quib
