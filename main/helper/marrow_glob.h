#pragma once

#include <memory>
#include <string_view>

#include "main/glob.h"

namespace eng {
class AnimationState;
class TrackEntry;
}  // namespace eng

namespace quib {

// Shared helpers over skeletal figures and their animations.
class MarrowGlob {
public:
    static MarrowGlob& get();

    DebugCommands DEBUG_COMMANDS;

    // Sets the animation on the track at a uniformly random point of its length, so copies of one
    // figure do not move in step; returns the track's entry.
    static std::shared_ptr<eng::TrackEntry> random_anim_start(eng::AnimationState& state, std::string_view name, int track,
                                                bool loop = true);

private:
    MarrowGlob() = default;
};

}  // namespace quib
