#pragma once

#include <vector>

#include "engine/core/variant.h"

namespace quib {

// A conditional jump after a line; an empty variable name is never taken.
struct DialogueBranch {
    eng::StringName check_var;
    eng::StringName op{"="};
    eng::Variant equals;
    eng::StringName next;
};

// One choice offered after a line.
struct DialogueResponse {
    std::string text;
    eng::StringName next;
    eng::Dictionary set_vars;
    // Empty: always offered.
    eng::StringName visible_when_var;
    eng::StringName visible_when_op{"="};
    eng::Variant visible_when_value;
};

// One line of a conversation, reached by its title.
struct DialogueNode {
    eng::StringName speaker;
    // Colour markup already in bracket form; {key} placeholders are filled when shown.
    std::string text;
    std::string voice;
    // Below 0 no fixed hold, 0 a hold per character, above 0 that many seconds.
    double time = -1.0;
    bool no_skip = false;
    eng::Dictionary set_vars;
    std::vector<DialogueBranch> branches;
    eng::StringName next;
    std::vector<DialogueResponse> responses;

    // The hold of a line with a fixed time: `time`, or 0.02 s per stored character when it is 0.
    double fixed_hold() const;
};

}  // namespace quib
