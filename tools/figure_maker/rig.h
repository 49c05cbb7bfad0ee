#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "tools/figure_maker/look.h"

namespace figure_maker {

// Which way the figure is seen: from the front (facing down the screen), from the back (up) or from
// the side (left; right is the side view mirrored).
enum class View { FRONT, BACK, SIDE };

struct ViewSetup {
    std::vector<std::pair<int, std::string>> attachments;  // slot, attachment ("" hides it)
    std::vector<int> order;                                // slots back to front
    std::vector<std::pair<int, eng::Vector2>> offsets;     // bones moved from their setup place
};

struct Rig {
    std::shared_ptr<eng::SkeletonData> data;
    ViewSetup views[3];
};

// The shared humanoid rig dressed as `look`: bones, slots, the default skin (and one skin per face
// part for figures that wear them), and what each view shows.
Rig build_rig(const Look& look);

}  // namespace figure_maker
