/*
 * Runs the figure's animation on separate tracks for movement, casts, hits and death, and tints it
 * for boons and overcast. Facing and moving requests end in start_movement, which carries the
 * loop's progress over from the animation it replaces. Events and completion on the skill track
 * become skill_event and skill_complete, and a cast that has no animation emits the same two
 * signals, so listeners need not tell them apart. While is_dead is set, facing and movement
 * requests change nothing on the movement track.
 */
#include "main/unit/unit_skeleton.h"

#include <cctype>

#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "main/helper/marrow_glob.h"
#include "main/skill/skill.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

bool is_idle_name(const std::string& name) {
    // Matches "idle" itself or a name in a folder, such as "down/idle". The size test must come
    // first: for "move", size() - 5 would wrap around and compare would throw.
    return name == "idle" || (name.size() > 5 && name.compare(name.size() - 5, 5, "/idle") == 0);
}

}  // namespace

UnitSkeleton::UnitSkeleton() {
    animation_completed.connect(this, &UnitSkeleton::on_animation_completed);
    animation_event.connect(this, &UnitSkeleton::on_animation_event);
}

void UnitSkeleton::_ready() {
    set_scale({base_scale, base_scale});
    eng::AnimationState* state = get_animation_state();
    // Without a loaded figure there is no state; the scale is set and the rest is skipped.
    if (!state) return;
    const eng::SkeletonData& data = *get_skeleton_data();
    idle_duration = MarrowGlob::anim_name_to_time(data, get_idle_name());
    move_duration = MarrowGlob::anim_name_to_time(data, get_move_name());
    // Measured once, with the starting facing, and used for the other facings as well. An idle of
    // 2.0 s and a move of 0.8 s give 2.5; a move of zero length gives 1.0 to avoid dividing by
    // zero.
    idle_to_move_ratio = move_duration > 0.0 ? idle_duration / move_duration : 1.0;
    // Has to run before the random start below, which needs an entry on the movement track.
    set_idle_animation();
    // Units standing together do not breathe in step.
    eng::TrackEntryRef entry = state->get_current(MOVEMENT);
    if (!MarrowGlob::is_track_empty(entry))
        MarrowGlob::set_track_to_percent(entry, eng::global_rng().randf());
}

std::string UnitSkeleton::facing_folder(UnitFacing facing) {
    std::string folder = UnitGlob::facing_to_string(facing);
    for (char& c : folder) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folder + "/";
}

std::string UnitSkeleton::get_idle_name() const {
    return is_multi_directional ? facing_folder(current_facing) + "idle" : "idle";
}

std::string UnitSkeleton::get_move_name() const {
    return is_multi_directional ? facing_folder(current_facing) + "move" : "move";
}

void UnitSkeleton::request_facing_from_vector(eng::Vector2 direction) {
    if (direction.x == 0.0 && direction.y == 0.0) return;
    request_facing_update(UnitGlob::vector_to_facing(direction));
}

void UnitSkeleton::request_facing_update(UnitFacing facing) {
    // Repeating the present facing does nothing, so asking again while walking straight neither
    // restarts the loop nor emits the signal.
    if (is_dead || facing == current_facing) return;
    // Set before the track is played, because the animation name is built from it; the signal
    // comes last, so listeners such as the mount see the new facing.
    current_facing = facing;
    play_movement_track();
    facing_updated.emit(facing);
}

void UnitSkeleton::started_moving() {
    // Noted even while mounted, so that dismounting in mid-walk can go straight to the move
    // animation.
    is_moving = true;
    if (!is_mounted) set_move_animation();
}

void UnitSkeleton::stopped_moving() {
    set_idle_animation();
    is_moving = false;
}

// Chooses the loop again from the flags after something else has changed: a turn, a dismount or a
// revival.
void UnitSkeleton::play_movement_track() {
    if (is_moving && !is_mounted) {
        set_move_animation();
    } else {
        set_idle_animation();
    }
}

// Finds where the next loop should start so that the stride does not jump. With a ratio of 2.5,
// idle at 1.0 s continues as move at 0.4 s, and move at 0.4 s as idle at 1.0 s. Between two loops
// of the same kind, as in a turn, the time is kept; an empty track starts at 0.
double UnitSkeleton::movement_phase(bool to_move) const {
    eng::AnimationState* state = const_cast<UnitSkeleton*>(this)->get_animation_state();
    const eng::TrackEntryRef entry = state ? state->get_current(MOVEMENT) : nullptr;
    if (MarrowGlob::is_track_empty(entry)) return 0.0;
    const double time = entry->get_track_time();
    const bool held_idle = is_idle_name(entry->get_animation_name());
    if (to_move && held_idle) return idle_to_move_ratio > 0.0 ? time / idle_to_move_ratio : time;
    if (!to_move && !held_idle) return time * idle_to_move_ratio;
    return time;
}

void UnitSkeleton::start_movement(const std::string& name, double time) {
    eng::AnimationState* state = get_animation_state();
    if (!state) return;
    // The entry is null when the animation could not be set, and then there is no time to place.
    if (eng::TrackEntryRef entry = state->set_animation(MOVEMENT, name, true)) entry->set_track_time(time);
}

void UnitSkeleton::set_idle_animation() {
    if (is_dead) return;
    // The phase is an argument, so it is read from the old entry before set_animation replaces it.
    start_movement(get_idle_name(), movement_phase(false));
}

void UnitSkeleton::set_move_animation() {
    if (is_dead) return;
    start_movement(get_move_name(), movement_phase(true));
}

void UnitSkeleton::play_skill_animation(Skill* skill) {
    if (!skill) return;
    play_cast_animation(skill->skill_name, static_cast<int>(skill->events.size()));
}

void UnitSkeleton::play_cast_animation(const std::string& skill_name, int event_count) {
    eng::AnimationState* state = get_animation_state();
    if (!state) {
        // A skeleton made without a figure is a headless stand-in whose owner sends the hits itself.
        const std::string& path = get_figure_path();
        if (!path.empty()) cast_without_animation(event_count, "could not load its figure " + path);
        return;
    }
    auto cached = skill_anim_map.find(skill_name);
    if (cached == skill_anim_map.end()) {
        // The "down" folder alone decides whether the figure has its own animation for the skill.
        // If not, the default name with the number of hits is used, so two events look for the one
        // ending in 2.
        const bool own = get_skeleton_data()->find_animation("down/" + skill_name) != nullptr;
        const std::string name = own ? skill_name : DefaultCastAnim + std::to_string(event_count);
        // Stored without the facing folder, so one entry serves the different facings. The first
        // cast of a skill name settles the choice; a later cast with another event count reuses
        // it.
        cached = skill_anim_map.emplace(skill_name, name).first;
    }
    if (!state->set_animation(SKILL, facing_folder(current_facing) + cached->second, false)) {
        cast_without_animation(event_count, eng::strf("has no cast animation for %d hits", event_count));
        return;
    }
    // Queued behind the cast to blend the skill track out, so the figure returns to its movement.
    state->add_empty_animation(SKILL, CastMixTime, 0.0);
}

void UnitSkeleton::cast_without_animation(int event_count, const std::string& why) {
    // Warns once per skeleton, while the hits are still sent for later casts.
    if (!warned_without_cast_) {
        warned_without_cast_ = true;
        const UnitRoot* root = unit_root.get();
        UnitGlob::Log.warning(eng::strf("%s %s; its hits land without an animation",
                                        (root ? root->get_name() : get_name()).c_str(), why.c_str()));
    }
    land_hits_without_animation(
        *this, event_count, [this] { skill_event.emit("hit"); }, [this] { skill_complete.emit(); });
}

// Waits for the next frame instead of calling back at once, so the code that started the cast
// finishes first. Then the hits come together in one frame, followed by completion: three events
// give three hits and one complete, zero events just the complete. Outside a scene tree neither
// callback is called.
void UnitSkeleton::land_hits_without_animation(eng::Node& anchor, int event_count, std::function<void()> hit,
                                               std::function<void()> complete) {
    eng::SceneTree* tree = anchor.get_tree();
    if (!tree) return;
    tree->process_frame.connect(
        &anchor,
        [event_count, hit = std::move(hit), complete = std::move(complete)] {
            for (int i = 0; i < event_count; ++i) hit();
            complete();
        },
        eng::ConnectFlags::ONE_SHOT);
}

void UnitSkeleton::get_hit() {
    eng::AnimationState* state = get_animation_state();
    if (!state) return;
    // Nothing is queued if the figure has no such animation for this facing.
    if (state->set_animation(GET_HIT, facing_folder(current_facing) + "get_hit", false))
        state->add_empty_animation(GET_HIT, HitMixTime, 0.0);
}

void UnitSkeleton::on_animation_completed(const eng::TrackEntryRef& entry, int track) {
    // The empty animation queued after a cast runs on this same track; without the check its end
    // could be reported as a second skill_complete.
    if (track == SKILL && !MarrowGlob::is_track_empty(entry)) skill_complete.emit();
}

void UnitSkeleton::on_animation_event(const eng::TrackEntryRef& entry, int track,
                                      const eng::AnimationEvent& event) {
    if (track == SKILL && !MarrowGlob::is_track_empty(entry)) skill_event.emit(event.name);
}

// The flash and the glow both write their colours through here, which keeps the stored colour, the
// tint and the outline equal.
void UnitSkeleton::set_display_color(eng::Color color) {
    current_color = color;
    set_tint(color);
    // An outline drawn around the figure follows its tint.
    if (const eng::MaterialRef& material = get_material()) material->set_shader_parameter("tint", color);
}

void UnitSkeleton::on_received_boon() { flash_blue(); }

void UnitSkeleton::on_reward_earned() { flash_blue(); }

void UnitSkeleton::flash_blue() {
    // Stops a flash still running, so two do not write the colour by turns. The new one starts
    // from the present tint and so begins without a jump.
    if (color_tween) color_tween->kill();
    color_tween = create_tween();
    color_tween->set_trans(eng::TransitionType::SINE).set_ease(eng::EaseType::IN);
    auto show = [this](const eng::Color& c) { set_display_color(c); };
    color_tween->tween_method<eng::Color>(show, get_tint(), BoonFlashColor, BoonTweenTime, this);
    color_tween->tween_method<eng::Color>(show, BoonFlashColor, starting_color, BoonTweenTime, this);
}

void UnitSkeleton::on_overcast_updated(double overcast) {
    if (overcast > 0.0) {
        start_overcast_glow();
    } else {
        stop_overcast_glow();
    }
}

void UnitSkeleton::start_overcast_glow() {
    // Overcast updates arrive repeatedly while the value is above zero; without this check each
    // would restart the pulse from its beginning.
    if (is_overcast_glowing) return;
    is_overcast_glowing = true;
    if (overcast_tween) overcast_tween->kill();
    overcast_tween = create_tween();
    overcast_tween->set_loops(0).set_trans(eng::TransitionType::SINE).set_ease(eng::EaseType::IN_OUT);
    auto show = [this](const eng::Color& c) { set_display_color(c); };
    overcast_tween->tween_method<eng::Color>(show, starting_color, OvercastGlowColor, OvercastPulseTime,
                                             this);
    // The second half ends on the colour the first began with, so repeats join smoothly.
    overcast_tween->tween_method<eng::Color>(show, OvercastGlowColor, starting_color, OvercastPulseTime,
                                             this);
}

void UnitSkeleton::stop_overcast_glow() {
    // Keeps a unit that was not glowing, at battle end for instance, from starting a needless
    // fade.
    if (!is_overcast_glowing) return;
    is_overcast_glowing = false;
    if (overcast_tween) overcast_tween->kill();
    overcast_tween = create_tween();
    overcast_tween->set_trans(eng::TransitionType::SINE).set_ease(eng::EaseType::OUT);
    // Fades from the present tint, since the pulse may be stopped at any point between its two
    // colours.
    overcast_tween->tween_method<eng::Color>([this](const eng::Color& c) { set_display_color(c); },
                                             get_tint(), starting_color, OvercastPulseTime, this);
}

void UnitSkeleton::on_battle_ended() { stop_overcast_glow(); }

void UnitSkeleton::play_death_animation() {
    // Set first, so a movement or facing request from here on cannot put a loop back on the
    // movement track.
    is_dead = true;
    if (eng::AnimationState* state = get_animation_state()) {
        state->set_animation(DIE, "die", false);
        // Blends the movement loop out, so it does not go on beneath the fall.
        state->set_empty_animation(MOVEMENT, DeathMixTime);
    }
    died.emit();
}

// Shows the end of the death animation at once, with no blend, and unlike play_death_animation
// does not emit died.
void UnitSkeleton::skip_to_dead_pose() {
    is_dead = true;
    eng::AnimationState* state = get_animation_state();
    if (!state) return;
    MarrowGlob::percent_anim_start(*state, "die", DIE, 1.0, false);
    state->set_empty_animation(MOVEMENT, 0.0);
    MarrowGlob::advance_physics(this);
}

void UnitSkeleton::reverse_death_animation() {
    // Must be cleared before play_movement_track, whose setters return early on a dead figure. The
    // movement track was emptied at death, so the loop begins at 0.
    is_dead = false;
    if (eng::AnimationState* state = get_animation_state()) {
        // The body rises over the time it fell.
        state->set_empty_animation(DIE, MarrowGlob::anim_name_to_time(*get_skeleton_data(), "die"));
        play_movement_track();
    }
    revived.emit();
}

}  // namespace quib
