#pragma once

#include "engine/nav/navigation_link_2d.h"
#include "engine/nav/navigation_region_2d.h"

namespace quib {

// Where units may walk on a map; a new region serves every unit until its scene stores other layers.
// Only gates change its layers at run time.
class MapNavigation : public eng::NavigationRegion2D {
public:
    MapNavigation();
};

// A passage between two points of the map's navigation, for every unit until told otherwise.
class MapNavigationLink : public eng::NavigationLink2D {
public:
    MapNavigationLink();
};

}  // namespace quib
