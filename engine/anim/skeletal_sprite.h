#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animation_state.h"
#include "engine/anim/figure_data.h"
#include "engine/anim/skeleton.h"
#include "engine/core/class_info.h"
#include "engine/core/node2d.h"
#include "engine/render/material.h"

namespace eng {

// A figure on screen: its skeleton, its animation state and its drawing. It advances in the frame
// pass, the physics pass or only when told, and works the same without a window.
class SkeletalSprite : public Node2D {
    ENG_CLASS_STATIC(SkeletalSprite)
public:
    enum class UpdateMode { PROCESS, PHYSICS, MANUAL };
    friend constexpr EnumRange<UpdateMode> enum_range(UpdateMode) {
        return {UpdateMode::PROCESS, UpdateMode::MANUAL};
    }
    // The step `advance_physics` takes: the runtime's update step.
    static constexpr double PhysicsStep = 0.05;
    // Springs left unseen longer than this settle at once when next seen.
    static constexpr double MaxUnseenSpringTime = 1.0;

    SkeletalSprite();
    ~SkeletalSprite() override;
    std::string get_class_name() const override { return "SkeletalSprite"; }

    // Loads the figure file (see FigureData::load); a broken file leaves the sprite blank.
    void set_figure_path(const std::string& path);
    const std::string& get_figure_path() const { return figure_path_; }
    void set_figure(FigureDataRef figure);
    const FigureDataRef& get_figure() const { return figure_; }
    // Null while the sprite has no figure.
    SkeletonDataRef get_skeleton_data() const;
    // Posed up to the last advance: the pose is worked out when first read after one.
    Skeleton* get_skeleton() {
        ensure_pose();
        return skeleton_.get();
    }
    AnimationState* get_animation_state() { return state_.get(); }

    // A skin of the figure by name ("" for the default skin); unknown names log and change nothing.
    void set_skin_name(const std::string& name);
    const std::string& get_skin_name() const { return skin_name_; }
    // A skin made at run time (composed from the figure's skins).
    void set_skin(SkinRef skin);

    void set_update_mode(UpdateMode mode);
    UpdateMode get_update_mode() const { return update_mode_; }

    // Multiplies every colour drawn; components above 1 brighten.
    void set_tint(Color tint);
    Color get_tint() const { return tint_; }
    // Drawn with this shader material (the outline or the flash); nullptr for the default.
    void set_material(MaterialRef material);
    const MaterialRef& get_material() const { return material_; }

    // Moves the animation state on (its keys and notes fire here) by `delta`. The pose follows when
    // something reads it (drawing, bones, followers), so a figure nobody sees costs no posing.
    void advance(double delta);
    // `iterations` steps of PhysicsStep, so springs start settled.
    void advance_physics(int iterations = 16);
    // Poses from the setup pose without moving time (after setting track times by hand).
    void refresh_pose();
    // Shows the figure's setup pose until the tracks pose it again.
    void set_to_setup_pose();

    // A bone's place in the sprite's own space, and on its layer; (0, 0) for an unknown bone.
    Vector2 get_bone_position(std::string_view bone) const;
    Vector2 get_bone_global_position(std::string_view bone) const;

    Signal<TrackEntryRef, int> animation_started;
    Signal<TrackEntryRef, int> animation_interrupted;
    Signal<TrackEntryRef, int> animation_ended;
    Signal<TrackEntryRef, int> animation_completed;
    Signal<TrackEntryRef, int, AnimationEvent> animation_event;
    // The figure changed (or became blank).
    Signal<> figure_changed;

    void _process(double delta) override;
    void _physics_process(double delta) override;
    void _draw(Canvas& canvas) override;

private:
    friend class BoneFollower;
    void apply_update_mode();
    bool has_followers() const;
    void place_followers();
    // Poses the skeleton from the tracks when an advance left it behind.
    void ensure_pose() const;

    std::string figure_path_;
    FigureDataRef figure_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::string skin_name_;
    UpdateMode update_mode_ = UpdateMode::PROCESS;
    Color tint_;
    MaterialRef material_;
    // Posing waits for a reader; springs take the time that passed meanwhile.
    mutable bool pose_stale_ = false;
    mutable double stale_spring_time_ = 0.0;
    // Bone followers among the children while in the tree, which they keep: every advance asks.
    int followers_in_tree_ = 0;
};

}  // namespace eng
