#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"

namespace figure_maker {

// A figure that is no unit, and where it is written (under the output folder, without the ending).
struct PropFigure {
    std::string path;
    std::shared_ptr<eng::SkeletonData> data;
};

// The marker dropped where a walk to the pointer ends, the skateboard mount, the map gate and the
// bonfire.
std::vector<PropFigure> field_prop_figures();

// Every effect icon on one badge rig: a skin per icon, named after its icon scene's folder, and a
// few looping motions the icon scenes choose from.
PropFigure effect_icon_figure();

// The gambler's clouds, the info sign, the outpost banner and the outpost counter.
std::vector<PropFigure> prison_prop_figures();

// The arrow and marker that point the way to the tracked quest's place.
PropFigure quest_tracker_arrow_figure();

// The chief's gadget icons and its token coins.
std::vector<PropFigure> chief_figures();

// The grove tree that distribution polygons plant: four crowns and four trunk pieces in skins the
// tree picks from.
PropFigure grove_tree_figure();

// The three swaying grass tufts scattered over the prison's grounds, written beside their map art.
std::vector<PropFigure> grass_tuft_figures();

}  // namespace figure_maker
