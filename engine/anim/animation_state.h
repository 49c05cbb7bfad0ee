#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/anim/track_entry.h"
#include "engine/core/signal.h"

namespace eng {

class Skeleton;

// A keyed event as it fires: the figure's event with the values its key gives.
struct AnimationEvent {
    std::string name;
    double time = 0.0;  // in the animation
    int64_t int_value = 0;
    double float_value = 0.0;
    std::string string_value;
};

// Tracks of entries layered upward: track 0 poses first, each higher track overrides what it keys.
// Changing an entry crossfades over its mix duration. Notifications are held until the end of the
// update or call that caused them, so handlers may start animations of their own.
class AnimationState {
public:
    explicit AnimationState(SkeletonDataRef data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonDataRef& get_data() const { return data_; }

    static constexpr const char* EmptyAnimationName = "<empty>";
    static const Animation& empty_animation();

    // Replaces the track's entry and what was queued behind it, crossfading over the default mix.
    // An unknown name logs an "[Anim]" line and gives nullptr, leaving the track as it was.
    TrackEntryRef set_animation(int track, std::string_view name, bool loop);
    TrackEntryRef set_animation(int track, const Animation* animation, bool loop);
    // Queues after the track's last entry. A delay of 0 or less counts from one mix time before
    // that entry ends (its next loop end when it loops).
    TrackEntryRef add_animation(int track, std::string_view name, bool loop, double delay = 0.0);
    TrackEntryRef add_animation(int track, const Animation* animation, bool loop, double delay = 0.0);
    // Fades the track out to the pose below it over `mix_duration`.
    TrackEntryRef set_empty_animation(int track, double mix_duration);
    TrackEntryRef add_empty_animation(int track, double mix_duration, double delay = 0.0);
    void set_empty_animations(double mix_duration);

    // The track's playing entry, or nullptr.
    TrackEntryRef get_current(int track) const;
    int get_track_count() const { return int(tracks_.size()); }
    void clear_track(int track);
    void clear_tracks();

    double get_default_mix() const { return default_mix_; }
    void set_default_mix(double seconds) { default_mix_ = seconds; }
    double get_time_scale() const { return time_scale_; }
    void set_time_scale(double s) { time_scale_ = s; }

    // Moves every entry on by `delta` seconds (times the state's time scale).
    void update(double delta);
    // Poses the skeleton from its setup pose through every track; false when no track posed it.
    bool apply(Skeleton& skeleton) const;

    // (entry, track number)
    Signal<TrackEntryRef, int> animation_started;
    Signal<TrackEntryRef, int> animation_interrupted;
    Signal<TrackEntryRef, int> animation_ended;
    // Each time an entry finishes a pass (a looping entry, every loop).
    Signal<TrackEntryRef, int> animation_completed;
    Signal<TrackEntryRef, int, AnimationEvent> animation_event;

private:
    enum class Note { START, INTERRUPT, END, COMPLETE, EVENT };
    struct Pending {
        Note note;
        TrackEntryRef entry;
        AnimationEvent event;
    };

    TrackEntryRef make_entry(int track, const Animation* animation, bool loop);
    const Animation* find_or_log(std::string_view name) const;
    // Puts `entry` behind the track's last entry; a delay of 0 or less counts from that entry's end.
    void queue_after_last(int track, const TrackEntryRef& entry, double delay);
    TrackEntryRef& track_slot(int track);
    void set_current(int track, TrackEntryRef entry);
    void update_track(int track, double delta);
    void advance(TrackEntry& entry, double delta);
    void read_keys(const TrackEntryRef& entry, double from, double to);
    void end_chain(const TrackEntryRef& entry);
    void apply_mixing_from(Skeleton& skeleton, const TrackEntry& from, const TrackEntry& to) const;
    void queue(Note note, const TrackEntryRef& entry, AnimationEvent event = {});
    void drain();

    SkeletonDataRef data_;
    std::vector<TrackEntryRef> tracks_;
    std::vector<Pending> pending_;
    double default_mix_ = 0.16;
    double time_scale_ = 1.0;
    bool draining_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
