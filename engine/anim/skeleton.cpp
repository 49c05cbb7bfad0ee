#include "engine/anim/skeleton.h"

#include "engine/core/log.h"
#include "engine/render/canvas.h"

namespace eng {

namespace {

// Spring steps longer than this are split, so a 0.05 s warm-up step stays stable.
constexpr double MaxSpringStep = 1.0 / 120.0;

double wrap_radians(double a) {
    a = std::fmod(a + PI, TAU);
    if (a < 0) a += TAU;
    return a - PI;
}

}  // namespace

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
        if (s.attachment_name != s.data->attachment || (!s.attachment && !s.attachment_name.empty()))
            set_attachment(int(i), s.data->attachment);
    }
}

void Skeleton::set_skin(SkinRef skin) {
    skin_ = std::move(skin);
    for (size_t i = 0; i < slots_.size(); ++i) {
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
    if (SkinRef def = data_->get_default_skin(); def && def != skin_) return def->get_attachment(slot, name);
    return nullptr;
}

void Skeleton::set_attachment(int slot, const std::string& name) {
    if (slot < 0 || size_t(slot) >= slots_.size()) return;
    Slot& s = slots_[size_t(slot)];
    if (s.attachment_name == name && (s.attachment || name.empty())) return;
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
                if (d.inherit_scale) scale = scale * p.get_scale().abs();
                world = Transform2D::from_parts(p.xform(b.position), rot, scale);
            }
        }
        b.world = world;
        if (d.spring.enabled) step_spring(b, world, physics_dt);
    }
}

void Skeleton::step_spring(Bone& bone, const Transform2D& animated, double dt) {
    const SpringData& s = bone.data->spring;
    double length = bone.data->length > 0 ? bone.data->length : 1.0;
    Vector2 target = animated.xform({length, 0});
    if (!bone.spring_started) {
        bone.spring_tip = target;
        bone.spring_velocity = {};
        bone.spring_started = true;
    }
    while (dt > 0) {
        double h = std::min(dt, MaxSpringStep);
        dt -= h;
        Vector2 accel =
            (target - bone.spring_tip) * s.stiffness - bone.spring_velocity * s.damping + s.gravity;
        bone.spring_velocity += accel * h;
        bone.spring_tip += bone.spring_velocity * h;
    }
    Vector2 to_tip = bone.spring_tip - animated.origin;
    if (to_tip.length_squared() < 1e-12) return;
    double delta = wrap_radians(to_tip.angle() - animated.x.angle()) * clamp(s.mix, 0.0, 1.0);
    bone.world.x = animated.x.rotated(delta);
    bone.world.y = animated.y.rotated(delta);
}

void Skeleton::reset_physics() {
    for (Bone& b : bones_) b.spring_started = false;
}

namespace {

// Vector shapes gather into one polygon command per run of shapes: triangles keep the draw order,
// and a figure costs the renderer one command instead of one per outline and fill.
struct ShapeBatch {
    std::vector<Vector2> points;
    std::vector<Color> colors;
    std::vector<int32_t> indices;

    void add(const std::vector<Vector2>& ring, const std::vector<int32_t>& tris, const Transform2D& xform,
             Color color) {
        auto base = int32_t(points.size());
        for (Vector2 p : ring) {
            points.push_back(xform.xform(p));
            colors.push_back(color);
        }
        for (int32_t i : tris) indices.push_back(base + i);
    }
    void flush(Canvas& canvas) {
        if (!indices.empty()) {
            canvas.draw_set_transform_matrix(Transform2D());
            canvas.draw_polygon(points, colors, {}, nullptr, indices);
        }
        points.clear();
        colors.clear();
        indices.clear();
    }
};

}  // namespace

void Skeleton::draw(Canvas& canvas, Color tint, const MaterialRef& material) const {
    thread_local std::vector<Color> one(1);
    thread_local std::vector<Vector2> points;
    thread_local ShapeBatch batch;
    canvas.draw_set_material(material);
    for (int index : draw_order_) {
        const Slot& slot = slots_[size_t(index)];
        const Attachment* a = slot.attachment.get();
        if (!a) continue;
        const Bone& bone = bones_[size_t(slot.data->bone)];
        Color color = tint * slot.color * a->color;
        if (color.a <= 0.0) continue;
        switch (a->kind) {
            case Attachment::SHAPE:
                for (const ShapePart& part : a->parts) {
                    if (part.indices.empty()) continue;
                    if (!part.outline_points.empty())
                        batch.add(part.outline_points, part.indices, bone.world, color * part.outline);
                    batch.add(part.points, part.indices, bone.world, color * part.fill);
                }
                break;
            case Attachment::REGION: {
                if (!a->texture) break;
                batch.flush(canvas);
                canvas.draw_set_transform_matrix(
                    bone.world * Transform2D::from_parts(a->offset, deg_to_rad(a->rotation), {1, 1}));
                Rect2 src = a->region.size.x > 0 ? a->region : Rect2({}, a->texture->get_size());
                canvas.draw_texture_rect_region(a->texture, Rect2(a->size * -0.5, a->size), src, color);
                break;
            }
            case Attachment::MESH: {
                batch.flush(canvas);
                size_t n = a->vertex_count();
                points.resize(n);
                if (a->weights.empty()) {
                    for (size_t i = 0; i < n; ++i) points[i] = bone.world.xform(a->vertices[i]);
                } else {
                    for (size_t i = 0; i < n; ++i) {
                        Vector2 p;
                        for (const VertexWeight& w : a->weights[i]) {
                            if (w.bone < 0 || size_t(w.bone) >= bones_.size()) continue;
                            p += bones_[size_t(w.bone)].world.xform(w.position) * w.weight;
                        }
                        points[i] = p;
                    }
                }
                canvas.draw_set_transform_matrix(Transform2D());
                one[0] = color;
                canvas.draw_polygon(points, one, a->uvs, a->texture, a->triangles);
                break;
            }
        }
    }
    batch.flush(canvas);
    canvas.draw_set_transform_matrix(Transform2D());
    canvas.draw_set_material(nullptr);
}

}  // namespace eng
