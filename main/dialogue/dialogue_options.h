#pragma once

#include <map>
#include <string>

#include "engine/core/object.h"
#include "engine/core/variant.h"

namespace eng {
class Node;
}

namespace quib {

// How a caller wants one conversation run; the runner copies its maps when it starts.
struct DialogueOptions {
    // Empty: the definition's start title.
    eng::StringName title;
    // A speaker missing here talks through the screen balloon.
    std::map<eng::StringName, eng::WeakRef<eng::Node>> speakers;
    bool blocking = true;
    bool compact = false;
    bool auto_frame = false;
    // Placeholder values, filled in insertion order.
    std::vector<std::pair<std::string, std::string>> substitutions;
    eng::Dictionary initial_vars;
};

}  // namespace quib
