#pragma once

#include "engine/core/class_info.h"
#include "engine/core/node.h"

namespace eng {
class SkeletalSprite;
}

namespace quib {

// Placed under a figure, numbers the tracks of its sub-play children one after another.
class MarrowSubPlaySequential : public eng::Node {
    ENG_CLASS_STATIC(MarrowSubPlaySequential)
public:
    std::string get_class_name() const override { return "MarrowSubPlaySequential"; }

    int starting_track = 0;

    // The figure it sits under, or nullptr.
    eng::SkeletalSprite* get_sprite() const;

    void _ready() override;
};

}  // namespace quib
