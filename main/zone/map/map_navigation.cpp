/*
 * Names both navigation nodes and sets their layers to NavLayer::ALL_UNITS when built; layers set
 * later replace these.
 */
#include "main/zone/map/map_navigation.h"

#include "main/zone/zone_glob.h"

namespace quib {

MapNavigation::MapNavigation() {
    set_name("MapNavigation");
    set_navigation_layers(NavLayer::ALL_UNITS);
}

MapNavigationLink::MapNavigationLink() {
    set_name("MapNavigationLink");
    set_navigation_layers(NavLayer::ALL_UNITS);
}

}  // namespace quib
