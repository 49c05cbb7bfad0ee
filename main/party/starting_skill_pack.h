#pragma once

#include <string>
#include <vector>

namespace quib {

// A starting set of skills offered at party select: three Base skills and one job skill.
struct StartingSkillPack {
    std::string pack_id;
    std::string display_name;
    std::vector<std::string> base_skills;
    std::string job_skill;

    static StartingSkillPack make(std::string pack_id, std::string display_name,
                                  std::vector<std::string> base_skills, std::string job_skill) {
        return {std::move(pack_id), std::move(display_name), std::move(base_skills), std::move(job_skill)};
    }
};

// The packs each job's hero may start with, in carousel order; the first is the default.
class StartingSkillPacks {
public:
    static std::vector<StartingSkillPack> get_packs_for(int job_id, int hero_id);
};

}  // namespace quib
