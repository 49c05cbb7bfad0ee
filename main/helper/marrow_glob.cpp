#include "main/helper/marrow_glob.h"

#include "engine/anim/animation_state.h"
#include "engine/anim/track_entry.h"
#include "engine/core/random.h"

namespace quib {

std::shared_ptr<eng::TrackEntry> MarrowGlob::random_anim_start(eng::AnimationState& state, std::string_view name, int track,
                                                 bool loop) {
    eng::TrackEntryRef entry = state.set_animation(track, name, loop);
    if (entry) entry->set_track_time(eng::global_rng().randf_range(0.0, entry->get_animation_end()));
    return entry;
}

}  // namespace quib
