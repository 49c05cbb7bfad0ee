/*
 * Starts one animation on one track of the skeletal sprite above this node. A sprite parent is
 * served at once in _ready(); a sequential group parent is served on the next process frame. Both
 * ways, and restart(), end in start_on(), which chooses the start point, sets the speed and may
 * run the physics ahead.
 */
#include "main/helper/marrow_sub_play.h"

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/scene_tree.h"
#include "main/helper/marrow_glob.h"
#include "main/helper/marrow_sub_play_sequential.h"

namespace quib {

// What a scene sets on a sub-play.
ENG_DEFINE_CLASS(MarrowSubPlay, "MarrowSubPlay") {
    c.field("animation_name", &MarrowSubPlay::animation_name)
        .field("track_id", &MarrowSubPlay::track_id, 0)
        .field("should_loop", &MarrowSubPlay::should_loop, true)
        .field("is_random_start", &MarrowSubPlay::is_random_start, true)
        .field("start_percentage", &MarrowSubPlay::start_percentage, -1.0)
        .field("time_scale", &MarrowSubPlay::time_scale, 1.0)
        .field("do_physics", &MarrowSubPlay::do_physics, false);
}

namespace {

constexpr int PhysicsWarmups = 100;

}  // namespace

void MarrowSubPlay::_ready() {
    if (auto* sprite = dynamic_cast<eng::SkeletalSprite*>(get_parent())) {
        start_on(sprite);
        return;
    }
    auto* group = dynamic_cast<MarrowSubPlaySequential*>(get_parent());
    if (!group || !get_tree()) return;
    // The group becomes ready after its children; its track numbers are in place a frame later.
    get_tree()->process_frame.connect(
        this,
        [this] {
            // The parent is looked up afresh because a frame has passed since the connection was
            // made. get_sprite() may answer nullptr, which start_on() accepts.
            auto* g = dynamic_cast<MarrowSubPlaySequential*>(get_parent());
            if (g) start_on(g->get_sprite());
        },
        eng::ConnectFlags::ONE_SHOT);
}

void MarrowSubPlay::restart() {
    if (auto* sprite = dynamic_cast<eng::SkeletalSprite*>(get_parent())) start_on(sprite);
}

void MarrowSubPlay::start_on(eng::SkeletalSprite* sprite) {
    eng::AnimationState* state = sprite ? sprite->get_animation_state() : nullptr;
    if (!state) return;
    if (is_random_start) {
        MarrowGlob::random_anim_start(*state, animation_name, track_id, should_loop);
    } else if (eng::TrackEntryRef entry = state->set_animation(track_id, animation_name, should_loop)) {
        // Exactly -1.0 means no offset. With 0.25, a 4-second animation starts at second 1.
        if (start_percentage != -1.0)
            entry->set_track_time(entry->get_animation_duration() * start_percentage);
    }
    if (eng::TrackEntryRef current = state->get_current(track_id)) current->set_time_scale(time_scale);
    if (!do_physics) return;
    // With the default 16 steps of 0.05 s per call, 100 rounds simulate 80 seconds, all within
    // this one call.
    for (int i = 0; i < PhysicsWarmups; ++i) {
        MarrowGlob::advance_physics(sprite);
        if (eng::Skeleton* skeleton = sprite->get_skeleton())
            skeleton->update_world_transform(eng::SkeletalSprite::PhysicsStep);
    }
}

}  // namespace quib
