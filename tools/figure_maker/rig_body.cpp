/*
 * Draws body, clothes and weapons as polygons in the space of the bone each slot hangs on. Each
 * piece goes into the wardrobe under a slot name and a view suffix, and build_rig uses the front
 * shape where a view has none of its own. An assignment replaces an entry, while push_back lays a
 * part over those already there, so the order of the blocks matters.
 */
#include <cmath>

#include "tools/figure_maker/rig_wardrobe.h"

namespace figure_maker {

using eng::ShapePart;

void dress_body(const Look& l, Wardrobe& w) {
    double tl = l.torso_length;
    w[{"torso", ""}] = {part(trapezoid(-3, l.waist, tl, l.torso_width, 4), l.top)};
    w[{"torso", "_side"}] = {part(trapezoid(-3, l.waist * 0.75, tl, l.torso_width * 0.72, 4), l.top)};
    // A back of its own keeps the front's decoration out of the back view, which would otherwise
    // fall back to the front shape. The dummy and spiky blocks replace it with a copy of the
    // front.
    w[{"torso", "_back"}] = {part(trapezoid(-3, l.waist, tl, l.torso_width, 4), darker(l.top, 0.9))};
    if (l.style == Style::THROW) {
        // Motley diamonds down the front.
        std::vector<ShapePart>& t = w[{"torso", ""}];
        // Three diamonds end to end, 4 to 13, 13 to 22 and 22 to 31, whatever the torso's length.
        for (int i = 0; i < 3; ++i) {
            double x = 4 + i * 9;
            Points d = {{x, 0}, {x + 4.5, -5}, {x + 9, 0}, {x + 4.5, 5}};
            t.push_back(plain(d, l.accent));
        }
    }
    if (l.dummy) {
        // A plank across the shoulders, the arms' crossbar.
        w[{"torso", ""}].push_back(
            part(trapezoid(tl - 8, l.torso_width + 14, tl - 3, l.torso_width + 14, 1), l.bottom));
        w[{"torso", "_side"}].push_back(part(trapezoid(tl - 8, 4, tl - 3, 4, 1), l.bottom));
        w[{"torso", "_back"}] = w[{"torso", ""}];
    }
    if (l.spiky) {
        // Bone spikes along the shoulders.
        Color bone(0.92, 0.88, 0.76);
        for (int i = 0; i < 3; ++i) {
            // Steps inward by 6: a torso width of 16 gives 14, 8 and 2 on either side, with tips
            // at tl + 9, tl + 7 and tl + 5.
            double y = l.torso_width - 2 - i * 6;
            for (double side : {-1.0, 1.0}) {
                Points spike = {
                    {tl - 3, side * (y - 2.5)}, {tl + 9 - i * 2, side * (y + 2)}, {tl - 3, side * (y + 2.5)}};
                w[{"torso", ""}].push_back(part(spike, bone, 1.2));
            }
        }
        // Copies the front as it stands, spikes included. The breastplate and sash are added later
        // and so stay off the back.
        w[{"torso", "_back"}] = w[{"torso", ""}];
        for (int i = 0; i < 3; ++i) {
            // The side view looks left, so positive y is the figure's back and these spikes run
            // down the spine.
            Points spike = {{tl - 6 - i * 9, 6}, {tl - 10 - i * 9, 15}, {tl - 12 - i * 9, 6}};
            w[{"torso", "_side"}].push_back(part(spike, bone, 1.2));
        }
    }
    if (l.armored) {
        // A breastplate with the Imperium's gold band, and pauldrons.
        w[{"torso", ""}].push_back(
            part(trapezoid(6, l.waist - 1, tl - 2, l.torso_width - 2, 4), l.metal, 1.6));
        w[{"torso", ""}].push_back(
            plain(trapezoid(tl * 0.45, l.waist, tl * 0.45 + 3, l.waist + 1, 0.5), l.accent));
        w[{"torso", "_side"}].push_back(
            part(trapezoid(6, l.waist * 0.7, tl - 2, l.torso_width * 0.66, 4), l.metal, 1.6));
        w[{"upper_arm", ""}] = {part(capsule(16, l.limb, l.limb * 0.92), l.top),
                                part(ellipse({2, 0}, 7, l.limb + 3, 12), l.metal, 1.4)};
    }
    if (l.mask) {
        // A sash across the chest.
        w[{"torso", ""}].push_back(plain(
            {{tl - 2, -l.torso_width + 2}, {tl - 2, -l.torso_width + 7}, {2, l.waist - 1}, {2, l.waist - 6}},
            l.accent));
    }
    // Slightly wider than the torso at the waist, so the belt covers its edge.
    w[{"belt", ""}] = {part(trapezoid(0, l.waist + 0.5, 5, l.waist + 0.8, 1), darker(l.bottom, 0.7), 1.4)};
    w[{"belt", "_side"}] = {
        part(trapezoid(0, l.waist * 0.78, 5, l.waist * 0.8, 1), darker(l.bottom, 0.7), 1.4)};
    if (l.robe) {
        double len = l.leg * 1.75;
        w[{"skirt", ""}] = {part(trapezoid(-2, l.waist + 1, len, l.waist + 7, 3), l.bottom)};
        w[{"skirt", "_side"}] = {part(trapezoid(-2, l.waist * 0.8, len, l.waist * 0.8 + 6, 3), l.bottom)};
    }
    if (l.cape) {
        // Equal to the cape bone's length in build_rig, so the cloth ends where the bone does. The
        // skirt above is matched to its bone in the same way.
        double len = tl + l.leg * 1.3;
        Color cloak = l.headwear == Headwear::REAPER_HOOD ? darker(l.top, 0.7) : darker(l.top, 0.85);
        w[{"cape", ""}] = {part(trapezoid(0, l.torso_width + 1, len, l.torso_width + 8, 3), cloak)};
        w[{"cape", "_back"}] = {part(trapezoid(0, l.torso_width + 1, len, l.torso_width + 7, 3), cloak)};
        w[{"cape", "_side"}] = {part(trapezoid(0, 6, len, 12, 3), cloak)};
    }
    if (l.scarf) w[{"scarf", ""}] = {part(trapezoid(0, 4, 22, 2.5, 2), l.accent)};

    // Limbs: sleeves to the elbow, then skin; legs in trousers down to the boots.
    Color sleeve = l.top;
    Color fore = l.robe || l.headwear == Headwear::REAPER_HOOD ? l.top : l.skin;
    if (l.dummy) fore = l.top;
    // For armor this assignment would replace the sleeve and pauldron already set above.
    if (!l.armored) w[{"upper_arm", ""}] = {part(capsule(16, l.limb, l.limb * 0.92), sleeve)};
    w[{"forearm", ""}] = {part(capsule(14, l.limb * 0.9, l.limb * 0.8), fore)};
    Color hand = l.weapon == Weapon::WRAPS ? Color(0.96, 0.94, 0.88) : l.skin;
    if (l.dummy) hand = darker(l.skin, 0.9);
    // Wrapped fists are larger: a limb of 4 gives 5.4 instead of 4.4.
    double hr = l.limb * (l.weapon == Weapon::WRAPS ? 1.35 : 1.1);
    w[{"hand", ""}] = {part(ellipse({2.5, 0}, hr, hr, 12), hand)};
    if (l.dummy) {
        // Filled under the left slots' whole names. With no shared "thigh", "shin" or "foot" entry
        // the other leg slots stay empty, so the dummy stands on one post that spans both leg
        // lengths.
        w[{"thigh_l", ""}] = {part(capsule(l.leg * 2 + 2, 2.6, 2.6), Color(0.5, 0.36, 0.22))};
        w[{"foot_l", ""}] = {part(trapezoid(-2, 12, 4, 12, 1.5), Color(0.42, 0.3, 0.18))};
        w[{"foot_l", "_side"}] = w[{"foot_l", ""}];
    } else {
        w[{"thigh", ""}] = {part(capsule(l.leg, l.leg_width, l.leg_width * 0.92), l.bottom)};
        // The boot is drawn over the trouser leg and a little wider. With a leg of 20 it starts at
        // 11 and is 9 long, so it ends at the ankle.
        w[{"shin", ""}] = {
            part(capsule(l.leg, l.leg_width * 0.9, l.leg_width * 0.8), l.bottom),
            part(moved(capsule(l.leg * 0.45, l.leg_width * 0.95, l.leg_width * 0.85), {l.leg * 0.55, 0}),
                 l.boots)};
        // Foot space runs along the shin: x down, y toward the figure's front in the side view.
        w[{"foot", ""}] = {part(ellipse({1.5, 0}, 4, l.leg_width * 1.05, 12), l.boots)};
        w[{"foot", "_side"}] = {part(ellipse({1.5, 3.5}, 4, l.leg_width * 1.5, 12), l.boots)};
    }

    // Weapons, drawn along +x of the weapon bone.
    Color wood(0.5, 0.34, 0.2);
    Color grip = darker(wood, 0.7);
    switch (l.weapon) {
        case Weapon::DAGGERS: {
            std::vector<ShapePart> dagger = {
                part(trapezoid(-3, 1.6, 5, 1.6, 0.5), grip), part(trapezoid(5, 4, 7, 4, 0.5), l.accent, 1.2),
                part({{7, -2.4}, {19, -1.6}, {24, 0}, {19, 1.6}, {7, 2.4}}, l.metal, 1.4)};
            w[{"weapon", ""}] = dagger;
            w[{"offhand", ""}] = dagger;
            break;
        }
        case Weapon::HAMMER:
            w[{"weapon", ""}] = {part(trapezoid(-10, 2.2, 40, 2.2, 1), wood),
                                 part(trapezoid(34, 12, 50, 12, 2), l.metal),
                                 plain(trapezoid(37, 12, 39, 12, 0.5), darker(l.metal, 0.75))};
            break;
        case Weapon::CLUB:
            if (l.spiky) {
                // A log of a club, studded.
                w[{"weapon", ""}] = {part({{-6, -3}, {34, -8}, {40, -5}, {40, 5}, {34, 8}, {-6, 3}}, wood)};
                // Studs start at 16, 24 and 32 along both edges and stand out to 12, past the
                // log's widest edge at 8.
                for (int i = 0; i < 3; ++i)
                    for (double side : {-1.0, 1.0})
                        w[{"weapon", ""}].push_back(part(
                            {{16.0 + i * 8, side * 5}, {20.0 + i * 8, side * 12}, {24.0 + i * 8, side * 6}},
                            Color(0.92, 0.88, 0.76), 1.0));
            } else {
                w[{"weapon", ""}] = {part({{-4, -2}, {26, -5}, {30, -3}, {30, 3}, {26, 5}, {-4, 2}}, wood)};
            }
            break;
        case Weapon::SPEAR:
            // The shaft runs to 54 and the head starts at 52, so the two overlap without a gap.
            w[{"weapon", ""}] = {part(trapezoid(-24, 1.8, 54, 1.8, 0.8), wood),
                                 part({{52, -4}, {66, 0}, {52, 4}}, l.metal, 1.4),
                                 plain(trapezoid(48, 3, 52, 3, 0.5), l.accent)};
            break;
        case Weapon::CLEAVER:
            w[{"weapon", ""}] = {part(trapezoid(-3, 1.8, 6, 1.8, 0.5), grip),
                                 part({{6, -3}, {26, -3}, {28, 1}, {26, 9}, {6, 9}}, l.metal, 1.4)};
            break;
        case Weapon::BALLS:
            w[{"weapon", ""}] = {part(ellipse({3, 0}, 5.5, 5.5, 14), Color(1.0, 0.85, 0.3)),
                                 plain(trapezoid(1, 5, 5, 5, 1), l.accent)};
            w[{"offhand", ""}] = {part(ellipse({3, 0}, 5.5, 5.5, 14), Color(0.4, 0.8, 1.0)),
                                  plain(ellipse({3, 0}, 2, 2, 8), Color(1, 1, 1))};
            break;
        case Weapon::BOW: {
            // The outline follows the outer arc from -70 to 70 degrees and returns along the inner
            // one. At angle 0 they lie at x 8 and 4.5, which makes the middle 3.5 thick.
            Points bow;
            for (int i = 0; i <= 12; ++i) {
                double a = eng::deg_to_rad(-70 + 140.0 * i / 12);
                bow.emplace_back(std::cos(a) * 26 - 18, std::sin(a) * 26);
            }
            // Runs backward so that the outline stays one closed band; counting up would make it
            // cross itself.
            for (int i = 12; i >= 0; --i) {
                double a = eng::deg_to_rad(-70 + 140.0 * i / 12);
                bow.emplace_back(std::cos(a) * 22.5 - 18, std::sin(a) * 23.5);
            }
            w[{"offhand", ""}] = {part(bow, wood),
                                  plain(trapezoid(-9.5, 0.5, -8.6, 0.5, 0.1), Color(0.95, 0.95, 0.9))};
            // The string gets new points that reach the outer arc's ends, 26 * sin(70) = 24.4, and
            // prepare runs again because the points changed.
            w[{"offhand", ""}].back().points = {{-9.2, -24.4}, {-8.4, -24.4}, {-8.4, 24.4}, {-9.2, 24.4}};
            w[{"offhand", ""}].back().prepare();
            w[{"weapon", ""}] = {
                part(trapezoid(-4, 0.9, 22, 0.9, 0.2), wood, 1.0),
                part({{22, -2.5}, {28, 0}, {22, 2.5}}, l.metal, 1.0),
                plain({{-6, -2.5}, {-2, -0.8}, {-2, 0.8}, {-6, 2.5}}, Color(0.9, 0.3, 0.25))};
            break;
        }
        case Weapon::SCYTHE:
            // The blade leaves the shaft between 52 and 60 and curves to its point at {42, 34};
            // build_rig's weapon_tip at 56 marks the blade's root, not that point.
            w[{"weapon", ""}] = {
                part(trapezoid(-14, 1.8, 58, 1.8, 0.8), Color(0.28, 0.2, 0.26)),
                part({{58, -2}, {60, 6}, {54, 22}, {42, 34}, {47, 20}, {51, 8}, {52, -2}}, l.metal)};
            break;
        // With no shape set, build_rig finds nothing for the weapon slot and lists no attachment
        // for it in the views.
        case Weapon::WRAPS:
        case Weapon::NONE: break;
    }
}

}  // namespace figure_maker
