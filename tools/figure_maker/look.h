#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace figure_maker {

using eng::Color;

enum class Headwear {
    NONE, HOOD, JESTER_CAP, HORNED_HELM, TOPKNOT, RANGER_HOOD, REAPER_HOOD, SACK,
    PUMPKIN, GUARD_HELM, RAT_EARS, CYCLOPS
};
enum class Weapon { NONE, DAGGERS, HAMMER, BALLS, BOW, SCYTHE, WRAPS, CLUB, SPEAR, CLEAVER };
// The shared humanoid rig, or a creature rig of its own.
enum class Body { HUMANOID, BEAKER, SKULL_TRAP };
// How a figure strikes: one motion per hit of a cast.
enum class Style { STAB, SMASH, THROW, PALM, SHOOT, SWEEP, WOBBLE };

// Everything that makes one figure of the shared humanoid rig its own.
struct Look {
    std::string name;
    std::string path;  // under the output folder, without the extension
    double scale = 1.35;
    double torso_width = 12.0;  // half width at the shoulders
    double waist = 10.0;        // half width at the hips
    double torso_length = 32.0;
    double limb = 4.5;  // half thickness of the arms
    double leg_width = 5.0;
    double head = 19.0;  // radius
    double leg = 20.0;   // thigh and shin each
    Color skin{0.96, 0.8, 0.66};
    Color hair{0.3, 0.2, 0.12};
    Color top{0.5, 0.5, 0.5};
    Color accent{0.8, 0.8, 0.8};
    Color bottom{0.3, 0.3, 0.35};
    Color boots{0.25, 0.18, 0.12};
    Color metal{0.78, 0.8, 0.86};
    Color eye{0.1, 0.08, 0.1};
    Headwear headwear = Headwear::NONE;
    Weapon weapon = Weapon::NONE;
    Style style = Style::STAB;
    bool robe = false;
    bool cape = false;
    bool scarf = false;
    bool mask = false;       // a cloth over the lower face
    bool glow_eyes = false;  // eyes shining out of a shadowed hood
    bool dummy = false;      // a straw target on a post: no walking, no striking back
    bool face_parts = false;  // one skin per face part, worn two at a time
    bool spiky = false;       // spikes on the shoulders and the club
    bool armored = false;     // a breastplate and pauldrons over the top
    Body body = Body::HUMANOID;
    double speed = 1.0;  // faster idles and casts for nimble jobs
};

std::vector<Look> all_looks();

}  // namespace figure_maker
