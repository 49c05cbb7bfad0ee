/*
 * Plays animations on numbered tracks and turns the passing of time into notes for listeners. A
 * track holds its current entry, the entries queued behind it through next_, and the ones fading
 * out beneath it through mixing_from_. update moves the clocks, reads the event keys passed and
 * starts queued entries; apply poses a skeleton from the tracks without changing them. Notes
 * gather in pending_ and are delivered by drain after the tracks have been changed, so handlers do
 * not run in the middle of that work.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>
#include <limits>

#include "engine/anim/skeleton.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Beyond this many passes in one update a looping entry stops reporting each one.
constexpr int MaxPassesPerUpdate = 100;
// Tracks are numbered by the game (a test scene plays on track 999); more than this is a mistake.
constexpr int MaxTracks = 4096;

}  // namespace

bool TrackEntry::is_empty_animation() const { return animation_ == &AnimationState::empty_animation(); }

void TrackEntry::set_track_time(double t) {
    track_time_ = t;
    // The cursor moves with the clock, so keys that were jumped over do not fire, nor does one
    // exactly at `t`.
    event_cursor_ = t;
    cursor_inclusive_ = false;
}

double TrackEntry::get_animation_time() const {
    double cycle = get_duration();
    if (cycle <= 0.0) return animation_start_;
    double t = track_time_;
    if (loop_) {
        t = std::fmod(t, cycle);
        if (t < 0) t += cycle;
    } else {
        t = clamp(t, 0.0, cycle);
    }
    return reverse_ ? animation_end_ - t : animation_start_ + t;
}

const Animation& AnimationState::empty_animation() {
    static const Animation empty = [] {
        Animation a;
        a.name = EmptyAnimationName;
        a.prepare();
        return a;
    }();
    return empty;
}

AnimationState::AnimationState(SkeletonDataRef data) : data_(std::move(data)) {
    if (data_) default_mix_ = data_->default_mix;
}

AnimationState::~AnimationState() { *alive_ = false; }

TrackEntryRef AnimationState::make_entry(int track, const Animation* animation, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    // The entry keeps a plain pointer, so the animation must outlive the entries that play it.
    e->animation_ = animation;
    e->track_ = track;
    e->loop_ = loop;
    e->animation_end_ = animation->duration;
    e->mix_duration_ = default_mix_;
    return e;
}

TrackEntryRef& AnimationState::track_slot(int track) {
    // Growing may move the slots, so a reference returned here is good only until a higher track
    // is first used. Callers check the range beforehand, as a negative track would become a huge
    // size_t.
    if (size_t(track) >= tracks_.size()) tracks_.resize(size_t(track) + 1);
    return tracks_[size_t(track)];
}

const Animation* AnimationState::find_or_log(std::string_view name) const {
    const Animation* a = data_ ? data_->find_animation(name) : nullptr;
    if (!a)
        log_warning(strf("[Anim] no animation \"%.*s\" in figure \"%s\"", int(name.size()), name.data(),
                         data_ ? data_->name.c_str() : ""));
    return a;
}

TrackEntryRef AnimationState::set_animation(int track, std::string_view name, bool loop) {
    const Animation* a = find_or_log(name);
    return a ? set_animation(track, a, loop) : nullptr;
}

TrackEntryRef AnimationState::set_animation(int track, const Animation* animation, bool loop) {
    ENG_DEV_CHECK(animation != nullptr, "set_animation: animation is required");
    if (!animation || track < 0 || track >= MaxTracks) return nullptr;
    TrackEntryRef e = make_entry(track, animation, loop);
    set_current(track, e);
    drain();
    return e;
}

TrackEntryRef AnimationState::add_animation(int track, std::string_view name, bool loop, double delay) {
    const Animation* a = find_or_log(name);
    return a ? add_animation(track, a, loop, delay) : nullptr;
}

TrackEntryRef AnimationState::add_animation(int track, const Animation* animation, bool loop, double delay) {
    ENG_DEV_CHECK(animation != nullptr, "add_animation: animation is required");
    if (!animation || track < 0 || track >= MaxTracks) return nullptr;
    if (!track_slot(track)) {
        TrackEntryRef e = set_animation(track, animation, loop);
        // An idle track has no entry to measure the delay from, so the new one becomes current at
        // once and is held still by wait_. Its START note does not wait.
        e->wait_ = std::max(0.0, delay);
        return e;
    }
    TrackEntryRef e = make_entry(track, animation, loop);
    queue_after_last(track, e, delay);
    return e;
}

void AnimationState::queue_after_last(int track, const TrackEntryRef& entry, double delay) {
    TrackEntry* last = track_slot(track).get();
    while (last->next_) last = last->next_.get();
    if (delay <= 0.0) {
        double cycle = last->get_duration();
        double end = cycle;
        // A delay of zero or less counts from the end of the previous entry, and a looping one
        // ends with its current pass. With a cycle of 2 and a track time of 3.5 the end is 4, so a
        // mix of 0.2 gives a delay of 3.8 and is over as the pass ends.
        if (last->loop_ && cycle > 0.0) end = cycle * (std::floor(last->track_time_ / cycle) + 1.0);
        delay = std::max(0.0, end - entry->mix_duration_ + delay);
    }
    entry->delay_ = delay;
    last->next_ = entry;
}

TrackEntryRef AnimationState::set_empty_animation(int track, double mix_duration) {
    if (track < 0 || track >= MaxTracks) return nullptr;
    TrackEntryRef e = make_entry(track, &empty_animation(), false);
    // Set before set_current, which reads it to choose between a mix and a cut. The empty
    // animation keys nothing, so during the mix what the old one posed fades back to the pose
    // below.
    e->mix_duration_ = mix_duration;
    set_current(track, e);
    drain();
    return e;
}

TrackEntryRef AnimationState::add_empty_animation(int track, double mix_duration, double delay) {
    if (track < 0 || track >= MaxTracks) return nullptr;
    if (!track_slot(track)) return set_empty_animation(track, mix_duration);
    TrackEntryRef e = make_entry(track, &empty_animation(), false);
    e->mix_duration_ = mix_duration;
    queue_after_last(track, e, delay);
    return e;
}

void AnimationState::set_empty_animations(double mix_duration) {
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i]) set_empty_animation(int(i), mix_duration);
}

TrackEntryRef AnimationState::get_current(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[size_t(track)];
}

void AnimationState::clear_track(int track) {
    if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[size_t(track)]) return;
    TrackEntryRef e = std::move(tracks_[size_t(track)]);
    tracks_[size_t(track)] = nullptr;
    queue(Note::INTERRUPT, e);
    end_chain(e);
    drain();
}

void AnimationState::clear_tracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) clear_track(int(i));
    tracks_.clear();
}

void AnimationState::set_current(int track, TrackEntryRef entry) {
    TrackEntryRef& slot = track_slot(track);
    TrackEntryRef old = std::move(slot);
    slot = entry;
    if (old) {
        // Entries still queued behind the old one are dropped. update_track passes the old entry's
        // next_ as the new one; it is taken by value and so survives this line.
        old->next_ = nullptr;
        queue(Note::INTERRUPT, old);
        if (entry->mix_duration_ > 0.0) {
            entry->mixing_from_ = old;
        } else {
            end_chain(old);
        }
    }
    queue(Note::START, entry);
}

void AnimationState::end_chain(const TrackEntryRef& entry) {
    for (TrackEntryRef e = entry; e; e = e->mixing_from_) {
        // An entry that has already reported its end is passed over, so END is queued once for it.
        if (e->ended_) continue;
        e->ended_ = true;
        queue(Note::END, e);
    }
    entry->mixing_from_ = nullptr;
}

void AnimationState::update(double delta) {
    delta *= time_scale_;
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i]) update_track(int(i), delta);
    // Delivered after all the tracks have moved, so a handler finds them at the same step and
    // cannot resize tracks_ under the loop above.
    drain();
}

void AnimationState::update_track(int track, double delta) {
    // No handler runs before drain(), so the track's entries stay held where they stand: walking
    // them by reference spares a count change per entry per frame.
    const TrackEntryRef* current = &tracks_[size_t(track)];
    TrackEntry* e = current->get();
    if (e->wait_ > 0.0) {
        e->wait_ -= delta;
        if (e->wait_ > 0.0) return;
        // What is left of the step after the wait still plays: a wait of 0.1 and a step of 0.25
        // leave 0.15.
        delta = -e->wait_;
        e->wait_ = 0.0;
    }
    advance(*e, delta);
    read_keys(*current, e->event_cursor_, e->track_time_);
    // Entries fading out keep playing (and firing their keys) until their mix is over.
    for (const TrackEntryRef* from = &e->mixing_from_; *from; from = &(*from)->mixing_from_) {
        advance(**from, delta);
        read_keys(*from, (*from)->event_cursor_, (*from)->track_time_);
    }
    for (TrackEntry* to = e; to && to->mixing_from_; to = to->mixing_from_.get()) {
        to->mix_time_ += delta;
        if (to->mix_time_ >= to->mix_duration_) {
            // The whole chain beneath ends with this mix, and the loop stops because the links it
            // would follow are cut.
            end_chain(to->mixing_from_);
            to->mixing_from_ = nullptr;
            break;
        }
    }
    while (e->next_ && e->track_time_ >= e->next_->delay_) {
        // The overshoot is in the old entry's track time and is turned back into real time for the
        // new one: at a time scale of 2, passing the delay by 0.1 leaves 0.05.
        double leftover = (e->track_time_ - e->next_->delay_) / std::max(std::abs(e->time_scale_), 1e-9);
        set_current(track, e->next_);
        current = &tracks_[size_t(track)];
        TrackEntry* n = current->get();
        advance(*n, leftover);
        n->mix_time_ = leftover;
        read_keys(*current, n->event_cursor_, n->track_time_);
        if (n->mixing_from_ && n->mix_time_ >= n->mix_duration_) {
            end_chain(n->mixing_from_);
            n->mixing_from_ = nullptr;
        }
        e = n;
    }
}

void AnimationState::advance(TrackEntry& entry, double delta) {
    entry.track_time_ += delta * entry.time_scale_;
}

void AnimationState::read_keys(const TrackEntryRef& entry, double from, double to) {
    TrackEntry& e = *entry;
    bool inclusive = e.cursor_inclusive_;
    // Short of the next key time nothing fires; a small margin leaves borderline cases to the full read.
    if (!inclusive && from == e.read_to_ && to >= from &&
        to < e.next_key_at_ - 1e-9 * std::max(1.0, std::abs(e.next_key_at_)) && e.loop_ == e.read_loop_ &&
        e.reverse_ == e.read_reverse_ && e.animation_start_ == e.read_start_ &&
        e.animation_end_ == e.read_end_) {
        e.event_cursor_ = e.read_to_ = to;
        return;
    }
    e.event_cursor_ = to;
    e.cursor_inclusive_ = false;
    e.next_key_at_ = -1.0;
    e.read_to_ = to;
    // A clock running backwards fires nothing, but the cursor still follows it, so keys fire again
    // when the clock next moves forward past them.
    if (to < from || (to == from && !inclusive)) return;
    // The range is open at its start, so a key on the boundary between two updates fires once. An
    // inclusive cursor also counts a key exactly at `from`.
    auto in_range = [&](double t) { return (inclusive ? t >= from : t > from) && t <= to; };
    double cycle = e.get_duration();

    struct Hit {
        double at;
        const Timeline::Fired* fired;
        double time;
    };
    std::vector<Hit> hits;
    constexpr double Never = std::numeric_limits<double>::infinity();
    double next = Never;
    if (e.animation_->has_events()) {
        for (const Timeline& t : e.animation_->timelines) {
            if (t.type != Timeline::EVENT) continue;
            for (size_t k = 0; k < t.keys.size() && k < t.events.size(); ++k) {
                double at = t.keys[k].time;
                if (at < e.animation_start_ || at > e.animation_end_) continue;
                double local = e.reverse_ ? e.animation_end_ - at : at - e.animation_start_;
                if (!e.loop_ || cycle <= 0.0) {
                    if (in_range(local)) hits.push_back({local, &t.events[k], at});
                    if (local > to) next = std::min(next, local);
                    continue;
                }
                // The first occurrence strictly after `to`. With a cycle of 2, a key at 0.5 and
                // `to` at 3, floor(1.25) + 1 is 2, which gives 4.5.
                next = std::min(
                    next, local > to ? local : (std::floor((to - local) / cycle) + 1.0) * cycle + local);
                double first = std::max(0.0, std::ceil((from - local) / cycle));
                for (int n = 0; n < MaxPassesPerUpdate; ++n) {
                    double occurs = (first + n) * cycle + local;
                    if (occurs > to) break;
                    if (in_range(occurs)) hits.push_back({occurs, &t.events[k], at});
                }
            }
        }
        // Timelines are read one after another, so the hits are put in playing order here; the
        // stable sort keeps timeline order for keys at the same time.
        std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.at < b.at; });
    }
    for (const Hit& h : hits) {
        AnimationEvent ev;
        if (h.fired->event >= 0 && size_t(h.fired->event) < data_->events.size()) {
            const EventData& d = data_->events[size_t(h.fired->event)];
            ev.name = d.name;
        }
        ev.time = h.time;
        ev.int_value = h.fired->int_value;
        ev.float_value = h.fired->float_value;
        ev.string_value = h.fired->string_value;
        queue(Note::EVENT, entry, std::move(ev));
    }

    if (cycle <= 0.0) {
        if (inclusive || from <= 0.0) queue(Note::COMPLETE, entry);
        return;
    }
    e.read_loop_ = e.loop_;
    e.read_reverse_ = e.reverse_;
    e.read_start_ = e.animation_start_;
    e.read_end_ = e.animation_end_;
    if (!e.loop_) {
        // Reported by the one read that crosses the end: with a cycle of 1, going from 0.95 to
        // 1.02 does, and the next read starts past it.
        if (in_range(cycle) && !(from >= cycle)) queue(Note::COMPLETE, entry);
        e.next_key_at_ = std::min(next, cycle > to ? cycle : Never);
        return;
    }
    e.next_key_at_ = std::min(next, (std::floor(to / cycle) + 1.0) * cycle);
    // The next pass end after `from`. With a cycle of 2, 3.9 gives pass 2 and an end at 4, while
    // starting at exactly 4 gives 6, so that end is not reported twice.
    double first = std::max(1.0, std::floor(from / cycle) + 1.0);
    for (int n = 0; n < MaxPassesPerUpdate; ++n) {
        double at = (first + n) * cycle;
        if (at > to) break;
        queue(Note::COMPLETE, entry);
    }
}

bool AnimationState::apply(Skeleton& skeleton) const {
    // Blending starts from the setup pose, so nothing carries over from the last frame. Tracks are
    // then applied in number order, the higher ones over the lower.
    skeleton.set_to_setup_pose();
    bool posed = false;
    for (const TrackEntryRef& e : tracks_) {
        if (!e || e->wait_ > 0.0) continue;
        double mix = 1.0;
        if (e->mixing_from_) {
            mix = e->mix_duration_ > 0.0 ? clamp(e->mix_time_ / e->mix_duration_, 0.0, 1.0) : 1.0;
            apply_mixing_from(skeleton, *e->mixing_from_, *e);
        }
        e->animation_->apply(skeleton, e->get_animation_time(), e->alpha_ * mix);
        posed = true;
    }
    return posed;
}

void AnimationState::apply_mixing_from(Skeleton& skeleton, const TrackEntry& from,
                                       const TrackEntry& to) const {
    // The oldest entry goes first, so newer animations are blended over those they replace.
    if (from.mixing_from_) apply_mixing_from(skeleton, *from.mixing_from_, from);
    double mix = to.mix_duration_ > 0.0 ? clamp(to.mix_time_ / to.mix_duration_, 0.0, 1.0) : 1.0;
    // Properties both animations key stay at the full from.alpha_, since the newer one blends over
    // them afterwards. At full alpha, rotation offsets of 10 and 30 at a mix of 0.25 give 10 + 20
    // * 0.25 = 15. Fading the old one as well would give 7.5 and then 13.125, a dip toward the
    // setup pose.
    from.animation_->apply(skeleton, from.get_animation_time(), from.alpha_, to.animation_,
                           from.alpha_ * (1.0 - mix));
}

void AnimationState::queue(Note note, const TrackEntryRef& entry, AnimationEvent event) {
    pending_.push_back({note, entry, std::move(event)});
}

void AnimationState::drain() {
    // A call made from inside a handler returns here, and the loop already running delivers what
    // it queued.
    if (draining_ || pending_.empty()) return;
    draining_ = true;
    // A handler may free the state's owner; the token tells the loop to stop touching it.
    std::shared_ptr<bool> alive = alive_;
    // Handlers may queue more notes (by starting animations); they are delivered in the same pass.
    for (size_t i = 0; i < pending_.size(); ++i) {
        // Moved out: a handler that queues more may move the list; the list is cleared after.
        Pending p = std::move(pending_[i]);
        int track = p.entry->track_;
        switch (p.note) {
            case Note::START: animation_started.emit(p.entry, track); break;
            case Note::INTERRUPT: animation_interrupted.emit(p.entry, track); break;
            case Note::END: animation_ended.emit(p.entry, track); break;
            case Note::COMPLETE: animation_completed.emit(p.entry, track); break;
            case Note::EVENT: animation_event.emit(p.entry, track, p.event); break;
        }
        if (!*alive) return;
    }
    pending_.clear();
    draining_ = false;
}

}  // namespace eng
