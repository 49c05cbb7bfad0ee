#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/animation.h"

namespace eng {

class AnimationState;

// One animation playing (or waiting to play) on a track of an animation state.
class TrackEntry {
public:
    const Animation* get_animation() const { return animation_; }
    const std::string& get_animation_name() const { return animation_->name; }
    // The runtime's empty animation ("<empty>"), used to fade a track out.
    bool is_empty_animation() const;
    int get_track_index() const { return track_; }

    bool get_loop() const { return loop_; }
    void set_loop(bool on) { loop_ = on; }
    // Plays from animation end back to animation start; keyed events fire in that order.
    bool get_reverse() const { return reverse_; }
    void set_reverse(bool on) { reverse_ = on; }

    // Seconds played (scaled by the entry's time scale) since the entry started.
    double get_track_time() const { return track_time_; }
    // Jumps there; keyed events and completions between the old and new time are skipped.
    void set_track_time(double t);
    double get_time_scale() const { return time_scale_; }
    void set_time_scale(double s) { time_scale_ = s; }

    // The part of the animation played, in animation seconds (default: all of it).
    double get_animation_start() const { return animation_start_; }
    void set_animation_start(double t) { animation_start_ = t; }
    double get_animation_end() const { return animation_end_; }
    void set_animation_end(double t) { animation_end_ = t; }
    // The animation's own length.
    double get_animation_duration() const { return animation_->duration; }
    // The length of one pass: animation end minus animation start.
    double get_duration() const { return animation_end_ - animation_start_; }
    // Where in the animation the entry is now.
    double get_animation_time() const;
    // At least one pass finished.
    bool is_complete() const { return track_time_ >= get_duration(); }

    // How strongly the entry poses its track (0..1).
    double get_alpha() const { return alpha_; }
    void set_alpha(double a) { alpha_ = a; }

    // The crossfade from the entry it replaced.
    double get_mix_duration() const { return mix_duration_; }
    void set_mix_duration(double d) { mix_duration_ = d; }
    double get_mix_time() const { return mix_time_; }
    // A queued entry starts when the previous one's track time reaches this.
    double get_delay() const { return delay_; }

    const std::shared_ptr<TrackEntry>& get_mixing_from() const { return mixing_from_; }
    const std::shared_ptr<TrackEntry>& get_next() const { return next_; }

private:
    friend class AnimationState;

    const Animation* animation_ = nullptr;
    int track_ = 0;
    bool loop_ = false;
    bool reverse_ = false;
    double track_time_ = 0.0;
    double time_scale_ = 1.0;
    double animation_start_ = 0.0;
    double animation_end_ = 0.0;
    double alpha_ = 1.0;
    double mix_duration_ = 0.0;
    double mix_time_ = 0.0;
    double delay_ = 0.0;
    // Time still to wait before a first entry on an empty track starts.
    double wait_ = 0.0;
    // Where keyed events were last read up to, and whether a key at exactly that time still fires.
    double event_cursor_ = 0.0;
    bool cursor_inclusive_ = true;
    // The track time of the next key or completion after the last full read, and what that read
    // depended on: until then an update reads nothing.
    double next_key_at_ = -1.0;
    double read_to_ = -1.0, read_start_ = 0.0, read_end_ = 0.0;
    bool read_loop_ = false, read_reverse_ = false;
    bool ended_ = false;
    std::shared_ptr<TrackEntry> mixing_from_;
    std::shared_ptr<TrackEntry> next_;
};

using TrackEntryRef = std::shared_ptr<TrackEntry>;

}  // namespace eng
