#include "tools/figure_maker/rig.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/geom/clip.h"
#include "engine/geom/triangulate.h"
#include "tools/figure_maker/shapes.h"

namespace figure_maker {

namespace {

using eng::Attachment;
using eng::BoneData;
using eng::ShapePart;
using eng::SlotData;

// Slots in the front view's order, back to front.
const char* const SlotOrder[] = {
    "cape",        "hair",      "cap_l",  "cap_r",  "scarf", "thigh_l",     "shin_l",    "foot_l",  "thigh_r",
    "shin_r",      "foot_r",    "skirt",  "torso",  "belt",  "upper_arm_l", "forearm_l", "hand_l",  "offhand",
    "upper_arm_r", "forearm_r", "hand_r", "weapon", "head",  "eyes",        "mouth",     "headwear"};

const char* const BackOrder[] = {
    "thigh_l",     "shin_l",    "foot_l", "thigh_r",  "shin_r",      "foot_r",    "skirt",  "torso",  "belt",
    "upper_arm_l", "forearm_l", "hand_l", "offhand",  "upper_arm_r", "forearm_r", "hand_r", "weapon", "scarf",
    "head",        "eyes",      "mouth",  "headwear", "hair",        "cap_l",     "cap_r",  "cape"};

const char* const SideOrder[] = {
    "upper_arm_l", "forearm_l",   "hand_l",    "offhand", "cape",    "cap_l",  "hair",
    "scarf",       "thigh_l",     "shin_l",    "foot_l",  "thigh_r", "shin_r", "foot_r",
    "skirt",       "torso",       "belt",      "head",    "eyes",    "mouth",  "headwear",
    "cap_r",       "upper_arm_r", "forearm_r", "hand_r",  "weapon"};

// Skins of one face part each, for figures that wear two of them; every part has its own slot,
// drawn over the face and headwear.
const char* const FaceParts[] = {"eyepatch", "balding", "brows", "scar", "ears", "nose", "black_eye"};

bool is_face_part(const std::string& slot) {
    return std::find(std::begin(FaceParts), std::end(FaceParts), slot) != std::end(FaceParts);
}

Color darker(Color c, double f = 0.75) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The slot's attachments by name: "" front, "_back", "_side".
using Wardrobe = std::map<std::pair<std::string, std::string>, std::vector<ShapePart>>;

Points crescent(Vector2 c, double outer, double inner, double shift, double from, double to, int n = 10) {
    Points p;
    for (int i = 0; i <= n; ++i) {
        double a = eng::deg_to_rad(from + (to - from) * i / n);
        p.emplace_back(c.x + std::cos(a) * outer, c.y + std::sin(a) * outer);
    }
    for (int i = n; i >= 0; --i) {
        double a = eng::deg_to_rad(from + (to - from) * i / n);
        p.emplace_back(c.x - shift + std::cos(a) * inner, c.y + std::sin(a) * inner);
    }
    if (!eng::geom::triangulate_polygon(p).empty()) return p;
    // Over a wide span the shifted inner arc comes out past the outer one and the outline folds
    // over itself: the band ends where the two arcs meet, and the fold is dropped.
    Points best;
    for (Points& piece : eng::geom::clip_union(std::vector<Points>{p}))
        if (eng::geom::polygon_area(piece) > eng::geom::polygon_area(best)) best = std::move(piece);
    return best;
}

void dress_head(const Look& l, Wardrobe& w) {
    double r = l.head;
    Vector2 c{r, 0};
    Color face = l.headwear == Headwear::REAPER_HOOD ? Color(0.08, 0.05, 0.12) : l.skin;
    if (l.headwear == Headwear::PUMPKIN) {
        // A squat pumpkin with its ribs.
        Color rib = darker(face, 0.8);
        w[{"head", ""}] = {part(ellipse(c, r * 0.95, r * 1.22, 18), face),
                           plain(ellipse(c, r * 0.88, r * 0.32, 12), rib),
                           plain(ellipse(c, r * 0.9, r * 0.12, 8), darker(face, 0.7))};
        w[{"head", "_side"}] = {part(ellipse(c, r * 0.95, r * 1.1, 18), face),
                                plain(ellipse({r, r * 0.2}, r * 0.88, r * 0.3, 12), rib)};
        w[{"head", "_back"}] = w[{"head", ""}];
    }
    if (l.headwear != Headwear::PUMPKIN) {
        w[{"head", ""}] = {part(ellipse(c, r, r * 1.04, 18), face)};
        w[{"head", "_side"}] = {part(ellipse(c, r, r * 0.98, 18), face)};
        w[{"head", "_back"}] = {
            part(ellipse(c, r, r * 1.04, 18), l.headwear == Headwear::NONE ? l.hair : face)};
    }

    // Face parts: the front looks out of the screen, the side view looks left (-y in head space).
    Color eye = l.eye;
    if (l.headwear == Headwear::PUMPKIN) {
        // Carved eyes and a jagged grin, lit from inside.
        Color hole(0.2, 0.08, 0.02);
        auto tri = [&](double y, double size) {
            Points outer = {{r * 1.25, y - size}, {r * 1.25, y + size}, {r * 0.75, y}};
            Points inner = {{r * 1.17, y - size * 0.5}, {r * 1.17, y + size * 0.5}, {r * 0.95, y}};
            return std::vector<ShapePart>{plain(outer, hole), plain(inner, eye)};
        };
        auto le = tri(-r * 0.45, 6), re = tri(r * 0.45, 6);
        le.insert(le.end(), re.begin(), re.end());
        w[{"eyes", ""}] = le;
        w[{"eyes", "_side"}] = tri(-r * 0.6, 5.5);
        Points grin;
        const int teeth = 5;
        for (int i = 0; i <= teeth * 2; ++i) {
            double y = -r * 0.6 + r * 1.2 * i / (teeth * 2);
            grin.emplace_back(r * (i % 2 ? 0.52 : 0.42), y);
        }
        for (int i = teeth * 2; i >= 0; --i) {
            double y = -r * 0.6 + r * 1.2 * i / (teeth * 2);
            grin.emplace_back(r * (i % 2 ? 0.2 : 0.28) - std::abs(y) * 0.15, y);
        }
        w[{"mouth", ""}] = {plain(grin, hole)};
        w[{"mouth", "_side"}] = {plain(trapezoid(r * 0.25, 3, r * 0.5, 4, 1), hole)};
    } else if (l.headwear == Headwear::CYCLOPS) {
        // One great eye, a heavy brow and tusks.
        Color white(0.98, 0.96, 0.9);
        w[{"eyes", ""}] = {
            part(ellipse({r * 1.0, 0}, r * 0.5, r * 0.55, 16), white, 1.6),
            plain(ellipse({r * 0.98, 0}, r * 0.28, r * 0.28, 14), eye),
            plain(ellipse({r * 0.98, 0}, r * 0.12, r * 0.12, 10), Color(0.05, 0.02, 0.02)),
            plain(ellipse({r * 1.1, r * 0.1}, 1.8, 1.5, 8), Color(1, 1, 1)),
            part(trapezoid(r * 1.5, r * 0.55, r * 1.62, r * 0.6, 1), darker(l.skin, 0.6), 1.2)};
        w[{"eyes", "_side"}] = {part(ellipse({r * 1.0, -r * 0.62}, r * 0.22, r * 0.3, 12), white, 1.4),
                                plain(ellipse({r * 0.98, -r * 0.72}, r * 0.14, r * 0.14, 10), eye)};
        Color tusk(0.96, 0.94, 0.84);
        w[{"mouth", ""}] = {
            plain(trapezoid(r * 0.35, r * 0.45, r * 0.45, r * 0.5, 1), darker(l.skin, 0.45)),
            part({{r * 0.42, -r * 0.42}, {r * 0.72, -r * 0.36}, {r * 0.42, -r * 0.24}}, tusk, 1.0),
            part({{r * 0.42, r * 0.42}, {r * 0.72, r * 0.36}, {r * 0.42, r * 0.24}}, tusk, 1.0)};
        w[{"mouth", "_side"}] = {
            part({{r * 0.42, -r * 0.7}, {r * 0.72, -r * 0.64}, {r * 0.42, -r * 0.52}}, tusk, 1.0)};
    } else if (l.headwear == Headwear::SACK) {
        auto cross = [&](Vector2 at) {
            Points a = moved(turned(trapezoid(-3.5, 1.0, 3.5, 1.0, 0.6), 45), at);
            Points b = moved(turned(trapezoid(-3.5, 1.0, 3.5, 1.0, 0.6), -45), at);
            return std::vector<ShapePart>{plain(a, eye), plain(b, eye)};
        };
        auto left = cross({r * 1.05, -r * 0.38}), right = cross({r * 1.05, r * 0.38});
        left.insert(left.end(), right.begin(), right.end());
        w[{"eyes", ""}] = left;
        w[{"eyes", "_side"}] = cross({r * 1.05, -r * 0.55});
        w[{"mouth", ""}] = {plain(trapezoid(r * 0.5, 5.5, r * 0.5 + 1.4, 5.5, 0.5), darker(l.skin, 0.55))};
        w[{"mouth", "_side"}] = {
            plain(trapezoid(r * 0.5, 2.5, r * 0.5 + 1.4, 2.5, 0.5), darker(l.skin, 0.55))};
    } else {
        double ex = r * 0.95, ey = r * 0.38;
        double rx = l.glow_eyes ? 2.2 : 3.6, ry = l.glow_eyes ? 3.2 : 2.5;
        Color white(1, 1, 1);
        std::vector<ShapePart> eyes;
        for (double side : {-1.0, 1.0}) {
            if (l.glow_eyes) {
                eyes.push_back(plain(ellipse({ex, side * ey}, rx + 1.6, ry + 1.6, 12), eye.with_alpha(0.35)));
                eyes.push_back(plain(ellipse({ex, side * ey}, rx, ry, 12), eye));
            } else {
                eyes.push_back(plain(ellipse({ex, side * ey}, rx, ry, 12), eye));
                eyes.push_back(plain(ellipse({ex + 1.2, side * ey + 0.8}, 1.1, 0.9, 8), white));
            }
        }
        w[{"eyes", ""}] = eyes;
        std::vector<ShapePart> side_eye;
        if (l.glow_eyes)
            side_eye.push_back(plain(ellipse({ex, -r * 0.58}, rx + 1.4, ry + 1.0, 12), eye.with_alpha(0.35)));
        side_eye.push_back(plain(ellipse({ex, -r * 0.6}, rx, ry * 0.8, 12), eye));
        if (!l.glow_eyes) side_eye.push_back(plain(ellipse({ex + 1.2, -r * 0.62}, 1.1, 0.8, 8), white));
        w[{"eyes", "_side"}] = side_eye;
        if (l.mask) {
            Color cloth(0.66, 0.16, 0.14);
            w[{"mouth", ""}] = {part(crescent(c, r * 1.02, r * 1.02, -r * 0.78, 132, 228), cloth, 1.4)};
            w[{"mouth", "_side"}] = {part(crescent(c, r * 1.0, r * 1.0, -r * 0.72, 120, 250), cloth, 1.4)};
            w[{"mouth", "_back"}] = {part(trapezoid(r * 0.5, 3, r * 0.72, 3, 1), cloth, 1.2)};
        } else if (!l.glow_eyes) {
            Color lip = darker(l.skin, 0.55);
            w[{"mouth", ""}] = {plain(ellipse({r * 0.48, 0}, 1.3, 3.2, 10), lip)};
            w[{"mouth", "_side"}] = {plain(ellipse({r * 0.48, -r * 0.66}, 1.2, 2.0, 8), lip)};
        }
    }

    if (l.headwear == Headwear::RAT_EARS) {
        // A pointed snout with a pink nose and whiskers instead of a mouth.
        Color nose(0.95, 0.55, 0.6), whisker(0.2, 0.18, 0.18);
        Color muzzle = Color(std::min(1.0, l.skin.r * 1.25), std::min(1.0, l.skin.g * 1.25),
                             std::min(1.0, l.skin.b * 1.25));
        w[{"mouth", ""}] = {part(ellipse({r * 0.45, 0}, r * 0.36, r * 0.42, 14), muzzle, 1.4),
                            plain(ellipse({r * 0.62, 0}, 3.2, 4.2, 10), nose)};
        for (double side : {-1.0, 1.0})
            for (double t : {-1.0, 1.0})
                w[{"mouth", ""}].push_back(
                    plain(moved(turned(trapezoid(0, 0.5, 14, 0.4, 0.2), 90 * side + 12 * t),
                                {r * 0.48, side * r * 0.3}),
                          whisker));
        w[{"mouth", "_side"}] = {
            part({{r * 0.2, -r * 0.6}, {r * 0.45, -r * 1.5}, {r * 0.75, -r * 0.6}}, muzzle, 1.4),
            plain(ellipse({r * 0.45, -r * 1.45}, 2.6, 2.6, 8), nose)};
    }

    // Headwear and the hair or hood behind the head.
    Color hw = l.top;
    switch (l.headwear) {
        case Headwear::NONE:
            w[{"headwear", ""}] = {part(crescent(c, r * 1.06, r * 0.98, r * 0.3, -80, 80), l.hair, 1.6)};
            w[{"headwear", "_side"}] = {
                part(crescent(c, r * 1.06, r * 0.96, r * 0.25, -60, 130), l.hair, 1.6)};
            break;
        case Headwear::HOOD:
        case Headwear::RANGER_HOOD: {
            hw = l.headwear == Headwear::HOOD ? darker(l.top, 0.85) : l.top;
            w[{"hair", ""}] = {part(ellipse({r * 1.05, 0}, r * 1.22, r * 1.28, 18), darker(hw, 0.8))};
            w[{"hair", "_side"}] = {
                part(ellipse({r * 1.05, r * 0.18}, r * 1.22, r * 1.22, 18), darker(hw, 0.8))};
            w[{"headwear", ""}] = {part(crescent(c, r * 1.22, r * 1.0, r * 0.38, -95, 95), hw)};
            w[{"headwear", "_side"}] = {part(crescent(c, r * 1.22, r * 0.98, r * 0.34, -60, 175), hw)};
            w[{"headwear", "_back"}] = {part(ellipse({r * 1.05, 0}, r * 1.24, r * 1.3, 18), hw)};
            if (l.headwear == Headwear::RANGER_HOOD) {
                // The hood's long tip hangs back from the crown.
                w[{"cap_l", ""}] = {part(trapezoid(0, 6, 22, 1.5, 1.5), darker(hw, 0.9))};
            }
            break;
        }
        case Headwear::REAPER_HOOD:
            w[{"hair", ""}] = {part(ellipse({r * 1.1, 0}, r * 1.35, r * 1.32, 18), darker(hw, 0.7))};
            w[{"hair", "_side"}] = {
                part(ellipse({r * 1.1, r * 0.22}, r * 1.35, r * 1.3, 18), darker(hw, 0.7))};
            w[{"headwear", ""}] = {part(crescent(c, r * 1.34, r * 1.0, r * 0.5, -110, 110), hw)};
            w[{"headwear", "_side"}] = {part(crescent(c, r * 1.34, r * 0.96, r * 0.45, -70, 185), hw)};
            w[{"headwear", "_back"}] = {part(ellipse({r * 1.1, 0}, r * 1.36, r * 1.34, 18), hw)};
            w[{"cap_l", ""}] = {part(trapezoid(0, 7, 16, 2, 2), darker(hw, 0.9))};
            break;
        case Headwear::JESTER_CAP: {
            w[{"headwear", ""}] = {part(crescent(c, r * 1.1, r * 1.0, r * 0.35, -85, 85), l.accent)};
            w[{"headwear", "_side"}] = {part(crescent(c, r * 1.1, r * 0.98, r * 0.3, -60, 130), l.accent)};
            w[{"headwear", "_back"}] = {part(crescent(c, r * 1.1, r * 0.3, r * 0.7, -95, 95), l.accent)};
            auto horn = [&](Color cloth, Color bell) {
                return std::vector<ShapePart>{part(trapezoid(0, 7, 26, 2.5, 2), cloth),
                                              part(ellipse({27, 0}, 4, 4, 12), bell)};
            };
            w[{"cap_l", ""}] = horn(l.top, Color(1.0, 0.85, 0.3));
            w[{"cap_r", ""}] = horn(l.accent, Color(1.0, 0.85, 0.3));
            break;
        }
        case Headwear::HORNED_HELM: {
            w[{"headwear", ""}] = {part(crescent(c, r * 1.12, r * 0.98, r * 0.45, -95, 95), l.metal),
                                   part(trapezoid(r * 1.05, 2.2, r * 2.1, 2.2, 1), darker(l.metal, 0.8))};
            w[{"headwear", "_side"}] = {part(crescent(c, r * 1.12, r * 0.96, r * 0.4, -70, 140), l.metal)};
            w[{"headwear", "_back"}] = {part(crescent(c, r * 1.12, r * 0.6, r * 0.7, -95, 95), l.metal)};
            Color horn(0.95, 0.92, 0.82);
            Points h = {{0, -4}, {10, -3}, {20, 1}, {24, 5}, {14, 3}, {6, 4}, {0, 4}};
            w[{"cap_l", ""}] = {part(h, horn)};
            w[{"cap_r", ""}] = {part(scaled(h, {1, -1}), horn)};
            break;
        }
        case Headwear::TOPKNOT:
            w[{"headwear", ""}] = {part(ellipse({r * 2.1, 0}, r * 0.32, r * 0.36, 14), l.hair),
                                   plain(trapezoid(r * 1.8, 2.5, r * 1.9, 2.5, 0.5), l.accent)};
            w[{"headwear", "_side"}] = {part(ellipse({r * 2.05, r * 0.2}, r * 0.32, r * 0.34, 14), l.hair)};
            w[{"headwear", "_back"}] = w[{"headwear", ""}];
            break;
        case Headwear::PUMPKIN:
            w[{"headwear", ""}] = {part(trapezoid(r * 1.15, 2.6, r * 1.6, 2.0, 1), Color(0.3, 0.5, 0.2)),
                                   part(moved(turned(trapezoid(0, 3, 9, 0.8, 1), 40), {r * 1.3, 2}),
                                        Color(0.35, 0.62, 0.25), 1.2)};
            w[{"headwear", "_side"}] = w[{"headwear", ""}];
            w[{"headwear", "_back"}] = w[{"headwear", ""}];
            break;
        case Headwear::GUARD_HELM: {
            // A round helm with cheek guards and a crest.
            Color crest(0.75, 0.15, 0.15);
            w[{"headwear", ""}] = {
                part(crescent(c, r * 1.14, r * 0.98, r * 0.5, -100, 100), l.metal),
                part(trapezoid(r * 0.95, 3, r * 1.18, 3, 1), darker(l.metal, 0.85), 1.2),
                part(trapezoid(r * 0.2, r * 0.3, r * 0.8, r * 0.26, 2), l.metal, 1.2),
                part(moved(trapezoid(r * 0.2, r * 0.3, r * 0.8, r * 0.26, 2), {0, 0}), l.metal, 1.2)};
            w[{"headwear", ""}][2].points = moved(w[{"headwear", ""}][2].points, {0, -r * 0.85});
            w[{"headwear", ""}][2].prepare();
            w[{"headwear", ""}][3].points = moved(w[{"headwear", ""}][3].points, {0, r * 0.85});
            w[{"headwear", ""}][3].prepare();
            w[{"headwear", "_side"}] = {part(crescent(c, r * 1.14, r * 0.96, r * 0.42, -70, 170), l.metal)};
            w[{"headwear", "_back"}] = {part(ellipse(c, r * 1.12, r * 1.14, 18), l.metal)};
            w[{"cap_l", ""}] = {part(trapezoid(0, 4, 20, 5, 2), crest)};
            break;
        }
        case Headwear::RAT_EARS: {
            w[{"headwear", ""}] = {part(crescent(c, r * 1.04, r * 0.98, r * 0.25, -70, 70), l.hair, 1.4)};
            w[{"headwear", "_side"}] = {
                part(crescent(c, r * 1.04, r * 0.96, r * 0.2, -50, 120), l.hair, 1.4)};
            w[{"head", "_back"}] = {part(ellipse(c, r, r * 1.04, 18), l.hair)};
            std::vector<ShapePart> ear = {part(ellipse({9, 0}, 10, 9, 14), l.skin),
                                          plain(ellipse({9.5, 0}, 6.5, 5.5, 12), Color(0.92, 0.6, 0.62))};
            w[{"cap_l", ""}] = ear;
            w[{"cap_r", ""}] = ear;
            break;
        }
        case Headwear::CYCLOPS: {
            // A bald dome with a single horn.
            Color horn(0.92, 0.88, 0.76);
            w[{"headwear", ""}] = {part({{r * 1.7, -4}, {r * 2.5, 0}, {r * 1.7, 4}}, horn, 1.4)};
            w[{"headwear", "_side"}] = {part({{r * 1.7, -4}, {r * 2.5, -3}, {r * 1.7, 4}}, horn, 1.4)};
            w[{"headwear", "_back"}] = w[{"headwear", ""}];
            break;
        }
        case Headwear::SACK:
            w[{"headwear", ""}] = {part(ellipse({r * 2.1, 0}, 5, 3, 10), darker(l.skin, 0.85)),
                                   part(trapezoid(r * 1.9, 4, r * 2.0, 4, 0.5), l.accent)};
            w[{"headwear", "_side"}] = w[{"headwear", ""}];
            w[{"headwear", "_back"}] = w[{"headwear", ""}];
            break;
    }
}

void dress_body(const Look& l, Wardrobe& w) {
    double tl = l.torso_length;
    w[{"torso", ""}] = {part(trapezoid(-3, l.waist, tl, l.torso_width, 4), l.top)};
    w[{"torso", "_side"}] = {part(trapezoid(-3, l.waist * 0.75, tl, l.torso_width * 0.72, 4), l.top)};
    w[{"torso", "_back"}] = {part(trapezoid(-3, l.waist, tl, l.torso_width, 4), darker(l.top, 0.9))};
    if (l.style == Style::THROW) {
        // Motley diamonds down the front.
        std::vector<ShapePart>& t = w[{"torso", ""}];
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
            double y = l.torso_width - 2 - i * 6;
            for (double side : {-1.0, 1.0}) {
                Points spike = {
                    {tl - 3, side * (y - 2.5)}, {tl + 9 - i * 2, side * (y + 2)}, {tl - 3, side * (y + 2.5)}};
                w[{"torso", ""}].push_back(part(spike, bone, 1.2));
            }
        }
        w[{"torso", "_back"}] = w[{"torso", ""}];
        for (int i = 0; i < 3; ++i) {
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
    w[{"belt", ""}] = {part(trapezoid(0, l.waist + 0.5, 5, l.waist + 0.8, 1), darker(l.bottom, 0.7), 1.4)};
    w[{"belt", "_side"}] = {
        part(trapezoid(0, l.waist * 0.78, 5, l.waist * 0.8, 1), darker(l.bottom, 0.7), 1.4)};
    if (l.robe) {
        double len = l.leg * 1.75;
        w[{"skirt", ""}] = {part(trapezoid(-2, l.waist + 1, len, l.waist + 7, 3), l.bottom)};
        w[{"skirt", "_side"}] = {part(trapezoid(-2, l.waist * 0.8, len, l.waist * 0.8 + 6, 3), l.bottom)};
    }
    if (l.cape) {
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
    if (!l.armored) w[{"upper_arm", ""}] = {part(capsule(16, l.limb, l.limb * 0.92), sleeve)};
    w[{"forearm", ""}] = {part(capsule(14, l.limb * 0.9, l.limb * 0.8), fore)};
    Color hand = l.weapon == Weapon::WRAPS ? Color(0.96, 0.94, 0.88) : l.skin;
    if (l.dummy) hand = darker(l.skin, 0.9);
    double hr = l.limb * (l.weapon == Weapon::WRAPS ? 1.35 : 1.1);
    w[{"hand", ""}] = {part(ellipse({2.5, 0}, hr, hr, 12), hand)};
    if (l.dummy) {
        w[{"thigh_l", ""}] = {part(capsule(l.leg * 2 + 2, 2.6, 2.6), Color(0.5, 0.36, 0.22))};
        w[{"foot_l", ""}] = {part(trapezoid(-2, 12, 4, 12, 1.5), Color(0.42, 0.3, 0.18))};
        w[{"foot_l", "_side"}] = w[{"foot_l", ""}];
    } else {
        w[{"thigh", ""}] = {part(capsule(l.leg, l.leg_width, l.leg_width * 0.92), l.bottom)};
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
            Points bow;
            for (int i = 0; i <= 12; ++i) {
                double a = eng::deg_to_rad(-70 + 140.0 * i / 12);
                bow.emplace_back(std::cos(a) * 26 - 18, std::sin(a) * 26);
            }
            for (int i = 12; i >= 0; --i) {
                double a = eng::deg_to_rad(-70 + 140.0 * i / 12);
                bow.emplace_back(std::cos(a) * 22.5 - 18, std::sin(a) * 23.5);
            }
            w[{"offhand", ""}] = {part(bow, wood),
                                  plain(trapezoid(-9.5, 0.5, -8.6, 0.5, 0.1), Color(0.95, 0.95, 0.9))};
            w[{"offhand", ""}].back().points = {{-9.2, -24.4}, {-8.4, -24.4}, {-8.4, 24.4}, {-9.2, 24.4}};
            w[{"offhand", ""}].back().prepare();
            w[{"weapon", ""}] = {
                part(trapezoid(-4, 0.9, 22, 0.9, 0.2), wood, 1.0),
                part({{22, -2.5}, {28, 0}, {22, 2.5}}, l.metal, 1.0),
                plain({{-6, -2.5}, {-2, -0.8}, {-2, 0.8}, {-6, 2.5}}, Color(0.9, 0.3, 0.25))};
            break;
        }
        case Weapon::SCYTHE:
            w[{"weapon", ""}] = {
                part(trapezoid(-14, 1.8, 58, 1.8, 0.8), Color(0.28, 0.2, 0.26)),
                part({{58, -2}, {60, 6}, {54, 22}, {42, 34}, {47, 20}, {51, 8}, {52, -2}}, l.metal)};
            break;
        case Weapon::WRAPS:
        case Weapon::NONE: break;
    }
}

// The face parts in head space, as dress_head lays out the face: x up the head, the front view
// looking out of the screen, the side view looking left (-y).
void dress_face_parts(const Look& l, Wardrobe& w) {
    double r = l.head;
    double ex = r * 0.95, ey = r * 0.38, side_y = -r * 0.6;
    Color patch(0.1, 0.08, 0.09), bruise(0.42, 0.2, 0.45, 0.6), scar(0.72, 0.32, 0.32);
    Color skin_shade = darker(l.skin, 0.85), brow = darker(l.hair, 0.7), scalp = l.skin;
    Color shine(1, 1, 1, 0.35);

    auto strap = [&](double from_y, double to_y) {
        return plain(
            {{ex + 7.5, from_y - 1.2}, {ex + 7.5, from_y + 1.2}, {ex - 1, to_y + 1.2}, {ex - 1, to_y - 1.2}},
            patch);
    };
    w[{"eyepatch", ""}] = {strap(-r * 0.98, ey), part(ellipse({ex, ey}, 5.2, 4.6, 12), patch, 1.0)};
    w[{"eyepatch", "_side"}] = {
        plain({{ex + 2, side_y}, {ex + 4, side_y}, {ex + 1, r * 0.95}, {ex - 1, r * 0.95}}, patch),
        part(ellipse({ex, side_y}, 4.6, 3.8, 12), patch, 1.0)};
    w[{"eyepatch", "_back"}] = {plain(trapezoid(ex + 5, 2.0, ex + 7, 2.0, 0.5), patch)};

    w[{"black_eye", ""}] = {plain(ellipse({ex - 0.5, -ey}, 5.8, 5.0, 14), bruise)};
    w[{"black_eye", "_side"}] = {plain(ellipse({ex - 0.5, side_y}, 5.2, 4.4, 14), bruise)};

    auto brow_at = [&](double y, double tilt) {
        return plain(moved(turned(trapezoid(-3.2, 1.0, 3.2, 1.0, 0.5), 90 + tilt), {ex + 5.2, y}), brow);
    };
    w[{"brows", ""}] = {brow_at(-ey, -12), brow_at(ey, 12)};
    w[{"brows", "_side"}] = {brow_at(side_y, -12)};

    auto scar_line = [&](Vector2 a, Vector2 b) {
        Vector2 d = b - a, n = Vector2(-d.y, d.x).normalized() * 0.8;
        Vector2 m = (a + b) * 0.5;
        Vector2 t = n * 2.8;
        return std::vector<ShapePart>{
            plain({a + n, b + n, b - n, a - n}, scar),
            plain({m + t + d * 0.04, m + t - d * 0.04, m - t - d * 0.04, m - t + d * 0.04}, scar)};
    };
    w[{"scar", ""}] = scar_line({r * 1.45, r * 0.12}, {r * 0.55, r * 0.62});
    w[{"scar", "_side"}] = scar_line({r * 1.35, -r * 0.2}, {r * 0.5, -r * 0.5});

    w[{"nose", ""}] = {part(ellipse({r * 0.8, 0}, 2.4, 2.2, 10), skin_shade, 1.0)};
    w[{"nose", "_side"}] = {part(ellipse({r * 0.8, -r * 0.96}, 2.8, 2.6, 10), skin_shade, 1.0)};

    w[{"ears", ""}] = {part(ellipse({r * 0.95, -r * 1.05}, 4.2, 3.4, 12), l.skin, 1.4),
                       part(ellipse({r * 0.95, r * 1.05}, 4.2, 3.4, 12), l.skin, 1.4)};
    w[{"ears", "_side"}] = {part(ellipse({r * 0.95, r * 0.2}, 4.6, 3.6, 12), l.skin, 1.4),
                            plain(ellipse({r * 0.95, r * 0.2}, 2.2, 1.6, 8), skin_shade)};
    w[{"ears", "_back"}] = w[{"ears", ""}];

    // A bare crown through the hair, with a shine.
    w[{"balding", ""}] = {plain(ellipse({r * 1.78, 0}, r * 0.28, r * 0.62, 16), scalp),
                          plain(ellipse({r * 1.84, r * 0.22}, 2.0, 4.0, 8), shine)};
    w[{"balding", "_side"}] = {plain(ellipse({r * 1.76, r * 0.12}, r * 0.3, r * 0.5, 16), scalp),
                               plain(ellipse({r * 1.82, r * 0.1}, 2.0, 3.5, 8), shine)};
    w[{"balding", "_back"}] = {plain(ellipse({r * 1.45, 0}, r * 0.5, r * 0.6, 16), scalp),
                               plain(ellipse({r * 1.6, r * 0.2}, 2.4, 4.0, 8), shine)};
}

std::shared_ptr<Attachment> shape(const std::string& name, std::vector<ShapePart> parts) {
    auto a = std::make_shared<Attachment>();
    a->kind = Attachment::SHAPE;
    a->name = name;
    a->parts = std::move(parts);
    return a;
}

// The attachment name a slot uses: per-side limbs share one look ("thigh" for thigh_l and thigh_r).
std::string base_name(const std::string& slot) {
    for (const char* limb : {"upper_arm", "forearm", "hand", "thigh", "shin", "foot", "cap"})
        if (slot.rfind(limb, 0) == 0 && (slot.size() == std::string(limb).size() + 2)) return limb;
    return slot;
}

// Fills a skin from a wardrobe. Wardrobe entries under a whole slot name ("thigh_l") win over the
// shared limb name.
void fill_skin(eng::Skin& skin, const eng::SkeletonData& data, const Wardrobe& w) {
    for (size_t s = 0; s < data.slots.size(); ++s) {
        const std::string& slot = data.slots[s].name;
        std::string base = base_name(slot);
        for (const char* suffix : {"", "_back", "_side"}) {
            auto it = w.find({slot, suffix});
            if (it == w.end()) it = w.find({base, suffix});
            if (it == w.end()) continue;
            skin.set_attachment(int(s), base + suffix, shape(base + suffix, it->second));
        }
    }
}

}  // namespace

Rig build_rig(const Look& l) {
    Rig rig;
    auto data = std::make_shared<eng::SkeletonData>();
    rig.data = data;
    data->name = l.name;
    data->default_mix = 0.16;
    auto bone = [&](const char* name, const char* parent, double length, Vector2 at,
                    double rotation) -> BoneData& {
        BoneData b;
        b.name = name;
        b.parent = parent ? data->find_bone(parent) : -1;
        b.length = length;
        b.position = at;
        b.rotation = rotation;
        data->bones.push_back(b);
        return data->bones.back();
    };
    auto spring = [](BoneData& b, double stiffness, double damping, double gravity) {
        b.spring.enabled = true;
        b.spring.stiffness = stiffness;
        b.spring.damping = damping;
        b.spring.gravity = {0, gravity};
    };
    double hip_height = l.leg * 2 + 3;
    double tl = l.torso_length, r = l.head;
    bone("root", nullptr, 0, {}, 0).scale = {l.scale, l.scale};
    bone("hip", "root", 0, {0, -hip_height}, 0);
    bone("torso", "hip", tl, {}, -90);
    bone("neck", "torso", 3, {tl, 0}, 0);
    bone("head", "neck", r * 2, {2, 0}, 0);
    bone("eyes_pivot", "head", 0, {r * 0.95, 0}, 0);
    BoneData& cap_l = bone("cap_l", "head", 26, {r * 1.7, -r * 0.45}, -130);
    BoneData& cap_r_ref = bone("cap_r", "head", 26, {r * 1.7, r * 0.45}, 130);
    (void)cap_r_ref;
    (void)cap_l;
    if (l.headwear == Headwear::JESTER_CAP) {
        spring(data->bones[size_t(data->find_bone("cap_l"))], 45, 5, 260);
        spring(data->bones[size_t(data->find_bone("cap_r"))], 45, 5, 260);
    }
    if (l.headwear == Headwear::RANGER_HOOD || l.headwear == Headwear::REAPER_HOOD) {
        BoneData& tip = data->bones[size_t(data->find_bone("cap_l"))];
        tip.position = {r * 1.6, r * 0.6};
        tip.rotation = 150;
        spring(tip, 40, 6, 200);
    }
    if (l.headwear == Headwear::GUARD_HELM) {
        BoneData& crest = data->bones[size_t(data->find_bone("cap_l"))];
        crest.position = {r * 2.0, 0};
        crest.rotation = 180;
    }
    if (l.headwear == Headwear::RAT_EARS) {
        BoneData& el = data->bones[size_t(data->find_bone("cap_l"))];
        BoneData& er = data->bones[size_t(data->find_bone("cap_r"))];
        el.position = {r * 1.55, -r * 0.8};
        el.rotation = -40;
        er.position = {r * 1.55, r * 0.8};
        er.rotation = 40;
    }
    if (l.headwear == Headwear::HORNED_HELM) {
        BoneData& hl = data->bones[size_t(data->find_bone("cap_l"))];
        BoneData& hr = data->bones[size_t(data->find_bone("cap_r"))];
        hl.position = {r * 1.35, -r * 0.75};
        hl.rotation = -70;
        hr.position = {r * 1.35, r * 0.75};
        hr.rotation = 70;
    }
    spring(bone("cape", "torso", tl + l.leg * 1.3, {tl - 1, 0}, 180), 30, 5, 250);
    spring(bone("scarf", "neck", 22, {0, 4}, 150), 35, 4, 200);
    double arm_out = l.dummy ? 90 : 8;
    bone("upper_arm_l", "torso", 16, {tl - 4, -(l.torso_width + 1)}, 180 + arm_out);
    bone("forearm_l", "upper_arm_l", 14, {16, 0}, l.dummy ? 0 : -6);
    bone("hand_l", "forearm_l", 5, {14, 0}, 0);
    bone("offhand", "hand_l", 0, {3, 0}, l.weapon == Weapon::BOW ? 90 : -150);
    bone("upper_arm_r", "torso", 16, {tl - 4, l.torso_width + 1}, 180 - arm_out);
    bone("forearm_r", "upper_arm_r", 14, {16, 0}, l.dummy ? 0 : 6);
    bone("hand_r", "forearm_r", 5, {14, 0}, 0);
    double grip = l.weapon == Weapon::BALLS || l.weapon == Weapon::BOW ? 0 : 150;
    if (l.weapon == Weapon::SCYTHE || l.weapon == Weapon::HAMMER) grip = 170;
    bone("weapon", "hand_r", 0, {3, 0}, grip);
    bone("skirt", "hip", l.leg * 1.75, {0, -2}, 90);
    // Anchors for bone followers: labels over the head, effects at the chest, the weapon's tip and
    // the off hand, the shadow under the feet.
    bone("overhead", "head", 0, {r * 2.4, 0}, 0);
    bone("chest", "torso", 0, {tl * 0.6, 0}, 0);
    bone("weapon_tip", "weapon", 0,
         {l.weapon == Weapon::SCYTHE   ? 56.0
          : l.weapon == Weapon::SPEAR  ? 64.0
          : l.weapon == Weapon::HAMMER ? 44.0
                                       : 22.0,
          0},
         0);
    bone("offhand_tip", "offhand", 0, {l.weapon == Weapon::BOW ? -18.0 : 10.0, 0}, 0);
    bone("shadow", "root", 0, {}, 0);
    bone("thigh_l", "hip", l.leg, {-l.waist * 0.5, 0}, 90);
    bone("shin_l", "thigh_l", l.leg, {l.leg, 0}, 0);
    bone("foot_l", "shin_l", 4, {l.leg, 0}, 0);
    bone("thigh_r", "hip", l.leg, {l.waist * 0.5, 0}, 90);
    bone("shin_r", "thigh_r", l.leg, {l.leg, 0}, 0);
    bone("foot_r", "shin_r", 4, {l.leg, 0}, 0);

    const std::map<std::string, std::string> slot_bones = {
        {"eyes", "eyes_pivot"}, {"mouth", "head"}, {"hair", "head"}, {"headwear", "head"}, {"belt", "torso"}};
    for (const char* name : SlotOrder) {
        SlotData s;
        s.name = name;
        auto it = slot_bones.find(name);
        s.bone = data->find_bone(it != slot_bones.end() ? it->second : std::string(name));
        data->slots.push_back(s);
    }
    if (l.face_parts) {
        for (const char* name : FaceParts) {
            SlotData s;
            s.name = name;
            s.bone = data->find_bone("head");
            // Shown by whichever skin carries the part; the default skin has none.
            s.attachment = name;
            data->slots.push_back(s);
        }
    }
    // Eye shapes are drawn in head space; their pivot only lets blinks squash them.
    Wardrobe w;
    dress_head(l, w);
    dress_body(l, w);
    for (auto& [key, parts] : w) {
        if (key.first != "eyes") continue;
        for (ShapePart& p : parts) {
            p.points = moved(p.points, {-r * 0.95, 0});
            p.prepare();
        }
    }
    auto skin = std::make_shared<eng::Skin>("default");
    fill_skin(*skin, *data, w);
    data->skins.push_back(skin);
    for (size_t s = 0; s < data->slots.size(); ++s) {
        std::string base = base_name(data->slots[s].name);
        if (skin->get_attachment(int(s), base)) data->slots[s].attachment = base;
    }
    if (l.face_parts) {
        Wardrobe fw;
        dress_face_parts(l, fw);
        for (const char* name : FaceParts) {
            auto face = std::make_shared<eng::Skin>(name);
            int slot = data->find_slot(name);
            for (const char* suffix : {"", "_back", "_side"}) {
                auto it = fw.find({name, suffix});
                if (it != fw.end())
                    face->set_attachment(slot, name + std::string(suffix),
                                         shape(name + std::string(suffix), it->second));
            }
            data->skins.push_back(face);
        }
    }

    // What each view shows: the first of "<name><suffix>" and "<name>" that some skin has.
    auto has = [&](int slot, const std::string& name) {
        for (const eng::SkinRef& s : data->skins)
            if (s->get_attachment(slot, name)) return true;
        return false;
    };
    const char* suffixes[] = {"", "_back", "_side"};
    const char* const* orders[] = {SlotOrder, BackOrder, SideOrder};
    for (int v = 0; v < 3; ++v) {
        ViewSetup& view = rig.views[v];
        for (size_t s = 0; s < data->slots.size(); ++s) {
            std::string base = base_name(data->slots[s].name);
            bool front = has(int(s), base), own = has(int(s), base + suffixes[v]);
            if (!front && !own) continue;
            std::string name = own ? base + suffixes[v] : base;
            bool faceless =
                v == int(View::BACK) && (base == "eyes" || ((base == "mouth" || is_face_part(base)) && !own));
            view.attachments.emplace_back(int(s), faceless ? std::string() : name);
        }
        for (size_t i = 0; i < std::size(SlotOrder); ++i) {
            view.order.push_back(data->find_slot(orders[v][i]));
            if (std::string(orders[v][i]) != "headwear") continue;
            for (const char* name : FaceParts)
                if (int slot = data->find_slot(name); slot >= 0) view.order.push_back(slot);
        }
        if (v == int(View::SIDE) && !l.dummy) {
            // Seen from the side the legs and arms hang one behind the other.
            view.offsets = {{data->find_bone("thigh_l"), {l.waist * 0.5 - 1.5, 0}},
                            {data->find_bone("thigh_r"), {-l.waist * 0.5 + 1.5, 0}},
                            {data->find_bone("upper_arm_l"), {0, l.torso_width - 2}},
                            {data->find_bone("upper_arm_r"), {0, -l.torso_width + 2}}};
        }
    }
    return rig;
}

}  // namespace figure_maker
