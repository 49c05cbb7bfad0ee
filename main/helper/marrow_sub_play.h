#pragma once

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/node.h"

namespace eng {
class SkeletalSprite;
}

namespace quib {

// Placed under a figure (or under a sequential group), starts one looping extra on one track when
// ready, so props and decorations animate without a script of their own.
class MarrowSubPlay : public eng::Node {
    ENG_CLASS_STATIC(MarrowSubPlay)
public:
    std::string get_class_name() const override { return "MarrowSubPlay"; }

    std::string animation_name;
    // Overwritten by a sequential group.
    int track_id = 0;
    bool should_loop = true;
    bool is_random_start = true;
    // Without a random start: the fraction of the duration to start at; -1 starts at the beginning.
    double start_percentage = -1.0;
    double time_scale = 1.0;
    // Settles cloth and hair before the first frame is seen.
    bool do_physics = false;

    void _ready() override;
    // Starts the extra again as on becoming ready (a figure shown again after resting hidden).
    void restart();

private:
    void start_on(eng::SkeletalSprite* sprite);
};

}  // namespace quib
