/*
 * Turns chained calls such as rot, pos and hit into one animation and appends it to the rig's
 * data. Keys wait in a sorted map until finish, which writes them out as timelines and adds the
 * mirror, the view's looks and the hit events. A Builder makes one animation: finish moves it out
 * and has to be the last call.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/figure_maker/rig.h"

namespace figure_maker {

using eng::KeyCurve;
using eng::Timeline;
using eng::TimelineKey;

// The control points (0.42, 0) and (0.58, 1) are symmetric, so a motion starts and stops gently
// and is half done at half time.
inline KeyCurve ease() {
    KeyCurve c;
    c.kind = KeyCurve::BEZIER;
    c.cx1 = 0.42, c.cy1 = 0.0, c.cx2 = 0.58, c.cy2 = 1.0;
    return c;
}

// Keys gathered per bone and kind, sorted into timelines at the end; a key at a time already keyed
// replaces it, so motions can be layered by calls in any order.
class Builder {
public:
    Builder(Rig& rig, std::string name, double duration) : rig_(rig) {
        anim_.name = std::move(name);
        // Rounded to four decimals like the key times, so a key clamped to the end falls exactly
        // on the duration.
        anim_.duration = std::round(duration * 1e4) / 1e4;
    }

    Builder& rot(const char* bone, double t, double angle) {
        return key(bone, Timeline::ROTATE, t, angle, 0);
    }
    Builder& pos(const char* bone, double t, double x, double y) {
        return key(bone, Timeline::TRANSLATE, t, x, y);
    }
    Builder& scl(const char* bone, double t, double x, double y) {
        return key(bone, Timeline::SCALE, t, x, y);
    }
    // A slot's colour (a fade or a flash).
    Builder& tint(const char* slot, double t, eng::Color c) {
        int index = rig_.data->find_slot(slot);
        // An unknown slot is skipped without a message, and the chain goes on.
        if (index < 0) return *this;
        TimelineKey& k = place(index, Timeline::COLOR, t);
        k.v[0] = c.r, k.v[1] = c.g, k.v[2] = c.b, k.v[3] = c.a;
        return *this;
    }
    // Keys made after this run at an even pace to the next (spins, wheels) instead of easing.
    Builder& linear() {
        // There is no call back to easing; keys placed earlier keep the curve they were stored
        // with.
        curve_ = KeyCurve();
        return *this;
    }
    // The same angles at the start and the end, for loops.
    Builder& loop_rot(const char* bone, std::initializer_list<std::pair<double, double>> keys) {
        // Times are fractions of the duration: with 1.6 s, the key {0.5, 6} lands at 0.8 s.
        for (auto [f, a] : keys) rot(bone, f * anim_.duration, a);
        return *this;
    }
    Builder& hit(double t) {
        hits_.push_back(t);
        return *this;
    }
    double duration() const { return anim_.duration; }

    void finish(View view, bool mirror, bool keyed_view = true) {
        // The map's order gives one timeline per target and type, with its keys already ascending
        // in time.
        for (auto& [id, keys] : keys_) {
            Timeline t;
            t.type = Timeline::Type(id.second);
            t.target = id.first;
            for (auto& [time, k] : keys) t.keys.push_back(k);
            anim_.timelines.push_back(std::move(t));
        }
        if (mirror) {
            // A single key flips the first bone, and with it all that hangs from it, along x.
            Timeline t;
            t.type = Timeline::SCALE;
            t.target = 0;
            TimelineKey k;
            k.v[0] = -1, k.v[1] = 1;
            t.keys.push_back(k);
            anim_.timelines.push_back(t);
        }
        if (keyed_view) {
            const ViewSetup& v = rig_.views[int(view)];
            for (const auto& [slot, name] : v.attachments) {
                Timeline t;
                t.type = Timeline::ATTACHMENT;
                t.target = slot;
                t.keys.push_back(TimelineKey());
                t.names.push_back(name);
                anim_.timelines.push_back(std::move(t));
            }
            for (const auto& [bone, offset] : v.offsets) {
                // A bone the motion already moves keeps its own keys; a second translate timeline
                // would compete with them.
                if (keys_.count({bone, int(Timeline::TRANSLATE)})) continue;
                Timeline t;
                t.type = Timeline::TRANSLATE;
                t.target = bone;
                TimelineKey k;
                k.v[0] = offset.x, k.v[1] = offset.y;
                t.keys.push_back(k);
                anim_.timelines.push_back(std::move(t));
            }
            Timeline order;
            order.type = Timeline::DRAW_ORDER;
            order.keys.push_back(TimelineKey());
            order.orders.push_back(v.order);
            anim_.timelines.push_back(std::move(order));
        }
        if (!hits_.empty()) {
            Timeline t;
            t.type = Timeline::EVENT;
            // Hits may be added in any order, but timeline keys have to run forward in time.
            std::sort(hits_.begin(), hits_.end());
            for (double at : hits_) {
                TimelineKey k;
                k.time = std::round(at * 1e4) / 1e4;
                t.keys.push_back(k);
                t.events.push_back({0, 0, 0.0, {}});
            }
            anim_.timelines.push_back(std::move(t));
        }
        rig_.data->animations.push_back(std::move(anim_));
    }

private:
    Builder& key(const char* bone, Timeline::Type type, double t, double a, double b) {
        int index = rig_.data->find_bone(bone);
        if (index < 0) return *this;
        TimelineKey& k = place(index, type, t);
        k.v[0] = a, k.v[1] = b;
        return *this;
    }
    TimelineKey& place(int target, Timeline::Type type, double t) {
        TimelineKey k;
        // Four decimals keep the files short; a frame is 0.0167 s.
        k.time = std::round(std::clamp(t, 0.0, anim_.duration) * 1e4) / 1e4;
        k.curve = curve_;
        // Keys whose times round to the same value share one entry, so 0.50001 and 0.50004 both
        // become 0.5 and the later call wins. The reference stays valid because std::map does not
        // move its entries.
        return keys_[{target, int(type)}][k.time] = k;
    }

    Rig& rig_;
    eng::Animation anim_;
    KeyCurve curve_ = ease();
    // The type is part of the key, so a bone and a slot with the same index do not collide.
    std::map<std::pair<int, int>, std::map<double, TimelineKey>> keys_;
    std::vector<double> hits_;
};

}  // namespace figure_maker
