#pragma once

#include <string>
#include <vector>

namespace quib {

class SkillLibrary;

// The rules packaged skills keep, so a content edit that breaks one fails before it ships.
// Each problem names the library and the skill.
class SkillContentCheck {
public:
    // The editor's cooldown grid for job skills, and for every other library.
    static constexpr double JobCooldownMin = 6.0;
    static constexpr double JobCooldownMax = 12.0;
    static constexpr double JobCooldownStep = 1.5;
    static constexpr double OtherCooldownStep = 0.5;
    static constexpr double CooldownLimit = 15.0;
    static constexpr double OvercastStep = 0.5;
    static constexpr double OvercastLimit = 10.0;
    // The editor's grid for event and sub-event weights.
    static constexpr double WeightStep = 0.05;

    static std::vector<std::string> check_library(const SkillLibrary& library);
};

}  // namespace quib
