#pragma once

#include <string>

#include "engine/core/variant.h"
#include "main/zone/map/on_off_area.h"
#include "main/zone/zone_glob.h"

namespace quib {

// An area that takes the party to another map: at once after a short stay, or when used. Its one use
// is spent only when the zone system takes the change, so a refused change leaves it usable.
class MapExitOnOffArea : public OnOffArea {
    ENG_CLASS(MapExitOnOffArea)
public:
    static constexpr double WaitTime = 0.5;

    std::string to_map;
    bool should_change_zone = false;
    Zone new_zone = Zone::DEBUG_ZONE;
    bool auto_trigger = true;

    bool has_fired() const { return fired_; }

protected:
    void _ready() override;
    void _process(double delta) override;
    void on_used() override;

private:
    // Asks for the change; true when the zone system takes it.
    bool leave_map();
    double countdown_ = 0.0;
    bool counting_ = false;
    bool fired_ = false;
};

// An area that closes the map for the destination menu (other menus load the map again).
class MenuMapExitOnOffArea : public OnOffArea {
    ENG_CLASS(MenuMapExitOnOffArea)
public:
    MenuMapExitOnOffArea();
    ZoneGlob::MenuType to_menu = ZoneGlob::MenuType::DESTINATION;
    std::string destination_option;
    std::string dest_current_location;

protected:
    void on_used() override;
};

// An area that closes the map for the split-party menu with its routes ("to_map_name", "to_zone").
class SplitPartyMapExit : public OnOffArea {
    ENG_CLASS(SplitPartyMapExit)
public:
    SplitPartyMapExit();
    eng::Array routes;

protected:
    void on_used() override;
};

}  // namespace quib
