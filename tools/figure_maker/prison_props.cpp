/*
 * Builds four small props, each on a rig of its own. Each function adds bones, then slots, then
 * the shapes worn in those slots, and last fills one Builder per animation and closes it with
 * finish. Moving pieces hang on their own bones, so a key on a parent carries its children along.
 * A figure stands on y = 0 with negative y upwards, and each shape is drawn relative to its slot's
 * bone.
 */
#include <cmath>

#include "tools/figure_maker/builder.h"
#include "tools/figure_maker/prop_rig.h"
#include "tools/figure_maker/props.h"
#include "tools/figure_maker/shapes.h"

namespace figure_maker {

namespace {

// A violet puff of five lobes round a pale core. "animation" loops the lobes breathing for 1.6 s;
// "spread" (0.5 s) swells it out of nothing, and played backwards folds it away again.
PropFigure gambler_cloud() {
    // Slots take the names of their lobe bones, so one string serves both scl, which moves the
    // bone, and tint, which colours the slot.
    PropRig r("gambler_cloud", 0.0);
    r.bone("root", nullptr);
    r.bone("puff", "root");
    const char* lobes[] = {"lobe_0", "lobe_1", "lobe_2", "lobe_3", "lobe_4"};
    const eng::Vector2 at[] = {{-34, -8}, {-16, -24}, {8, -28}, {30, -12}, {0, -6}};
    const double size[] = {20, 24, 26, 21, 30};
    // Each lobe has its own bone at its centre, so it swells in place instead of drifting.
    for (int i = 0; i < 5; ++i) r.bone(lobes[i], "puff", at[i]);
    const Color rim(0.46, 0.36, 0.62, 0.85), core(0.78, 0.72, 0.9, 0.8);
    for (int i = 0; i < 5; ++i) {
        int slot = r.slot(lobes[i], lobes[i], lobes[i]);
        // The pale core sits up and to the left by a fifth of the lobe's size: for size 30 it is
        // centred at (-6, -6) with radii 15 and 12.
        r.attach(slot, lobes[i],
                 {part(ellipse({0, 0}, size[i], size[i] * 0.8, 16), rim, 1.4),
                  plain(ellipse({-size[i] * 0.2, -size[i] * 0.2}, size[i] * 0.5, size[i] * 0.4, 12), core)});
    }
    {
        Builder b(r.rig, "animation", 1.6);
        for (int i = 0; i < 5; ++i) {
            // The lag is a fifth of the loop, so the lobes peak in turn at 0.8, 1.12, 1.44, 0.16
            // and 0.48 s; fmod wraps the last two back into the loop. Odd lobes widen to 1.06
            // while flattening to 0.94, and even lobes do the reverse. No peak lands on 0 or 1.6,
            // where the loop needs scale 1.
            const double lag = 0.32 * i, s = 1.0 + 0.06 * (i % 2 ? 1 : -1);
            b.scl(lobes[i], 0, 1, 1)
                .scl(lobes[i], std::fmod(0.8 + lag, 1.6), s, 2 - s)
                .scl(lobes[i], 1.6, 1, 1);
        }
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "spread", 0.5);
        // Scaling the parent bone grows the lobes and the gaps between them together. It
        // overshoots at 0.35 s before settling.
        b.scl("puff", 0, 0.05, 0.05).scl("puff", 0.35, 1.12, 1.08).scl("puff", 0.5, 1, 1);
        for (const char* lobe : lobes) b.tint(lobe, 0, Color(1, 1, 1, 0)).tint(lobe, 0.3, Color(1, 1, 1, 1));
        b.finish(View::FRONT, false, false);
    }
    // The rig builder is local; the figure carries its skeleton data out.
    return {"npc/gambler_cloud", r.rig.data};
}

// A wooden notice board on a post with a paper pinned to it. "animation" sways it gently (2 s loop),
// "activate" pops the board once (0.3 s) and "activ" lets the paper glow while it is read (1 s loop).
PropFigure info_sign() {
    PropRig r("info_sign", 0.0);
    r.bone("root", nullptr);
    r.bone("board", "root", {0, -44});
    // As a child of the board, the paper follows its sway and its pop without keys of its own.
    r.bone("paper", "board", {0, 0});
    int post = r.slot("post", "root", "post");
    int board = r.slot("board", "board", "board");
    int paper = r.slot("paper", "paper", "paper");
    const Color wood(0.5, 0.33, 0.19), dark(0.36, 0.23, 0.13), sheet(0.93, 0.89, 0.76), ink(0.3, 0.26, 0.22);
    // The post belongs to the root, so it stands still while the board moves. It reaches up to -40
    // and the board's lower edge is at -44 + 18 = -26, so 14 px overlap and no gap opens between
    // them.
    r.attach(post, "post", {part({{-4, -40}, {4, -40}, {4, 0}, {-4, 0}}, dark, 1.6)});
    r.attach(board, "board", {part({{-30, -20}, {30, -20}, {30, 18}, {-30, 18}}, wood, 2.0)});
    r.attach(paper, "paper",
             {part({{-16, -14}, {16, -14}, {16, 12}, {-16, 12}}, sheet, 1.2),
              plain({{-11, -8}, {11, -8}, {11, -6}, {-11, -6}}, ink),
              plain({{-11, -2}, {8, -2}, {8, 0}, {-11, 0}}, ink),
              plain({{-11, 4}, {10, 4}, {10, 6}, {-11, 6}}, ink)});
    {
        Builder b(r.rig, "animation", 2.0);
        // The board turns about its bone near its middle, not about the foot of the post.
        b.loop_rot("board", {{0, 0}, {0.5, 1.5}, {1, 0}});
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "activate", 0.3);
        b.scl("board", 0, 1, 1).scl("board", 0.12, 1.12, 1.12).scl("board", 0.3, 1, 1);
        b.finish(View::FRONT, false, false);
    }
    {
        Builder b(r.rig, "activ", 1.0);
        // Red and green rise above 1 while blue stays put, so the paper brightens towards yellow.
        // Equal end colours close the loop.
        b.tint("paper", 0, Color(1, 1, 1))
            .tint("paper", 0.5, Color(1.25, 1.2, 1.0))
            .tint("paper", 1.0, Color(1, 1, 1));
        b.finish(View::FRONT, false, false);
    }
    return {"props/info_sign", r.rig.data};
}

// The party's outpost banner: a tall pole with a red pennant and a gold coin, waving in a 1.8 s loop
// ("animation").
PropFigure outpost_banner() {
    PropRig r("outpost_banner", 0.0);
    r.bone("root", nullptr);
    r.bone("flag", "root", {2, -96});
    // The flag's cloth is 36 wide and the tip starts at 34, so they overlap by 2 px and the joint
    // stays covered as the tip swings.
    r.bone("flag_tip", "flag", {34, 0});
    int pole = r.slot("pole", "root", "pole");
    int flag = r.slot("flag", "flag", "flag");
    int tip = r.slot("flag_tip", "flag_tip", "flag_tip");
    const Color wood(0.45, 0.3, 0.17), cloth(0.72, 0.16, 0.14), gold(0.95, 0.78, 0.3);
    r.attach(pole, "pole",
             {part({{-3, -104}, {3, -104}, {3, 0}, {-3, 0}}, wood, 1.6),
              part(ellipse({0, -106}, 5, 5, 10), gold, 1.2)});
    r.attach(flag, "flag",
             {part({{0, 0}, {36, 2}, {36, 34}, {0, 36}}, cloth, 1.8),
              part(ellipse({16, 18}, 7, 7, 12), gold, 1.2)});
    // The point at (10, 20) cuts the notch of a forked end.
    r.attach(tip, "flag_tip", {part({{0, 2}, {18, 10}, {10, 20}, {18, 30}, {0, 34}}, cloth, 1.8)});
    Builder b(r.rig, "animation", 1.8);
    b.loop_rot("flag", {{0, 0}, {0.5, -4}, {1, 0}});
    // The tip's angle adds to the flag's: 6 degrees at the loop's ends and -4 - 8 = -12 at half
    // time, so the loose end swings further than the cloth at the pole.
    b.loop_rot("flag_tip", {{0, 6}, {0.5, -8}, {1, 6}});
    b.finish(View::FRONT, false, false);
    return {"props/outpost_banner", r.rig.data};
}

// The outpost's counter: a plank counter on a front panel, an open ledger, a coin box and a small
// lamp. "animation" loops for 2.4 s: the lamp's flame flickers and the ledger's page lifts a little.
PropFigure outpost_counter() {
    PropRig r("outpost_counter", 0.0);
    r.bone("root", nullptr);
    // The page turns about the book's middle, x = -14, where the left sheet ends. From there it
    // covers -14 to 10, at the same height as that sheet.
    r.bone("page", "root", {-14, -50});
    // Centred over the lamp; the flame's lower edge reaches -69.5, just inside the lamp's top at
    // -70, so the two stay joined.
    r.bone("flame", "root", {38, -74});
    int front = r.slot("front", "root", "front");
    int top = r.slot("top", "root", "top");
    int ledger = r.slot("ledger", "root", "ledger");
    int page = r.slot("page", "page", "page");
    int box = r.slot("box", "root", "box");
    int lamp = r.slot("lamp", "root", "lamp");
    int flame = r.slot("flame", "flame", "flame");
    const Color wood(0.5, 0.33, 0.19), dark(0.36, 0.23, 0.13), sheet(0.93, 0.89, 0.76), ink(0.3, 0.26, 0.22);
    const Color cover(0.55, 0.14, 0.12), brass(0.86, 0.68, 0.3), fire(1.0, 0.72, 0.28, 0.95);
    // The half-clear strips let the dark panel show through and read as plank lines.
    r.attach(front, "front",
             {part({{-56, -46}, {56, -46}, {56, 0}, {-56, 0}}, dark, 1.8),
              plain({{-50, -30}, {50, -30}, {50, -27}, {-50, -27}}, wood.with_alpha(0.6)),
              plain({{-50, -14}, {50, -14}, {50, -11}, {-50, -11}}, wood.with_alpha(0.6))});
    // Overhangs the front panel by 6 px on each side and covers its top edge by 2 px. The box and
    // the lamp stand on its upper edge at -54.
    r.attach(top, "top", {part({{-62, -54}, {62, -54}, {62, -44}, {-62, -44}}, wood, 1.8)});
    r.attach(ledger, "ledger",
             {part({{-40, -60}, {12, -60}, {12, -53}, {-40, -53}}, cover, 1.2),
              part({{-38, -62}, {-14, -62}, {-14, -55}, {-38, -55}}, sheet, 1.0),
              plain({{-35, -60}, {-18, -60}, {-18, -59}, {-35, -59}}, ink)});
    r.attach(page, "page",
             {part({{0, -12}, {24, -12}, {24, -5}, {0, -5}}, sheet, 1.0),
              plain({{3, -10}, {20, -10}, {20, -9}, {3, -9}}, ink)});
    r.attach(box, "box",
             {part({{16, -66}, {32, -66}, {32, -54}, {16, -54}}, brass, 1.2),
              plain(ellipse({24, -68}, 5, 2, 10), Color(0.98, 0.85, 0.4))});
    r.attach(lamp, "lamp",
             {part({{34, -70}, {42, -70}, {43, -54}, {33, -54}}, dark, 1.2),
              plain({{35, -68}, {41, -68}, {41, -58}, {35, -58}}, fire.with_alpha(0.5))});
    r.attach(flame, "flame", {plain(ellipse({0, 0}, 2.5, 4.5, 10), fire)});
    Builder b(r.rig, "animation", 2.4);
    // Whenever the flame narrows it grows taller, and the reverse, so it flickers without seeming
    // to change size much. It returns to 1 at 2.4 s to close the loop.
    b.scl("flame", 0, 1, 1)
        .scl("flame", 0.6, 0.85, 1.15)
        .scl("flame", 1.2, 1.05, 0.9)
        .scl("flame", 1.8, 0.9, 1.1);
    b.scl("flame", 2.4, 1, 1);
    // Six degrees raise the page's outer edge by about 2.5 px, 24 px from the hinge.
    b.rot("page", 0, 0).rot("page", 1.2, -6).rot("page", 2.4, 0);
    b.finish(View::FRONT, false, false);
    return {"props/outpost_counter", r.rig.data};
}

}  // namespace

// Builds the rigs anew on each call.
std::vector<PropFigure> prison_prop_figures() {
    return {gambler_cloud(), info_sign(), outpost_banner(), outpost_counter()};
}

}  // namespace figure_maker
