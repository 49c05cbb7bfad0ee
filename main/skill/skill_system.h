#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/node.h"

namespace quib {

// The skill subsystem's session state under the root scene: the skills the player has seen, which
// the active slot hands over and a session reset forgets.
class SkillSystem : public eng::Node {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "SkillSystem";
    SkillSystem() { set_name(NodeName); }

    // Library index, then skill name (the skill facade's SeenSkills).
    std::map<int, std::map<std::string, bool>> seen_skills;

    void reset_active_system_vars() { seen_skills.clear(); }
};

}  // namespace quib
