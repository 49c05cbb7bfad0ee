/*
 * Keeps one figure's pose and turns it into world transforms. Local bone values and slot states
 * are set first, by the setup pose or by timelines, and update_world_transform then combines them
 * from parent to child, bending spring bones on the way. Changing a bone's local values therefore
 * shows in its world transform only after the next update. Attachments are resolved by name
 * through the current skin and then the default one, and each slot remembers its last two.
 */
#include "engine/anim/skeleton.h"

#include "engine/core/log.h"

namespace eng {

namespace {

// Spring steps longer than this are split, so a 0.05 s warm-up step stays stable.
constexpr double MaxSpringStep = 1.0 / 120.0;

// Brings an angle into the range from -PI up to, but not including, PI. In degrees, 340 becomes
// -20. fmod keeps the sign of its input, so a negative remainder is lifted by a full turn first:
// -340 becomes 20.
double wrap_radians(double a) {
    a = std::fmod(a + PI, TAU);
    if (a < 0) a += TAU;
    return a - PI;
}

}  // namespace

// Bones and slots point into the shared data, which data_ keeps alive. Those pointers must be set
// before the setup pose, which reads through them.
Skeleton::Skeleton(SkeletonDataRef data) : data_(std::move(data)) {
    ENG_DEV_CHECK(data_ != nullptr, "Skeleton: skeleton data is required");
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    set_to_setup_pose();
    update_world_transform();
}

Bone* Skeleton::find_bone(std::string_view name) {
    int i = data_->find_bone(name);
    return i < 0 ? nullptr : &bones_[size_t(i)];
}

const Bone* Skeleton::find_bone(std::string_view name) const {
    int i = data_->find_bone(name);
    return i < 0 ? nullptr : &bones_[size_t(i)];
}

Slot* Skeleton::find_slot(std::string_view name) {
    int i = data_->find_slot(name);
    return i < 0 ? nullptr : &slots_[size_t(i)];
}

void Skeleton::set_to_setup_pose() {
    set_bones_to_setup_pose();
    set_slots_to_setup_pose();
}

void Skeleton::set_bones_to_setup_pose() {
    for (Bone& b : bones_) {
        b.position = b.data->position;
        b.rotation = b.data->rotation;
        b.scale = b.data->scale;
    }
}

void Skeleton::set_slots_to_setup_pose() {
    draw_order_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        draw_order_[i] = int(i);
        s.color = s.data->color;
        // Also runs when the name already matches but nothing was found for it, so the lookup is
        // tried again.
        if (s.attachment_name != s.data->attachment || (!s.attachment && !s.attachment_name.empty()))
            set_attachment(int(i), s.data->attachment);
    }
}

void Skeleton::set_skin(SkinRef skin) {
    skin_ = std::move(skin);
    for (size_t i = 0; i < slots_.size(); ++i) {
        // Copied because the slot's own string is cleared next. Without the clearing,
        // set_attachment would see the same name or the remembered one and keep an attachment of
        // the old skin.
        std::string name = slots_[i].attachment_name;
        slots_[i].attachment_name.clear();
        slots_[i].attachment = nullptr;
        slots_[i].previous_name.clear();
        slots_[i].previous = nullptr;
        set_attachment(int(i), name);
    }
}

bool Skeleton::set_skin(std::string_view name) {
    SkinRef skin = data_->find_skin(name);
    if (!skin) return false;
    set_skin(std::move(skin));
    return true;
}

AttachmentRef Skeleton::get_attachment(int slot, const std::string& name) const {
    if (name.empty()) return nullptr;
    if (skin_) {
        if (auto a = skin_->get_attachment(slot, name)) return a;
    }
    // The second test avoids searching the default skin twice when it is also the current one.
    if (SkinRef def = data_->get_default_skin(); def && def != skin_) return def->get_attachment(slot, name);
    return nullptr;
}

void Skeleton::set_attachment(int slot, const std::string& name) {
    if (slot < 0 || size_t(slot) >= slots_.size()) return;
    Slot& s = slots_[size_t(slot)];
    if (s.attachment_name == name && (s.attachment || name.empty())) return;
    // Swapping saves a lookup when two names alternate. After A and then B have been shown, B is
    // current and A is previous, so going back to A only exchanges them, and so does the next
    // change to B.
    if (!name.empty() && s.previous_name == name && s.previous) {
        std::swap(s.previous_name, s.attachment_name);
        std::swap(s.previous, s.attachment);
        return;
    }
    s.previous_name = std::move(s.attachment_name);
    s.previous = std::move(s.attachment);
    s.attachment_name = name;
    s.attachment = get_attachment(slot, name);
}

namespace {

// The bone's own transform, as Transform2D::from_parts gives it, with the sine and cosine reused
// while the rotation holds.
Transform2D local_transform(Bone& b) {
    // trig_rotation starts as NaN, which equals nothing, so the first call always computes the
    // values.
    if (!(b.rotation == b.trig_rotation)) {
        const double r = deg_to_rad(b.rotation);
        b.rotation_cos = std::cos(r);
        b.rotation_sin = std::sin(r);
        b.rotation_sin_y = r == 0.0 ? 0.0 : b.rotation_sin;
        b.trig_rotation = b.rotation;
    }
    Transform2D t;
    t.x = Vector2{b.rotation_cos, b.rotation_sin} * b.scale.x;
    t.y = Vector2{-b.rotation_sin_y, b.rotation_cos} * b.scale.y;
    t.origin = b.position;
    return t;
}

}  // namespace

void Skeleton::update_world_transform(double physics_dt) {
    // One forward pass is enough only because a parent comes before its children in the list;
    // otherwise a child would read the parent's world transform from the last update.
    for (Bone& b : bones_) {
        const BoneData& d = *b.data;
        Transform2D local = local_transform(b);
        Transform2D world;
        if (d.parent < 0) {
            world = local;
        } else {
            const Transform2D& p = bones_[size_t(d.parent)].world;
            if (d.inherit_rotation && d.inherit_scale) {
                world = p * local;
            } else {
                double rot = deg_to_rad(b.rotation);
                Vector2 scale = b.scale;
                if (d.inherit_rotation) rot += p.get_rotation();
                // The position still goes through the whole parent transform; only the rotation
                // and scale are chosen separately. The absolute value drops mirroring, so a parent
                // scale of (2, -1) contributes (2, 1).
                if (d.inherit_scale) scale = scale * p.get_scale().abs();
                world = Transform2D::from_parts(p.xform(b.position), rot, scale);
            }
        }
        b.world = world;
        // Runs before later bones are visited, so children inherit the bent axes. It is called
        // even with no time to step, because the bone must still be turned towards its held tip.
        if (d.spring.enabled) step_spring(b, world, physics_dt);
    }
}

void Skeleton::step_spring(Bone& bone, const Transform2D& animated, double dt) {
    const SpringData& s = bone.data->spring;
    double length = bone.data->length > 0 ? bone.data->length : 1.0;
    Vector2 target = animated.xform({length, 0});
    // The first step starts with the tip at rest on its target, so a new or reset spring does not
    // swing in from the origin.
    if (!bone.spring_started) {
        bone.spring_tip = target;
        bone.spring_velocity = {};
        bone.spring_started = true;
    }
    while (dt > 0) {
        // A dt of 0.02 becomes two steps of 1/120 and a remainder of about 0.0033. Velocity is
        // updated before position, and the position uses the new velocity.
        double h = std::min(dt, MaxSpringStep);
        dt -= h;
        Vector2 accel =
            (target - bone.spring_tip) * s.stiffness - bone.spring_velocity * s.damping + s.gravity;
        bone.spring_velocity += accel * h;
        bone.spring_tip += bone.spring_velocity * h;
    }
    Vector2 to_tip = bone.spring_tip - animated.origin;
    // A tip lying on the bone's origin gives no direction, so the animated transform is left as it
    // is.
    if (to_tip.length_squared() < 1e-12) return;
    // Wrapping picks the shorter way round: from -170 to 170 degrees is -20, not 340, and a mix of
    // 0.5 then turns the bone by -10. Both axes turn by the same angle, which keeps scale and
    // mirroring.
    double delta = wrap_radians(to_tip.angle() - animated.x.angle()) * clamp(s.mix, 0.0, 1.0);
    bone.world.x = animated.x.rotated(delta);
    bone.world.y = animated.y.rotated(delta);
}

// Only marks the springs; their tips are placed again at the next world update.
void Skeleton::reset_physics() {
    for (Bone& b : bones_) b.spring_started = false;
}

void Skeleton::draw(Canvas& canvas, Color tint, const MaterialRef& material) const {
    drawn_.draw(*this, canvas, tint, material);
}

}  // namespace eng
