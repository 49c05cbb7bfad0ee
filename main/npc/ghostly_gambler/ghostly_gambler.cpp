/*
 * Stages the gambler's entrance and exit as a chain of skeletal animations between two clouds.
 * show_gambler and hide_gambler start an animation on track 1 and wait for a signal, which the
 * completion handlers emit when that track ends; the entry's reverse flag tells them which way it
 * ran. If the awaited animation is missing, the signal is emitted by hand so the chain goes on. On
 * the gambler, track 0 carries the idle loop and track 2 the upward move. GamblerCloud is a cloud
 * of its own that spreads, waits and folds.
 */
#include "main/npc/ghostly_gambler/ghostly_gambler.h"

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/track_entry.h"
#include "engine/core/log.h"
#include "engine/scene/tool_mode.h"
#include "main/glob.h"
#include "main/helper/marrow_glob.h"

namespace quib {

namespace {

constexpr LogTag Log{"[Npc]"};

// Accepts a null sprite, so callers can pass a lookup that may have failed; a true result also
// proves that the sprite is there.
bool has_animation(eng::SkeletalSprite* sprite, std::string_view name) {
    eng::SkeletonDataRef data = sprite ? sprite->get_skeleton_data() : nullptr;
    return data && data->find_animation(name);
}

void loop_on(eng::SkeletalSprite* sprite, int track, std::string_view name) {
    if (has_animation(sprite, name)) sprite->get_animation_state()->set_animation(track, name, true);
}

}  // namespace

GhostlyGambler::GhostlyGambler() { set_name("GhostlyGambler"); }

ENG_DEFINE_CLASS(GhostlyGambler, "GhostlyGambler") {
    c.field("show_immediately", &GhostlyGambler::show_immediately, true).base<eng::Node2D>();
}

// Gives nullptr both for a missing child and for one that is not a skeletal sprite, so each caller
// has to check.
eng::SkeletalSprite* GhostlyGambler::gambler() const {
    return dynamic_cast<eng::SkeletalSprite*>(get_node_or_null("GhostlyGambler"));
}

eng::SkeletalSprite* GhostlyGambler::cloud(int index) const {
    return dynamic_cast<eng::SkeletalSprite*>(get_node_or_null(index == 0 ? "Clouds" : "Clouds2"));
}

void GhostlyGambler::_ready() {
    // In tool mode the sprites stay visible and no handler is connected.
    if (eng::ToolMode::is_active()) return;
    for (eng::SkeletalSprite* sprite : {gambler(), cloud(0), cloud(1)})
        if (sprite) sprite->set_visible(false);
    // Only the first cloud is listened to. Both play the same spread, so connecting the second as
    // well would announce clouds_appeared twice.
    if (eng::SkeletalSprite* first = cloud(0))
        first->animation_completed.connect(this, &GhostlyGambler::on_cloud_completed);
    if (eng::SkeletalSprite* g = gambler()) {
        g->animation_completed.connect(this, &GhostlyGambler::on_gambler_completed);
        // Any event in the gambler's animations counts as the apex; its name is not looked at.
        g->animation_event.connect(this, [this](const eng::TrackEntryRef&, int, const eng::AnimationEvent&) {
            apex_reached.emit();
        });
    }
    if (show_immediately) show_after_delay();
}

eng::Task<void> GhostlyGambler::show_after_delay() {
    co_await Glob::new_timer_timeout(*this, ShowDelay);
    co_await show_gambler();
}

// The result says whether a completion on track 1 is to be expected, which is what
// await_or_announce needs to choose between waiting and announcing.
bool GhostlyGambler::play_once(eng::SkeletalSprite* sprite, std::string_view name, bool reverse) {
    if (!has_animation(sprite, name)) {
        Log.warning(eng::strf("the gambler set piece has no \"%.*s\" animation; going on without it",
                              static_cast<int>(name.size()), name.data()));
        return false;
    }
    eng::TrackEntryRef entry = sprite->get_animation_state()->set_animation(1, name, false);
    if (entry) entry->set_reverse(reverse);
    return true;
}

// The caller starts the animation while working out `plays`, so it is already running when the
// wait begins. Emitting the signal, rather than just returning, lets other listeners hear of the
// skipped step too.
eng::Task<void> GhostlyGambler::await_or_announce(bool plays, eng::Signal<>* signal) {
    if (plays) {
        co_await *signal;
    } else {
        // Nothing would announce the end: the step counts as done on the next frame.
        co_await eng::next_frame();
        signal->emit();
    }
}

// Returns the first cloud's result alone, as only its completion is announced. If just the second
// cloud can spread, it still plays, but the result is false and show_gambler goes on after a
// frame.
bool GhostlyGambler::spread_clouds() {
    bool first_spreads = false;
    for (int i = 0; i < 2; ++i) {
        eng::SkeletalSprite* c = cloud(i);
        if (!c) continue;
        c->set_visible(true);
        loop_on(c, 0, "animation");
        if (i == 0)
            first_spreads = play_once(c, "spread", false);
        else if (has_animation(c, "spread"))
            c->get_animation_state()->set_animation(1, "spread", false);
    }
    return first_spreads;
}

// Plays the spread backwards; when the first cloud's reversed entry completes, on_cloud_completed
// hides both clouds. A second cloud without the animation is therefore skipped here and still
// hidden with the first.
void GhostlyGambler::retract_clouds() {
    bool first_plays = false;
    for (int i = 0; i < 2; ++i) {
        eng::SkeletalSprite* c = cloud(i);
        if (!has_animation(c, "spread")) continue;
        eng::TrackEntryRef entry = c->get_animation_state()->set_animation(1, "spread", false);
        if (entry) entry->set_reverse(true);
        first_plays = first_plays || i == 0;
    }
    // Without the first cloud's spread, nothing would announce the end of the retraction.
    if (!first_plays)
        for (int i = 0; i < 2; ++i)
            if (eng::SkeletalSprite* c = cloud(i)) c->set_visible(false);
}

eng::Task<void> GhostlyGambler::show_gambler() {
    co_await await_or_announce(spread_clouds(), &clouds_appeared);
    eng::SkeletalSprite* g = gambler();
    const bool appears = play_once(g, "appear", false);
    loop_on(g, 0, "idle");
    // The gambler stays hidden for one frame after its animations are set, so it is not shown in
    // the pose it held before they began.
    co_await eng::next_frame();
    if (g) g->set_visible(true);
    co_await await_or_announce(appears, &gambler_appeared);
    co_await Glob::new_timer_timeout(*this, LingerAfterAppear);
    retract_clouds();
}

eng::Task<void> GhostlyGambler::hide_gambler() {
    // Nothing waits for the clouds here; they announce clouds_appeared on their own.
    spread_clouds();
    // Paced by a fixed time instead of the clouds' signal: the gambler starts to vanish after
    // HideCloudTime even if the spread is still running or is missing.
    co_await Glob::new_timer_timeout(*this, HideCloudTime);
    co_await await_or_announce(play_once(gambler(), "appear", true), &gambler_invisible);
    // Hidden only after the reversed animation has ended or been skipped, and before the clouds
    // draw back.
    if (eng::SkeletalSprite* g = gambler()) g->set_visible(false);
    retract_clouds();
}

// Runs on track 2, over the idle loop and any entrance or exit, which keep playing below. The
// queued empty animation then fades the track out over UpMix, so the lower tracks show again.
// on_gambler_completed ignores this track, so no appearance is announced.
void GhostlyGambler::go_up() {
    eng::SkeletalSprite* g = gambler();
    if (!has_animation(g, "up")) return;
    g->get_animation_state()->set_animation(2, "up", false);
    g->get_animation_state()->add_empty_animation(2, UpMix, 0.0);
}

void GhostlyGambler::on_cloud_completed(const eng::TrackEntryRef& entry, int track) {
    // The loop on track 0 completes on every cycle; without this test each cycle would announce
    // the clouds again.
    if (track != 1 || !entry) return;
    if (entry->get_reverse()) {
        for (int i = 0; i < 2; ++i)
            if (eng::SkeletalSprite* c = cloud(i)) c->set_visible(false);
    } else {
        clouds_appeared.emit();
    }
}

void GhostlyGambler::on_gambler_completed(const eng::TrackEntryRef& entry, int track) {
    // Empty animations are passed over too, since their end says nothing about the gambler
    // appearing or vanishing.
    if (track != 1 || !entry || MarrowGlob::is_track_empty(entry)) return;
    if (entry->get_reverse())
        gambler_invisible.emit();
    else
        gambler_appeared.emit();
}

GamblerCloud::GamblerCloud() { set_name("GamblerCloud"); }

// The base class sets itself up first, in tool mode too; only the hiding and the handler are left
// out there.
void GamblerCloud::_ready() {
    eng::SkeletalSprite::_ready();
    if (eng::ToolMode::is_active()) return;
    set_visible(false);
    animation_completed.connect(this, &GamblerCloud::on_completed);
}

void GamblerCloud::show_cloud() {
    set_visible(true);
    loop_on(this, 0, "animation");
    if (has_animation(this, "spread")) get_animation_state()->set_animation(1, "spread", false);
}

// The fold is the same spread in reverse, but on track 2, so on_completed can tell the two apart
// by track number alone.
eng::Task<void> GamblerCloud::fold_later() {
    co_await Glob::new_timer_timeout(*this, disappear_after_x_seconds);
    if (!has_animation(this, "spread")) co_return;
    eng::TrackEntryRef entry = get_animation_state()->set_animation(2, "spread", false);
    if (entry) entry->set_reverse(true);
}

void GamblerCloud::on_completed(const eng::TrackEntryRef& entry, int track) {
    if (track == 1) {
        spread_complete.emit();
        // The waiting time starts when the spread has ended, not when the cloud was shown.
        fold_later();
    } else if (track == 2 && !MarrowGlob::is_track_empty(entry)) {
        set_visible(false);
        // Takes the finished fold off track 2, so it does not lie over the spread on track 1 when
        // the cloud is shown again. The test for an empty track above keeps this empty animation
        // from announcing a second fold.
        get_animation_state()->set_empty_animation(2, 0.0);
        unspread_complete.emit();
    }
}

}  // namespace quib
