/*
 * Checks the fog grid behind the minimap: which cells a walk clears, how the grid becomes a
 * picture, and when a grid stored in the zone data is taken back. Nearly everything uses one map
 * of 50 cells and one reveal at its middle, which clears 13, so those two numbers recur as "all
 * open" and "explored once". A stored grid has to fit the present one, or the map starts fogged.
 */
#include "main/ui/minimap/minimap_fog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/variant.h"
#include "main/zone/zone_data.h"

namespace quib::test {
namespace {

// A 640 x 320 map in 64-pixel cells: 10 by 5.
const eng::Rect2 Yard{0, 0, 640, 320};

size_t revealed(const MinimapFog& fog) {
    return size_t(std::count(fog.cells().begin(), fog.cells().end(), MinimapFog::Revealed));
}

TEST(MinimapFogReveal, WalkingClearsTheCellsWhoseCentresLieWithinTheRadius) {
    MinimapFog fog(Yard, 64, 128);
    ASSERT_EQ(fog.width(), 10);
    ASSERT_EQ(fog.height(), 5);
    EXPECT_EQ(revealed(fog), 0u) << "a first visit starts fogged";

    // The hero at cell coordinates (5.5, 2.5): 13 centres within 2 cells, those exactly 2 away included.
    EXPECT_TRUE(fog.reveal({352, 160}));
    EXPECT_EQ(revealed(fog), 13u);
    // The radius is 128 / 64 = 2 cells. Cell 7 has its centre at 7.5, exactly 2 from 5.5, and cell
    // 8 is 3 away. In row 4, cell 5 is 2 away but cell 6 about 2.24. By rows that makes 1 + 3 + 5
    // + 3 + 1 = 13.
    EXPECT_EQ(fog.cell(7, 2), MinimapFog::Revealed) << "its centre lies exactly at the radius";
    EXPECT_EQ(fog.cell(8, 2), MinimapFog::Fogged);
    EXPECT_EQ(fog.cell(5, 4), MinimapFog::Revealed);
    EXPECT_EQ(fog.cell(6, 4), MinimapFog::Fogged);
    EXPECT_FALSE(fog.reveal({352, 160})) << "standing still changes nothing";

    EXPECT_FALSE(fog.reveal({5000, 5000})) << "far outside the map";
    // x -32 is -0.5 in cells: the centre of cell 0 is 1 away, that of cell 2 is 3 away.
    EXPECT_TRUE(fog.reveal({-32, 160})) << "just outside, the cells that exist within reach";
    EXPECT_EQ(fog.cell(0, 2), MinimapFog::Revealed);
    EXPECT_EQ(fog.cell(2, 2), MinimapFog::Fogged);
}

TEST(MinimapFogReveal, ThePictureShowsFoggedCellsAtTheMaximumAlpha) {
    MinimapFog fog(Yard, 64, 128);
    fog.reveal({352, 160});
    eng::Image picture = fog.picture(0.78);
    // One pixel per cell, so pixel and cell coordinates agree.
    ASSERT_EQ(picture.get_size(), eng::Vector2i(10, 5));
    EXPECT_NEAR(picture.get_pixel(0, 0).a, 0.78, 0.01);
    EXPECT_EQ(picture.get_pixel(5, 2).a, 0.0);
    EXPECT_EQ(picture.get_pixel(0, 0).r, 0.0);
}

TEST(MinimapFogReveal, WithTheRadiusAtZeroTheMapIsOpenAndNothingClears) {
    MinimapFog fog(Yard, 64, 0);
    EXPECT_FALSE(fog.is_on());
    // All 10 x 5 cells count as revealed from the start, so reveal() has nothing left to change.
    EXPECT_EQ(revealed(fog), 50u);
    EXPECT_FALSE(fog.reveal({352, 160}));
}

class MinimapFogStore : public ::testing::Test {
protected:
    // The yard explored around its middle and stored.
    MinimapFogStore() {
        MinimapFog walked(Yard, 64, 128);
        walked.reveal({352, 160});
        walked.store(data, "jailyard");
        // A copy of the cells as saved, for comparing after a load.
        stored = walked.cells();
    }
    ZoneData data{Zone::IMPERIUM_PRISON};
    std::vector<uint8_t> stored;
};

TEST_F(MinimapFogStore, ComingBackShowsTheSameRevealedCells) {
    MinimapFog back(Yard, 64, 128);
    back.load(data, "jailyard");
    EXPECT_EQ(back.cells(), stored);
    MinimapFog elsewhere(Yard, 64, 128);
    elsewhere.load(data, "prison_overlook");
    EXPECT_EQ(revealed(elsewhere), 0u) << "another map keeps its own fog";
}

TEST_F(MinimapFogStore, AGridOfAnotherShapeIsDroppedEvenWithTheSameCellCount) {
    struct Case {
        const char* what;
        eng::Rect2 bounds;
    };
    // The first map is too wide for 10 columns. The second is 5 by 10, again 50 cells, so only the
    // stored shape tells it apart.
    for (const Case& c :
         {Case{"more cells", {0, 0, 700, 320}}, Case{"same count, turned", {0, 0, 320, 640}}}) {
        SCOPED_TRACE(c.what);
        MinimapFog changed(c.bounds, 64, 128);
        changed.load(data, "jailyard");
        EXPECT_EQ(revealed(changed), 0u) << "the map starts fogged again";
    }
}

TEST_F(MinimapFogStore, StoredBytesThatAreNoGridAreIgnored) {
    struct Case {
        const char* what;
        eng::Variant value;
    };
    for (const Case& c : {Case{"a number", eng::Variant(int64_t(7))},
                          Case{"too short", eng::Variant(std::vector<uint8_t>(49, 0))}}) {
        SCOPED_TRACE(c.what);
        // Replaces just the bytes; the shape stored by the fixture still matches, so the value
        // itself must be refused. The second case is one byte short of 50.
        data.save_map_entry(MinimapFog::FOG_SAVE_KEY, c.value, "jailyard");
        MinimapFog fog(Yard, 64, 128);
        fog.load(data, "jailyard");
        EXPECT_EQ(revealed(fog), 0u);
    }
}

TEST_F(MinimapFogStore, AGridStoredWithoutItsShapeIsTakenByItsLength) {
    ZoneData older{Zone::IMPERIUM_PRISON};
    // Only the cells are saved, without a shape; their 50 bytes match the grid, which is enough.
    older.save_map_entry(MinimapFog::FOG_SAVE_KEY, eng::Variant(stored), "jailyard");
    MinimapFog fog(Yard, 64, 128);
    fog.load(older, "jailyard");
    EXPECT_EQ(fog.cells(), stored);
}

TEST_F(MinimapFogStore, WithTheFogOffAStoredGridIsNotLoaded) {
    MinimapFog off(Yard, 64, 0);
    off.load(data, "jailyard");
    // Loading the stored grid would have fogged 37 of these cells.
    EXPECT_EQ(revealed(off), 50u) << "the whole map stays open";
}

}  // namespace
}  // namespace quib::test
