/*
 * Turns keyed timelines into a skeleton pose at a given time. key_index finds the key in force,
 * sample eases from it to the next through KeyCurve::apply, and Animation::apply blends the result
 * into bones and slots by a weight. Blending starts from whatever pose the skeleton already holds,
 * so the order of calls matters when animations are layered. prepare must have run before
 * keys_property is asked, because that searches the sorted list it builds.
 */
#include "engine/anim/animation.h"

#include <algorithm>

#include "engine/anim/skeleton.h"

namespace eng {

namespace {

// One coordinate of a cubic Bézier with end points 0 and 1: the first term drops out, the last has
// factor 1, and `a` and `b` are the handles.
double bezier_axis(double a, double b, double t) {
    double u = 1.0 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

// Brings an angle into the range from -180 up to, but not including, 180. fmod keeps the sign of
// its input, hence the correction: -340 gives -160, then 200, then 20.
double wrap_degrees(double d) {
    d = std::fmod(d + 180.0, 360.0);
    if (d < 0) d += 360.0;
    return d - 180.0;
}

// The key values at `time`, between the key before and the one after.
void sample(const std::vector<TimelineKey>& keys, double time, int count, double* out) {
    size_t i = key_index(keys, time);
    const TimelineKey& k = keys[i];
    // Before the first key, exactly on a key and after the last one the values are held, which
    // also keeps keys[i + 1] in range.
    if (i + 1 >= keys.size() || time <= k.time || k.curve.kind == KeyCurve::STEPPED) {
        for (int c = 0; c < count; ++c) out[c] = k.v[c];
        return;
    }
    const TimelineKey& n = keys[i + 1];
    double span = n.time - k.time;
    double t = span > 0 ? k.curve.apply((time - k.time) / span) : 1.0;
    for (int c = 0; c < count; ++c) out[c] = k.v[c] + (n.v[c] - k.v[c]) * t;
}

}  // namespace

double KeyCurve::apply(double t) const {
    t = clamp(t, 0.0, 1.0);
    switch (kind) {
        case LINEAR: return t;
        case STEPPED: return 0.0;
        case BEZIER: break;
    }
    // x(s) rises with s for handles inside 0..1: Newton's steps find s with x(s) = t, and bisection
    // takes over where the slope flattens.
    double s = t;
    for (int it = 0; it < 6; ++it) {
        double x = bezier_axis(cx1, cx2, s) - t;
        if (std::abs(x) < 1e-7) return bezier_axis(cy1, cy2, s);
        double u = 1.0 - s;
        double slope = 3 * u * u * cx1 + 6 * u * s * (cx2 - cx1) + 3 * s * s * (1.0 - cx2);
        // Dividing by a slope this close to zero would throw the step far off, so the halving
        // below starts again from the full range.
        if (std::abs(slope) < 1e-6) break;
        s = clamp(s - x / slope, 0.0, 1.0);
    }
    double lo = 0.0, hi = 1.0;
    s = t;
    for (int it = 0; it < 30; ++it) {
        double x = bezier_axis(cx1, cx2, s);
        if (std::abs(x - t) < 1e-7) break;
        if (x < t)
            lo = s;
        else
            hi = s;
        s = (lo + hi) * 0.5;
    }
    return bezier_axis(cy1, cy2, s);
}

size_t key_index(const std::vector<TimelineKey>& keys, double time) {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](double t, const TimelineKey& k) { return t < k.time; });
    // upper_bound gives the first key later than `time`, so the one before it is in force. With
    // keys at 0, 0.5 and 1, time 0.5 finds index 2 and returns 1.
    return it == keys.begin() ? 0 : size_t(it - keys.begin()) - 1;
}

void Animation::prepare() {
    keyed.clear();
    has_events_ = false;
    for (const Timeline& t : timelines) {
        if (t.type == Timeline::EVENT) {
            has_events_ = has_events_ || !t.keys.empty();
            continue;
        }
        keyed.push_back(t.property_id());
    }
    std::sort(keyed.begin(), keyed.end());
}

bool Animation::keys_property(uint64_t id) const {
    return std::binary_search(keyed.begin(), keyed.end(), id);
}

void Animation::apply(Skeleton& skeleton, double time, double alpha, const Animation* mixing_into,
                      double unshared_alpha) const {
    auto& bones = skeleton.bones();
    auto& slots = skeleton.slots();
    for (const Timeline& t : timelines) {
        if (t.keys.empty() || t.type == Timeline::EVENT) continue;
        double a = alpha;
        if (mixing_into && !mixing_into->keys_property(t.property_id())) a = unshared_alpha;
        if (a <= 0.0) continue;
        double v[4];
        switch (t.type) {
            case Timeline::ROTATE: {
                if (t.target < 0 || size_t(t.target) >= bones.size()) break;
                Bone& b = bones[size_t(t.target)];
                sample(t.keys, time, 1, v);
                double target = b.data->rotation + v[0];
                // Turns the short way round: from 170 toward -170 the difference of -340 wraps to
                // 20, so half weight gives 180 rather than 0.
                b.rotation += wrap_degrees(target - b.rotation) * a;
                break;
            }
            case Timeline::TRANSLATE: {
                if (t.target < 0 || size_t(t.target) >= bones.size()) break;
                Bone& b = bones[size_t(t.target)];
                sample(t.keys, time, 2, v);
                b.position = b.position.lerp(b.data->position + Vector2(v[0], v[1]), a);
                break;
            }
            case Timeline::SCALE: {
                if (t.target < 0 || size_t(t.target) >= bones.size()) break;
                Bone& b = bones[size_t(t.target)];
                sample(t.keys, time, 2, v);
                b.scale = b.scale.lerp(b.data->scale * Vector2(v[0], v[1]), a);
                break;
            }
            case Timeline::COLOR: {
                if (t.target < 0 || size_t(t.target) >= slots.size()) break;
                Slot& s = slots[size_t(t.target)];
                sample(t.keys, time, 4, v);
                s.color = s.color.lerp(Color(v[0], v[1], v[2], v[3]), a);
                break;
            }
            case Timeline::ATTACHMENT: {
                // Names cannot blend: the stronger side of a mix shows its attachment.
                if (a < 0.5 || t.target < 0 || size_t(t.target) >= slots.size()) break;
                size_t i = key_index(t.keys, time);
                // Before its first key the timeline has no say, though key_index answers 0 there,
                // so the slot keeps the attachment it has.
                if (time < t.keys[0].time || i >= t.names.size()) break;
                skeleton.set_attachment(t.target, t.names[i]);
                break;
            }
            case Timeline::DRAW_ORDER: {
                if (a < 0.5) break;
                size_t i = key_index(t.keys, time);
                if (time < t.keys[0].time || i >= t.orders.size()) break;
                auto& order = skeleton.draw_order();
                const auto& keyed_order = t.orders[i];
                // An order whose length differs from the slot count, such as an empty one, is
                // replaced by 0, 1, 2 and so on.
                if (keyed_order.size() != order.size()) {
                    for (size_t k = 0; k < order.size(); ++k) order[k] = int(k);
                } else {
                    order = keyed_order;
                }
                break;
            }
            case Timeline::EVENT: break;
        }
    }
}

}  // namespace eng
