#pragma once

#include <string>

#include "engine/core/node2d.h"

namespace eng {
class Canvas;
}

namespace quib {

// The mount under the rider: plays the facing's animation on its track and draws the board.
class MountSprite : public eng::Node2D {
public:
    std::string get_class_name() const override { return "MountSprite"; }

    // The scene it was made from.
    std::string scene_path;
    std::string current_animation;
    int current_track = 0;
    bool looping = false;

    void play(int track, const std::string& animation, bool loop);
    void _draw(eng::Canvas& canvas) override;
};

}  // namespace quib
