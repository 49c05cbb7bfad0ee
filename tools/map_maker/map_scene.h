#pragma once

#include <string>
#include <vector>

#include "tools/map_maker/layout.h"

namespace map_maker {

// Checks one zone's maps together and writes each map's scene file text. Faults name the layout
// file and what is wrong; with any fault no text is given.
struct MadeMap {
    std::string zone;
    std::string map;
    std::string text;
    int nav_polygons = 0;
    double walkable_area = 0;
};

bool make_zone_maps(const ZoneLayout& zone, const std::vector<MapLayout>& maps, std::vector<MadeMap>& out,
                    std::vector<std::string>& faults);

}  // namespace map_maker
