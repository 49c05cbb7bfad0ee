#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/figure_maker/look.h"
#include "tools/figure_maker/shapes.h"

// How the shared humanoid rig is dressed for a look, slot by slot: the head and face
// (rig_head.cpp) and the body with its clothes and gear (rig_body.cpp).

namespace figure_maker {

// The slot's attachments by name: "" front, "_back", "_side".
using Wardrobe = std::map<std::pair<std::string, std::string>, std::vector<eng::ShapePart>>;

void dress_head(const Look& l, Wardrobe& w);
void dress_body(const Look& l, Wardrobe& w);
// The face parts in head space, as dress_head lays out the face: x up the head, the front view
// looking out of the screen, the side view looking left (-y).
void dress_face_parts(const Look& l, Wardrobe& w);

}  // namespace figure_maker
