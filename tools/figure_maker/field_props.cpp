#include <cmath>

#include "tools/figure_maker/builder.h"
#include "tools/figure_maker/prop_rig.h"
#include "tools/figure_maker/props.h"
#include "tools/figure_maker/shapes.h"

namespace figure_maker {

namespace {

Color faded(Color c, double alpha) { return c.with_alpha(alpha); }

// A piece of a ring between two radii, from one angle to another (degrees, clockwise on screen).
Points band(double outer, double inner, double from, double to, int n = 8) {
    Points p;
    for (int i = 0; i <= n; ++i) {
        double a = eng::deg_to_rad(from + (to - from) * i / n);
        p.emplace_back(std::cos(a) * outer, std::sin(a) * outer);
    }
    for (int i = n; i >= 0; --i) {
        double a = eng::deg_to_rad(from + (to - from) * i / n);
        p.emplace_back(std::cos(a) * inner, std::sin(a) * inner);
    }
    return p;
}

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
    for (int i = 0; i < 4; ++i) dashes.push_back(part(band(12, 9, i * 90 + 12, i * 90 + 78), light, 1.2));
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

}  // namespace

std::vector<PropFigure> field_prop_figures() { return {nav_arrow(), skateboard()}; }

}  // namespace figure_maker
