#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/skin.h"
#include "engine/anim/track_entry.h"
#include "main/glob.h"

namespace eng {
class SkeletalSprite;
}

namespace quib {

// Shared helpers over skeletal figures and their animations. Random start points are cosmetic, so
// they draw from the engine's global generator.
class MarrowGlob {
public:
    static constexpr LogTag Log{"[Marrow]"};
    static MarrowGlob& get();

    DebugCommands DEBUG_COMMANDS;

    // A faded-out track also completes; its "<empty>" entry is not a real animation ending. No entry
    // counts as empty too.
    static bool is_track_empty(const eng::TrackEntryRef& entry);
    static void set_track_to_max(eng::AnimationState& state, int track);
    static std::string marrow_animation_name(const eng::TrackEntryRef& entry);
    // `iterations` runtime steps of 0.05 s, so springs start settled.
    static void advance_physics(eng::SkeletalSprite* sprite, int iterations = 16);
    // The track's current entry afterwards (nullptr when the figure lacks the animation).
    static eng::TrackEntryRef random_anim_start(eng::AnimationState& state, std::string_view name, int track,
                                                bool loop = true);
    static eng::TrackEntryRef percent_anim_start(eng::AnimationState& state, std::string_view name, int track,
                                                 double fraction, bool loop = true);
    // Seconds; 0 with a logged line when the figure has no such animation.
    static double anim_name_to_time(const eng::SkeletonData& data, std::string_view name);
    static void set_track_to_percent(const eng::TrackEntryRef& entry, double fraction);
    // Starts again the loops the figure's sub-plays started on becoming ready, as for a new figure
    // (one shown again after resting hidden).
    static void restart_sub_plays(eng::Node& figure);
    // Same length and order as `names`; nullptr where the figure has no such skin.
    static std::vector<eng::SkinRef> get_skins_from_array(const eng::SkeletonData& data,
                                                          const std::vector<std::string>& names);

private:
    MarrowGlob() = default;
};

}  // namespace quib
