/*
 * Starts animations at a chosen point, moves tracks already playing, and looks up animation names,
 * lengths and skins. The functions work on the state, entry or skeleton data passed in. Those that
 * start an animation set it first, then fetch the track's current entry and shift its time.
 */
#include "main/helper/marrow_glob.h"

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "main/helper/marrow_sub_play.h"

namespace quib {

// A track with no entry counts as empty too; the null test must come first, as the second reads
// through the entry.
bool MarrowGlob::is_track_empty(const eng::TrackEntryRef& entry) {
    return !entry || entry->is_empty_animation();
}

void MarrowGlob::set_track_to_max(eng::AnimationState& state, int track) {
    if (eng::TrackEntryRef entry = state.get_current(track))
        entry->set_track_time(entry->get_animation_duration());
}

std::string MarrowGlob::marrow_animation_name(const eng::TrackEntryRef& entry) {
    return entry ? entry->get_animation_name() : std::string();
}

void MarrowGlob::advance_physics(eng::SkeletalSprite* sprite, int iterations) {
    if (sprite) sprite->advance_physics(iterations);
}

// Looks at direct children only; deeper sub-plays keep running as they were.
void MarrowGlob::restart_sub_plays(eng::Node& figure) {
    for (eng::Node* child : figure.get_children()) {
        if (auto* loop = dynamic_cast<MarrowSubPlay*>(child)) loop->restart();
    }
}

// Returns null when the animation could not be set. Otherwise it draws one number from the shared
// generator, which moves the sequence on for its other users.
eng::TrackEntryRef MarrowGlob::random_anim_start(eng::AnimationState& state, std::string_view name, int track,
                                                 bool loop) {
    if (!state.set_animation(track, name, loop)) return nullptr;
    eng::TrackEntryRef entry = state.get_current(track);
    if (entry) entry->set_track_time(eng::global_rng().randf_range(0.0, entry->get_animation_end()));
    return entry;
}

eng::TrackEntryRef MarrowGlob::percent_anim_start(eng::AnimationState& state, std::string_view name,
                                                  int track, double fraction, bool loop) {
    if (!state.set_animation(track, name, loop)) return nullptr;
    eng::TrackEntryRef entry = state.get_current(track);
    // The fraction is not clamped: 0.25 of an animation ending at 2 seconds starts it at 0.5.
    if (entry) entry->set_track_time(entry->get_animation_end() * fraction);
    return entry;
}

// An unknown name logs a warning and gives 0.0, which a caller can't tell from an animation of no
// length.
double MarrowGlob::anim_name_to_time(const eng::SkeletonData& data, std::string_view name) {
    if (const eng::Animation* animation = data.find_animation(name)) return animation->duration;
    Log.warning(eng::strf("figure \"%s\" has no animation \"%.*s\"", data.name.c_str(), int(name.size()),
                          name.data()));
    return 0.0;
}

void MarrowGlob::set_track_to_percent(const eng::TrackEntryRef& entry, double fraction) {
    if (entry) entry->set_track_time(entry->get_animation_duration() * fraction);
}

std::vector<eng::SkinRef> MarrowGlob::get_skins_from_array(const eng::SkeletonData& data,
                                                           const std::vector<std::string>& names) {
    std::vector<eng::SkinRef> skins;
    skins.reserve(names.size());
    // One entry is pushed per name, in order and with duplicates kept, so positions in the result
    // match those in `names`.
    for (const std::string& name : names) skins.push_back(data.find_skin(name));
    return skins;
}

}  // namespace quib
