#pragma once

#include <string>

#include "engine/core/object.h"

namespace quib {

// What a log entry reads of a skill: the object itself, both of its names and the node that owns it.
// The caller fills it from the skill instance, so the log needs nothing of the casting code.
struct LoggedSkill {
    eng::Object* skill = nullptr;
    std::string display_name;
    std::string skill_name;
    eng::Object* owner_node = nullptr;
};

}  // namespace quib
