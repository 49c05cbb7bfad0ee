#include <cmath>
#include <string>
#include <vector>

#include "tools/figure_maker/builder.h"
#include "tools/figure_maker/prop_rig.h"
#include "tools/figure_maker/props.h"
#include "tools/figure_maker/shapes.h"

namespace figure_maker {

namespace {

using Parts = std::vector<eng::ShapePart>;

// The prison grounds' greens: cold and a little grey, so they sit on the flagstones and dirt.
const Color GrassDark(0.2, 0.3, 0.18), GrassMid(0.3, 0.42, 0.23), GrassLight(0.45, 0.56, 0.3);
const Color LeafDeep(0.14, 0.22, 0.15), LeafDark(0.19, 0.3, 0.18), LeafMid(0.25, 0.38, 0.21),
    LeafLight(0.36, 0.5, 0.27);
const Color Bark(0.37, 0.29, 0.23), BarkDark(0.25, 0.19, 0.15), BarkLight(0.5, 0.41, 0.32),
    Moss(0.33, 0.42, 0.22);
const Color Shadow(0.05, 0.06, 0.05, 0.28);

// A blade standing on its base at the bone, bending over by `lean` at its tip.
Points blade(double width, double height, double lean) {
    Points left, right;
    const int n = 4;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const double x = lean * t * t, y = -height * t, w = width * 0.5 * (1.0 - t * 0.92);
        left.emplace_back(x - w, y);
        right.emplace_back(x + w, y);
    }
    Points p = left;
    for (int i = n; i >= 0; --i) p.push_back(right[size_t(i)]);
    return p;
}

// A sine-like loop of a bone's angle: amplitude, phase (0 to 1) and a lean it sways about.
void sway(Builder& b, const char* bone, double amplitude, double phase, double lean) {
    for (int k = 0; k <= 4; ++k) {
        const double angle = lean + amplitude * std::sin(eng::TAU * (phase + k / 4.0));
        b.rot(bone, b.duration() * k / 4.0, std::round(angle * 100) / 100);
    }
}

struct Blade {
    double x, width, height, lean;
    Color fill;
};

// A tuft of blades on a soft shadow; "blow" sways them one after another in a 2.4 s loop, which the
// map plays twice as fast.
PropFigure grass_tuft(const std::string& name, const std::vector<Blade>& blades) {
    PropRig r(name, 0.0);
    r.bone("root", nullptr);
    int shadow = r.slot("shadow", "root", "shadow");
    r.attach(shadow, "shadow", {plain(ellipse({0, 0}, 13, 3.5, 14), Shadow)});
    std::vector<std::string> names;
    for (size_t i = 0; i < blades.size(); ++i) names.push_back("blade_" + std::to_string(i));
    for (size_t i = 0; i < blades.size(); ++i) {
        const Blade& b = blades[i];
        r.bone(names[i].c_str(), "root", {b.x, 0});
        int slot = r.slot(names[i].c_str(), names[i].c_str(), names[i]);
        r.attach(slot, names[i], {part(blade(b.width, b.height, b.lean), b.fill, 1.0)});
    }
    Builder b(r.rig, "blow", 2.4);
    for (size_t i = 0; i < blades.size(); ++i) {
        const double amplitude = 5.0 + 2.0 * double(i % 3);
        sway(b, names[i].c_str(), amplitude, 0.13 * double(i), 3.0);
    }
    b.finish(View::FRONT, false, false);
    return {"zone/imperium_prison/lumberge_path/" + name, r.rig.data};
}

// A leafy crown round `centre`: its outline of puffs, a shaded underside and lit puffs up and left.
// `variant` changes the puffs' count and sizes so the three crowns of a branch differ.
Parts crown(Vector2 centre, double size, int variant, Color fill) {
    std::vector<Puff> puffs{{{0, 0}, size * 0.62}};
    const int n = 5 + variant;
    for (int i = 0; i < n; ++i) {
        const double a = eng::deg_to_rad(-90.0 + 360.0 * i / n + 23.0 * variant);
        const double ring = size * (0.5 + 0.06 * ((i + variant) % 2));
        puffs.push_back(
            {{std::cos(a) * ring, std::sin(a) * ring * 0.8}, size * (0.36 + 0.07 * ((i + variant) % 3))});
    }
    Parts parts{part(moved(puff_outline(puffs, 48), centre), fill, 1.6)};
    const Color shade(fill.r * 0.72, fill.g * 0.72, fill.b * 0.72);
    parts.push_back(plain(moved(ellipse({0, size * 0.42}, size * 0.7, size * 0.28, 16), centre), shade));
    const Color lit(std::min(1.0, fill.r * 1.35), std::min(1.0, fill.g * 1.3), std::min(1.0, fill.b * 1.3));
    parts.push_back(
        plain(moved(ellipse({-size * 0.3, -size * 0.32}, size * 0.3, size * 0.2, 12), centre), lit));
    parts.push_back(
        plain(moved(ellipse({size * 0.22, -size * 0.45}, size * 0.16, size * 0.11, 10), centre), lit));
    return parts;
}

struct Branch {
    const char* name;
    const char* parent;
    Vector2 at;      // where the crown hangs from its bone's parent
    Vector2 centre;  // the crown's middle from that point
    double size;
    Color fill;
    double duration;
};

}  // namespace

// A grove tree of the prison grounds, about 250 px tall, standing on its trunk's foot. Skins "back1"
// to "right3" are the crowns of its four branches, "t1" to "t4" the trunk's pieces (foot, bole and two
// limbs) and "t1_1" to "t4_2" their marks (roots, knots, moss); the default skin wears the first of
// each. "back1", "left1", "mid1" and "right1" sway one crown each; "blow" leans the bole.
PropFigure grove_tree_figure() {
    PropRig r("grove_tree", 0.2);
    // Drawn a third larger than the units' scale, so a tree stands well over a hero.
    r.bone("root", nullptr, {}, {1.3, 1.3});
    r.bone("t1", "root");
    r.bone("t2", "t1", {0, -34});
    r.bone("t3", "t2", {-2, -34});
    r.bone("t4", "t2", {2, -40});
    const Branch branches[] = {
        {"back", "t2", {0, -62}, {0, -40}, 50, LeafDeep, 3.6},
        {"left", "t3", {-22, -20}, {-14, -22}, 36, LeafDark, 3.0},
        {"mid", "t2", {2, -84}, {0, -30}, 40, LeafMid, 3.3},
        {"right", "t4", {22, -18}, {16, -24}, 34, LeafDark, 2.8},
    };
    for (const Branch& b : branches) r.bone(b.name, b.parent, b.at);

    int shadow = r.slot("shadow", "root", "shadow");
    r.attach(shadow, "shadow", {plain(ellipse({0, 0}, 44, 11, 20), Shadow)});
    int back = r.slot("back", "back", "back");
    int t[5], deco[5];
    for (int n = 1; n <= 4; ++n) {
        const std::string bone = "t" + std::to_string(n), mark = bone + "_mark";
        t[n] = r.slot(bone.c_str(), bone.c_str(), bone);
        deco[n] = r.slot(mark.c_str(), bone.c_str(), mark);
    }
    int left = r.slot("left", "left", "left");
    int right = r.slot("right", "right", "right");
    int mid = r.slot("mid", "mid", "mid");
    const int crown_slot[] = {back, left, mid, right};

    auto add_skin = [&](const std::string& name, int slot, const std::string& attachment, Parts parts) {
        auto skin = std::make_shared<eng::Skin>(name);
        PropRig::attach(*skin, slot, attachment, parts);
        r.rig.data->skins.push_back(skin);
        if (name.back() == '1') PropRig::attach(*r.skin, slot, attachment, std::move(parts));
    };
    for (int i = 0; i < 4; ++i) {
        const Branch& b = branches[i];
        for (int v = 1; v <= 3; ++v)
            add_skin(b.name + std::to_string(v), crown_slot[i], b.name,
                     crown(b.centre, b.size * (0.94 + 0.05 * v), v, b.fill));
    }

    // The trunk: a flared foot, the bole, and two limbs reaching up into the side crowns.
    const Points foot{{-15, 0}, {-10, -4}, {-9, -36}, {9, -36}, {10, -4}, {16, 0}, {6, 2}, {-5, 2}};
    const Points bole{{-9, 0}, {-7.5, -42}, {-3, -48}, {3, -48}, {7.5, -42}, {9, 0}};
    const Points limb_left{{-4, 0}, {-20, -16}, {-25, -24}, {-21, -27}, {-14, -19}, {3, -6}};
    const Points limb_right{{-3, -6}, {14, -18}, {21, -26}, {25, -22}, {19, -14}, {4, 0}};
    add_skin("t1", t[1], "t1", {part(foot, Bark, 1.6)});
    add_skin("t2", t[2], "t2", {part(bole, Bark, 1.6)});
    add_skin("t3", t[3], "t3", {part(limb_left, Bark, 1.4)});
    add_skin("t4", t[4], "t4", {part(limb_right, Bark, 1.4)});
    // Two marks per piece; the tree draws one of each.
    add_skin("t1_1", deco[1], "t1_mark",
             {plain({{-15, 0}, {-11, -3}, {-8, 1}}, BarkDark), plain({{16, 0}, {11, -3}, {8, 1}}, BarkDark),
              plain({{-4, -8}, {-2, -30}, {0, -30}, {-2, -8}}, BarkLight)});
    add_skin("t1_2", deco[1], "t1_mark",
             {plain(ellipse({-5, -6}, 5, 4, 10), Moss), plain(ellipse({3, -4}, 4, 3, 10), Moss),
              plain({{3, -12}, {5, -28}, {6.5, -28}, {5, -12}}, BarkLight)});
    add_skin("t2_1", deco[2], "t2_mark",
             {part(ellipse({2, -22}, 2.6, 3.6, 10), BarkDark, 1.0),
              plain({{-5, -4}, {-4, -36}, {-2.6, -36}, {-3.6, -4}}, BarkLight)});
    add_skin("t2_2", deco[2], "t2_mark",
             {plain({{-3, -30}, {4, -34}, {5, -32}, {-2, -28}}, BarkDark),
              plain({{3, -4}, {4, -26}, {5.4, -26}, {4.4, -4}}, BarkLight)});
    add_skin("t3_1", deco[3], "t3_mark", {plain({{-10, -10}, {-15, -13}, {-16, -11}, {-11, -8}}, BarkLight)});
    add_skin("t3_2", deco[3], "t3_mark", {plain(ellipse({-12, -12}, 4, 2.5, 10), Moss)});
    add_skin("t4_1", deco[4], "t4_mark", {plain({{9, -10}, {14, -14}, {15, -12}, {10, -8}}, BarkLight)});
    add_skin("t4_2", deco[4], "t4_mark", {plain(ellipse({12, -12}, 3.6, 2.4, 10), Moss)});

    // Each crown sways on its own, a little out of step with the others.
    const double amplitude[] = {1.2, 2.6, 1.8, 2.8};
    for (int i = 0; i < 4; ++i) {
        const Branch& b = branches[i];
        Builder anim(r.rig, std::string(b.name) + "1", b.duration);
        sway(anim, b.name, amplitude[i], 0.0, 0.0);
        anim.finish(View::FRONT, false, false);
    }
    Builder blow(r.rig, "blow", 4.2);
    sway(blow, "t2", 0.8, 0.0, 0.3);
    blow.finish(View::FRONT, false, false);
    return {"props/grove_tree", r.rig.data};
}

std::vector<PropFigure> grass_tuft_figures() {
    return {
        grass_tuft("b1", {{-6, 3.4, 17, -4, GrassDark},
                          {3, 3.6, 19, 5, GrassDark},
                          {-2, 4.0, 26, -2, GrassMid},
                          {5, 3.4, 15, 6, GrassMid},
                          {0, 3.2, 21, 3, GrassLight}}),
        grass_tuft("b2", {{-8, 3.2, 14, -6, GrassDark},
                          {-3, 3.8, 23, -3, GrassMid},
                          {2, 3.6, 27, 2, GrassDark},
                          {7, 3.2, 16, 6, GrassMid},
                          {-1, 3.0, 18, -1, GrassLight},
                          {4, 3.0, 20, 4, GrassLight}}),
        grass_tuft("b3",
                   {{-4, 3.6, 18, -5, GrassDark}, {2, 3.8, 22, 4, GrassMid}, {-1, 3.4, 15, 1, GrassLight}}),
    };
}

}  // namespace figure_maker
