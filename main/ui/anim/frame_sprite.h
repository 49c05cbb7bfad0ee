#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/node2d.h"
#include "engine/core/signal.h"
#include "engine/render/texture.h"

namespace quib {

// One picture of an animation in one slot of the figure, placed relative to the sprite's origin.
struct SpriteFrame {
    std::string slot;
    eng::TextureRef texture;
    double duration = 0.1;
    eng::Vector2 offset;
    eng::Vector2 scale{1, 1};
    double rotation = 0.0;
    double alpha = 1.0;
    // Where drawings over the slot sit, in the frame's own coordinates (a key's letter on its face).
    double overlay_y = 0.0;
};

struct SpriteAnimation {
    std::vector<SpriteFrame> frames;
    double length() const;
};

// A figure's animations by name, and the order its slots are drawn in, bottom to top.
struct SpriteData {
    std::map<std::string, SpriteAnimation, std::less<>> animations;
    std::vector<std::string> slot_order;
    const SpriteAnimation* find(std::string_view name) const;
};
using SpriteDataRef = std::shared_ptr<const SpriteData>;

// A frame-by-frame figure with numbered tracks layered upward: in every slot the highest track that
// shows a frame there wins, as a skeleton's tracks override its lower ones. A track plays its
// animation once (holding the last frame) or in a loop, forwards or backwards, and reports every
// end of a pass through animation_completed.
class FrameSprite : public eng::Node2D {
public:
    struct TrackEntry {
        std::string animation;  // empty: the empty animation, which shows nothing
        double time = 0.0;
        bool loop = false;
        bool reverse = false;
        bool complete = false;
        // Fades the entry out over this many seconds before its end, then clears the track.
        double mix_out = 0.0;
    };

    void set_sprite_data(SpriteDataRef data);
    const SpriteDataRef& get_sprite_data() const { return data_; }
    bool has_sprite_data() const { return data_ != nullptr; }

    // Starts `name` on the track at once; false (and nothing changes) when the data has no such animation.
    bool set_animation(int track, std::string_view name, bool loop, bool reverse = false);
    // The track's entry mixes out to nothing during its last `mix` seconds.
    void add_empty_animation(int track, double mix);
    void clear_track(int track);
    void clear_tracks();
    const TrackEntry* get_current(int track) const;

    // The frame a track shows now (for tests and slots), or none.
    const SpriteFrame* current_frame(int track) const;
    int current_frame_index(int track) const;
    // Every track by a zero step: the new look shows at once.
    void update(double delta);

    // Track, animation name, whether it played backwards.
    eng::Signal<int, std::string, bool> animation_completed;

protected:
    void _process(double delta) override;
    void _draw(eng::Canvas& canvas) override;
    // The figure's data arrived (the skeleton-data-loaded notice).
    virtual void _sprite_data_loaded() {}
    // Drawn over a slot's frame in its transform: a key's letter on its cap.
    virtual void _draw_over_slot(eng::Canvas&, const std::string&, const SpriteFrame&) {}

private:
    std::optional<int> frame_index(const TrackEntry& entry) const;

    SpriteDataRef data_;
    std::map<int, TrackEntry> tracks_;
};

}  // namespace quib
