#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "main/party/party_select_selection.h"
#include "main/save/save_glob.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

// The zone system's notebooks go to one file per visited zone and come back under their zones.
TEST(ZoneFiles, EachVisitedZonesNotebookRoundTrips) {
    ServiceWorld world;
    PartySelectSelection selection;
    selection.first_map = "imperium_cell";
    selection.zone = Zone::IMPERIUM_PRISON;
    world.zone->initialize_from_party_select(selection);
    world.zone->set_zone_as_visited(Zone::DEBUG_ZONE);
    world.zone->get_zone_data(Zone::IMPERIUM_PRISON)->save_map_entry("hero_unlocked", true, "imperium_cell");
    world.zone->get_zone_data(Zone::DEBUG_ZONE)->save_map_entry("minimap_fog", 7, "quibrebro");
    world.zone->save_from_system();
    for (const char* file : {"zone.quibsave", "zonedata0.quibsave", "zonedata1.quibsave"})
        EXPECT_TRUE(eng::file_exists(SaveGlob::get().get_active_slot_file(file))) << file;

    world.zone->reset_active_system_vars();
    world.zone->current_map = "elsewhere";
    EXPECT_EQ(world.zone->get_zone_data(Zone::IMPERIUM_PRISON), nullptr);
    world.zone->load_from_save();
    EXPECT_EQ(world.zone->current_map, "imperium_cell");
    EXPECT_EQ(world.zone->last_map, "party_select");
    ASSERT_NE(world.zone->get_zone_data(Zone::IMPERIUM_PRISON), nullptr);
    EXPECT_TRUE(world.zone->get_zone_data(Zone::IMPERIUM_PRISON)->has_map_entry("hero_unlocked", "imperium_cell"));
    EXPECT_EQ(world.zone->get_zone_data(Zone::DEBUG_ZONE)->get_map_entry("minimap_fog", "quibrebro"), eng::Variant(7));
    EXPECT_TRUE(world.zone->get_zone_data(Zone::DEBUG_ZONE)->data.has("steps"));
}

}  // namespace
}  // namespace quib::test
