#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node2d.h"
#include "engine/core/object.h"

namespace quib {

class Archway;

// How a wall is drawn: its face below the line, its cap above, and the turn that makes a corner.
struct WallSkin {
    double face_depth = 64.0;
    double cap_height = 24.0;
    double cap_depth = 0.0;
    double corner_angle_threshold_deg = 20.0;
};

// A named wall look; its skin resource may be missing.
struct WallStyle {
    std::string name;
    std::shared_ptr<WallSkin> skin;
    std::shared_ptr<WallSkin> get_skin() const { return skin; }
};

// A wall drawn along its child path "Curve", with doorways cut out of it.
class WallSegment : public eng::Node2D {
public:
    std::vector<eng::WeakRef<Archway>> holes;
    std::shared_ptr<WallStyle> style;
    bool corner_decal_at_start = true;
    bool corner_decal_at_end = true;
};

// An upright wall piece whose child polygon "Backing" holds its outline.
class VerticalWall : public eng::Node2D {};

// A doorway whose child markers "LeftAnchor" and "RightAnchor" stand at its ends.
class Archway : public eng::Node2D {};

}  // namespace quib
