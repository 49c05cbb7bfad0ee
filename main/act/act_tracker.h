#pragma once

#include "engine/core/node.h"

namespace quib {

// The running act's day and fatigue; encounters, outposts and day ends come with the act's own work.
class ActTracker : public eng::Node {
public:
    static constexpr int FatigueMax = 10;

    int day = 1;
    int fatigue = 0;

    bool is_fatigued() const { return fatigue >= FatigueMax; }
    // Clamps to 0..FatigueMax and announces the change through the act facade.
    void add_fatigue(int delta);
    bool has_unlocked_outposts() const { return false; }
};

}  // namespace quib
