/*
 * Plays named frame lists on numbered tracks and draws, per slot, the frame of the highest track
 * that has one there. A track stores only a name, a clock and flags; the frame is looked up in the
 * shared data from these whenever it is needed. Stepping moves the clocks, settles finished passes
 * and only then emits completions, so a handler can restart a track without disturbing the loop.
 * New data drops all tracks, because their names belong to the old data.
 */
#include "main/ui/anim/frame_sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.h"

namespace quib {

double SpriteAnimation::length() const {
    double total = 0.0;
    for (const SpriteFrame& f : frames) total += f.duration;
    return total;
}

const SpriteAnimation* SpriteData::find(std::string_view name) const {
    auto it = animations.find(name);
    return it != animations.end() ? &it->second : nullptr;
}

// The hook runs last, once the new data is in place and the tracks are empty, so an override can
// start animations from it. Null data clears the figure and skips the hook.
void FrameSprite::set_sprite_data(SpriteDataRef data) {
    data_ = std::move(data);
    tracks_.clear();
    queue_redraw();
    if (data_) _sprite_data_loaded();
}

bool FrameSprite::set_animation(int track, std::string_view name, bool loop, bool reverse) {
    if (!data_) return false;
    const SpriteAnimation* anim = data_->find(name);
    if (!anim) return false;
    TrackEntry entry;
    entry.animation = std::string(name);
    entry.loop = loop;
    entry.reverse = reverse;
    // A backwards pass starts at the full length and counts down to 0. With frames of 0.1 and 0.2
    // seconds it starts at 0.3, which frame_index maps to the last frame.
    entry.time = reverse ? anim->length() : 0.0;
    // The whole entry is replaced, so a mix set on the track earlier is lost and
    // add_empty_animation has to be called after this.
    tracks_[track] = entry;
    queue_redraw();
    return true;
}

void FrameSprite::add_empty_animation(int track, double mix) {
    auto it = tracks_.find(track);
    if (it != tracks_.end()) it->second.mix_out = mix;
}

void FrameSprite::clear_track(int track) {
    tracks_.erase(track);
    queue_redraw();
}

void FrameSprite::clear_tracks() {
    tracks_.clear();
    queue_redraw();
}

const FrameSprite::TrackEntry* FrameSprite::get_current(int track) const {
    auto it = tracks_.find(track);
    return it != tracks_.end() ? &it->second : nullptr;
}

std::optional<int> FrameSprite::frame_index(const TrackEntry& entry) const {
    const SpriteAnimation* anim = data_ ? data_->find(entry.animation) : nullptr;
    if (!anim || anim->frames.empty()) return std::nullopt;
    double t = entry.time;
    for (size_t i = 0; i < anim->frames.size(); ++i) {
        if (t < anim->frames[i].duration) return static_cast<int>(i);
        t -= anim->frames[i].duration;
    }
    return static_cast<int>(anim->frames.size()) - 1;
}

const SpriteFrame* FrameSprite::current_frame(int track) const {
    const TrackEntry* entry = get_current(track);
    if (!entry) return nullptr;
    std::optional<int> index = frame_index(*entry);
    // The second lookup cannot fail, since frame_index gives a value only for an animation that
    // exists and has frames. The pointer leads into the shared data, so it lasts only as long as
    // that data does.
    return index ? &data_->find(entry->animation)->frames[*index] : nullptr;
}

int FrameSprite::current_frame_index(int track) const {
    const TrackEntry* entry = get_current(track);
    std::optional<int> index = entry ? frame_index(*entry) : std::nullopt;
    return index.value_or(-1);
}

void FrameSprite::_process(double delta) { update(delta); }

void FrameSprite::update(double delta) {
    if (!data_) return;
    std::vector<int> ended;
    std::vector<std::pair<int, TrackEntry>> completed;
    for (auto& [track, entry] : tracks_) {
        const SpriteAnimation* anim = data_->find(entry.animation);
        if (!anim) continue;
        const double length = anim->length();
        const int before = frame_index(entry).value_or(-1);
        // A finished one-shot stays in the map to hold its last frame, but must not advance or
        // report its end again.
        if (entry.complete && !entry.loop) continue;
        entry.time += entry.reverse ? -delta : delta;
        const bool passed = entry.reverse ? entry.time <= 0.0 : entry.time >= length;
        if (entry.mix_out > 0.0) {
            const double left = entry.reverse ? entry.time : length - entry.time;
            if (left <= entry.mix_out) ended.push_back(track);
        }
        if (passed) {
            // Kept as a copy, because the track may be erased or restarted before its signal goes
            // out.
            completed.emplace_back(track, entry);
            // Wrapping keeps the overshoot so loops don't drift: with a length of 0.5, a time of
            // 0.6 becomes 0.1, and backwards -0.1 becomes 0.4. A zero length is kept out because
            // fmod by zero gives NaN.
            if (entry.loop && length > 0.0) {
                entry.time =
                    entry.reverse ? std::fmod(entry.time, length) + length : std::fmod(entry.time, length);
            } else {
                entry.time = entry.reverse ? 0.0 : length;
                entry.complete = true;
            }
        }
        if (frame_index(entry).value_or(-1) != before) queue_redraw();
    }
    for (int track : ended) {
        tracks_.erase(track);
        queue_redraw();
    }
    // Handlers may start new animations, so they run once the tracks are settled.
    eng::WeakRef<FrameSprite> self(this);
    for (const auto& [track, entry] : completed) {
        // An earlier handler may have freed this sprite, so its existence is checked before each
        // signal.
        if (!self) return;
        animation_completed.emit(track, entry.animation, entry.reverse);
    }
}

void FrameSprite::_draw(eng::Canvas& canvas) {
    if (!data_) return;
    // Per slot, the frame of the highest track that shows one.
    std::map<std::string, const SpriteFrame*, std::less<>> shown;
    std::map<std::string, double, std::less<>> fade;
    for (const auto& [track, entry] : tracks_) {
        const SpriteFrame* frame = current_frame(track);
        if (!frame) continue;
        // The map yields tracks in ascending order, so a higher track overwrites a lower one's
        // frame for the slot.
        shown[frame->slot] = frame;
        const SpriteAnimation* anim = data_->find(entry.animation);
        double alpha = 1.0;
        if (entry.mix_out > 0.0 && anim) {
            const double left = entry.reverse ? entry.time : anim->length() - entry.time;
            alpha = std::clamp(left / entry.mix_out, 0.0, 1.0);
        }
        fade[frame->slot] = alpha;
    }
    // Slots missing from slot_order are not drawn, even when a track shows a frame in them.
    for (const std::string& slot : data_->slot_order) {
        auto it = shown.find(slot);
        if (it == shown.end()) continue;
        const SpriteFrame& f = *it->second;
        canvas.draw_set_transform(f.offset, f.rotation, f.scale);
        const eng::Color tint(1, 1, 1, f.alpha * fade[slot]);
        if (f.texture) canvas.draw_texture(f.texture, f.texture->get_size() * -0.5, tint);
        // Called even when the frame has no texture, still within the slot's transform.
        _draw_over_slot(canvas, slot, f);
    }
    canvas.draw_set_transform({0, 0});
}

}  // namespace quib
