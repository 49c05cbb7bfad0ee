/*
 * Joins a figure's data to one live Skeleton and one AnimationState and draws the result as a
 * node. Time and pose are kept apart: advance moves the tracks at once but only marks the pose
 * stale, and ensure_pose does the posing when drawing, a bone lookup or a follower needs it.
 * skeleton_ and state_ are created and dropped together, so a check on one covers both. The
 * state's signals are re-emitted through the sprite's own, so listeners stay connected when the
 * figure is swapped.
 */
#include "engine/anim/skeletal_sprite.h"

#include "engine/anim/bone_follower.h"
#include "engine/core/log.h"

namespace eng {

ENG_DEFINE_CLASS(SkeletalSprite, "SkeletalSprite") {
    c.property("figure", &SkeletalSprite::get_figure_path, &SkeletalSprite::set_figure_path, std::string())
        .property("skin", &SkeletalSprite::get_skin_name, &SkeletalSprite::set_skin_name, std::string())
        .property("update_mode", &SkeletalSprite::get_update_mode, &SkeletalSprite::set_update_mode,
                  SkeletalSprite::UpdateMode::PROCESS)
        .property("tint", &SkeletalSprite::get_tint, &SkeletalSprite::set_tint, Color())
        .property(
            "time_scale", [](const SkeletalSprite& s) { return s.state_ ? s.state_->get_time_scale() : 1.0; },
            [](SkeletalSprite& s, double v) {
                if (s.state_) s.state_->set_time_scale(v);
            },
            1.0);
}

SkeletalSprite::SkeletalSprite() { apply_update_mode(); }

SkeletalSprite::~SkeletalSprite() = default;

// The path is stored before loading, so it is still there when no figure comes back. An empty path
// blanks the sprite.
void SkeletalSprite::set_figure_path(const std::string& path) {
    figure_path_ = path;
    set_figure(path.empty() ? nullptr : FigureData::load(path));
}

void SkeletalSprite::set_figure(FigureDataRef figure) {
    figure_ = std::move(figure);
    if (figure_) figure_path_ = figure_->get_path();
    // The time scale lives in the state that is about to be dropped, so it is carried over by
    // hand. The tracks are not: the new state starts without them.
    double time_scale = state_ ? state_->get_time_scale() : 1.0;
    state_.reset();
    skeleton_.reset();
    pose_stale_ = false;
    stale_spring_time_ = 0.0;
    if (figure_ && figure_->get_skeleton_data()) {
        skeleton_ = std::make_unique<Skeleton>(figure_->get_skeleton_data());
        state_ = std::make_unique<AnimationState>(figure_->get_skeleton_data());
        state_->set_time_scale(time_scale);
        state_->animation_started.connect(
            this, [this](const TrackEntryRef& e, int t) { animation_started.emit(e, t); });
        state_->animation_interrupted.connect(
            this, [this](const TrackEntryRef& e, int t) { animation_interrupted.emit(e, t); });
        state_->animation_ended.connect(
            this, [this](const TrackEntryRef& e, int t) { animation_ended.emit(e, t); });
        state_->animation_completed.connect(
            this, [this](const TrackEntryRef& e, int t) { animation_completed.emit(e, t); });
        state_->animation_event.connect(this,
                                        [this](const TrackEntryRef& e, int t, const AnimationEvent& ev) {
                                            animation_event.emit(e, t, ev);
                                        });
        // Applies a skin name chosen earlier, perhaps before there was a figure. The name is kept
        // even if this figure lacks it, so the next one can still match it.
        if (!skin_name_.empty() && !skeleton_->set_skin(skin_name_))
            log_warning(
                strf("[Anim] figure \"%s\" has no skin \"%s\"", figure_path_.c_str(), skin_name_.c_str()));
        skeleton_->update_world_transform();
    }
    queue_redraw();
    figure_changed.emit();
}

SkeletonDataRef SkeletalSprite::get_skeleton_data() const {
    return figure_ ? figure_->get_skeleton_data() : nullptr;
}

void SkeletalSprite::set_skin_name(const std::string& name) {
    skin_name_ = name;
    if (!skeleton_) return;
    if (name.empty()) {
        skeleton_->set_skin(SkinRef());
    } else if (!skeleton_->set_skin(name)) {
        log_warning(strf("[Anim] figure \"%s\" has no skin \"%s\"", figure_path_.c_str(), name.c_str()));
        return;
    }
    queue_redraw();
}

void SkeletalSprite::set_skin(SkinRef skin) {
    if (!skeleton_) return;
    // The name has to be read before the skin is moved away below.
    skin_name_ = skin ? skin->get_name() : std::string();
    skeleton_->set_skin(std::move(skin));
    queue_redraw();
}

void SkeletalSprite::set_update_mode(UpdateMode mode) {
    update_mode_ = mode;
    apply_update_mode();
}

// At most one pass is switched on, so a step is not counted twice; MANUAL switches both off and
// leaves advance to the caller.
void SkeletalSprite::apply_update_mode() {
    set_process(update_mode_ == UpdateMode::PROCESS);
    set_physics_process(update_mode_ == UpdateMode::PHYSICS);
}

void SkeletalSprite::set_tint(Color tint) {
    tint_ = tint;
    queue_redraw();
}

void SkeletalSprite::set_material(MaterialRef material) {
    material_ = std::move(material);
    queue_redraw();
}

void SkeletalSprite::advance(double delta) {
    if (!skeleton_) return;
    state_->update(delta);
    // A handler of the update may have swapped the figure.
    if (!skeleton_) return;
    pose_stale_ = true;
    // Scaled by the state's time scale, so springs slow down with the animation: a delta of 0.05
    // at half speed adds 0.025.
    stale_spring_time_ += delta * state_->get_time_scale();
    // Followers carry the pose to other nodes every step.
    if (has_followers()) ensure_pose();
    queue_redraw();
}

void SkeletalSprite::ensure_pose() const {
    if (!pose_stale_ || !skeleton_) return;
    // Cleared before posing, so a read that leads back here while followers are being placed
    // returns at once instead of posing again.
    pose_stale_ = false;
    double spring_time = stale_spring_time_;
    stale_spring_time_ = 0.0;
    // Springs unseen for a long while start again settled rather than integrating all that time.
    if (spring_time > MaxUnseenSpringTime) {
        skeleton_->reset_physics();
        spring_time = 0.0;
    }
    state_->apply(*skeleton_);
    skeleton_->update_world_transform(spring_time);
    const_cast<SkeletalSprite*>(this)->place_followers();
}

// The default 16 steps add 0.8 s at normal speed, under MaxUnseenSpringTime, so the springs really
// integrate them at the next read. Twenty-one unread steps would add 1.05 s and reset the springs
// instead.
void SkeletalSprite::advance_physics(int iterations) {
    for (int i = 0; i < iterations; ++i) advance(PhysicsStep);
}

// Drops the waiting spring time and passes none on, so the springs hold their state while the
// tracks are applied again.
void SkeletalSprite::refresh_pose() {
    if (!skeleton_) return;
    pose_stale_ = false;
    stale_spring_time_ = 0.0;
    state_->apply(*skeleton_);
    skeleton_->update_world_transform();
    place_followers();
    queue_redraw();
}

// The stale flag must be cleared here, or the next read would apply the tracks over the setup
// pose.
void SkeletalSprite::set_to_setup_pose() {
    if (!skeleton_) return;
    pose_stale_ = false;
    stale_spring_time_ = 0.0;
    skeleton_->set_to_setup_pose();
    skeleton_->update_world_transform();
    place_followers();
    queue_redraw();
}

// The count is only relied on inside the tree; outside it the direct children are searched
// instead.
bool SkeletalSprite::has_followers() const {
    if (is_inside_tree()) return followers_in_tree_ > 0;
    for (int i = 0; i < get_child_count(); ++i)
        if (dynamic_cast<BoneFollower*>(get_child(i))) return true;
    return false;
}

// Needs a skeleton, which the callers check. Only direct children are placed, and a follower whose
// bone is unknown stays where it is.
void SkeletalSprite::place_followers() {
    for (int i = 0; i < get_child_count(); ++i) {
        auto* follower = dynamic_cast<BoneFollower*>(get_child(i));
        if (!follower) continue;
        if (const Bone* bone = skeleton_->find_bone(follower->get_bone())) follower->follow(bone->world);
    }
}

Vector2 SkeletalSprite::get_bone_position(std::string_view bone) const {
    if (!skeleton_) return {};
    ensure_pose();
    const Bone* b = skeleton_->find_bone(bone);
    return b ? b->world.origin : Vector2();
}

// For an unknown bone this is the sprite's own global origin, since (0, 0) is converted like any
// other point.
Vector2 SkeletalSprite::get_bone_global_position(std::string_view bone) const {
    return to_global(get_bone_position(bone));
}

void SkeletalSprite::_process(double delta) { advance(delta); }

void SkeletalSprite::_physics_process(double delta) { advance(delta); }

void SkeletalSprite::_draw(Canvas& canvas) {
    if (!skeleton_) return;
    ensure_pose();
    skeleton_->draw(canvas, tint_, material_);
}

}  // namespace eng
