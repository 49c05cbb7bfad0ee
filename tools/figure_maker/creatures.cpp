/*
 * Builds the rigs of the non-humanoid creatures from a Look that supplies colours, scale and
 * speed. Each creature function adds bones, then slots with their looks, calls finish to get a
 * skin and three views, and fills a CreatureMotion with its own movements. add_creature_animations
 * then runs those movements through a Builder for four directions and a few undirected names. The
 * order matters: bones are found by name when a child or a slot is added, and the views must exist
 * before animations are keyed from them.
 */
#include "tools/figure_maker/creatures.h"

#include <functional>
#include <map>

#include "tools/figure_maker/builder.h"
#include "tools/figure_maker/shapes.h"

namespace figure_maker {

namespace {

using eng::BoneData;
using eng::ShapePart;

// A creature's look per slot: the front, and where the back or side differ.
struct Dress {
    // An empty back or side means that view uses the front look, so most slots fill in the front
    // alone.
    std::vector<ShapePart> front, back, side;
    bool faceless_back = false;  // hidden from behind (eyes, mouth)
};

// Gathers one creature's bones and slots and is spent once finish has moved the rig out. The order
// of the slot calls is also the draw order of the front and side views.
class CreatureRig {
public:
    explicit CreatureRig(const Look& l) {
        rig.data = std::make_shared<eng::SkeletonData>();
        rig.data->name = l.name;
        rig.data->default_mix = 0.16;
        bone("root", nullptr, 0, {}, 0);
        // The look's scale sits on the root, bone 0, so it reaches the whole creature. The
        // mirrored animations flip this same bone.
        rig.data->bones[0].scale = {l.scale, l.scale};
    }
    void bone(const char* name, const char* parent, double length, Vector2 at, double rotation) {
        BoneData b;
        b.name = name;
        // The parent is looked up among the bones added so far, so it must come before its
        // children. A null parent gives -1, which marks the root.
        b.parent = parent ? rig.data->find_bone(parent) : -1;
        b.length = length;
        b.position = at;
        b.rotation = rotation;
        rig.data->bones.push_back(b);
    }
    // Slots are added back to front as the front view draws them.
    void slot(const char* name, const char* bone, Dress dress) {
        eng::SlotData s;
        s.name = name;
        s.bone = rig.data->find_bone(bone);
        // The slot starts out with the attachment of its own name, which is the front look.
        s.attachment = name;
        rig.data->slots.push_back(s);
        // This list grows in step with the slots, so an index into it is also the slot's index;
        // finish relies on that.
        dresses.emplace_back(name, std::move(dress));
    }
    // The skin and the three views; the back view draws the slots in reverse where asked.
    Rig finish(const std::vector<std::string>& back_order) {
        auto skin = std::make_shared<eng::Skin>("default");
        const char* suffixes[] = {"", "_back", "_side"};
        for (size_t s = 0; s < dresses.size(); ++s) {
            const auto& [name, d] = dresses[s];
            const std::vector<ShapePart>* looks[] = {&d.front, &d.back, &d.side};
            for (int v = 0; v < 3; ++v) {
                // The front is attached even when it has no parts, since the slot's own name
                // refers to it. An empty back or side gets no attachment of its own.
                if (v > 0 && looks[v]->empty()) continue;
                auto a = std::make_shared<eng::Attachment>();
                a->kind = eng::Attachment::SHAPE;
                a->name = name + suffixes[v];
                a->parts = *looks[v];
                skin->set_attachment(int(s), a->name, a);
            }
        }
        rig.data->skins.push_back(skin);
        for (int v = 0; v < 3; ++v) {
            ViewSetup& view = rig.views[v];
            for (size_t s = 0; s < dresses.size(); ++s) {
                const auto& [name, d] = dresses[s];
                const std::vector<ShapePart>* looks[] = {&d.front, &d.back, &d.side};
                // This mirrors the rule used when attaching, so no view names a look that was not
                // made. A slot with just a front shows "body" in all three views, while one with a
                // side look shows "eyes_side" from the side.
                std::string shown = !looks[v]->empty() && v > 0 ? name + suffixes[v] : name;
                // An empty name shows nothing in the slot, and it wins over any back look given.
                if (v == 1 && d.faceless_back) shown.clear();
                view.attachments.emplace_back(int(s), shown);
            }
            if (v == 1) {
                // The names have to match slots added before, and the list should hold all of
                // them, since it is the complete draw order for the back.
                for (const std::string& n : back_order) view.order.push_back(rig.data->find_slot(n));
            } else {
                for (size_t s = 0; s < dresses.size(); ++s) view.order.push_back(int(s));
            }
        }
        // rig is a member, so it would be copied without the explicit move.
        return std::move(rig);
    }

    Rig rig;
    std::vector<std::pair<std::string, Dress>> dresses;
};

void blink(Builder& b, double at) {
    b.scl("eyes_pivot", 0, 1, 1).scl("eyes_pivot", at, 1, 1).scl("eyes_pivot", at + 0.06, 0.12, 1);
    b.scl("eyes_pivot", at + 0.13, 1, 1).scl("eyes_pivot", b.duration(), 1, 1);
}

// Eyes squeezed shut by a hit, and open again.
void wince(Builder& b) {
    // For a get_hit of 0.4 s the eyes are shut from 0.04 s to 0.24 s and open by the end.
    double d = b.duration();
    b.scl("eyes_pivot", 0, 1, 1).scl("eyes_pivot", d * 0.1, 0.2, 1).scl("eyes_pivot", d * 0.6, 0.2, 1);
    b.scl("eyes_pivot", d, 1, 1);
}

// Eyes closing for good as it falls.
void close_eyes(Builder& b) {
    double d = b.duration();
    // There is no key back to 1, so the animation ends with the eyes closed.
    b.scl("eyes_pivot", 0, 1, 1).scl("eyes_pivot", d * 0.3, 1, 1).scl("eyes_pivot", d * 0.5, 0.12, 1);
    b.scl("eyes_pivot", d, 0.12, 1);
}

// The motions each creature gives its own bones.
struct CreatureMotion {
    // Each function keys one whole animation and reads its length from the Builder, so the same
    // motion fits whatever duration it is given.
    std::function<void(Builder&)> idle, move, get_hit, die;
    // One strike from t0; returns the moment it lands.
    std::function<double(Builder&, double t0)> strike;
    // Seconds from the start of one strike to the start of the next. The strike functions keep a
    // copy of it, so it has to be set before they are made.
    double strike_length = 0.4;
};

// Writes 31 animations: seven for each of the four directions, and an undirected idle, move and
// die. The motions are the same for all directions; what changes is the view and the flip.
void add_creature_animations(const Look& l, Rig& rig, const CreatureMotion& m) {
    rig.data->events.push_back({"hit", 0, 0.0, {}});
    const char* folders[] = {"down/", "up/", "left/", "right/"};
    // Left and right share the side view. It is drawn facing left, and the last folder gets the
    // mirrored copy.
    const View views[] = {View::FRONT, View::BACK, View::SIDE, View::SIDE};
    // A speed of 2 halves both times. Speed is a divisor, so it must not be zero.
    double idle_time = 1.6 / l.speed, move_time = 0.62 / l.speed;
    auto attack = [&](Builder& b, int hits) {
        // Strikes follow each other after a lead-in of 0.05 s. With a length of 0.42 they start at
        // 0.05, 0.47 and 0.89 s, and the hit events fall where strike says each one lands.
        for (int k = 0; k < hits; ++k) b.hit(m.strike(b, 0.05 + k * m.strike_length));
    };
    // The extra 0.12 s lets the last strike settle: three strikes of 0.42 s need 0.05 + 1.26 +
    // 0.12 = 1.43 s.
    auto attack_time = [&](int hits) { return 0.05 + hits * m.strike_length + 0.12; };
    for (int f = 0; f < 4; ++f) {
        auto make = [&](const std::string& name, double duration, const std::function<void(Builder&)>& body) {
            Builder b(rig, folders[f] + name, duration);
            body(b);
            b.finish(views[f], f == 3);
        };
        make("idle", idle_time, m.idle);
        make("move", move_time, m.move);
        make("get_hit", 0.4, m.get_hit);
        // The unnumbered attack has the same content as attack1.
        make("attack", attack_time(1), [&](Builder& b) { attack(b, 1); });
        for (int hits = 1; hits <= 3; ++hits)
            make("attack" + std::to_string(hits), attack_time(hits), [&](Builder& b) { attack(b, hits); });
    }
    auto plain = [&](const std::string& name, double duration, bool keyed,
                     const std::function<void(Builder&)>& body) {
        Builder b(rig, name, duration);
        body(b);
        b.finish(View::FRONT, false, keyed);
    };
    plain("idle", idle_time, true, m.idle);
    plain("move", move_time, true, m.move);
    // Passing false leaves looks, offsets and draw order out, so this one fall is not tied to the
    // front view.
    plain("die", 1.0, false, m.die);
}

// A round-bottomed flask of brew on two stubby feet, with eyes in the brew.
Rig beaker(const Look& l) {
    CreatureRig c(l);
    c.bone("base", "root", 0, {0, -6}, 0);
    // Turned by -90 degrees, the body's x axis points up. For all that hangs from it, the first
    // coordinate is therefore height and the second is sideways.
    c.bone("body", "base", 56, {}, -90);
    c.bone("neck", "body", 16, {40, 0}, 0);
    c.bone("cork", "neck", 8, {16, 0}, 0);
    c.bone("eyes_pivot", "body", 0, {20, 0}, 0);
    for (const char* name : {"bubble_1", "bubble_2", "bubble_3"}) c.bone(name, "body", 0, {8, 0}, 0);
    c.bone("foot_l", "root", 0, {-9, -4}, 0);
    c.bone("foot_r", "root", 0, {9, -4}, 0);
    // No slot hangs on overhead, chest, weapon_tip or shadow; they are bare positions on the
    // skeleton.
    c.bone("overhead", "body", 0, {72, 0}, 0);
    c.bone("chest", "body", 0, {18, 0}, 0);
    c.bone("weapon_tip", "cork", 0, {8, 0}, 0);
    c.bone("shadow", "root", 0, {}, 0);

    Color glass = l.top.with_alpha(0.55), rim = darker(l.top, 0.7), brew = l.accent;
    Color foot = darker(l.accent, 0.6);
    c.slot("foot_l", "foot_l", {{part(ellipse({0, 0}, 5, 7, 12), foot)}, {}, {}});
    c.slot("foot_r", "foot_r", {{part(ellipse({0, 0}, 5, 7, 12), foot)}, {}, {}});
    c.slot("neck", "neck", {{part(trapezoid(-4, 7, 16, 6, 1.5), glass, 1.6)}, {}, {}});
    c.slot("cork", "cork", {{part(trapezoid(0, 7.5, 9, 6.5, 2), l.bottom)}, {}, {}});
    // The brew, bubbles and face are added after the glass and so are drawn over it, not seen
    // through it.
    c.slot("body", "body", {{part(ellipse({20, 0}, 22, 24, 22), glass, 2.0)}, {}, {}});
    c.slot(
        "brew", "body",
        {{plain(ellipse({15, 0}, 15, 20, 20), brew), plain(ellipse({27, 0}, 3, 17, 14), darker(brew, 1.2))},
         {},
         {}});
    for (int i = 0; i < 3; ++i) {
        std::string name = "bubble_" + std::to_string(i + 1);
        // The bubbles grow from 2.2 to 2.8 to 3.4 and sit side by side at -7, 0 and 7.
        double rr = 2.2 + i * 0.6;
        c.slot(name.c_str(), name.c_str(),
               {{plain(ellipse({0, (i - 1) * 7.0}, rr, rr, 8), Color(1, 1, 1, 0.7))}, {}, {}});
    }
    c.slot("shine", "body", {{plain(ellipse({28, -12}, 6, 3, 10), Color(1, 1, 1, 0.6))}, {}, {}});
    Color white(1, 1, 1);
    // The side view shows one eye, shifted to negative y. On the upright body that is to the left,
    // the way the unmirrored side view faces.
    Dress eyes{
        {plain(ellipse({0, -7}, 4.5, 3.6, 12), white), plain(ellipse({0, 7}, 4.5, 3.6, 12), white),
         plain(ellipse({0, -6}, 2.4, 2.2, 10), l.eye), plain(ellipse({0, 8}, 2.4, 2.2, 10), l.eye)},
        {},
        {plain(ellipse({0, -12}, 4.2, 3.2, 12), white), plain(ellipse({0, -13}, 2.3, 2.0, 10), l.eye)}};
    eyes.faceless_back = true;
    c.slot("eyes", "eyes_pivot", eyes);
    Dress mouth{{plain(ellipse({11, 0}, 2.0, 4.5, 10), darker(brew, 0.4))},
                {},
                {plain(ellipse({11, -13}, 1.8, 2.4, 8), darker(brew, 0.4))}};
    mouth.faceless_back = true;
    c.slot("mouth", "body", mouth);
    c.slot("rim", "neck", {{part(trapezoid(14, 7.5, 17, 7.5, 1), rim, 1.2)}, {}, {}});
    Rig rig = c.finish({"foot_l", "foot_r", "neck", "cork", "body", "brew", "bubble_1", "bubble_2",
                        "bubble_3", "eyes", "mouth", "shine", "rim"});

    CreatureMotion m;
    auto bubbles = [](Builder& b) {
        double d = b.duration();
        for (int i = 0; i < 3; ++i) {
            std::string name = "bubble_" + std::to_string(i + 1);
            const char* n = name.c_str();
            // The three bubbles share one climb from 4 to 30 and start a third apart. Bubble 1
            // starts at about 12.7, reaches 30 at two thirds of the time, drops to 4 and climbs
            // back to 12.7 by the end, where the loop takes over.
            double from = 4 + 26 * (i / 3.0), top = d * (1 - i / 3.0);
            b.pos(n, 0, from, 0).pos(n, top, 30, 0);
            // The step of 0.001 s makes the drop look instant and is still large enough to survive
            // rounding to four decimals; at the same time the second key would replace the first.
            // Bubble 0 reaches the top exactly at the end and needs no second climb.
            if (i > 0) b.pos(n, top + 0.001, 4, 0).pos(n, d, from, 0);
        }
    };
    m.idle = [bubbles](Builder& b) {
        double d = b.duration();
        b.scl("body", 0, 1, 1).scl("body", d * 0.5, 0.95, 1.05).scl("body", d, 1, 1);
        b.loop_rot("cork", {{0, 0}, {0.5, 6}, {1, 0}});
        bubbles(b);
        blink(b, d * 0.7);
    };
    m.move = [bubbles](Builder& b) {
        // Two hops fill one cycle, peaking at a quarter and at three quarters. The body stretches
        // in the air and squashes on the ground, with x as its height.
        double d = b.duration();
        b.pos("base", 0, 0, 0).pos("base", d * 0.25, 0, -9).pos("base", d * 0.5, 0, 0);
        b.pos("base", d * 0.75, 0, -9).pos("base", d, 0, 0);
        b.scl("body", 0, 0.9, 1.1).scl("body", d * 0.25, 1.08, 0.94).scl("body", d * 0.5, 0.9, 1.1);
        b.scl("body", d * 0.75, 1.08, 0.94).scl("body", d, 0.9, 1.1);
        // The feet hang from the root, so the hop of the base does not lift them. The left one
        // rises during the first hop and the right one during the second.
        b.pos("foot_l", 0, -9, -4)
            .pos("foot_l", d * 0.25, -9, -8)
            .pos("foot_l", d * 0.5, -9, -4)
            .pos("foot_l", d, -9, -4);
        b.pos("foot_r", 0, 9, -4)
            .pos("foot_r", d * 0.5, 9, -4)
            .pos("foot_r", d * 0.75, 9, -8)
            .pos("foot_r", d, 9, -4);
        bubbles(b);
    };
    m.get_hit = [](Builder& b) {
        double d = b.duration();
        // The blow tips the body 16 degrees within 0.06 s, then it swings past upright to -5 and
        // settles.
        b.rot("body", 0, 0).rot("body", d * 0.15, 16).rot("body", d * 0.45, -5).rot("body", d, 0);
        b.scl("body", 0, 1, 1).scl("body", d * 0.15, 0.82, 1.15).scl("body", d, 1, 1);
        b.pos("cork", 0, 0, 0).pos("cork", d * 0.2, 8, 0).pos("cork", d, 0, 0);
        wince(b);
    };
    // Set before the lambda below copies it; otherwise the strike would be timed with the default
    // length.
    m.strike_length = 0.42 / l.speed;
    m.strike = [s = m.strike_length](Builder& b, double t0) {
        // Fractions of the strike become times in the whole animation. Each bone starts and ends a
        // strike at rest, so in a series the last key of one and the first of the next agree where
        // they meet.
        auto at = [&](double f) { return t0 + s * f; };
        // Rear back, then lunge and pop the cork.
        b.rot("body", at(0), 0).rot("body", at(0.35), 14).rot("body", at(0.6), -22).rot("body", at(1), 0);
        b.scl("body", at(0), 1, 1).scl("body", at(0.35), 0.85, 1.12).scl("body", at(0.6), 1.12, 0.9);
        b.scl("body", at(1), 1, 1);
        b.pos("base", at(0), 0, 0)
            .pos("base", at(0.35), 3, 0)
            .pos("base", at(0.6), -10, -6)
            .pos("base", at(1), 0, 0);
        // The cork stays put until just before the blow lands and is furthest out shortly after
        // it, at 0.68.
        b.pos("cork", at(0), 0, 0)
            .pos("cork", at(0.55), 0, 0)
            .pos("cork", at(0.68), 12, 0)
            .pos("cork", at(1), 0, 0);
        // The hit falls on the deepest point of the lunge: with a length of 0.42 and a start at
        // 0.05, that is 0.302 s.
        return at(0.6);
    };
    m.die = [](Builder& b) {
        double d = b.duration();
        // The fall turns the base and not the body, so the flask tips over as a whole while the
        // feet stay on the ground. It lies still from three quarters on.
        b.rot("base", 0, 0).rot("base", d * 0.3, -8).rot("base", d * 0.75, 88).rot("base", d, 88);
        b.pos("base", 0, 0, 0).pos("base", d * 0.75, 10, 2).pos("base", d, 10, 2);
        b.pos("cork", 0, 0, 0).pos("cork", d * 0.5, 14, 6).pos("cork", d, 16, 10);
        close_eyes(b);
    };
    // Runs after finish, because the animations take their looks and draw order from the views
    // filled there.
    add_creature_animations(l, rig, m);
    return rig;
}

// A flytrap on a stalk, its jaws closed round a skull, rooted among leaves.
Rig skull_trap(const Look& l) {
    CreatureRig c(l);
    c.bone("base", "root", 0, {0, -4}, 0);
    c.bone("stalk_1", "base", 30, {}, -90);
    c.bone("stalk_2", "stalk_1", 28, {30, 0}, 0);
    c.bone("head", "stalk_2", 0, {30, 0}, 0);
    // Both jaws hinge at the same point and open to either side of the head, 124 degrees apart at
    // rest.
    c.bone("jaw_top", "head", 30, {-2, 0}, -62);
    c.bone("jaw_bottom", "head", 30, {-2, 0}, 62);
    c.bone("eyes_pivot", "head", 0, {14, 0}, 0);
    // The angles -160 and -20 are 70 degrees to either side of straight up, so the leaves spread
    // evenly.
    c.bone("leaf_l", "root", 30, {-6, -2}, -160);
    c.bone("leaf_r", "root", 30, {6, -2}, -20);
    c.bone("overhead", "head", 0, {44, 0}, 0);
    c.bone("chest", "stalk_2", 0, {10, 0}, 0);
    c.bone("weapon_tip", "head", 0, {20, 0}, 0);
    c.bone("shadow", "root", 0, {}, 0);

    Color leaf = l.top, stalk = darker(l.top, 0.8), inside = l.accent, bone = l.skin;
    // side is 1 or -1 and mirrors the lobe across its long axis, so one outline serves both jaws.
    auto lobe = [&](double side) {
        // A jaw lobe running along +x, teeth on its inner edge.
        Points p = {{0, 0}, {8, side * 13}, {22, side * 16}, {34, side * 8}, {36, 0}};
        std::vector<ShapePart> parts = {part(p, leaf, 2.0), plain(scaled(p, {0.9, 0.55}), inside)};
        for (int i = 0; i < 5; ++i) {
            // Five teeth start at 7, 13, 19, 25 and 31, each 4 wide and 6 deep, which keeps them
            // within the lobe's length of 36.
            double x = 7 + i * 6;
            parts.push_back(part({{x, -side * 0.5}, {x + 2, -side * 6}, {x + 4, -side * 0.5}},
                                 Color(0.98, 0.96, 0.88), 0.8));
        }
        return parts;
    };
    c.slot("leaf_l", "leaf_l", {{part({{0, 0}, {14, -8}, {30, 0}, {14, 6}}, leaf, 1.8)}, {}, {}});
    c.slot("leaf_r", "leaf_r", {{part({{0, 0}, {14, -6}, {30, 0}, {14, 8}}, leaf, 1.8)}, {}, {}});
    c.slot("roots", "root", {{part(ellipse({0, -2}, 16, 5, 14), l.bottom)}, {}, {}});
    c.slot("stalk_1", "stalk_1", {{part(capsule(32, 5, 4), stalk)}, {}, {}});
    c.slot("stalk_2", "stalk_2", {{part(capsule(30, 4, 3.5), stalk)}, {}, {}});
    c.slot("jaw_bottom", "jaw_bottom", {lobe(-1), {}, {}});
    c.slot("jaw_top", "jaw_top", {lobe(1), {}, {}});
    Color socket(0.12, 0.06, 0.1);
    Dress skull{{part(ellipse({16, 0}, 14, 13, 18), bone, 1.8), part(trapezoid(1, 7, 6, 8, 1.5), bone, 1.4)},
                {},
                {part(ellipse({16, -2}, 14, 12, 18), bone, 1.8)}};
    // Added after the jaws, so from the front the skull is drawn over them. The back order lists
    // the jaws last, which puts them over the skull from behind.
    c.slot("skull", "head", skull);
    Dress eyes{{plain(ellipse({4, -5}, 3.8, 3.8, 12), socket), plain(ellipse({4, 5}, 3.8, 3.8, 12), socket),
                plain(ellipse({4, -5}, 1.8, 1.8, 8), l.eye), plain(ellipse({4, 5}, 1.8, 1.8, 8), l.eye)},
               {},
               {plain(ellipse({4, -8}, 3.4, 3.4, 12), socket), plain(ellipse({4, -8}, 1.6, 1.6, 8), l.eye)}};
    eyes.faceless_back = true;
    c.slot("eyes", "eyes_pivot", eyes);
    Dress teeth{{plain(trapezoid(2, 5, 3.5, 5, 0.5), socket), plain(ellipse({9, 0}, 1.8, 1.4, 6), socket)},
                {},
                {plain(trapezoid(2, 2.5, 3.5, 2.5, 0.5), socket)}};
    teeth.faceless_back = true;
    c.slot("teeth", "head", teeth);
    Rig rig = c.finish({"leaf_l", "leaf_r", "roots", "stalk_1", "stalk_2", "skull", "eyes", "teeth",
                        "jaw_bottom", "jaw_top"});

    CreatureMotion m;
    m.idle = [](Builder& b) {
        double d = b.duration();
        // The two stalk pieces bend against each other, 5 degrees one way and 8 the other, so the
        // head sways while staying nearly upright.
        b.loop_rot("stalk_1", {{0, 0}, {0.5, 5}, {1, 0}});
        b.loop_rot("stalk_2", {{0, 0}, {0.5, -8}, {1, 0}});
        b.loop_rot("jaw_top", {{0, 0}, {0.5, -6}, {1, 0}});
        b.loop_rot("jaw_bottom", {{0, 0}, {0.5, 6}, {1, 0}});
        b.loop_rot("leaf_l", {{0, 0}, {0.5, 6}, {1, 0}});
        b.loop_rot("leaf_r", {{0, 0}, {0.5, -6}, {1, 0}});
        blink(b, d * 0.6);
    };
    m.move = [](Builder& b) {
        double d = b.duration();
        b.pos("base", 0, 0, 0).pos("base", d * 0.5, 0, -6).pos("base", d, 0, 0);
        // The sway starts at one extreme instead of at rest, so first and last key agree and the
        // stalk keeps swinging from one loop to the next.
        b.loop_rot("stalk_1", {{0, -6}, {0.5, 6}, {1, -6}});
        b.loop_rot("stalk_2", {{0, 8}, {0.5, -8}, {1, 8}});
        b.loop_rot("leaf_l", {{0, 0}, {0.5, 20}, {1, 0}});
        b.loop_rot("leaf_r", {{0, 0}, {0.5, -20}, {1, 0}});
    };
    m.get_hit = [](Builder& b) {
        double d = b.duration();
        b.rot("stalk_1", 0, 0).rot("stalk_1", d * 0.15, 18).rot("stalk_1", d * 0.45, -5).rot("stalk_1", d, 0);
        b.rot("stalk_2", 0, 0).rot("stalk_2", d * 0.2, 14).rot("stalk_2", d, 0);
        // Opposite signs throw the jaws further apart with the blow, and they fall back by the
        // end.
        b.rot("jaw_top", 0, 0).rot("jaw_top", d * 0.15, -25).rot("jaw_top", d, 0);
        b.rot("jaw_bottom", 0, 0).rot("jaw_bottom", d * 0.15, 25).rot("jaw_bottom", d, 0);
        wince(b);
    };
    m.strike_length = 0.45 / l.speed;
    m.strike = [s = m.strike_length](Builder& b, double t0) {
        auto at = [&](double f) { return t0 + s * f; };
        // Rear back with the jaws wide, then lunge and snap them shut.
        b.rot("stalk_1", at(0), 0)
            .rot("stalk_1", at(0.4), 16)
            .rot("stalk_1", at(0.62), -28)
            .rot("stalk_1", at(1), 0);
        b.rot("stalk_2", at(0), 0)
            .rot("stalk_2", at(0.4), 20)
            .rot("stalk_2", at(0.62), -30)
            .rot("stalk_2", at(1), 0);
        b.rot("jaw_top", at(0), 0)
            .rot("jaw_top", at(0.4), -45)
            .rot("jaw_top", at(0.6), 8)
            .rot("jaw_top", at(1), 0);
        // The jaws pass their rest position by 8 degrees at 0.6, which gives the bite its snap.
        // The stalk reaches its full lunge a moment later, at 0.62.
        b.rot("jaw_bottom", at(0), 0).rot("jaw_bottom", at(0.4), 45).rot("jaw_bottom", at(0.6), -8);
        b.rot("jaw_bottom", at(1), 0);
        // The hit is timed to the jaws closing, not to the end of the lunge: a strike of 0.45 s
        // starting at 0.05 s lands at 0.32 s.
        return at(0.6);
    };
    m.die = [](Builder& b) {
        double d = b.duration();
        // After a short recoil the lower stalk falls by 80 degrees and the upper one bends 40
        // more, so the head hangs past the horizontal. The jaws stay open, and the final keys hold
        // that pose.
        b.rot("stalk_1", 0, 0)
            .rot("stalk_1", d * 0.3, -10)
            .rot("stalk_1", d * 0.75, 80)
            .rot("stalk_1", d, 80);
        b.rot("stalk_2", 0, 0).rot("stalk_2", d * 0.75, 40).rot("stalk_2", d, 40);
        b.rot("jaw_top", 0, 0).rot("jaw_top", d * 0.5, -30).rot("jaw_top", d, -30);
        b.rot("jaw_bottom", 0, 0).rot("jaw_bottom", d * 0.5, 30).rot("jaw_bottom", d, 30);
        b.rot("leaf_l", 0, 0).rot("leaf_l", d, 25).rot("leaf_r", 0, 0).rot("leaf_r", d, -25);
        close_eyes(b);
    };
    add_creature_animations(l, rig, m);
    return rig;
}

}  // namespace

// Picks the builder by body kind. A new creature needs its own case here besides its building
// function.
Rig build_creature(const Look& look) {
    switch (look.body) {
        case Body::BEAKER: return beaker(look);
        case Body::SKULL_TRAP: return skull_trap(look);
        case Body::HUMANOID: break;
    }
    // A humanoid body, or a kind without a case, gets a default Rig with none of the bones, skins
    // or animations made above.
    return {};
}

}  // namespace figure_maker
