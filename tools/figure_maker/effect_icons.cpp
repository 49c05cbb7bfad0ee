/*
 * Builds a single figure that can show any of the status icons: a round badge, a glyph on it and a
 * shine over both. The point helpers return closed outlines centred near the origin with y growing
 * downward, and the icon table turns them into coloured parts. The figure builder then walks that
 * table once and makes one skin per entry, using the same attachment names in each. The animations
 * come last and key only the shared bones and the shine slot, so every motion works with every
 * skin.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/figure_maker/builder.h"
#include "tools/figure_maker/prop_rig.h"
#include "tools/figure_maker/props.h"
#include "tools/figure_maker/shapes.h"

namespace figure_maker {

namespace {

using Parts = std::vector<eng::ShapePart>;

constexpr double Line = 1.2;  // the glyphs' outline

// Walks round the circle in half-tip steps, taking the outer radius on even points and the inner
// on odd ones. With 4 tips that gives 8 points 45 degrees apart. The default turn of -90 puts the
// first tip straight up.
Points star(int tips, double outer, double inner, double turn = -90) {
    Points p;
    for (int i = 0; i < tips * 2; ++i) {
        double a = eng::deg_to_rad(turn + 180.0 * i / tips);
        double r = i % 2 ? inner : outer;
        p.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    return p;
}

Points flipped_y(Points p) {
    for (Vector2& v : p) v.y = -v.y;
    // Negating y alone would also reverse the direction in which the outline runs. Reversing the
    // order of the points restores it.
    std::reverse(p.begin(), p.end());
    return p;
}

Points shield() { return {{-6.5, -7}, {6.5, -7}, {6.5, -1}, {3.5, 4.5}, {0, 8}, {-3.5, 4.5}, {-6.5, -1}}; }

Points up_arrow() { return {{0, -8}, {7, -1}, {2.8, -1}, {2.8, 7}, {-2.8, 7}, {-2.8, -1}, {-7, -1}}; }

Points heart() {
    Points p;
    // The curve closes on itself, so the loop stops at 27; a step 28 would repeat the first point.
    for (int i = 0; i < 28; ++i) {
        double t = eng::TAU * i / 28;
        double x = 16 * std::pow(std::sin(t), 3);
        double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The formula has y growing upward, hence the minus. At t = 0 its y is 5, which lands at
        // -3.0 as the notch; at half a turn it is -17, which lands at about 6.7 as the lower
        // point.
        p.emplace_back(x * 0.44, -y * 0.44 - 0.8);
    }
    return p;
}

// The tip lies straight above the centre, and the round part runs from -30 degrees down through 90
// and up to 210 in 20-degree steps. The straight sides meet the arc smoothly only when the tip
// distance is twice the radius, as in "bleed" with 10.4 and 5.2.
Points drop(Vector2 c, double r, double tip) {
    Points p{{c.x, c.y - tip}};
    for (int i = 0; i <= 12; ++i) {
        double a = eng::deg_to_rad(-30 + 240.0 * i / 12);
        p.emplace_back(c.x + std::cos(a) * r, c.y + std::sin(a) * r);
    }
    return p;
}

// A strip wound outward from the middle, widening as it goes.
Points spiral() {
    Points out, in;
    const int n = 36;
    const double turns = 1.75 * eng::TAU;
    for (int i = 0; i <= n; ++i) {
        double t = turns * i / n;
        // The angle is in radians here. One full turn adds about 3.9 to the radius while the strip
        // is at most 2.0 wide, so neighbouring windings stay apart. The outer edge ends near 8.6.
        double r = 0.8 + t * 0.62;
        double w = 0.6 + 1.4 * i / n;
        Vector2 dir(std::cos(t), std::sin(t));
        out.push_back(dir * (r + w * 0.5));
        in.push_back(dir * std::max(0.0, r - w * 0.5));
    }
    // The outline goes out along the outer edge and must come back along the inner one. Without
    // the reversal it would jump back to the middle and cross itself.
    std::reverse(in.begin(), in.end());
    out.insert(out.end(), in.begin(), in.end());
    return out;
}

// The outline of overlapping round puffs seen from their middle, with a flat bottom.
Points cloud() { return puff_outline({{{-4.0, 1.4}, 3.4}, {{0.2, -1.4}, 4.6}, {{4.2, 1.2}, 3.4}}, 40, 4.4); }

// One row of the table. The name becomes the skin's name, the two colours paint the badge, and the
// glyph is built only when the figure builder calls it.
struct Icon {
    const char* name;
    Color rim, inner;
    std::function<Parts()> glyph;
};

// These pairs tell buffs from debuffs at a glance, so a change here recolours a whole group. The
// last three icons bring colours of their own.
const Color BuffRim(0.36, 0.8, 0.5), BuffInner(0.1, 0.26, 0.2);
const Color DebuffRim(0.88, 0.32, 0.36), DebuffInner(0.3, 0.08, 0.12);
const Color Ink(0.11, 0.09, 0.12);

std::vector<Icon> icons() {
    // The glyph functions run after this function has returned, so those that use this local must
    // capture it by value; a reference would dangle.
    const Color white(0.97, 0.96, 0.92);
    return {
        // Buffs.
        {"tough", BuffRim, BuffInner,
         [] {
             return Parts{
                 part(shield(), Color(0.78, 0.85, 0.96), Line),
                 plain({{-1.4, -7}, {1.4, -7}, {1.4, 6.2}, {0, 7.6}, {-1.4, 6.2}}, Color(0.52, 0.62, 0.86))};
         }},
        {"quick", BuffRim, BuffInner,
         [] {
             Points chevron{{-3, -6.5}, {0.5, -6.5}, {4.5, 0}, {0.5, 6.5}, {-3, 6.5}, {1, 0}};
             // The two copies sit 6.5 apart and together span -7 to 7, which keeps the pair
             // centred although the chevron itself is not.
             return Parts{part(moved(chevron, {-4, 0}), Color(1.0, 0.92, 0.45), Line),
                          part(moved(chevron, {2.5, 0}), Color(1.0, 0.92, 0.45), Line)};
         }},
        {"aware", BuffRim, BuffInner,
         [white] {
             Points eye;
             for (int i = 0; i <= 10; ++i) {
                 double t = -1.0 + 0.2 * i;
                 eye.emplace_back(7.5 * t, -4.6 * (1 - t * t));
             }
             // The lower lid runs back from right to left and skips both corners, since the upper
             // lid has already added them.
             for (int i = 9; i >= 1; --i) {
                 double t = -1.0 + 0.2 * i;
                 eye.emplace_back(7.5 * t, 4.6 * (1 - t * t));
             }
             return Parts{
                 part(eye, white, Line), plain(ellipse({0, 0}, 3.2, 3.2, 12), Color(0.3, 0.62, 0.96)),
                 plain(ellipse({0, 0}, 1.5, 1.5, 8), Ink), plain(ellipse({1.0, -1.1}, 0.7, 0.7, 6), white)};
         }},
        {"heart", BuffRim, BuffInner,
         [] {
             return Parts{part(heart(), Color(0.96, 0.36, 0.46), Line),
                          plain(ellipse({-3, -3.4}, 1.5, 1.0, 8), Color(1, 0.8, 0.84))};
         }},
        {"fleet", BuffRim, BuffInner,
         [] {
             Points feather;
             for (int i = 0; i <= 10; ++i) {
                 double t = -1.0 + 0.2 * i;
                 // Half an ellipse, scaled by 1.4 at the left end and 0.8 at the right, so the
                 // feather is fuller towards its base. The clamp keeps a rounding error at the
                 // ends from giving the square root a negative number.
                 feather.emplace_back(8.5 * t, -3.6 * std::sqrt(std::max(0.0, 1 - t * t)) * (1.1 - 0.3 * t));
             }
             for (int i = 9; i >= 1; --i) {
                 double t = -1.0 + 0.2 * i;
                 feather.emplace_back(8.5 * t, 3.6 * std::sqrt(std::max(0.0, 1 - t * t)) * (1.1 - 0.3 * t));
             }
             // The vane and its shaft are turned by the same angle so that the shaft stays on the
             // feather's axis. It stops at 6.5, short of the tip at 8.5.
             return Parts{part(turned(feather, -45), Color(0.76, 0.95, 1.0), Line),
                          plain(turned({{-8.5, -0.4}, {6.5, -0.4}, {6.5, 0.4}, {-8.5, 0.4}}, -45),
                                Color(0.3, 0.5, 0.62))};
         }},
        {"grin", BuffRim, BuffInner,
         [] {
             // Angles from 15 to 165 pass through 90, which is down on the screen, so the mouth
             // curves into a smile.
             return Parts{part(ellipse({0, 0}, 7.4, 7.4, 18), Color(1.0, 0.84, 0.3), Line),
                          plain(ellipse({-2.6, -2.2}, 1.1, 1.6, 8), Ink),
                          plain(ellipse({2.6, -2.2}, 1.1, 1.6, 8), Ink),
                          plain(band({0, 0.2}, 4.8, 3.2, 15, 165), Ink)};
         }},
        {"wired", BuffRim, BuffInner,
         [] {
             return Parts{part({{2.2, -8.5}, {-5, 1}, {-0.6, 1}, {-2.4, 8.5}, {5, -1.6}, {0.6, -1.6}},
                               Color(1.0, 0.9, 0.3), Line)};
         }},
        {"ionic", BuffRim, BuffInner,
         [] {
             // The small star starts at -45, so its tips fall on the diagonals, between the
             // directions of the large one's.
             return Parts{part(star(4, 8.2, 2.2), Color(0.5, 0.92, 1.0), Line),
                          part(moved(star(4, 3.2, 1.0, -45), {5, -5}), Color(0.85, 0.98, 1.0), 1.0)};
         }},
        {"lucid", BuffRim, BuffInner,
         [] {
             return Parts{
                 part({{-6.5, -2.5}, {-3.5, -6.5}, {3.5, -6.5}, {6.5, -2.5}, {0, 7.5}}, Color(0.8, 0.7, 1.0),
                      Line),
                 plain({{-6.5, -2.5}, {-3.5, -6.5}, {3.5, -6.5}, {6.5, -2.5}}, Color(0.93, 0.88, 1.0)),
                 plain({{-2.2, -2.5}, {2.2, -2.5}, {0, 6.2}}, Color(0.66, 0.55, 0.95))};
         }},
        {"amped", BuffRim, BuffInner,
         [] {
             return Parts{part(up_arrow(), Color(1.0, 0.62, 0.22), Line),
                          plain({{-1.2, -5.2}, {0, -6.4}, {0, 6}, {-1.2, 6}}, Color(1.0, 0.85, 0.55))};
         }},
        // Debuffs.
        {"toxin", DebuffRim, DebuffInner,
         [white] {
             Color green(0.58, 0.92, 0.32);
             return Parts{part(ellipse({-2.4, 2.6}, 4.0, 4.0, 14), green, Line),
                          part(ellipse({3.2, -0.8}, 2.9, 2.9, 12), green, Line),
                          part(ellipse({0.2, -5.6}, 1.9, 1.9, 10), green, Line),
                          plain(ellipse({-3.6, 1.4}, 1.1, 0.8, 8), white.with_alpha(0.8))};
         }},
        {"bleed", DebuffRim, DebuffInner,
         [white] {
             return Parts{part(drop({0, 2.2}, 5.2, 10.4), Color(0.95, 0.16, 0.22), Line),
                          plain(ellipse({-2.0, 2.4}, 1.2, 1.8, 8), white.with_alpha(0.7))};
         }},
        {"open", DebuffRim, DebuffInner,
         [] {
             // Both halves list the same four crack points, in opposite order. Move a crack point
             // in one and it must move in the other, or the edges no longer match.
             Points left{{-6.5, -7}, {0.4, -7}, {-1.2, -3}, {0.8, 0.5}, {-0.4, 7.6}, {-3.5, 4.5}, {-6.5, -1}};
             Points right{{0.4, -7}, {6.5, -7}, {6.5, -1}, {3.5, 4.5}, {-0.4, 7.6}, {0.8, 0.5}, {-1.2, -3}};
             Color steel(0.8, 0.82, 0.88);
             // Turning the halves 9 degrees opposite ways and shifting them 1.3 apart opens the
             // crack like a wedge: roughly 4.8 wide at the top, but only about 0.2 at the bottom.
             return Parts{part(moved(turned(left, -9), {-1.3, 0.2}), steel, Line),
                          part(moved(turned(right, 9), {1.3, 0.2}), steel, Line)};
         }},
        {"weak", DebuffRim, DebuffInner,
         [] {
             return Parts{part(flipped_y(up_arrow()), Color(1.0, 0.78, 0.74), Line),
                          plain({{-1.2, -6}, {0, -6}, {0, 6.4}, {-1.2, 5.2}}, Color(1.0, 0.92, 0.9))};
         }},
        {"slow", DebuffRim, DebuffInner,
         [] {
             Color wood(0.62, 0.42, 0.26), sand(0.96, 0.78, 0.4);
             return Parts{part({{-5.2, -6.6}, {5.2, -6.6}, {1.0, 0}, {5.2, 6.6}, {-5.2, 6.6}, {-1.0, 0}},
                               Color(0.86, 0.92, 0.96), Line),
                          plain({{-3.2, -3.6}, {3.2, -3.6}, {0, -0.6}}, sand),
                          plain({{-4.4, 6.3}, {4.4, 6.3}, {0, 2.4}}, sand),
                          part({{-7, -9}, {7, -9}, {7, -6.6}, {-7, -6.6}}, wood, 1.0),
                          part({{-7, 6.6}, {7, 6.6}, {7, 9}, {-7, 9}}, wood, 1.0)};
         }},
        {"warp_mind", DebuffRim, DebuffInner,
         [] { return Parts{part(spiral(), Color(0.86, 0.52, 1.0), 1.0)}; }},
        {"sapped", DebuffRim, DebuffInner,
         [] {
             Color shell(0.84, 0.86, 0.9);
             // The terminal comes first so that the case covers the 0.2 where they overlap. The
             // dark window and the single red cell then go on top of the case.
             return Parts{
                 part({{5.6, -2.2}, {7.6, -2.2}, {7.6, 2.2}, {5.6, 2.2}}, shell, 1.0),
                 part({{-7.6, -4.8}, {5.8, -4.8}, {5.8, 4.8}, {-7.6, 4.8}}, shell, Line),
                 plain({{-6, -3.2}, {4.2, -3.2}, {4.2, 3.2}, {-6, 3.2}}, Color(0.16, 0.1, 0.12)),
                 plain({{-5.2, -2.4}, {-3.0, -2.4}, {-3.0, 2.4}, {-5.2, 2.4}}, Color(0.96, 0.3, 0.24))};
         }},
        {"dazed", DebuffRim, DebuffInner,
         [] {
             Parts stars;
             for (double a : {-90.0, 30.0, 150.0}) {
                 // The same angle places a star and sets its turn, so each has one tip pointing
                 // straight away from the middle.
                 Vector2 at = Vector2(std::cos(eng::deg_to_rad(a)), std::sin(eng::deg_to_rad(a))) * 4.4;
                 stars.push_back(part(moved(star(5, 3.6, 1.5, a), at), Color(1.0, 0.9, 0.35), 1.0));
             }
             return stars;
         }},
        {"haunt", DebuffRim, DebuffInner,
         [] {
             Points ghost;
             // The dome runs from the left side over the top to the right, since 270 degrees is up
             // on the screen.
             for (int i = 0; i <= 10; ++i) {
                 double a = eng::deg_to_rad(180 + 18.0 * i);
                 ghost.emplace_back(std::cos(a) * 6, -1.5 + std::sin(a) * 6);
             }
             // The wavy hem goes on from the dome's right end, so its points must run from right
             // to left to close the outline without crossing it.
             for (Vector2 v :
                  {Vector2{6, 6.5}, {4, 4.6}, {2, 6.8}, {0, 4.6}, {-2, 6.8}, {-4, 4.6}, {-6, 6.5}})
                 ghost.push_back(v);
             return Parts{
                 part(ghost, Color(0.93, 0.91, 1.0), Line), plain(ellipse({-2.2, -1.6}, 1.2, 1.7, 8), Ink),
                 plain(ellipse({2.2, -1.6}, 1.2, 1.7, 8), Ink), plain(ellipse({0, 2.0}, 1.0, 1.3, 8), Ink)};
         }},
        {"dulled", DebuffRim, DebuffInner,
         [] {
             return Parts{part(cloud(), Color(0.72, 0.74, 0.8), Line),
                          plain({{-5, 2.4}, {5, 2.4}, {5, 3.2}, {-5, 3.2}}, Color(0.56, 0.58, 0.66))};
         }},
        // The staggered state, the heat target and the damage a skill deals.
        {"staggered", Color(0.97, 0.78, 0.22), Color(0.32, 0.24, 0.06),
         [] {
             return Parts{part(star(8, 8.4, 4.4), Color(1.0, 0.86, 0.28), Line),
                          plain(ellipse({0, 0}, 2.6, 2.6, 10), Color(1.0, 0.97, 0.72))};
         }},
        {"heat_target", Color(1.0, 0.52, 0.16), Color(0.3, 0.11, 0.04),
         [] {
             return Parts{part({{0, -8.6},
                                {2.2, -4.6},
                                {4.8, -6.0},
                                {5.8, -0.6},
                                {5.0, 4.0},
                                {2.5, 7.0},
                                {-2.5, 7.0},
                                {-5.0, 4.0},
                                {-5.8, -0.6},
                                {-4.6, -4.2},
                                {-2.4, -2.4}},
                               Color(1.0, 0.55, 0.15), Line),
                          plain({{0, -3.6}, {2.6, 0.6}, {2.4, 4.0}, {0, 6.0}, {-2.4, 4.0}, {-2.6, 0.8}},
                                Color(1.0, 0.88, 0.35))};
         }},
        {"damage", Color(0.95, 0.42, 0.26), Color(0.28, 0.08, 0.06),
         [] {
             Points burst = star(9, 8.4, 4.2);
             // Steps of 4 land only on even points, which are tips, so every second tip shrinks
             // from 8.4 to about 6.9. With nine tips, five are shortened, and the last of them
             // sits next to the first.
             for (size_t i = 0; i < burst.size(); i += 4) burst[i] = burst[i] * 0.82;
             return Parts{part(burst, Color(1.0, 0.95, 0.74), Line),
                          plain(ellipse({0, 0}, 2.4, 2.4, 10), Color(1.0, 0.6, 0.3))};
         }},
    };
}

}  // namespace

PropFigure effect_icon_figure() {
    PropRig r("effect_icon", 0.0);
    r.bone("root", nullptr);
    // Badge and glyph are siblings under the root, so moving the glyph leaves the disc and its
    // shine still.
    r.bone("badge", "root");
    r.bone("glyph", "root");
    int badge = r.slot("badge", "badge", "badge");
    int glyph = r.slot("glyph", "glyph", "glyph");
    int shine = r.slot("shine", "badge", "shine");
    // Attached through the rig and not to an icon's skin, so one shine serves all the icons.
    r.attach(shine, "shine", {plain(turned(ellipse({0, -8.2}, 3.6, 1.4, 10), -38), Color(1, 1, 1, 0.5))});
    for (const Icon& icon : icons()) {
        auto skin = std::make_shared<eng::Skin>(icon.name);
        // The attachment names must match those given to the slots above; that is how changing the
        // skin swaps the picture. The inner disc covers the middle of the larger one and leaves a
        // rim 2.6 wide.
        PropRig::attach(*skin, badge, "badge",
                        {part(ellipse({0, 0}, 13, 13, 24), icon.rim, 2.0),
                         plain(ellipse({0, 0}, 10.4, 10.4, 22), icon.inner)});
        PropRig::attach(*skin, glyph, "glyph", icon.glyph());
        r.rig.data->skins.push_back(skin);
    }

    // The motions an icon scene picks from; each loops.
    {
        Builder b(r.rig, "pulse", 1.4);
        // The last key repeats the first, here and in the other motions, so the loop closes
        // without a jump.
        b.scl("glyph", 0, 1, 1).scl("glyph", 0.7, 1.12, 1.12).scl("glyph", 1.4, 1, 1);
        b.tint("shine", 0, Color(1, 1, 1))
            .tint("shine", 0.7, Color(1, 1, 1, 0.4))
            .tint("shine", 1.4, Color(1, 1, 1));
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "bob", 1.6);
        // Offsets run from 0.6 below the glyph's place to 1.2 above it, so this loop begins low
        // and tilted, not at rest.
        b.pos("glyph", 0, 0, 0.6).pos("glyph", 0.8, 0, -1.2).pos("glyph", 1.6, 0, 0.6);
        b.rot("glyph", 0, -5).rot("glyph", 0.8, 5).rot("glyph", 1.6, -5);
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "spin", 2.4);
        // Even speed hides the seam of the loop: 180 degrees per 1.2 s in both halves. The end key
        // is 360 and not 0, which is the same pose but would turn the glyph back.
        b.linear().rot("glyph", 0, 0).rot("glyph", 1.2, 180).rot("glyph", 2.4, 360);
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "flicker", 0.6);
        // Width and height change in opposite directions, so the glyph wavers like a flame and
        // keeps nearly the same area: 0.93 by 1.1 is about 1.02.
        b.scl("glyph", 0, 1, 1).scl("glyph", 0.15, 0.93, 1.1).scl("glyph", 0.3, 1.04, 0.95);
        b.scl("glyph", 0.45, 0.97, 1.06).scl("glyph", 0.6, 1, 1);
        b.finish(View::FRONT, false, false);
    }
    {
        // A shudder, then stillness.
        Builder b(r.rig, "shake", 1.5);
        b.rot("glyph", 0, 0).rot("glyph", 0.08, -12).rot("glyph", 0.16, 10).rot("glyph", 0.24, -7);
        // The swings die away to zero by 0.42 s. The second zero key, at 1.5 s, holds the glyph
        // still for the rest of the loop.
        b.rot("glyph", 0.32, 4).rot("glyph", 0.42, 0).rot("glyph", 1.5, 0);
        b.finish(View::FRONT, false, false);
    }
    {
        // The eye shuts for a blink near the end of each loop.
        Builder b(r.rig, "blink", 2.4);
        // The key at 1.9 s holds the eye open until then; without it the lid would sink slowly
        // from the start. It closes in 0.1 s to 0.12 of its height and is open again at 2.12 s.
        b.scl("glyph", 0, 1, 1).scl("glyph", 1.9, 1, 1).scl("glyph", 2.0, 1, 0.12).scl("glyph", 2.12, 1, 1);
        b.scl("glyph", 2.4, 1, 1);
        b.finish(View::FRONT, false, false);
    }
    return {"effect/effect_icon", r.rig.data};
}

}  // namespace figure_maker
