#include <cmath>

#include "tools/figure_maker/builder.h"
#include "tools/figure_maker/prop_rig.h"
#include "tools/figure_maker/props.h"
#include "tools/figure_maker/shapes.h"

namespace figure_maker {

namespace {

Color faded(Color c, double alpha) { return c.with_alpha(alpha); }

// A gold arrow drops onto the spot, squashes as it lands and fades while a ring of dashes spreads
// from it over the ground. One play is its whole life: "drop", 0.6 s.
PropFigure nav_arrow() {
    PropRig r("nav_arrow", 0.0);
    r.bone("root", nullptr);
    // The ground ring lies flat: its base squashes what the ring bone turns.
    r.bone("ground", "root", {}, {1.0, 0.45});
    r.bone("ring", "ground");
    r.bone("arrow", "root");
    int ring = r.slot("ring", "ring", "ring");
    int arrow = r.slot("arrow", "arrow", "arrow");
    const Color gold(1.0, 0.84, 0.3), light(1.0, 0.96, 0.7);
    std::vector<eng::ShapePart> dashes;
    for (int i = 0; i < 4; ++i)
        dashes.push_back(part(band({}, 12, 9, i * 90 + 12, i * 90 + 78, 8), light, 1.2));
    r.attach(ring, "ring", dashes);
    r.attach(arrow, "arrow",
             {part({{-3, -20}, {3, -20}, {3, -10}, {8, -10}, {0, 0}, {-8, -10}, {-3, -10}}, gold, 1.8),
              plain({{-1.6, -18.6}, {0, -18.6}, {0, -3.5}, {-5.2, -9.6}, {-1.6, -9.6}}, light)});
    r.rig.data->slots[size_t(ring)].color = faded(Color(1, 1, 1), 0.0);

    Builder b(r.rig, "drop", 0.6);
    b.pos("arrow", 0, 0, -24).pos("arrow", 0.18, 0, 0).pos("arrow", 0.26, 0, -4).pos("arrow", 0.34, 0, 0);
    b.scl("arrow", 0, 0.9, 1.1)
        .scl("arrow", 0.18, 1.0, 1.0)
        .scl("arrow", 0.2, 1.2, 0.8)
        .scl("arrow", 0.3, 1, 1);
    b.tint("arrow", 0, faded(Color(1, 1, 1), 0.0)).tint("arrow", 0.08, Color(1, 1, 1));
    b.tint("arrow", 0.36, Color(1, 1, 1)).tint("arrow", 0.6, faded(Color(1, 1, 1), 0.0));
    b.scl("ring", 0, 0.3, 0.3).scl("ring", 0.18, 0.3, 0.3).scl("ring", 0.6, 1.5, 1.5);
    b.tint("ring", 0.16, faded(Color(1, 1, 1), 0.0)).tint("ring", 0.22, faded(Color(1, 1, 1), 0.9));
    b.tint("ring", 0.6, faded(Color(1, 1, 1), 0.0));
    b.linear().rot("ring", 0, 0).rot("ring", 0.6, 70);
    b.finish(View::FRONT, false, false);
    return {"props/nav_arrow", r.rig.data};
}

// A red board with cream wheels, drawn under the rider's feet: long from the side, short and wide
// seen end on (facing up or down). Every facing loops: the deck rocks as it rolls, and from the side
// the wheels spin.
PropFigure skateboard() {
    PropRig r("skateboard", 0.12);
    // Sized against the humanoid figures: a board about half as long as its rider is tall.
    r.bone("root", nullptr, {}, {1.3, 1.3});
    r.bone("deck", "root");
    r.bone("wheel_back", "deck", {-18, 6});
    r.bone("wheel_front", "deck", {18, 6});
    // End on, both pairs of wheels stick out at the deck's edges behind it, the nearer pair lower.
    int far_pair = r.slot("wheels_far", "deck", "wheels_far");
    int near_pair = r.slot("wheels_near", "deck", "wheels_near");
    int wheel_back = r.slot("wheel_back", "wheel_back");
    int wheel_front = r.slot("wheel_front", "wheel_front");
    int trucks = r.slot("trucks", "deck");
    int deck = r.slot("deck", "deck", "deck");
    int grip = r.slot("grip", "deck", "grip");

    const Color red(0.86, 0.32, 0.2), stripe(0.98, 0.8, 0.3), tape(0.3, 0.28, 0.32);
    const Color cream(0.96, 0.9, 0.74), hub(0.5, 0.5, 0.56), metal(0.62, 0.64, 0.7);
    auto pair = [&](double y) {
        return std::vector<eng::ShapePart>{part(ellipse({-11.5, y}, 3.2, 3.8, 12), cream, 1.4),
                                           part(ellipse({11.5, y}, 3.2, 3.8, 12), cream, 1.4)};
    };
    r.attach(far_pair, "wheels_far", pair(-9));
    r.attach(near_pair, "wheels_near", pair(12));
    // Trapezoids run along x; end on, the deck runs down the screen, its striped nose nearest.
    r.attach(deck, "deck",
             {part(turned(trapezoid(-14, 10, 17, 10, 6), 90), red, 1.6),
              plain(turned(trapezoid(13, 8.5, 15, 8.5, 1), 90), stripe)});
    r.attach(deck, "deck_back",
             {part(turned(trapezoid(-17, 10, 14, 10, 6), 90), red, 1.6),
              plain(turned(trapezoid(-15, 8.5, -13, 8.5, 1), 90), stripe)});
    r.attach(grip, "grip", {plain(turned(trapezoid(-11.5, 7, 12.5, 7, 4), 90), tape)});
    r.attach(grip, "grip_back", {plain(turned(trapezoid(-12.5, 7, 11.5, 7, 4), 90), tape)});
    // From the side: a long deck with kicked-up ends, its trucks and a spinning wheel at each end.
    r.attach(deck, "deck_side",
             {part({{-27, -4},
                    {-24, -1},
                    {24, -1},
                    {27, -4},
                    {29.5, -3.2},
                    {26.5, 2.5},
                    {-26.5, 2.5},
                    {-29.5, -3.2}},
                   red, 1.6),
              plain({{-12, 0.6}, {12, 0.6}, {12, 1.8}, {-12, 1.8}}, stripe)});
    r.attach(grip, "grip_side", {plain({{-23.5, -1.6}, {23.5, -1.6}, {23.5, -0.4}, {-23.5, -0.4}}, tape)});
    r.attach(trucks, "trucks_side",
             {part({{-21, 2}, {-15, 2}, {-16, 5}, {-20, 5}}, metal, 1.2),
              part({{15, 2}, {21, 2}, {20, 5}, {16, 5}}, metal, 1.2)});
    // The dot on the rim shows the turn.
    const std::vector<eng::ShapePart> wheel{part(ellipse({0, 0}, 3.8, 3.8, 12), cream, 1.4),
                                            plain(ellipse({0, 0}, 1.4, 1.4, 8), hub),
                                            plain(ellipse({2.3, 0}, 0.9, 0.9, 6), Color(0.55, 0.45, 0.35))};
    r.attach(wheel_back, "wheel_side", wheel);
    r.attach(wheel_front, "wheel_side", wheel);

    const std::vector<int> order{far_pair, near_pair, wheel_back, wheel_front, trucks, deck, grip};
    const ViewSetup end_on{{{far_pair, "wheels_far"},
                            {near_pair, "wheels_near"},
                            {wheel_back, ""},
                            {wheel_front, ""},
                            {trucks, ""},
                            {deck, "deck"},
                            {grip, "grip"}},
                           order,
                           {}};
    const ViewSetup side{{{far_pair, ""},
                          {near_pair, ""},
                          {wheel_back, "wheel_side"},
                          {wheel_front, "wheel_side"},
                          {trucks, "trucks_side"},
                          {deck, "deck_side"},
                          {grip, "grip_side"}},
                         order,
                         {}};
    ViewSetup end_on_back = end_on;
    end_on_back.attachments[5].second = "deck_back";
    end_on_back.attachments[6].second = "grip_back";
    r.rig.views[int(View::FRONT)] = end_on;
    r.rig.views[int(View::BACK)] = end_on_back;
    r.rig.views[int(View::SIDE)] = side;

    const double roll = 0.48;
    auto rolling = [&](const char* name, View view, bool mirror) {
        Builder b(r.rig, name, roll);
        const bool side_on = view == View::SIDE;
        const double rock = side_on ? 1.2 : 1.6;
        b.pos("deck", 0, 0, 0).pos("deck", roll * 0.5, 0, 0.6).pos("deck", roll, 0, 0);
        b.rot("deck", 0, 0)
            .rot("deck", roll * 0.25, -rock)
            .rot("deck", roll * 0.75, rock)
            .rot("deck", roll, 0);
        if (side_on) {
            // Rolling leftward turns the wheels anticlockwise; the mirror turns them the other way.
            b.linear();
            for (const char* w : {"wheel_back", "wheel_front"})
                b.rot(w, 0, 0).rot(w, roll * 0.5, -180).rot(w, roll, -360);
        }
        b.finish(view, mirror);
    };
    rolling("down", View::FRONT, false);
    rolling("up", View::BACK, false);
    rolling("left", View::SIDE, false);
    rolling("right", View::SIDE, true);
    return {"props/skateboard", r.rig.data};
}

// An iron-banded wooden double gate between two stone posts, about a hero and a half wide. "open"
// swings both leaves back on their hinges, 0.8 s from shut to open; the game scrubs it both ways.
PropFigure map_gate() {
    PropRig r("map_gate", 0.0);
    r.bone("root", nullptr);
    r.bone("hinge_left", "root", {-46, 0});
    r.bone("hinge_right", "root", {46, 0});
    int leaf_left = r.slot("leaf_left", "hinge_left", "leaf_left");
    int leaf_right = r.slot("leaf_right", "hinge_right", "leaf_right");
    int posts = r.slot("posts", "root", "posts");
    const Color wood(0.52, 0.34, 0.2), grain(0.42, 0.26, 0.15), iron(0.3, 0.3, 0.34), stone(0.58, 0.56, 0.52);
    auto leaf = [&](double dir) {
        auto x = [dir](double v) { return v * dir; };
        std::vector<eng::ShapePart> parts{
            part({{x(0), -64}, {x(46), -64}, {x(46), 0}, {x(0), 0}}, wood, 1.8)};
        for (double at : {11.5, 23.0, 34.5})
            parts.push_back(
                plain({{x(at - 0.8), -62}, {x(at + 0.8), -62}, {x(at + 0.8), -2}, {x(at - 0.8), -2}}, grain));
        for (double y : {-54.0, -14.0})
            parts.push_back(part({{x(0), y - 3}, {x(44), y - 3}, {x(44), y + 3}, {x(0), y + 3}}, iron, 1.0));
        parts.push_back(part(ellipse({x(40), -34}, 2.6, 2.6, 10), iron, 1.0));
        return parts;
    };
    r.attach(leaf_left, "leaf_left", leaf(1.0));
    r.attach(leaf_right, "leaf_right", leaf(-1.0));
    r.attach(posts, "posts",
             {part({{-56, -76}, {-44, -76}, {-44, 2}, {-56, 2}}, stone, 2.0),
              part({{44, -76}, {56, -76}, {56, 2}, {44, 2}}, stone, 2.0),
              plain({{-58, -80}, {-42, -80}, {-42, -74}, {-58, -74}}, stone),
              plain({{42, -80}, {58, -80}, {58, -74}, {42, -74}}, stone)});

    Builder b(r.rig, "open", 0.8);
    // Seen from the front, a leaf swinging back shortens towards its hinge and rises a little.
    for (const char* hinge : {"hinge_left", "hinge_right"}) b.scl(hinge, 0, 1, 1).scl(hinge, 0.8, 0.14, 1.04);
    // Keyed moves are offsets from the hinges' places.
    for (const char* hinge : {"hinge_left", "hinge_right"}) b.pos(hinge, 0, 0, 0).pos(hinge, 0.8, 0, -2);
    for (const char* leaf_slot : {"leaf_left", "leaf_right"})
        b.tint(leaf_slot, 0, Color(1, 1, 1)).tint(leaf_slot, 0.8, Color(0.72, 0.72, 0.72));
    b.finish(View::FRONT, false, false);
    return {"props/map_gate", r.rig.data};
}

// A ring of stones round crossed logs and a fire of three tongues. "burn" loops for 1.2 s: the
// tongues sway and stretch out of step, the inner glow breathes.
PropFigure bonfire() {
    PropRig r("bonfire", 0.0);
    r.bone("root", nullptr);
    r.bone("fire", "root", {0, -10});
    r.bone("flame_left", "fire", {-9, 0});
    r.bone("flame_mid", "fire", {0, 0});
    r.bone("flame_right", "fire", {9, 0});
    int stones = r.slot("stones", "root", "stones");
    int logs = r.slot("logs", "root", "logs");
    int outer_left = r.slot("flame_left", "flame_left", "flame_left");
    int outer_right = r.slot("flame_right", "flame_right", "flame_right");
    int mid = r.slot("flame_mid", "flame_mid", "flame_mid");
    int glow = r.slot("glow", "fire", "glow");
    const Color stone(0.5, 0.49, 0.46), bark(0.36, 0.22, 0.12), cut(0.7, 0.52, 0.32);
    const Color red(0.92, 0.3, 0.08), orange(1.0, 0.58, 0.12), yellow(1.0, 0.86, 0.36);
    std::vector<eng::ShapePart> ring;
    for (int i = 0; i < 9; ++i) {
        const double a = eng::deg_to_rad(i * 40.0 + 10);
        ring.push_back(part(ellipse({std::cos(a) * 26, std::sin(a) * 9 - 2}, 7, 5, 10), stone, 1.4));
    }
    r.attach(stones, "stones", ring);
    r.attach(logs, "logs",
             {part({{-24, -6}, {18, -14}, {21, -8}, {-21, 0}}, bark, 1.6),
              part({{-18, -14}, {24, -6}, {21, 0}, {-21, -8}}, bark, 1.6),
              plain(ellipse({20, -11}, 2.4, 3, 8), cut), plain(ellipse({-20, -11}, 2.4, 3, 8), cut)});
    auto tongue = [](double h, double w) {
        return Points{{-w, 0}, {-w * 0.8, -h * 0.45}, {-w * 0.2, -h * 0.8},
                      {0, -h}, {w * 0.35, -h * 0.7},  {w * 0.85, -h * 0.4},
                      {w, 0}};
    };
    r.attach(outer_left, "flame_left", {part(tongue(26, 8), red, 1.2), plain(tongue(15, 4.5), orange)});
    r.attach(outer_right, "flame_right", {part(tongue(24, 8), red, 1.2), plain(tongue(14, 4.5), orange)});
    r.attach(mid, "flame_mid", {part(tongue(38, 11), orange, 1.2), plain(tongue(22, 6), yellow)});
    r.attach(glow, "glow", {plain(ellipse({0, 2}, 16, 6, 14), Color(1.0, 0.7, 0.3, 0.45))});

    Builder b(r.rig, "burn", 1.2);
    b.scl("flame_mid", 0, 1, 1)
        .scl("flame_mid", 0.4, 0.92, 1.16)
        .scl("flame_mid", 0.8, 1.06, 0.9)
        .scl("flame_mid", 1.2, 1, 1);
    b.rot("flame_mid", 0, 0).rot("flame_mid", 0.6, -5).rot("flame_mid", 1.2, 0);
    b.scl("flame_left", 0, 1.05, 0.9).scl("flame_left", 0.6, 0.9, 1.2).scl("flame_left", 1.2, 1.05, 0.9);
    b.rot("flame_left", 0, 6).rot("flame_left", 0.6, -4).rot("flame_left", 1.2, 6);
    b.scl("flame_right", 0, 0.9, 1.15).scl("flame_right", 0.6, 1.05, 0.88).scl("flame_right", 1.2, 0.9, 1.15);
    b.rot("flame_right", 0, -5).rot("flame_right", 0.6, 5).rot("flame_right", 1.2, -5);
    b.tint("glow", 0, Color(1, 1, 1, 0.8))
        .tint("glow", 0.6, Color(1, 1, 1, 1))
        .tint("glow", 1.2, Color(1, 1, 1, 0.8));
    b.finish(View::FRONT, false, false);
    return {"props/bonfire", r.rig.data};
}

// A stack of split logs beside a chopping block with an axe bitten into it, where prisoners work.
// "idle" loops for 2 s: the axe's handle sways a hair, as if just let go.
PropFigure woodpile() {
    PropRig r("woodpile", 0.0);
    r.bone("root", nullptr);
    r.bone("axe", "root", {34, -22});
    int logs = r.slot("logs", "root", "logs");
    int block = r.slot("block", "root", "block");
    int axe = r.slot("axe", "axe", "axe");
    const Color bark(0.4, 0.26, 0.14), cut(0.78, 0.6, 0.38), ring(0.62, 0.44, 0.26), steel(0.62, 0.64, 0.68);
    std::vector<eng::ShapePart> stack;
    // Three rows, front to back, each log seen end on.
    const double rows[][3] = {{-30, -8, 3}, {-22, -22, 2}, {-14, -36, 1}};
    for (const auto& row : rows) {
        for (int i = 0; i < static_cast<int>(row[2]); ++i) {
            const Vector2 at(row[0] + i * 16.0, row[1]);
            stack.push_back(part(ellipse(at, 8.5, 7.5, 12), bark, 1.6));
            stack.push_back(plain(ellipse(at, 6, 5.2, 12), cut));
            stack.push_back(plain(ellipse(at, 2.6, 2.2, 8), ring));
        }
    }
    r.attach(logs, "logs", stack);
    r.attach(block, "block",
             {part({{22, -16}, {46, -16}, {46, 2}, {22, 2}}, bark, 1.6),
              plain(ellipse({34, -16}, 12, 4, 12), cut)});
    r.attach(axe, "axe",
             {part({{-1.5, 0}, {1.5, 0}, {3, -30}, {0, -30}}, bark, 1.2),
              part({{-9, 2}, {4, 2}, {4, -6}, {-9, -4}}, steel, 1.2)});
    Builder b(r.rig, "idle", 2.0);
    b.rot("axe", 0, 0).rot("axe", 1.0, 2.5).rot("axe", 2.0, 0);
    b.finish(View::FRONT, false, false);
    return {"props/woodpile", r.rig.data};
}

// A plain plank bench on two pairs of legs, for sitting out a rest. "idle" holds still for 1 s.
PropFigure bench() {
    PropRig r("bench", 0.0);
    r.bone("root", nullptr);
    int legs = r.slot("legs", "root", "legs");
    int seat = r.slot("seat", "root", "seat");
    const Color wood(0.55, 0.38, 0.22), dark(0.4, 0.27, 0.15);
    r.attach(legs, "legs",
             {part({{-44, -16}, {-38, -16}, {-38, 0}, {-44, 0}}, dark, 1.4),
              part({{38, -16}, {44, -16}, {44, 0}, {38, 0}}, dark, 1.4)});
    r.attach(seat, "seat",
             {part({{-52, -26}, {52, -26}, {52, -16}, {-52, -16}}, wood, 1.8),
              plain({{-50, -24}, {50, -24}, {50, -22}, {-50, -22}}, faded(dark, 0.5))});
    Builder b(r.rig, "idle", 1.0);
    b.tint("seat", 0, Color(1, 1, 1)).tint("seat", 1.0, Color(1, 1, 1));
    b.finish(View::FRONT, false, false);
    return {"props/bench", r.rig.data};
}

// A ring scratched in the dirt with a foot mark at either side, where two prisoners spar. "idle"
// loops for 3 s: the chalk dust of the ring breathes faintly.
PropFigure sparring_ring() {
    PropRig r("sparring_ring", 0.0);
    r.bone("root", nullptr);
    int ring = r.slot("ring", "root", "ring");
    int marks = r.slot("marks", "root", "marks");
    const Color chalk(0.92, 0.88, 0.78, 0.7);
    std::vector<eng::ShapePart> circle;
    // The ring lies flat: an ellipse a third as tall as it is wide, drawn in dashes.
    for (int i = 0; i < 16; ++i) {
        const double a0 = eng::deg_to_rad(i * 22.5), a1 = eng::deg_to_rad(i * 22.5 + 15);
        const double rx = 110, ry = 36, w = 3;
        circle.push_back(plain({{std::cos(a0) * (rx + w), std::sin(a0) * (ry + w)},
                                {std::cos(a1) * (rx + w), std::sin(a1) * (ry + w)},
                                {std::cos(a1) * (rx - w), std::sin(a1) * (ry - w)},
                                {std::cos(a0) * (rx - w), std::sin(a0) * (ry - w)}},
                               chalk));
    }
    r.attach(ring, "ring", circle);
    r.attach(marks, "marks",
             {plain({{-76, -3}, {-64, -3}, {-64, 3}, {-76, 3}}, chalk),
              plain({{64, -3}, {76, -3}, {76, 3}, {64, 3}}, chalk)});
    Builder b(r.rig, "idle", 3.0);
    b.tint("ring", 0, Color(1, 1, 1, 0.8))
        .tint("ring", 1.5, Color(1, 1, 1, 1))
        .tint("ring", 3.0, Color(1, 1, 1, 0.8));
    b.finish(View::FRONT, false, false);
    return {"props/sparring_ring", r.rig.data};
}

}  // namespace

std::vector<PropFigure> field_prop_figures() {
    return {nav_arrow(), skateboard(), map_gate(), bonfire(), woodpile(), bench(), sparring_ring()};
}

}  // namespace figure_maker
