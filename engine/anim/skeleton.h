#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "engine/anim/figure_mesh.h"
#include "engine/anim/skeleton_data.h"
#include "engine/render/material.h"

namespace eng {

class Canvas;

// A bone's pose: what timelines write, and the world transform computed from it.
struct Bone {
    const BoneData* data = nullptr;
    Vector2 position;
    double rotation = 0.0;  // degrees
    Vector2 scale{1, 1};
    Transform2D world;  // bone space to figure space
    // The spring's weight at the bone's tip, in figure space.
    Vector2 spring_tip;
    Vector2 spring_velocity;
    bool spring_started = false;
    // Cosine and sine of `rotation` as last computed, kept while the rotation holds (most bones'
    // does from frame to frame).
    double trig_rotation = std::numeric_limits<double>::quiet_NaN();
    double rotation_cos = 1.0;
    double rotation_sin = 0.0;
    // The sine from_parts puts in the y axis: that of the rotation plus a zero skew, which differs
    // from rotation_sin only in the sign of a zero.
    double rotation_sin_y = 0.0;

    Vector2 get_world_position() const { return world.origin; }
    double get_world_rotation() const { return rad_to_deg(world.get_rotation()); }
};

struct Slot {
    const SlotData* data = nullptr;
    Color color;
    AttachmentRef attachment;
    std::string attachment_name;
    // The attachment shown before, kept because poses switch between the setup one and a keyed one
    // every frame; forgotten when the skin changes.
    AttachmentRef previous;
    std::string previous_name;
};

// One figure's live pose over shared skeleton data.
class Skeleton {
public:
    explicit Skeleton(SkeletonDataRef data);

    const SkeletonDataRef& get_data() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Slot indices from back to front.
    std::vector<int>& draw_order() { return draw_order_; }
    const std::vector<int>& draw_order() const { return draw_order_; }

    Bone* find_bone(std::string_view name);
    const Bone* find_bone(std::string_view name) const;
    Slot* find_slot(std::string_view name);

    void set_to_setup_pose();
    void set_bones_to_setup_pose();
    void set_slots_to_setup_pose();

    // The skin looked up first; attachments it lacks come from the data's default skin. A skin change
    // re-resolves every slot's current attachment name.
    void set_skin(SkinRef skin);
    bool set_skin(std::string_view name);
    const SkinRef& get_skin() const { return skin_; }
    AttachmentRef get_attachment(int slot, const std::string& name) const;
    void set_attachment(int slot, const std::string& name);

    // Computes every bone's world transform from the pose. With a positive `physics_dt` the spring
    // bones step that much time; with 0 they hold their last state.
    void update_world_transform(double physics_dt = 0.0);
    // Springs forget their motion and start again from the pose.
    void reset_physics();

    // Appends the figure's draw commands, in figure space (the canvas transform places it). The
    // shapes' triangles are kept from the draw before for the pieces that did not move.
    void draw(Canvas& canvas, Color tint, const MaterialRef& material) const;
    size_t get_vertices_written() const { return drawn_.get_vertices_written(); }

private:
    void step_spring(Bone& bone, const Transform2D& animated, double dt);

    SkeletonDataRef data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> draw_order_;
    SkinRef skin_;
    mutable FigureMesh drawn_;
};

}  // namespace eng
