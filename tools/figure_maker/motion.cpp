/*
 * Turns a Look into a full set of keyed animations on a unit's rig. For each animation
 * add_animations makes a Builder, lets one motion function put keys on it, then calls finish with
 * the view and mirroring. The motion functions keep no state: they read the Look and the builder's
 * duration, so keys written as fractions of that length stretch with it. Strikes are timed by
 * style and speed instead, and an attack's length is worked out from them before its builder
 * exists. Offsets grow downwards in y, and side views are written facing left, then mirrored for
 * the right.
 */
#include "tools/figure_maker/motion.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "tools/figure_maker/builder.h"

namespace figure_maker {

namespace {

// The eyes stay open until `at`, shut in 0.06 s and are open again 0.07 s later. These times do
// not scale, so `at` + 0.13 must come before the end: in a 1.6 s idle the blink runs from 1.12 to
// 1.25 s.
void blink(Builder& b, double at) {
    b.scl("eyes_pivot", 0, 1, 1).scl("eyes_pivot", at, 1, 1).scl("eyes_pivot", at + 0.06, 0.12, 1);
    b.scl("eyes_pivot", at + 0.13, 1, 1).scl("eyes_pivot", b.duration(), 1, 1);
}

// A breathing loop: the hip sinks 1.6 by half time and comes back, and a dummy gets 0.4 of each
// amount (0.64 for the hip). loop_rot takes its times as fractions of the loop, whereas pos, rot
// and scl take seconds. First and last values match, so the loop closes without a jump.
void idle(Builder& b, const Look& l) {
    double s = l.dummy ? 0.4 : 1.0;
    b.pos("hip", 0, 0, 0).pos("hip", b.duration() * 0.5, 0, 1.6 * s).pos("hip", b.duration(), 0, 0);
    b.loop_rot("torso", {{0, 0}, {0.5, 1.5 * s}, {1, 0}});
    b.loop_rot("head", {{0, 0}, {0.5, -2.5 * s}, {1, 0}});
    b.loop_rot("upper_arm_l", {{0, 0}, {0.5, 4 * s}, {1, 0}});
    b.loop_rot("upper_arm_r", {{0, 0}, {0.5, -4 * s}, {1, 0}});
    b.loop_rot("forearm_l", {{0, 0}, {0.5, -4 * s}, {1, 0}});
    b.loop_rot("forearm_r", {{0, 0}, {0.5, 4 * s}, {1, 0}});
    if (!l.dummy) blink(b, b.duration() * 0.7);
}

void move(Builder& b, const Look& l, View view) {
    double d = b.duration();
    // A dummy only rocks its torso; returning here keeps walking keys off its hip and legs.
    if (l.dummy) {
        b.loop_rot("torso", {{0, 0}, {0.25, 4}, {0.75, -4}, {1, 0}});
        return;
    }
    // The body rises 3 twice per cycle, once per step. In the side view those are the moments when
    // both thighs pass through 0.
    b.pos("hip", 0, 0, 0).pos("hip", d * 0.25, 0, -3).pos("hip", d * 0.5, 0, 0).pos("hip", d * 0.75, 0, -3);
    b.pos("hip", d, 0, 0);
    if (view == View::SIDE) {
        // The thighs swing in opposition, and each arm swings against the leg of its own side: -28
        // while that thigh is at 30.
        b.loop_rot("thigh_l", {{0, 30}, {0.5, -30}, {1, 30}});
        b.loop_rot("thigh_r", {{0, -30}, {0.5, 30}, {1, -30}});
        // A knee folds most, -50, while its thigh swings forward from -30 to 30. The right shin
        // has the left's values half a cycle later, so change the two lines together.
        b.loop_rot("shin_l", {{0, 0}, {0.25, -10}, {0.5, -5}, {0.75, -50}, {1, 0}});
        b.loop_rot("shin_r", {{0, -5}, {0.25, -50}, {0.5, 0}, {0.75, -10}, {1, -5}});
        b.loop_rot("upper_arm_l", {{0, -28}, {0.5, 28}, {1, -28}});
        b.loop_rot("upper_arm_r", {{0, 28}, {0.5, -28}, {1, 28}});
        b.loop_rot("forearm_l", {{0, 10}, {0.5, 25}, {1, 10}});
        b.loop_rot("forearm_r", {{0, 25}, {0.5, 10}, {1, 25}});
        // A steady forward lean; the equal keys hold it through the loop.
        b.loop_rot("torso", {{0, -6}, {0.5, -6}, {1, -6}});
    } else {
        // Seen from the front or back the knees come up toward the viewer in turn.
        b.scl("thigh_l", 0, 1, 1)
            .scl("thigh_l", d * 0.25, 0.62, 1)
            .scl("thigh_l", d * 0.5, 1, 1)
            .scl("thigh_l", d, 1, 1);
        // The key at half time holds the right thigh at full length while the left one is raised,
        // so the two shortenings never overlap.
        b.scl("thigh_r", 0, 1, 1)
            .scl("thigh_r", d * 0.5, 1, 1)
            .scl("thigh_r", d * 0.75, 0.62, 1)
            .scl("thigh_r", d, 1, 1);
        b.loop_rot("upper_arm_l", {{0, -8}, {0.5, 10}, {1, -8}});
        b.loop_rot("upper_arm_r", {{0, -10}, {0.5, 8}, {1, -10}});
        b.loop_rot("torso", {{0, -2}, {0.5, 2}, {1, -2}});
        b.loop_rot("head", {{0, 1.5}, {0.5, -1.5}, {1, 1.5}});
    }
}

// The recoil peaks at 15%, the torso swings past rest to -4 at 45% and then settles. A dummy reels
// 1.4 times as far, 19.6 degrees instead of 14, but gets no arm or eye keys.
void get_hit(Builder& b, const Look& l) {
    double d = b.duration();
    double s = l.dummy ? 1.4 : 1.0;
    b.rot("torso", 0, 0).rot("torso", d * 0.15, 14 * s).rot("torso", d * 0.45, -4 * s).rot("torso", d, 0);
    b.rot("head", 0, 0).rot("head", d * 0.2, 12 * s).rot("head", d, 0);
    b.pos("hip", 0, 0, 0).pos("hip", d * 0.15, 6, 2).pos("hip", d, 0, 0);
    if (!l.dummy) {
        b.rot("upper_arm_l", 0, 0).rot("upper_arm_l", d * 0.2, -25).rot("upper_arm_l", d, 0);
        b.rot("upper_arm_r", 0, 0).rot("upper_arm_r", d * 0.2, -30).rot("upper_arm_r", d, 0);
        b.scl("eyes_pivot", 0, 1, 1).scl("eyes_pivot", d * 0.1, 0.2, 1).scl("eyes_pivot", d * 0.6, 0.2, 1);
        b.scl("eyes_pivot", d, 1, 1);
    }
}

// One strike of the look's style starting at `t0`; returns when it lands.
double strike(Builder& b, const Look& l, double t0, int k) {
    // Seconds for a whole strike at speed 1, from windup back to rest.
    double s = 0.32;
    switch (l.style) {
        case Style::STAB: s = 0.32; break;
        case Style::SMASH: s = 0.58; break;
        case Style::THROW: s = 0.4; break;
        case Style::PALM: s = 0.3; break;
        case Style::SHOOT: s = 0.55; break;
        case Style::SWEEP: s = 0.5; break;
        case Style::WOBBLE: s = 0.4; break;
    }
    // Speed divides the length, so it must not be zero: a stab at speed 2 takes 0.16 s.
    s /= l.speed;
    // Maps a fraction of the strike to a time on the animation: with t0 = 0.05 and s = 0.32,
    // at(0.6) is 0.242 s.
    auto at = [&](double f) { return t0 + s * f; };
    // Even strikes use the right arm and odd ones the left. Only STAB and PALM read this; the
    // other styles move fixed limbs.
    bool right = k % 2 == 0;
    const char* arm = right ? "upper_arm_r" : "upper_arm_l";
    const char* fore = right ? "forearm_r" : "forearm_l";
    // STAB and WOBBLE keep this moment of contact. The other styles set their own, so that the hit
    // mark agrees with their pose.
    double impact = at(0.6);
    switch (l.style) {
        case Style::STAB:
            // In each style, every bone that is keyed starts and ends the strike at 0. Strikes
            // laid end to end therefore join in the rest pose, and a new style has to keep to
            // this.
            b.rot(arm, at(0), 0).rot(arm, at(0.3), -35).rot(arm, at(0.6), 88).rot(arm, at(1), 0);
            b.rot(fore, at(0), 0).rot(fore, at(0.3), 50).rot(fore, at(0.6), -6).rot(fore, at(1), 0);
            b.rot("torso", at(0), 0).rot("torso", at(0.6), -10).rot("torso", at(1), 0);
            b.pos("hip", at(0), 0, 0).pos("hip", at(0.6), -6, 1).pos("hip", at(1), 0, 0);
            break;
        case Style::SMASH:
            for (const char* a : {"upper_arm_l", "upper_arm_r"})
                b.rot(a, at(0), 0).rot(a, at(0.45), -165).rot(a, at(0.68), 45).rot(a, at(1), 0);
            b.rot("torso", at(0), 0)
                .rot("torso", at(0.45), 8)
                .rot("torso", at(0.7), -20)
                .rot("torso", at(1), 0);
            b.pos("hip", at(0), 0, 0)
                .pos("hip", at(0.45), 2, -4)
                .pos("hip", at(0.7), -4, 7)
                .pos("hip", at(1), 0, 0);
            // The arms are down at 0.68, but the hit waits for 0.7, when the torso is bent
            // furthest and the hip is lowest.
            impact = at(0.7);
            break;
        case Style::THROW:
            b.rot("upper_arm_r", at(0), 0)
                .rot("upper_arm_r", at(0.3), -150)
                .rot("upper_arm_r", at(0.55), 105);
            b.rot("upper_arm_r", at(1), 0);
            b.rot("upper_arm_l", at(0), 0).rot("upper_arm_l", at(0.4), 60).rot("upper_arm_l", at(1), 0);
            b.pos("hip", at(0), 0, 0)
                .pos("hip", at(0.35), 0, -9)
                .pos("hip", at(0.7), 0, 0)
                .pos("hip", at(1), 0, 0);
            b.rot("torso", at(0), 0).rot("torso", at(0.55), -8).rot("torso", at(1), 0);
            impact = at(0.55);
            break;
        case Style::PALM:
            b.rot(arm, at(0), 0).rot(arm, at(0.25), -15).rot(arm, at(0.55), 92).rot(arm, at(1), 0);
            b.rot(fore, at(0), 0).rot(fore, at(0.25), 70).rot(fore, at(0.55), 0).rot(fore, at(1), 0);
            b.pos("hip", at(0), 0, 0).pos("hip", at(0.55), -8, 2).pos("hip", at(1), 0, 0);
            b.rot("torso", at(0), 0).rot("torso", at(0.55), -7).rot("torso", at(1), 0);
            impact = at(0.55);
            break;
        case Style::SHOOT:
            // The bow hangs upright at rest and turns upright again once the arm is raised.
            b.rot("offhand", at(0), 0).rot("offhand", at(0.2), -90).rot("offhand", at(0.85), -90);
            b.rot("offhand", at(1), 0);
            // The raised arm's 92 and the bow hand's -90 leave the bow 2 degrees from its resting
            // angle, from 0.2 to 0.85 of the strike. Change the two together.
            b.rot("upper_arm_l", at(0), 0).rot("upper_arm_l", at(0.2), 92).rot("upper_arm_l", at(0.85), 92);
            b.rot("upper_arm_l", at(1), 0);
            b.rot("upper_arm_r", at(0), 0).rot("upper_arm_r", at(0.2), 95).rot("upper_arm_r", at(0.55), 70);
            b.rot("upper_arm_r", at(0.65), 40).rot("upper_arm_r", at(1), 0);
            b.rot("forearm_r", at(0), 0).rot("forearm_r", at(0.2), -20).rot("forearm_r", at(0.55), -150);
            b.rot("forearm_r", at(0.65), -60).rot("forearm_r", at(1), 0);
            b.rot("torso", at(0), 0).rot("torso", at(0.6), 5).rot("torso", at(1), 0);
            // Just after full draw at 0.55, as the forearm begins to open from -150 towards -60.
            impact = at(0.58);
            break;
        case Style::SWEEP:
            b.rot("upper_arm_r", at(0), 0)
                .rot("upper_arm_r", at(0.35), -125)
                .rot("upper_arm_r", at(0.65), 110);
            b.rot("upper_arm_r", at(1), 0);
            b.rot("upper_arm_l", at(0), 0).rot("upper_arm_l", at(0.35), -95).rot("upper_arm_l", at(0.65), 85);
            b.rot("upper_arm_l", at(1), 0);
            b.rot("torso", at(0), 0)
                .rot("torso", at(0.35), 10)
                .rot("torso", at(0.65), -16)
                .rot("torso", at(1), 0);
            b.pos("hip", at(0), 0, 0).pos("hip", at(0.65), -7, 2).pos("hip", at(1), 0, 0);
            impact = at(0.65);
            break;
        case Style::WOBBLE:
            // Only the torso moves, and the hit falls on its second extreme, 8 degrees at 0.6.
            b.rot("torso", at(0), 0)
                .rot("torso", at(0.3), -10)
                .rot("torso", at(0.6), 8)
                .rot("torso", at(1), 0);
            break;
    }
    // One mark per strike, so an attack of three hits carries three.
    b.hit(impact);
    return t0 + s;
}

// Runs a real strike on a throwaway rig and reads its end time, which is the length because it
// starts at 0. Style lengths thus live in one place. This works for all strikes of a look because
// the length does not depend on `k`.
double strike_length(const Look& l) {
    Rig scratch;
    scratch.data = std::make_shared<eng::SkeletonData>();
    Builder b(scratch, "", 100);
    return strike(b, l, 0, 0);
}

// Lays the strikes end to end after a 0.05 s lead. Stabs at speed 1 start at 0.05, 0.37 and 0.69 s
// and hit at 0.242, 0.562 and 0.882 s.
void attack(Builder& b, const Look& l, int hits) {
    double s = strike_length(l);
    for (int k = 0; k < hits; ++k) strike(b, l, 0.05 + k * s, k);
}

// Must keep the same 0.05 s lead as attack; the last 0.12 s is rest after the final strike. Three
// stabs at speed 1 take 0.05 + 0.96 + 0.12 = 1.13 s.
double attack_duration(const Look& l, int hits) { return 0.05 + hits * strike_length(l) + 0.12; }

void jump(Builder& b, const Look&) {
    double d = b.duration();
    // A crouch of 6 at 20%, the top of the leap 34 up at half time, and a landing dip of 4 at 80%.
    b.pos("hip", 0, 0, 0).pos("hip", d * 0.2, 0, 6).pos("hip", d * 0.5, 0, -34).pos("hip", d * 0.8, 0, 4);
    b.pos("hip", d, 0, 0);
    for (const char* t : {"thigh_l", "thigh_r"}) b.rot(t, 0, 0).rot(t, d * 0.5, 0).rot(t, d, 0);
    // The legs' crouch keys at 20% go in after the thighs' keys for half time and the end, so this
    // relies on Builder taking keys out of time order.
    b.rot("thigh_l", d * 0.2, 20).rot("shin_l", 0, 0).rot("shin_l", d * 0.2, -40).rot("shin_l", d * 0.5, -10);
    b.rot("shin_l", d, 0);
    b.rot("thigh_r", d * 0.2, -20).rot("shin_r", 0, 0).rot("shin_r", d * 0.2, 40).rot("shin_r", d * 0.5, 10);
    b.rot("shin_r", d, 0);
    b.rot("upper_arm_l", 0, 0).rot("upper_arm_l", d * 0.5, 140).rot("upper_arm_l", d, 0);
    b.rot("upper_arm_r", 0, 0).rot("upper_arm_r", d * 0.5, -140).rot("upper_arm_r", d, 0);
}

void die(Builder& b, const Look& l) {
    double d = b.duration();
    // How far the hip drops for the body to lie down, from the leg's length and thickness: 20 * 2
    // + 3 - 5 - 2 = 36 with the default look.
    double down = l.leg * 2 + 3 - l.leg_width - 2;
    b.pos("hip", 0, 0, 0).pos("hip", d * 0.3, 2, 6).pos("hip", d * 0.75, -8, down).pos("hip", d, -8, down);
    // The turn and the drop both finish at 75% and hold, so the body lies still at the end.
    b.rot("hip", 0, 0).rot("hip", d * 0.3, 8).rot("hip", d * 0.75, -88).rot("hip", d, -88);
    b.rot("head", 0, 0).rot("head", d * 0.5, 10).rot("head", d, -6);
    if (!l.dummy) {
        b.rot("upper_arm_l", 0, 0).rot("upper_arm_l", d * 0.5, -40).rot("upper_arm_l", d, -70);
        b.rot("upper_arm_r", 0, 0).rot("upper_arm_r", d * 0.5, -20).rot("upper_arm_r", d, 30);
        b.rot("thigh_l", 0, 0).rot("thigh_l", d, 12).rot("thigh_r", 0, 0).rot("thigh_r", d, -8);
        // The eyes close by half time and stay closed, unlike in the looping motions.
        b.scl("eyes_pivot", 0, 1, 1).scl("eyes_pivot", d * 0.3, 1, 1).scl("eyes_pivot", d * 0.5, 0.12, 1);
        b.scl("eyes_pivot", d, 0.12, 1);
    }
}

void punch(Builder& b, const Look& l) {
    double d = b.duration();
    b.rot("upper_arm_r", 0, 0)
        .rot("upper_arm_r", d * 0.3, -20)
        .rot("upper_arm_r", d * 0.55, 90)
        .rot("upper_arm_r", d, 0);
    // The forearm folds while the upper arm draws back, then straightens just as the arm reaches
    // 90 at 55%, about 0.25 s into a 0.45 s punch.
    b.rot("forearm_r", 0, 0)
        .rot("forearm_r", d * 0.3, 80)
        .rot("forearm_r", d * 0.55, 0)
        .rot("forearm_r", d, 0);
    b.rot("upper_arm_l", 0, 0).rot("upper_arm_l", d * 0.5, 60).rot("upper_arm_l", d, 0);
    b.rot("forearm_l", 0, 0).rot("forearm_l", d * 0.5, 90).rot("forearm_l", d, 0);
    b.pos("hip", 0, 0, 0).pos("hip", d * 0.55, -6, 1).pos("hip", d, 0, 0);
    (void)l;
}

void block(Builder& b) {
    double d = b.duration();
    // The guard is up by 30% and held until 70%, from 0.135 to 0.315 s in a 0.45 s block.
    for (const char* a : {"upper_arm_l", "upper_arm_r"})
        b.rot(a, 0, 0).rot(a, d * 0.3, 120).rot(a, d * 0.7, 120).rot(a, d, 0);
    for (const char* f : {"forearm_l", "forearm_r"})
        b.rot(f, 0, 0).rot(f, d * 0.3, 100).rot(f, d * 0.7, 100).rot(f, d, 0);
    b.rot("torso", 0, 0).rot("torso", d * 0.3, 6).rot("torso", d, 0);
    b.rot("head", 0, 0).rot("head", d * 0.3, 8).rot("head", d, 0);
}

void nap(Builder& b, const Look& l) {
    double d = b.duration();
    // The hip keeps this lower height through the loop: 22 for a leg of 20.
    double sit = l.leg * 1.1;
    b.pos("hip", 0, 0, sit).pos("hip", d, 0, sit);
    // Shortened thighs look as if they point at the viewer. Like the shins and upper arms, they
    // get one key at 0 because their pose does not change.
    b.scl("thigh_l", 0, 0.45, 1).scl("thigh_r", 0, 0.45, 1);
    b.rot("thigh_l", 0, 35).rot("thigh_r", 0, -35).rot("shin_l", 0, -20).rot("shin_r", 0, 20);
    b.loop_rot("torso", {{0, 0}, {0.5, 4}, {1, 0}});
    b.loop_rot("head", {{0, 18}, {0.5, 24}, {1, 18}});
    b.rot("upper_arm_l", 0, 10).rot("upper_arm_r", 0, -10);
    b.scl("eyes_pivot", 0, 0.1, 1);
}

void cheer(Builder& b) {
    double d = b.duration();
    b.pos("hip", 0, 0, 0).pos("hip", d * 0.5, 0, -10).pos("hip", d, 0, 0);
    // The arms start raised instead of at 0, so repeated loops keep them up. Opposite signs spread
    // them to both sides in the front view.
    b.loop_rot("upper_arm_l", {{0, 150}, {0.5, 165}, {1, 150}});
    b.loop_rot("upper_arm_r", {{0, -150}, {0.5, -165}, {1, -150}});
}

void wave(Builder& b) {
    b.loop_rot("upper_arm_r", {{0, -150}, {1, -150}});
    // The forearm swings over and back twice per loop while the upper arm stays raised.
    b.loop_rot("forearm_r", {{0, -25}, {0.25, 20}, {0.5, -25}, {0.75, 20}, {1, -25}});
    b.loop_rot("head", {{0, 0}, {0.5, 4}, {1, 0}});
}

void cast(Builder& b) {
    double d = b.duration();
    b.rot("upper_arm_l", 0, 0).rot("upper_arm_l", d * 0.25, 120).rot("upper_arm_l", d * 0.75, 125);
    b.rot("upper_arm_l", d, 0);
    b.rot("upper_arm_r", 0, 0).rot("upper_arm_r", d * 0.25, -120).rot("upper_arm_r", d * 0.75, -125);
    b.rot("upper_arm_r", d, 0);
    b.rot("torso", 0, 0).rot("torso", d * 0.25, 5).rot("torso", d, 0);
    b.pos("hip", 0, 0, 0).pos("hip", d * 0.4, 0, -4).pos("hip", d, 0, 0);
    // The mark falls while the arms are still held up, between 25% and 75%.
    b.hit(d * 0.6);
}

}  // namespace

// The rig needs its data and all its slots in place beforehand, since "appear" walks the slot
// list. Call this once per rig, because each call appends another "hit" event.
void add_animations(const Look& l, Rig& rig) {
    rig.data->events.push_back({"hit", 0, 0.0, {}});
    const char* folders[] = {"down/", "up/", "left/", "right/"};
    // Paired with `folders` by index, so the two arrays must keep the same order.
    const View views[] = {View::FRONT, View::BACK, View::SIDE, View::SIDE};
    double idle_time = 1.6 / l.speed, move_time = 0.62 / l.speed;
    for (int f = 0; f < 4; ++f) {
        std::string folder = folders[f];
        View view = views[f];
        // "right/" is the left-facing side view mirrored, so the motions hold no separate
        // right-facing keys.
        bool mirror = f == 3;
        // Builds one animation inside the current direction's folder. The body runs at once, so
        // capturing by reference is enough.
        auto make = [&](const std::string& name, double duration, const std::function<void(Builder&)>& body) {
            Builder b(rig, folder + name, duration);
            body(b);
            b.finish(view, mirror);
        };
        make("idle", idle_time, [&](Builder& b) { idle(b, l); });
        make("move", move_time, [&](Builder& b) { move(b, l, view); });
        make("get_hit", 0.4, [&](Builder& b) { get_hit(b, l); });
        make("jump", 0.6, [&](Builder& b) { jump(b, l); });
        // The same motion as "attack1", stored under a second name.
        make("attack", attack_duration(l, 1), [&](Builder& b) { attack(b, l, 1); });
        for (int hits = 1; hits <= 3; ++hits)
            make("attack" + std::to_string(hits), attack_duration(l, hits),
                 [&](Builder& b) { attack(b, l, hits); });
    }
    // For names outside the direction folders. Unlike `make`, it lets the caller choose finish's
    // `keyed` argument.
    auto plain = [&](const std::string& name, double duration, View view, bool mirror, bool keyed,
                     const std::function<void(Builder&)>& body) {
        Builder b(rig, name, duration);
        body(b);
        b.finish(view, mirror, keyed);
    };
    plain("idle", idle_time, View::FRONT, false, true, [&](Builder& b) { idle(b, l); });
    plain("move", move_time, View::FRONT, false, true, [&](Builder& b) { move(b, l, View::FRONT); });
    // Death keeps whatever the tracks below show; the movement track fades out under it.
    plain("die", 1.0, View::FRONT, false, false, [&](Builder& b) { die(b, l); });
    // Sparring partners face each other: the one on the left looks right.
    for (bool right : {false, true}) {
        std::string side = right ? "_right" : "_left";
        plain("punch" + side, 0.45, View::SIDE, right, true, [&](Builder& b) { punch(b, l); });
        plain("block" + side, 0.45, View::SIDE, right, true, [&](Builder& b) { block(b); });
        plain("get_hit" + side, 0.4, View::SIDE, right, true, [&](Builder& b) { get_hit(b, l); });
    }
    plain("nap", 2.4, View::FRONT, false, true, [&](Builder& b) { nap(b, l); });
    plain("cheer", 0.8, View::FRONT, false, true, [&](Builder& b) { cheer(b); });
    plain("wave", 1.0, View::FRONT, false, true, [&](Builder& b) { wave(b); });
    plain("cast", 1.0, View::FRONT, false, true, [&](Builder& b) { cast(b); });
    if (l.name == "ghostly_gambler") {
        // He rises out of his clouds, growing and fading in; played backwards he sinks away.
        plain("appear", 0.8, View::FRONT, false, false, [&](Builder& b) {
            // These times are plain seconds tied to the 0.8 s duration, so changing that length
            // means changing them too. The figure grows slightly too large at 0.6 s before it
            // settles.
            b.scl("hip", 0, 0.2, 0.2).scl("hip", 0.6, 1.06, 1.06).scl("hip", 0.8, 1, 1);
            b.pos("hip", 0, 0, 40).pos("hip", 0.8, 0, 0);
            // Every slot fades in, whatever the look wears, and is opaque by 0.5 s, before the
            // growth peaks.
            for (const eng::SlotData& slot : rig.data->slots)
                b.tint(slot.name.c_str(), 0, Color(1, 1, 1, 0))
                    .tint(slot.name.c_str(), 0.5, Color(1, 1, 1, 1));
        });
        // A hop upwards whose top is marked by the "hit" note.
        plain("up", 0.6, View::FRONT, false, false, [&](Builder& b) {
            b.pos("hip", 0, 0, 0).pos("hip", 0.3, 0, -36).pos("hip", 0.6, 0, 0);
            b.hit(0.3);
        });
    }
}

}  // namespace figure_maker
