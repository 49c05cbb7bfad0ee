/*
 * Saves zone and act state through the live systems, loads it back and compares the result. A zone
 * has to be visited before it has a record, and the records go to numbered files beside the
 * system's own. Loading builds new records, so the tests fetch them again afterwards instead of
 * using earlier pointers.
 */
#include "main/zone/zone_files.h"

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "main/act/act_files.h"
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
    // The two entries differ in zone, map and type, so a notebook loaded under the wrong zone
    // would show.
    world.zone->get_zone_data(Zone::IMPERIUM_PRISON)->save_map_entry("hero_unlocked", true, "imperium_cell");
    world.zone->get_zone_data(Zone::DEBUG_ZONE)->save_map_entry("minimap_fog", 7, "quibrebro");
    world.zone->save_from_system();
    for (const char* file : {"zone.quibsave", "zonedata0.quibsave", "zonedata1.quibsave"})
        EXPECT_TRUE(eng::file_exists(SaveGlob::get().get_active_slot_file(file))) << file;

    world.zone->reset_active_system_vars();
    // Both steps make the load prove itself: the reset drops the zone records, and the false map
    // name must be overwritten from the file.
    world.zone->current_map = "elsewhere";
    EXPECT_EQ(world.zone->get_zone_data(Zone::IMPERIUM_PRISON), nullptr);
    world.zone->load_from_save();
    EXPECT_EQ(world.zone->current_map, "imperium_cell");
    // The start from the party selection left "party_select" as the previous map, and that has to
    // survive the round trip too.
    EXPECT_EQ(world.zone->last_map, "party_select");
    ASSERT_NE(world.zone->get_zone_data(Zone::IMPERIUM_PRISON), nullptr);
    EXPECT_TRUE(
        world.zone->get_zone_data(Zone::IMPERIUM_PRISON)->has_map_entry("hero_unlocked", "imperium_cell"));
    EXPECT_EQ(world.zone->get_zone_data(Zone::DEBUG_ZONE)->get_map_entry("minimap_fog", "quibrebro"),
              eng::Variant(7));
    EXPECT_TRUE(world.zone->get_zone_data(Zone::DEBUG_ZONE)->data.has("steps"));
}

// A zone's and an act's record save and load through one serializer of their own, made once.
TEST(ZoneFiles, ZoneAndActRecordsKeepOneSerializerForAllTheirSavesAndLoads) {
    ServiceWorld world;
    world.zone->current_zone = Zone::IMPERIUM_PRISON;
    world.zone->set_zone_as_visited(Zone::IMPERIUM_PRISON);
    world.act->set_act_as_visited(1);
    ZoneData* zone_record = world.zone->get_zone_data(Zone::IMPERIUM_PRISON);
    ASSERT_NE(zone_record, nullptr);
    ActData& act_record = world.act->act_data_array.at(1);

    world.zone->save_from_system();
    world.act->save_from_system();
    // Taken after the first save, by which time each record must have a serializer; the second
    // save is then compared with these.
    const auto zone_file = zone_record->serializer;
    const auto act_file = act_record.serializer;
    ASSERT_NE(zone_file, nullptr);
    ASSERT_NE(act_file, nullptr);
    // Changing both records gives the second save something new to write, and the load below
    // checks for exactly these values, 3 and 5.
    zone_record->zone_step = 3;
    act_record.save_progress_entry("total_days", 5);
    world.zone->save_from_system();
    world.act->save_from_system();
    EXPECT_EQ(zone_record->serializer, zone_file);
    EXPECT_EQ(act_record.serializer, act_file);

    // Loading builds the records again; each reads through its own serializer and saves through it after.
    world.zone->load_from_save();
    world.act->load_from_save();
    ZoneData* loaded_zone = world.zone->get_zone_data(Zone::IMPERIUM_PRISON);
    ASSERT_NE(loaded_zone, nullptr);
    ActData& loaded_act = world.act->act_data_array.at(1);
    EXPECT_EQ(loaded_zone->zone_step, 3);
    EXPECT_EQ(loaded_act.get_progress_entry("total_days"), eng::Variant(5));
    const auto zone_reader = loaded_zone->serializer;
    const auto act_reader = loaded_act.serializer;
    ASSERT_NE(zone_reader, nullptr);
    ASSERT_NE(act_reader, nullptr);
    // Names noted as loaded show that these serializers did the reading themselves and were not
    // made afterwards.
    EXPECT_FALSE(zone_reader->_loaded_var_names.empty());
    EXPECT_FALSE(act_reader->_loaded_var_names.empty());
    world.zone->save_from_system();
    world.act->save_from_system();
    // The save after a load must go on with the serializer that read the record, not replace it.
    EXPECT_EQ(loaded_zone->serializer, zone_reader);
    EXPECT_EQ(world.act->act_data_array.at(1).serializer, act_reader);
}

}  // namespace
}  // namespace quib::test
