#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Skeleton;
struct EventData;

// How a key moves on to the next one. A Bézier runs from (0, 0) to (1, 1) through two handles,
// x being the fraction of the time between the keys and y the fraction of the change.
struct KeyCurve {
    enum Kind : uint8_t { LINEAR, STEPPED, BEZIER };
    Kind kind = LINEAR;
    double cx1 = 0.0, cy1 = 0.0, cx2 = 1.0, cy2 = 1.0;

    // The fraction of the change at fraction `t` of the time between two keys.
    double apply(double t) const;
};

// A key of a bone or colour timeline: up to four numbers (rotate: degrees added to the setup
// rotation; translate: offset added to the setup position; scale: factors of the setup scale;
// colour: r, g, b, a).
struct TimelineKey {
    double time = 0.0;
    double v[4] = {0, 0, 0, 0};
    KeyCurve curve;
};

struct Timeline {
    enum Type : uint8_t { ROTATE, TRANSLATE, SCALE, COLOR, ATTACHMENT, DRAW_ORDER, EVENT };
    Type type = ROTATE;
    // The bone or slot keyed (unused by draw-order and event timelines).
    int target = 0;
    std::vector<TimelineKey> keys;
    // ATTACHMENT: per key the attachment name ("" hides the slot).
    std::vector<std::string> names;
    // DRAW_ORDER: per key the slot indices from back to front (empty: the setup order).
    std::vector<std::vector<int>> orders;
    // EVENT: per key the event fired and its values.
    struct Fired {
        int event = 0;
        int64_t int_value = 0;
        double float_value = 0.0;
        std::string string_value;
    };
    std::vector<Fired> events;

    // A number identifying what this timeline keys, so a mix can ask whether another animation keys it.
    uint64_t property_id() const { return (uint64_t(type) << 32) | uint32_t(target); }
};

class Animation {
public:
    std::string name;
    double duration = 0.0;
    std::vector<Timeline> timelines;

    // Sorted property ids of every timeline but the event ones; filled by `prepare`.
    std::vector<uint64_t> keyed;
    void prepare();
    bool keys_property(uint64_t id) const;
    bool has_events() const { return has_events_; }

    // Poses the skeleton at `time`, blending from its current pose by `alpha`. `fade_unshared`,
    // when given, is the animation this one mixes into: what that one does not key fades by
    // `unshared_alpha` instead, so it returns to the pose below.
    void apply(Skeleton& skeleton, double time, double alpha, const Animation* mixing_into = nullptr,
               double unshared_alpha = 0.0) const;

private:
    bool has_events_ = false;
};

// The index of the last key at or before `time` (0 when `time` is before the first).
size_t key_index(const std::vector<TimelineKey>& keys, double time);

}  // namespace eng
