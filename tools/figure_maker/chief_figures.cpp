/*
 * Builds two small prop figures, the gadget icons and the tokens, and returns them as a path plus
 * skeleton data. Both follow the same path: bones, then slots, then one skin per variant, then
 * animations that a Builder appends to the shared rig. The variants share bones and motions and
 * differ in what their skin attaches to the slots. The props pass false for both flags of finish,
 * so no mirrored copy is made and no view is keyed.
 */
#include <cmath>

#include "tools/figure_maker/builder.h"
#include "tools/figure_maker/prop_rig.h"
#include "tools/figure_maker/props.h"
#include "tools/figure_maker/shapes.h"

namespace figure_maker {

namespace {

using Parts = std::vector<eng::ShapePart>;

// Corner 0 lies at the angle turn, and the rest follow in equal steps. With y growing downwards,
// -90 is straight up: regular(5, 9) starts at (0, -9) and goes on every 72 degrees.
Points regular(int corners, double r, double turn = -90) {
    Points p;
    for (int i = 0; i < corners; ++i) {
        double a = eng::deg_to_rad(turn + 360.0 * i / corners);
        p.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    return p;
}

// The chief's gadget icons: a flask of poison, a pill bottle and a winged fairy.
PropFigure gadget_icons() {
    PropRig r("chief_gadget", 0.0);
    r.bone("root", nullptr);
    r.bone("body", "root");
    r.bone("wing_l", "body", {-6, -4});
    r.bone("wing_r", "body", {6, -4});
    // The orbs hang from this hub, so turning one bone carries all three round the body.
    r.bone("orbs", "body");
    r.bone("orb_a", "orbs", {-14, 10});
    r.bone("orb_b", "orbs", {14, 10});
    r.bone("orb_c", "orbs", {0, -22});
    int wing_l = r.slot("wing_l", "wing_l", "wing");
    int wing_r = r.slot("wing_r", "wing_r", "wing");
    int body = r.slot("body", "body", "body");
    int orb_a = r.slot("orb_a", "orb_a", "orb");
    int orb_b = r.slot("orb_b", "orb_b", "orb");
    int orb_c = r.slot("orb_c", "orb_c", "orb");
    const Color ink(0.1, 0.08, 0.12);

    // A skin fills just the slots it needs. Poison and meds dress the body alone, so the wing and
    // orb motions have nothing to show there; the fairy dresses all six slots.
    auto poison = std::make_shared<eng::Skin>("poison");
    PropRig::attach(*poison, body, "body",
                    {part({{-4, -22}, {4, -22}, {4, -10}, {14, 4}, {14, 16}, {-14, 16}, {-14, 4}, {-4, -10}},
                          Color(0.58, 0.92, 0.32), 2.0),
                     plain({{-12, 4}, {12, 4}, {12, 14}, {-12, 14}}, Color(0.3, 0.62, 0.16)),
                     part({{-6, -26}, {6, -26}, {6, -21}, {-6, -21}}, Color(0.6, 0.42, 0.26), 1.5),
                     plain(ellipse({-4, 8}, 2.4, 3, 8), ink), plain(ellipse({4, 8}, 2.4, 3, 8), ink),
                     plain({{-3, 12.5}, {3, 12.5}, {0, 10.5}}, ink)});
    r.rig.data->skins.push_back(poison);

    auto meds = std::make_shared<eng::Skin>("meds");
    // The cross is a single outline of twelve corners, 15 units in each direction with arms 5
    // wide, centred at (0, 3.5).
    PropRig::attach(*meds, body, "body",
                    {part({{-11, -12}, {11, -12}, {11, 18}, {-11, 18}}, Color(0.98, 0.94, 0.86), 2.0),
                     part({{-12, -22}, {12, -22}, {12, -12}, {-12, -12}}, Color(0.96, 0.3, 0.26), 2.0),
                     plain({{-2.5, -4},
                            {2.5, -4},
                            {2.5, 1},
                            {7.5, 1},
                            {7.5, 6},
                            {2.5, 6},
                            {2.5, 11},
                            {-2.5, 11},
                            {-2.5, 6},
                            {-7.5, 6},
                            {-7.5, 1},
                            {-2.5, 1}},
                           Color(0.96, 0.3, 0.26))});
    r.rig.data->skins.push_back(meds);

    auto fairy = std::make_shared<eng::Skin>("fairy");
    const Color wing(0.72, 0.92, 1.0, 0.8), glow(0.72, 1.0, 0.9);
    PropRig::attach(*fairy, wing_l, "wing", {part(moved(ellipse({-10, -6}, 11, 7, 14), {0, 0}), wing, 1.5)});
    PropRig::attach(*fairy, wing_r, "wing", {part(ellipse({10, -6}, 11, 7, 14), wing, 1.5)});
    PropRig::attach(
        *fairy, body, "body",
        {part(ellipse({0, 4}, 6, 11, 14), Color(0.86, 1.0, 0.86), 1.5),
         part(ellipse({0, -11}, 6.5, 6.5, 14), Color(1.0, 0.92, 0.82), 1.5),
         plain(ellipse({-2.2, -11}, 1, 1.4, 6), ink), plain(ellipse({2.2, -11}, 1, 1.4, 6), ink)});
    // A half transparent disc of radius 4 under a white core of radius 2 reads as a glow.
    for (int orb : {orb_a, orb_b, orb_c})
        PropRig::attach(*fairy, orb, "orb",
                        {plain(ellipse({0, 0}, 4, 4, 10), glow.with_alpha(0.5)),
                         plain(ellipse({0, 0}, 2, 2, 8), Color(1, 1, 1))});
    r.rig.data->skins.push_back(fairy);

    {
        // The six motions here key different bones or different properties: body scale, body
        // position, wing scale, hub rotation, orb scale and wing colour. They can therefore be
        // layered without overwriting each other. Each ends on the values it starts with, or a
        // full turn later, so it loops without a jump.
        Builder b(r.rig, "animation", 1.2);
        b.scl("body", 0, 1, 1).scl("body", 0.6, 1.08, 0.94).scl("body", 1.2, 1, 1);
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "bob", 1.6);
        // Negative y is up, so the body rises 5 units, from 2 to -3, and sinks back.
        b.pos("body", 0, 0, 2).pos("body", 0.8, 0, -3).pos("body", 1.6, 0, 2);
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "wings", 0.3);
        // Narrowing along x to half the width looks like a wing folding towards its joint.
        b.scl("wing_l", 0, 1, 1).scl("wing_l", 0.15, 0.5, 1).scl("wing_l", 0.3, 1, 1);
        b.scl("wing_r", 0, 1, 1).scl("wing_r", 0.15, 0.5, 1).scl("wing_r", 0.3, 1, 1);
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "orbs", 3.0);
        // linear has to come before the keys it should affect. With easing, the hub would slow
        // down at 0, 180 and 360 degrees instead of turning evenly.
        b.linear().rot("orbs", 0, 0).rot("orbs", 1.5, 180).rot("orbs", 3.0, 360);
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "orbs_scale", 1.0);
        for (const char* orb : {"orb_a", "orb_b", "orb_c"})
            b.scl(orb, 0, 1, 1).scl(orb, 0.5, 0.6, 0.6).scl(orb, 1.0, 1, 1);
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "wings_glow", 1.4);
        // Factors above 1 push the wings brighter than their drawn colour halfway through.
        for (const char* w : {"wing_l", "wing_r"})
            b.tint(w, 0, Color(1, 1, 1)).tint(w, 0.7, Color(1.4, 1.6, 1.6)).tint(w, 1.4, Color(1, 1, 1));
        b.finish(View::FRONT, false, false);
    }
    return {"chief/chief_gadget", r.rig.data};
}

// The chief's four token kinds on one coin rig: a skin and a motion of the same name per kind.
PropFigure tokens() {
    PropRig r("chief_token", 0.0);
    r.bone("root", nullptr);
    r.bone("coin", "root");
    r.bone("mark", "coin");
    int coin = r.slot("coin", "coin", "coin");
    int mark = r.slot("mark", "mark", "mark");
    // What sets one token apart: the name shared by its skin and its motion, three colours and the
    // outline of its mark.
    struct Kind {
        const char* name;
        Color rim, face, ink;
        Points glyph;
    };
    const Kind kinds[] = {
        {"econ",
         Color(0.9, 0.72, 0.2),
         Color(1.0, 0.86, 0.4),
         Color(0.46, 0.32, 0.06),
         {{-2, -9}, {2, -9},  {2, -6}, {6, -6}, {6, -2}, {-2, -2}, {-2, 0}, {6, 0},  {6, 8},   {2, 8},
          {2, 10},  {-2, 10}, {-2, 8}, {-6, 8}, {-6, 4}, {2, 4},   {2, 3},  {-6, 3}, {-6, -6}, {-2, -6}}},
        {"fame", Color(0.74, 0.3, 0.86), Color(0.9, 0.6, 1.0), Color(0.34, 0.08, 0.42), regular(5, 9)},
        {"gear", Color(0.56, 0.62, 0.7), Color(0.8, 0.84, 0.9), Color(0.2, 0.24, 0.3), regular(8, 9, -67.5)},
        {"hero",
         Color(0.3, 0.72, 0.42),
         Color(0.56, 0.92, 0.62),
         Color(0.08, 0.3, 0.14),
         {{-7, -8}, {7, -8}, {7, -1}, {3.5, 5}, {0, 9}, {-3.5, 5}, {-7, -1}}},
    };
    // The face of radius 12.5 over the rim of radius 16 leaves a ring 3.5 wide. The mark has its
    // own slot and bone, so it can move while the coin turns.
    for (const Kind& k : kinds) {
        auto skin = std::make_shared<eng::Skin>(k.name);
        PropRig::attach(
            *skin, coin, "coin",
            {part(ellipse({0, 0}, 16, 16, 24), k.rim, 2.0), plain(ellipse({0, 0}, 12.5, 12.5, 22), k.face)});
        PropRig::attach(*skin, mark, "mark", {part(k.glyph, k.ink, 1.0)});
        r.rig.data->skins.push_back(skin);
    }
    {
        // Every coin turns slowly on its edge.
        Builder b(r.rig, "animation", 2.4);
        // The width shrinks to 0.82 and no further, so the mark stays readable throughout.
        b.scl("coin", 0, 1, 1).scl("coin", 1.2, 0.82, 1).scl("coin", 2.4, 1, 1);
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "econ", 1.2);
        b.pos("mark", 0, 0, 0).pos("mark", 0.6, 0, -1.5).pos("mark", 1.2, 0, 0);
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "fame", 3.0);
        // The mark is a regular pentagon, so after 72 degrees, a fifth of a turn, it looks the
        // same as at the start and the loop shows no seam.
        b.linear().rot("mark", 0, 0).rot("mark", 1.5, 36).rot("mark", 3.0, 72);
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "gear", 4.0);
        // Eight corners repeat every 45 degrees, which makes this shorter turn enough. The outline
        // starts at -67.5 degrees, half a step off the vertical, which gives it a flat top.
        b.linear().rot("mark", 0, 0).rot("mark", 2.0, 22.5).rot("mark", 4.0, 45);
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "hero", 1.0);
        // The mark swells by 12 percent about its own bone and returns, on top of the coin's
        // slower turn.
        b.scl("mark", 0, 1, 1).scl("mark", 0.5, 1.12, 1.12).scl("mark", 1.0, 1, 1);
        b.finish(View::FRONT, false, false);
    }
    return {"chief/chief_token", r.rig.data};
}

}  // namespace

std::vector<PropFigure> chief_figures() { return {gadget_icons(), tokens()}; }

}  // namespace figure_maker
