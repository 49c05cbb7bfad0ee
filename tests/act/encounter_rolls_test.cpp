/*
 * Checks how a zone definition turns an encounter id and a day into foes: packing the id, choosing
 * the battle for the day, working out ranks and levels, and storing the roll. Rolls are kept in
 * the current tracker under id and day, so a second request for the same pair replays the stored
 * records. The fixture starts an act and places rolled foes under the root scene. The last test
 * covers the seed a zone is built from and checks that building leaves the encounter random stream
 * alone.
 */
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "engine/core/random.h"
#include "main/act/act_glob.h"
#include "main/act/act_system.h"
#include "main/act/act_tracker.h"
#include "main/act/act_zone_def.h"
#include "main/foe/foe_glob.h"
#include "main/rng/rng_glob.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

using Prison = ImperiumPrisonProgress;

class EncounterRollsTest : public ::testing::Test {
protected:
    EncounterRollsTest() { tracker = world.start_act(); }
    // Reads through the tracker at each call and needs the act that the constructor starts.
    ActZoneDef& def() { return *tracker->progress_def; }
    // The encounter's foes for the day, put under the root scene so they are freed with it.
    std::vector<UnitRoot*> roll(int extended_id, int day) {
        std::vector<UnitRoot*> units;
        // get_foes_for hands over ownership; add_child takes it and returns the node, whose raw
        // pointer stays good while the scene holds it.
        for (auto& foe : def().get_foes_for(extended_id, day))
            units.push_back(static_cast<UnitRoot*>(world.main->add_child(std::move(foe))));
        return units;
    }
    ServiceWorld world;
    ActTracker* tracker = nullptr;
};

TEST_F(EncounterRollsTest, TheFirstActsPrisonGuardsStandAtTheirRanksAndLevels) {
    struct Case {
        int id;
        size_t foes;
        UnitRank rank;
        int level;
    };
    // The ids are beat * 256 + local number: 256 to 259 are beat 1, 512 and 513 beat 2, and 768 is
    // beat 3, the one whose foes stand at the top level.
    const Case cases[] = {{256, 2, UnitRank::PATHETIC, 3}, {257, 1, UnitRank::LESSER, 3},
                          {258, 1, UnitRank::LESSER, 3},   {259, 2, UnitRank::WEAK, 3},
                          {512, 1, UnitRank::TRAINED, 3},  {513, 2, UnitRank::WEAK, 3},
                          {768, 2, UnitRank::TRAINED, 10}};
    // Asserted first because the levels in the table, 3 and 10, are the two ends of this range.
    ASSERT_EQ(def().level_range_low, 3);
    ASSERT_EQ(def().level_range_high, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::vector<UnitRoot*> foes = roll(c.id, 1);
        ASSERT_EQ(foes.size(), c.foes);
        for (UnitRoot* foe : foes) {
            EXPECT_EQ(foe->unit_data->unit_id, static_cast<int>(FoeGlob::Foe::IMPERIUM_GUARD));
            EXPECT_EQ(foe->unit_data->rank, c.rank);
            EXPECT_EQ(foe->unit_data->level, c.level);
            EXPECT_EQ(foe->get_unit_info()->display_name, "Imperium Guard");
        }
        // Compares pointers in order, so the registry must list the very units that were returned.
        EXPECT_EQ(FoeGlob::get().get_active_foes_for(c.id), foes) << "registered under the encounter";
    }
    // The overlook's beat and unknown local numbers fight nothing.
    EXPECT_TRUE(roll(ActZoneDef::make_extended_encounter_id(Prison::PRISON_OVERLOOK), 1).empty());
    EXPECT_TRUE(roll(ActZoneDef::make_extended_encounter_id(Prison::DIFF_1, 9), 1).empty());
    EXPECT_TRUE(world.act->make_def(Zone::DEBUG_ZONE)->get_foes_for(0, 1).empty());
}

TEST_F(EncounterRollsTest, RanksStayBetweenPatheticAndBoss) {
    struct Case {
        int act_index;
        int offset;
        UnitRank rank;
    };
    // Counting ranks from PATHETIC as 0 to BOSS as 6, the cases fit 2 + act index + offset. Index
    // 3 with offset 1 gives 6, BOSS; offset 3 gives 8, held at BOSS; index 0 with offset -5 gives
    // -3, held at PATHETIC; 1 with 0 and 2 with -1 both give 3, TRAINED.
    const Case cases[] = {{3, 1, UnitRank::BOSS},      {3, 3, UnitRank::BOSS},    {0, -2, UnitRank::PATHETIC},
                          {0, -5, UnitRank::PATHETIC}, {1, 0, UnitRank::TRAINED}, {2, -1, UnitRank::TRAINED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "act index " << c.act_index << ", offset " << c.offset);
        ActGlob::get().set_current_act_index(c.act_index);
        ProgressBattle battle;
        battle.rank_offset = c.offset;
        EXPECT_EQ(def().battle_rank(battle), c.rank);
    }
}

TEST_F(EncounterRollsTest, IdentifiersPackTheBeatAboveTheLocalNumber) {
    EXPECT_EQ(ActZoneDef::make_extended_encounter_id(1, 0), 256);
    EXPECT_EQ(ActZoneDef::make_extended_encounter_id(2, 1), 513);
    EXPECT_EQ(ActZoneDef::make_extended_encounter_id(0), 0);
    // 300 keeps its low 8 bits, 44, and 3 * 256 + 44 = 812. Local numbers 44 and 300 of one beat
    // would therefore share an id, so local numbers must stay below 256.
    EXPECT_EQ(ActZoneDef::make_extended_encounter_id(3, 300), 812) << "the local number is cut to 8 bits";
    EXPECT_EQ(ActZoneDef::extract_beat_id(812), 3);
    EXPECT_EQ(ActZoneDef::extract_local_id(812), 44);
    EXPECT_EQ(ActZoneDef::roll_key(256, 3), "256_3");
    EXPECT_EQ(ActTracker::encounter_key(1, "prison_overlook", 256), "1_prison_overlook_256");
}

TEST_F(EncounterRollsTest, ABattleServesFromItsFirstDayUntilALaterOneTakesOver) {
    EncounterScaling scaling;
    ProgressBattle early, late;
    early.foe_count = 2;
    late.foe_count = 5;
    scaling.add_day(2, early);
    scaling.add_day(5, late);
    // The battle with the latest start day not after the asked day serves: day 1 comes before both
    // and gives null, day 4 gets the one from day 2, and day 9 the one from day 5.
    EXPECT_EQ(scaling.get_for_day(1), nullptr);
    ASSERT_NE(scaling.get_for_day(4), nullptr);
    EXPECT_EQ(scaling.get_for_day(4)->foe_count, 2);
    ASSERT_NE(scaling.get_for_day(9), nullptr);
    EXPECT_EQ(scaling.get_for_day(9)->foe_count, 5);
}

TEST_F(EncounterRollsTest, TheDaysFoesAreRolledOnceAndReplayedUntilTheNextDay) {
    const std::string key = ActZoneDef::roll_key(256, 1);
    const std::vector<UnitRoot*> first = roll(256, 1);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_TRUE(tracker->rolled_encounters.has(key));
    const eng::Array records = tracker->rolled_encounters.get(key).as_array();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].as_dictionary().get("rank"), eng::Variant(static_cast<int>(UnitRank::PATHETIC)));

    // A replay reads the stored records and draws nothing for them: an edited record comes back as
    // written, and the saved shape survives a save and a load.
    eng::Dictionary edited = records[1].as_dictionary();
    // The definition yields PATHETIC for this encounter, so an ELITE foe can come from the stored
    // record alone. The first record stays as it was for contrast.
    edited.set("rank", static_cast<int>(UnitRank::ELITE));
    edited.erase("level_offset");
    tracker->rolled_encounters.set(key, eng::Array{records[0], edited});
    // Goes through the saved form and back before the replay, so the edited records must keep
    // their shape in both directions.
    tracker->load_from_dict(tracker->save_to_dict());
    const std::vector<UnitRoot*> again = roll(256, 1);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0]->unit_data->rank, UnitRank::PATHETIC);
    EXPECT_EQ(again[1]->unit_data->rank, UnitRank::ELITE);
    EXPECT_EQ(again[1]->unit_data->level, 3) << "a record without an offset counts as offset 0";

    // Day 2 has a key of its own, "256_2", so the edit made under "256_1" must not show here.
    const std::vector<UnitRoot*> next_day = roll(256, 2);
    ASSERT_EQ(next_day.size(), 2u);
    EXPECT_EQ(next_day[1]->unit_data->rank, UnitRank::PATHETIC) << "the next day rolls afresh";
    EXPECT_TRUE(tracker->rolled_encounters.has(ActZoneDef::roll_key(256, 2)));
    EXPECT_TRUE(tracker->rolled_encounters.has(key)) << "rolls are never emptied";
}

TEST_F(EncounterRollsTest, LevelOffsetsKeepFoesInsideTheActsRange) {
    // A beat at the range's low end with variance 3: draws below 0 are clamped to 0.
    ActZoneDef varied;
    varied.level_range_low = 3;
    varied.level_range_high = 10;
    varied.define_foe_pool("guards", {FoeGlob::Foe::IMPERIUM_GUARD});
    // Tier 0 sits at the low end, level 3, and tier 4 at the high end, level 10, as the two checks
    // on base_level confirm.
    varied.add_beat(1).set_tier(0).set_variance(3);
    varied.add_beat(2).set_tier(4);
    varied.add_pool_battle(1, "guards", 0, 24);
    ASSERT_EQ(varied.base_level(varied.beats.at(1)), 3);
    EXPECT_EQ(varied.base_level(varied.beats.at(2)), 10);
    // This definition is not the tracker's own, yet its rolls land in the current tracker, where
    // the loop below reads them under "256_1".
    for (auto& foe : varied.get_foes_for(256, 1)) world.main->add_child(std::move(foe));
    bool at_low_end = false;
    for (const eng::Variant& entry :
         tracker->rolled_encounters.get(ActZoneDef::roll_key(256, 1)).as_array()) {
        const int64_t offset = entry.as_dictionary().get("level_offset").as_int();
        // Offsets of 0 to 3 on a base of 3 give levels 3 to 6, inside the range of 3 to 10.
        EXPECT_GE(offset, 0);
        EXPECT_LE(offset, 3);
        at_low_end = at_low_end || offset == 0;
    }
    // Four of the seven values from -3 to 3 end at 0, so with even draws the chance that 24 of
    // them miss it is (3/7)^24, less than one in a hundred million.
    EXPECT_TRUE(at_low_end) << "24 draws from -3..3 give some at or below 0";
}

TEST_F(EncounterRollsTest, AZoneIsBuiltOnItsOwnSeedAndLeavesTheEncounterStreamWhereItWas) {
    // Repeats the seed's derivation step by step, so a change to the formula, which would build
    // different zones for the same name, fails here.
    const auto expected = [](const std::string& name, int zone) {
        const uint32_t a = eng::hash_text(name);
        const uint32_t b = eng::hash_text("zonebuild:" + std::to_string(zone));
        // The hash is widened to 64 bits before the multiplication so that the product is not cut
        // to 32. Read as signed it can turn negative: a hash of 4000000000 gives about 1.06e19,
        // above the signed limit of about 9.22e18, and the minus sign becomes part of the hashed
        // text.
        const auto c = static_cast<int64_t>(static_cast<uint64_t>(b) * 2654435761ULL);
        char text[64];
        std::snprintf(text, sizeof text, "%" PRIu32 "::%" PRId64, a, c);
        return static_cast<uint64_t>(eng::hash_text(text));
    };
    EXPECT_EQ(ActSystem::zone_build_seed("Walker", Zone::IMPERIUM_PRISON), expected("Walker", 1));
    EXPECT_EQ(ActSystem::zone_build_seed("Walker", Zone::IMPERIUM_PRISON),
              ActSystem::zone_build_seed("Walker", Zone::IMPERIUM_PRISON));
    EXPECT_NE(ActSystem::zone_build_seed("Walker", Zone::IMPERIUM_PRISON),
              ActSystem::zone_build_seed("Runner", Zone::IMPERIUM_PRISON));
    EXPECT_NE(ActSystem::zone_build_seed("Walker", Zone::IMPERIUM_PRISON),
              ActSystem::zone_build_seed("Walker", Zone::DEBUG_ZONE));

    eng::RandomNumberGenerator& stream = RNGGlob::get().rng(RNGGlob::Category::ENCOUNTER);
    // One draw moves the stream off its starting point, so a build that merely set the same seed
    // again would show in the last comparison.
    stream.randi_range(0, 100);
    const uint64_t seed = stream.get_seed();
    // A copy by value, with its own state; stream is a reference to the shared generator.
    eng::RandomNumberGenerator untouched = stream;
    world.act->make_def(Zone::IMPERIUM_PRISON);
    EXPECT_EQ(stream.get_seed(), seed);
    // An equal seed does not show whether numbers were drawn, so the next draw is compared too,
    // over a range wide enough to make a chance match unlikely.
    EXPECT_EQ(stream.randi_range(0, 1 << 30), untouched.randi_range(0, 1 << 30));
}

}  // namespace
}  // namespace quib::test
