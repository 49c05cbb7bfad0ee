/*
 * Turns a look into lists of filled shapes for the slots of the head, each list stored in the
 * wardrobe under a slot name and a view. dress_head lays down the skull first, then the eyes and
 * mouth, then the headwear, and that order matters because some later steps overwrite slots set by
 * earlier ones. dress_face_parts fills further slots of its own and shares only proportions with
 * dress_head, not data. The main proportions are multiples of the head radius, while small details
 * such as whiskers and strap widths are in fixed units.
 */
#include <cmath>

#include "engine/geom/clip.h"
#include "engine/geom/triangulate.h"
#include "tools/figure_maker/rig_wardrobe.h"

namespace figure_maker {

namespace {

using eng::ShapePart;

// The inner arc is centred `shift` below `c`, so a positive shift makes the piece thickest at the
// crown and a negative one thickest at the chin. With outer 1.22r, inner 1.0r and shift 0.38r the
// crown is 0.6r thick, and the inner edge tops out 0.62r above `c`.
Points crescent(Vector2 c, double outer, double inner, double shift, double from, double to, int n = 10) {
    Points p = band(c, outer, inner, from, to, n, shift);
    // An empty triangulation is taken as the sign of an outline that crosses itself. The side view
    // of the hood is such a case: at 175 degrees its inner arc lies about 1.32r from `c`, past the
    // outer radius of 1.22r.
    if (!eng::geom::triangulate_polygon(p).empty()) return p;
    // Over a wide span the shifted inner arc comes out past the outer one and the outline folds
    // over itself: the band ends where the two arcs meet, and the fold is dropped.
    Points best;
    // The union splits the folded outline into separate pieces and the one with the largest area
    // wins. `best` starts empty, so an empty outline comes back if the union gives no pieces. A
    // piece can be moved from because the list is a temporary that nothing reads afterwards.
    for (Points& piece : eng::geom::clip_union(std::vector<Points>{p}))
        if (eng::geom::polygon_area(piece) > eng::geom::polygon_area(best)) best = std::move(piece);
    return best;
}

}  // namespace

// Slots are assigned whole but never cleared. Dressing the same wardrobe for a second look would
// keep slots that only the first one set, such as cap_r after a jester cap, so each look needs an
// empty wardrobe.
void dress_head(const Look& l, Wardrobe& w) {
    double r = l.head;
    // The centre sits one radius up, so an ordinary head runs from x 0 at the chin to 2r at the
    // crown. Fractions of r along x are therefore heights above the chin, with the middle of the
    // head at 1.0r.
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
        // This stores a copy, so later changes to one view do not reach the other. Inserting a key
        // into the map leaves its other entries in place, which lets one slot be read while
        // another is created.
        w[{"head", "_back"}] = w[{"head", ""}];
    }
    if (l.headwear != Headwear::PUMPKIN) {
        w[{"head", ""}] = {part(ellipse(c, r, r * 1.04, 18), face)};
        w[{"head", "_side"}] = {part(ellipse(c, r, r * 0.98, 18), face)};
        // Seen from behind, only a head without headwear takes the hair colour here. RAT_EARS
        // replaces this slot in the switch below, which is why the skull has to be laid down
        // before it.
        w[{"head", "_back"}] = {
            part(ellipse(c, r, r * 1.04, 18), l.headwear == Headwear::NONE ? l.hair : face)};
    }

    // Face parts: the front looks out of the screen, the side view looks left (-y in head space).
    Color eye = l.eye;
    if (l.headwear == Headwear::PUMPKIN) {
        // Carved eyes and a jagged grin, lit from inside.
        Color hole(0.2, 0.08, 0.02);
        // Since x points up, the corner at 0.75r is the lower tip of the eye and `size` is half
        // its upper edge in fixed units. The lit triangle spans 0.95r to 1.17r inside the hole's
        // 0.75r to 1.25r, which leaves a dark rim round it.
        auto tri = [&](double y, double size) {
            Points outer = {{r * 1.25, y - size}, {r * 1.25, y + size}, {r * 0.75, y}};
            Points inner = {{r * 1.17, y - size * 0.5}, {r * 1.17, y + size * 0.5}, {r * 0.95, y}};
            return std::vector<ShapePart>{plain(outer, hole), plain(inner, eye)};
        };
        auto le = tri(-r * 0.45, 6), re = tri(r * 0.45, 6);
        // Both eyes live in one slot, so the second pair of shapes is appended before the list is
        // stored.
        le.insert(le.end(), re.begin(), re.end());
        w[{"eyes", ""}] = le;
        w[{"eyes", "_side"}] = tri(-r * 0.6, 5.5);
        Points grin;
        const int teeth = 5;
        // The upper edge of the grin has 11 points, 0.12r apart from -0.6r to 0.6r, alternating
        // between 0.42r and 0.52r. The sum starts with a double, so dividing by the integer count
        // loses no fraction.
        for (int i = 0; i <= teeth * 2; ++i) {
            double y = -r * 0.6 + r * 1.2 * i / (teeth * 2);
            grin.emplace_back(r * (i % 2 ? 0.52 : 0.42), y);
        }
        // The lower edge runs back from right to left so that the outline closes without crossing
        // itself. It drops by 0.15 of the distance from the middle: the corners at 0.6r come down
        // 0.09r, from 0.28r to 0.19r.
        for (int i = teeth * 2; i >= 0; --i) {
            double y = -r * 0.6 + r * 1.2 * i / (teeth * 2);
            grin.emplace_back(r * (i % 2 ? 0.2 : 0.28) - std::abs(y) * 0.15, y);
        }
        w[{"mouth", ""}] = {plain(grin, hole)};
        w[{"mouth", "_side"}] = {plain(trapezoid(r * 0.25, 3, r * 0.5, 4, 1), hole)};
    } else if (l.headwear == Headwear::CYCLOPS) {
        // One great eye, a heavy brow and tusks.
        Color white(0.98, 0.96, 0.9);
        // The list goes from backing to detail: white, iris, pupil, glint, then the brow. The
        // white reaches from 0.5r to 1.5r and the brow starts at exactly 1.5r, so the two need to
        // change together.
        w[{"eyes", ""}] = {
            part(ellipse({r * 1.0, 0}, r * 0.5, r * 0.55, 16), white, 1.6),
            plain(ellipse({r * 0.98, 0}, r * 0.28, r * 0.28, 14), eye),
            plain(ellipse({r * 0.98, 0}, r * 0.12, r * 0.12, 10), Color(0.05, 0.02, 0.02)),
            plain(ellipse({r * 1.1, r * 0.1}, 1.8, 1.5, 8), Color(1, 1, 1)),
            part(trapezoid(r * 1.5, r * 0.55, r * 1.62, r * 0.6, 1), darker(l.skin, 0.6), 1.2)};
        // The side view looks toward -y, so the eye moves to -0.62r and the iris further still, to
        // -0.72r, which turns the gaze forward.
        w[{"eyes", "_side"}] = {part(ellipse({r * 1.0, -r * 0.62}, r * 0.22, r * 0.3, 12), white, 1.4),
                                plain(ellipse({r * 0.98, -r * 0.72}, r * 0.14, r * 0.14, 10), eye)};
        Color tusk(0.96, 0.94, 0.84);
        // The tusks mirror each other in y, each rising from 0.42r to a tip at 0.72r. They follow
        // the dark mouth line in the list because they start inside it.
        w[{"mouth", ""}] = {
            plain(trapezoid(r * 0.35, r * 0.45, r * 0.45, r * 0.5, 1), darker(l.skin, 0.45)),
            part({{r * 0.42, -r * 0.42}, {r * 0.72, -r * 0.36}, {r * 0.42, -r * 0.24}}, tusk, 1.0),
            part({{r * 0.42, r * 0.42}, {r * 0.72, r * 0.36}, {r * 0.42, r * 0.24}}, tusk, 1.0)};
        w[{"mouth", "_side"}] = {
            part({{r * 0.42, -r * 0.7}, {r * 0.72, -r * 0.64}, {r * 0.42, -r * 0.52}}, tusk, 1.0)};
    } else if (l.headwear == Headwear::SACK) {
        auto cross = [&](Vector2 at) {
            // Each stroke is centred on the origin and turned before it is moved. `turned` rotates
            // about the origin, so moving first would swing the stroke away from `at`.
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
        // dress_face_parts repeats these two fractions and the side eye's -0.6r for its patch,
        // bruise and brows, so a change here has to be made there too.
        double ex = r * 0.95, ey = r * 0.38;
        // rx is the half height and ry the half width, because x runs up the face. Glowing eyes
        // are therefore wide slits, 2.2 by 3.2, and ordinary ones upright ovals, 3.6 by 2.5.
        double rx = l.glow_eyes ? 2.2 : 3.6, ry = l.glow_eyes ? 3.2 : 2.5;
        Color white(1, 1, 1);
        std::vector<ShapePart> eyes;
        for (double side : {-1.0, 1.0}) {
            if (l.glow_eyes) {
                // The translucent halo goes in before the eye, so that the solid colour lies over
                // its middle and only a rim of 1.6 glows.
                eyes.push_back(plain(ellipse({ex, side * ey}, rx + 1.6, ry + 1.6, 12), eye.with_alpha(0.35)));
                eyes.push_back(plain(ellipse({ex, side * ey}, rx, ry, 12), eye));
            } else {
                eyes.push_back(plain(ellipse({ex, side * ey}, rx, ry, 12), eye));
                // The glint's sideways offset is not multiplied by `side`, so both eyes catch the
                // light from the same direction.
                eyes.push_back(plain(ellipse({ex + 1.2, side * ey + 0.8}, 1.1, 0.9, 8), white));
            }
        }
        w[{"eyes", ""}] = eyes;
        std::vector<ShapePart> side_eye;
        if (l.glow_eyes)
            side_eye.push_back(plain(ellipse({ex, -r * 0.58}, rx + 1.4, ry + 1.0, 12), eye.with_alpha(0.35)));
        // The half width is cut to four fifths for the turned view, from 2.5 to 2.0 on an ordinary
        // eye.
        side_eye.push_back(plain(ellipse({ex, -r * 0.6}, rx, ry * 0.8, 12), eye));
        if (!l.glow_eyes) side_eye.push_back(plain(ellipse({ex + 1.2, -r * 0.62}, 1.1, 0.8, 8), white));
        w[{"eyes", "_side"}] = side_eye;
        // A mask takes the place of the mouth. With glowing eyes and no mask neither branch runs,
        // and the mouth slot is not set here at all.
        if (l.mask) {
            Color cloth(0.66, 0.16, 0.14);
            // Both arcs have the same radius, so the cloth is one arc swept 0.78r up the face. In
            // the middle it runs from -0.02r, just under the chin, to 0.76r, below the eye centres
            // at 0.95r.
            w[{"mouth", ""}] = {part(crescent(c, r * 1.02, r * 1.02, -r * 0.78, 132, 228), cloth, 1.4)};
            w[{"mouth", "_side"}] = {part(crescent(c, r * 1.0, r * 1.0, -r * 0.72, 120, 250), cloth, 1.4)};
            w[{"mouth", "_back"}] = {part(trapezoid(r * 0.5, 3, r * 0.72, 3, 1), cloth, 1.2)};
        } else if (!l.glow_eyes) {
            Color lip = darker(l.skin, 0.55);
            w[{"mouth", ""}] = {plain(ellipse({r * 0.48, 0}, 1.3, 3.2, 10), lip)};
            w[{"mouth", "_side"}] = {plain(ellipse({r * 0.48, -r * 0.66}, 1.2, 2.0, 8), lip)};
        }
    }

    // A look with rat ears has already been through the ordinary face above, so its eyes stay and
    // the assignments here replace its front and side mouth.
    if (l.headwear == Headwear::RAT_EARS) {
        // A pointed snout with a pink nose and whiskers instead of a mouth.
        Color nose(0.95, 0.55, 0.6), whisker(0.2, 0.18, 0.18);
        // The muzzle is a quarter brighter than the skin, with each channel held at 1.0: a channel
        // of 0.9 would otherwise reach 1.125.
        Color muzzle = Color(std::min(1.0, l.skin.r * 1.25), std::min(1.0, l.skin.g * 1.25),
                             std::min(1.0, l.skin.b * 1.25));
        w[{"mouth", ""}] = {part(ellipse({r * 0.45, 0}, r * 0.36, r * 0.42, 14), muzzle, 1.4),
                            plain(ellipse({r * 0.62, 0}, 3.2, 4.2, 10), nose)};
        // The whiskers are appended, so this has to follow the assignment above, which would
        // discard them. The angles come to 78 and 102 degrees on one side and their negatives on
        // the other, a pair fanned out to each side of the snout.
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
    // Shapes for the headwear and hair slots are in head space, while those for cap_l and cap_r
    // start at about x 0 instead of the crown, in a space of their own.
    switch (l.headwear) {
        case Headwear::NONE:
            w[{"headwear", ""}] = {part(crescent(c, r * 1.06, r * 0.98, r * 0.3, -80, 80), l.hair, 1.6)};
            w[{"headwear", "_side"}] = {
                part(crescent(c, r * 1.06, r * 0.96, r * 0.25, -60, 130), l.hair, 1.6)};
            break;
        case Headwear::HOOD:
        case Headwear::RANGER_HOOD: {
            // A plain hood is darkened before its lining is derived from it, so the lining ends up
            // at 0.85 * 0.8 = 0.68 of the top's colour, against 0.8 for the ranger's.
            hw = l.headwear == Headwear::HOOD ? darker(l.top, 0.85) : l.top;
            w[{"hair", ""}] = {part(ellipse({r * 1.05, 0}, r * 1.22, r * 1.28, 18), darker(hw, 0.8))};
            w[{"hair", "_side"}] = {
                part(ellipse({r * 1.05, r * 0.18}, r * 1.22, r * 1.22, 18), darker(hw, 0.8))};
            w[{"headwear", ""}] = {part(crescent(c, r * 1.22, r * 1.0, r * 0.38, -95, 95), hw)};
            w[{"headwear", "_side"}] = {part(crescent(c, r * 1.22, r * 0.98, r * 0.34, -60, 175), hw)};
            // From behind the cloth hides the whole head, so a full ellipse replaces the crescent
            // that leaves the face open.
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
            // The small inner radius and large shift bring the inner edge down to 0.4r below the
            // head's centre, so the cap covers much of the back of the head.
            w[{"headwear", "_back"}] = {part(crescent(c, r * 1.1, r * 0.3, r * 0.7, -95, 95), l.accent)};
            // The bell reaches from 23 to 31 along the horn and the cloth ends at 26, so they
            // overlap and no gap shows.
            auto horn = [&](Color cloth, Color bell) {
                return std::vector<ShapePart>{part(trapezoid(0, 7, 26, 2.5, 2), cloth),
                                              part(ellipse({27, 0}, 4, 4, 12), bell)};
            };
            w[{"cap_l", ""}] = horn(l.top, Color(1.0, 0.85, 0.3));
            w[{"cap_r", ""}] = horn(l.accent, Color(1.0, 0.85, 0.3));
            break;
        }
        case Headwear::HORNED_HELM: {
            // The strip runs from the top of the helm down to 1.05r, well past the helm's rim at
            // 1.53r, and so forms a nose guard.
            w[{"headwear", ""}] = {part(crescent(c, r * 1.12, r * 0.98, r * 0.45, -95, 95), l.metal),
                                   part(trapezoid(r * 1.05, 2.2, r * 2.1, 2.2, 1), darker(l.metal, 0.8))};
            w[{"headwear", "_side"}] = {part(crescent(c, r * 1.12, r * 0.96, r * 0.4, -70, 140), l.metal)};
            w[{"headwear", "_back"}] = {part(crescent(c, r * 1.12, r * 0.6, r * 0.7, -95, 95), l.metal)};
            Color horn(0.95, 0.92, 0.82);
            Points h = {{0, -4}, {10, -3}, {20, 1}, {24, 5}, {14, 3}, {6, 4}, {0, 4}};
            w[{"cap_l", ""}] = {part(h, horn)};
            // The horn curves to one side, so the other one is its mirror image in y; the tip at y
            // 5 lands at -5.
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
            // The cheek guards were built on the middle line and are now moved out to either side.
            // The indices 2 and 3 depend on the order of the list above, so a part inserted before
            // them would shift the wrong shape.
            w[{"headwear", ""}][2].points = moved(w[{"headwear", ""}][2].points, {0, -r * 0.85});
            // part() prepared the shape at its old place, so it has to be prepared again once its
            // points have changed.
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
            // The ear is symmetric about its own axis, so the same list serves both sides without
            // mirroring. It starts at x -1, which sinks its root slightly past the attachment's
            // origin.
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
            // The tip leans to -3, toward the side the face looks to in this view.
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

// Fills its slots whatever the headwear is. The positions fit the ordinary face, with eyes at
// 0.95r and 0.38r to each side, and not the single eye of the cyclops or the carved ones of the
// pumpkin.
void dress_face_parts(const Look& l, Wardrobe& w) {
    double r = l.head;
    double ex = r * 0.95, ey = r * 0.38, side_y = -r * 0.6;
    Color patch(0.1, 0.08, 0.09), bruise(0.42, 0.2, 0.45, 0.6), scar(0.72, 0.32, 0.32);
    Color skin_shade = darker(l.skin, 0.85), brow = darker(l.hair, 0.7), scalp = l.skin;
    Color shine(1, 1, 1, 0.35);

    // The strap is 2.4 wide measured along y and slopes from 7.5 above eye level down to 1 below
    // it, where the patch, listed after it, covers the end.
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

    // The bruise sits on the -y eye and the patch on the +y one, so the front view can show both.
    // Its alpha of 0.6 lets the eye show through.
    w[{"black_eye", ""}] = {plain(ellipse({ex - 0.5, -ey}, 5.8, 5.0, 14), bruise)};
    w[{"black_eye", "_side"}] = {plain(ellipse({ex - 0.5, side_y}, 5.2, 4.4, 14), bruise)};

    auto brow_at = [&](double y, double tilt) {
        // Turning by about 90 degrees lays the stroke across the face. The opposite tilts mirror
        // the pair and lift the inner ends by 3.2 * sin 12, about 0.67.
        return plain(moved(turned(trapezoid(-3.2, 1.0, 3.2, 1.0, 0.5), 90 + tilt), {ex + 5.2, y}), brow);
    };
    w[{"brows", ""}] = {brow_at(-ey, -12), brow_at(ey, 12)};
    w[{"brows", "_side"}] = {brow_at(side_y, -12)};

    auto scar_line = [&](Vector2 a, Vector2 b) {
        // `n` is the stroke's normal at half its thickness, so the scar is 1.6 wide at any length.
        // The ends must differ, or there is no direction to take a normal from.
        Vector2 d = b - a, n = Vector2(-d.y, d.x).normalized() * 0.8;
        Vector2 m = (a + b) * 0.5;
        Vector2 t = n * 2.8;
        // The second shape is a short stitch across the midpoint, 4.48 long and 8 percent of the
        // scar's length wide.
        return std::vector<ShapePart>{
            plain({a + n, b + n, b - n, a - n}, scar),
            plain({m + t + d * 0.04, m + t - d * 0.04, m - t - d * 0.04, m - t + d * 0.04}, scar)};
    };
    // At eye height, 0.95r, this line is at about y 0.4r, so the scar passes over the +y eye.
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

}  // namespace figure_maker
