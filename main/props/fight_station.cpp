/*
 * Stages a mock fight between two units that occupy the station's left and right props. The props'
 * start and release signals keep left_unit_ and right_unit_ current; once both are set, a match
 * runs as a small state machine in _process, going from PAUSE to ACTION, sometimes to HIT, and
 * back to PAUSE. It ends when enough hits have landed or a side is gone, and end_match then
 * completes the props' tasks and picks a new placement. Props and units are held by weak
 * references, so they can vanish in the middle of a match.
 */
#include "main/props/fight_station.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/animation_state.h"
#include "engine/scene/tool_mode.h"
#include "main/props/task_prop.h"
#include "main/rng/rng_glob.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

// fight_tag and post_fight_cooldown are registered with setters because a change has to be passed
// on to the props; the plain fields are read when needed.
const eng::ClassInfo& FightStation::static_class_info() {
    static const eng::ClassInfo& info =
        eng::ClassBuilder<FightStation>::make("FightStation", [](eng::ClassBuilder<FightStation>& c) {
            c.property("fight_tag", &FightStation::get_fight_tag, &FightStation::set_fight_tag,
                       eng::StringName("fight"))
                .field("target_get_hits_each", &FightStation::target_get_hits_each, 3)
                .field("pre_action_delay_min", &FightStation::pre_action_delay_min, 0.5)
                .field("pre_action_delay_max", &FightStation::pre_action_delay_max, 1.2)
                .field("action_anim_duration", &FightStation::action_anim_duration, 0.5)
                .field("get_hit_anim_duration", &FightStation::get_hit_anim_duration, 0.4)
                .property("post_fight_cooldown", &FightStation::get_post_fight_cooldown,
                          &FightStation::set_post_fight_cooldown, 8.0)
                .field("punch_chance", &FightStation::punch_chance, 0.5)
                .field("max_rotation_deg", &FightStation::max_rotation_deg, 180.0)
                .field("max_offset_radius", &FightStation::max_offset_radius, 0.0)
                .base<eng::Node2D>();
        });
    return info;
}

FightStation::FightStation() { set_name("FightStation"); }

TaskProp* FightStation::left_prop() const { return left_.get(); }
TaskProp* FightStation::right_prop() const { return right_.get(); }
UnitRoot* FightStation::west_fighter() const { return west_.get(); }
UnitRoot* FightStation::east_fighter() const { return east_.get(); }

void FightStation::set_fight_tag(const eng::StringName& tag) {
    fight_tag_ = tag;
    apply_to_props();
}

void FightStation::set_post_fight_cooldown(double seconds) {
    // Rounds to half seconds and then limits to 0 to 60: 7.3 becomes 15 / 2 = 7.5.
    post_fight_cooldown_ = std::clamp(std::round(seconds * 2.0) / 2.0, 0.0, 60.0);
    apply_to_props();
}

// Before _ready both references are empty and this does nothing, which is why _ready calls it
// again.
void FightStation::apply_to_props() {
    for (TaskProp* prop : {left_.get(), right_.get()}) {
        if (!prop) continue;
        prop->task_tags = {fight_tag_};
        prop->post_cooldown = post_fight_cooldown_;
    }
}

void FightStation::_ready() {
    left_ = eng::WeakRef<TaskProp>(dynamic_cast<TaskProp*>(get_node_or_null("LeftProp")));
    right_ = eng::WeakRef<TaskProp>(dynamic_cast<TaskProp*>(get_node_or_null("RightProp")));
    // Kept as the fixed origin for randomize_placement, so that repeated shuffles do not drift
    // away from it.
    placed_position_ = get_position();
    placed_rotation_ = get_rotation();
    apply_to_props();
    // In tool mode the station keeps its authored placement and runs no matches.
    if (eng::ToolMode::is_active()) return;
    randomize_placement();
    for (TaskProp* prop : {left_.get(), right_.get()}) {
        if (!prop) continue;
        // No match in the station's first moments on the map.
        prop->start_cooldown(post_fight_cooldown_);
        prop->task_started.connect(this, &FightStation::on_started);
        prop->task_released.connect(this, &FightStation::on_released);
    }
    set_process(true);
}

void FightStation::randomize_placement() {
    RNGGlob& rng = RNGGlob::get();
    const double r = max_rotation_deg * std::numbers::pi / 180.0;
    set_rotation(max_rotation_deg > 0.0 ? placed_rotation_ + rng.randf_range(-r, r, RNGGlob::Category::FLAVOR)
                                        : placed_rotation_);
    eng::Vector2 position = placed_position_;
    if (max_offset_radius > 0.0) {
        const double angle = rng.randf_range(0.0, 2.0 * std::numbers::pi, RNGGlob::Category::FLAVOR);
        const double distance = rng.randf_range(0.0, max_offset_radius, RNGGlob::Category::FLAVOR);
        position += eng::Vector2(std::cos(angle), std::sin(angle)) * distance;
    }
    set_position(position);
}

void FightStation::on_started(TaskProp* prop, UnitRoot* unit) {
    if (prop == left_.get()) left_unit_ = eng::WeakRef<UnitRoot>(unit);
    if (prop == right_.get()) right_unit_ = eng::WeakRef<UnitRoot>(unit);
    try_start_match();
}

// The unit is compared too, so a release by someone else does not clear the present occupant.
void FightStation::on_released(TaskProp* prop, UnitRoot* unit) {
    if (prop == left_.get() && left_unit_.get() == unit) left_unit_.reset();
    if (prop == right_.get() && right_unit_.get() == unit) right_unit_.reset();
}

void FightStation::try_start_match() {
    UnitRoot* left = left_unit_.get();
    UnitRoot* right = right_unit_.get();
    if (!left || !right || is_match_running()) return;
    // The sides are decided by position, since a rotated station can put its left prop in the
    // east, and the choice of animations depends on this. Equal x counts left as west.
    const bool left_is_west = left->get_global_position().x <= right->get_global_position().x;
    west_ = eng::WeakRef<UnitRoot>(left_is_west ? left : right);
    east_ = eng::WeakRef<UnitRoot>(left_is_west ? right : left);
    hits_ = 0;
    next_exchange();
}

bool FightStation::side_gone() const {
    const auto gone = [](const eng::WeakRef<UnitRoot>& ref) {
        const UnitRoot* unit = ref.get();
        return !unit || unit->is_queued_for_deletion();
    };
    return gone(left_unit_) || gone(right_unit_);
}

void FightStation::next_exchange() {
    // hits_ is tested only between exchanges, so the last hit animation plays out first.
    if (hits_ >= target_get_hits_each || side_gone()) {
        end_match();
        return;
    }
    phase_ = Phase::PAUSE;
    // A maximum below the minimum is raised to it: 1.0 and 0.4 give exactly 1.0.
    wait_ =
        RNGGlob::get().randf_range(pre_action_delay_min, std::max(pre_action_delay_min, pre_action_delay_max),
                                   RNGGlob::Category::FLAVOR);
}

void FightStation::play(UnitRoot* unit, int track, const char* anim) {
    UnitSkeleton* skeleton = unit ? unit->get_skeleton() : nullptr;
    eng::AnimationState* state = skeleton ? skeleton->get_animation_state() : nullptr;
    if (!state) return;
    // The empty animation queued behind the clip lets the track fade out over AnimMixTime instead
    // of holding the last pose.
    if (state->set_animation(track, anim, false)) state->add_empty_animation(track, AnimMixTime, 0.0);
}

void FightStation::_process(double delta) {
    if (phase_ == Phase::IDLE) return;
    // PAUSE, ACTION and HIT each set wait_ afresh, so one call advances at most one phase and time
    // overshot is not carried over.
    wait_ -= delta;
    if (wait_ > 0.0) return;
    switch (phase_) {
        case Phase::PAUSE: {
            if (side_gone()) return end_match();
            RNGGlob& rng = RNGGlob::get();
            west_punched_ = rng.randf(RNGGlob::Category::FLAVOR) < punch_chance;
            east_punched_ = rng.randf(RNGGlob::Category::FLAVOR) < punch_chance;
            play(west_.get(), UnitSkeleton::SKILL, west_punched_ ? PUNCH_RIGHT : BLOCK_RIGHT);
            play(east_.get(), UnitSkeleton::SKILL, east_punched_ ? PUNCH_LEFT : BLOCK_LEFT);
            phase_ = Phase::ACTION;
            wait_ = action_anim_duration;
            return;
        }
        case Phase::ACTION:
            if (side_gone()) return end_match();
            // Only a double punch counts as a hit. At punch_chance 0.5 that is about one exchange
            // in four, so three hits take around twelve; if either side blocks, the next pause
            // follows directly.
            if (west_punched_ && east_punched_) {
                play(west_.get(), UnitSkeleton::GET_HIT, GET_HIT_RIGHT);
                play(east_.get(), UnitSkeleton::GET_HIT, GET_HIT_LEFT);
                ++hits_;
                phase_ = Phase::HIT;
                wait_ = get_hit_anim_duration;
                return;
            }
            return next_exchange();
        case Phase::HIT: return next_exchange();
        case Phase::IDLE: return;
    }
}

void FightStation::end_match() {
    // IDLE comes before the completions, whose release signals call back into on_released.
    phase_ = Phase::IDLE;
    // Each completion releases its prop, which clears that side and starts the cooldown.
    if (UnitRoot* unit = left_unit_.get(); unit && !unit->is_queued_for_deletion())
        if (TaskProp* prop = left_.get()) prop->complete(unit);
    if (UnitRoot* unit = right_unit_.get(); unit && !unit->is_queued_for_deletion())
        if (TaskProp* prop = right_.get()) prop->complete(unit);
    west_.reset();
    east_.reset();
    // Last, so that the station moves only after both tasks are finished.
    randomize_placement();
}

}  // namespace quib
