// Marks scattered along walls, cliffs and paths when a map is baked.
#include "main/zone/map_nodes/map_wall/decal_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/node2d.h"
#include "engine/render/image.h"
#include "engine/render/multimesh_instance_2d.h"
#include "main/zone/map_nodes/decal_multimesh_baker.h"
#include "main/zone/map_nodes/map_cliff/cliff_segment.h"
#include "main/zone/map_nodes/map_path/path_skin.h"
#include "main/zone/map_nodes/map_wall/wall_skin.h"

namespace quib::test {
namespace {

using eng::Vector2;

// The tests tell textures apart by comparing references, so two calls with the same size still
// have to give two distinct textures.
eng::TextureRef texture(int w = 8, int h = 8) { return eng::Texture::from_image(eng::Image(w, h)); }

template <class Decal>
std::shared_ptr<Decal> decal(eng::TextureRef t) {
    auto d = std::make_shared<Decal>();
    d->texture = std::move(t);
    return d;
}

// A level wall at y 100, so that the y of a mark less 100 is its distance below the wall line, and
// x is the distance along it.
const std::vector<Vector2> LONG_WALL{{0, 100}, {1000, 100}};

TEST(WallDecals, MarksSpreadOverTheMiddleOfTheFaceAndARebakeWithTheSameSeedRepeatsThem) {
    WallSkin skin;
    skin.decal_pool = {decal<WallSkinDecal>(texture())};
    skin.decal_density = 10;
    skin.decal_seed = 7;
    // The empty list means no doorways, and the two flags ask for a pillar at the start and at the
    // end.
    const std::vector<DecalPlacement> marks = place_wall_decals(LONG_WALL, skin, {}, false, false);
    // A density of 10 over 1000 px would give about 100 marks; the bound of 70 leaves slack for
    // the random strides.
    ASSERT_GT(marks.size(), 70u) << "about one per 10 px";
    for (const DecalPlacement& m : marks) {
        // The face is 64 px tall, so its middle runs from 119.2 to 144.8 on this wall.
        EXPECT_GE(m.position.y, 100 + 0.3 * 64 - 1e-9);
        EXPECT_LE(m.position.y, 100 + 0.7 * 64 + 1e-9);
        EXPECT_LE(std::abs(m.rotation), 15 * M_PI / 180 + 1e-9);
        EXPECT_NEAR(m.scale.x, 1.0, 0.15 + 1e-9);
    }
    const std::vector<DecalPlacement> again = place_wall_decals(LONG_WALL, skin, {}, false, false);
    ASSERT_EQ(again.size(), marks.size());
    // Compared exactly, without a tolerance: the placement has to follow from the seed in the skin
    // and nothing else.
    for (size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(again[i].position, marks[i].position);

    // A pool entry without a picture still uses its draws and its stride: the others land where they did.
    const eng::TextureRef second = texture();
    // With both entries pictured, this run records where the marks of the second one land, to
    // compare with the run after the first loses its picture.
    skin.decal_pool.push_back(decal<WallSkinDecal>(second));
    std::vector<Vector2> seconds;
    for (const DecalPlacement& m : place_wall_decals(LONG_WALL, skin, {}, false, false))
        if (m.texture == second) seconds.push_back(m.position);
    // The pool holds shared pointers, so this changes the entry in place and leaves the pool's
    // length and order as they were.
    skin.decal_pool[0]->texture = nullptr;
    std::vector<Vector2> alone;
    for (const DecalPlacement& m : place_wall_decals(LONG_WALL, skin, {}, false, false))
        alone.push_back(m.position);
    // Comparing whole vectors also checks the count and the order. If the blank entry were skipped
    // before drawing its random numbers, the later marks would shift.
    EXPECT_EQ(alone, seconds);

    // No corner_decal is set on this skin, so even with both pillar flags on the result has to be
    // empty.
    skin.decal_density = 0;
    EXPECT_TRUE(place_wall_decals(LONG_WALL, skin, {}, true, true).empty());
    skin.decal_density = 4;
    skin.decal_pool.clear();
    EXPECT_TRUE(place_wall_decals(LONG_WALL, skin, {}, true, true).empty());
}

TEST(WallDecals, MarksKeepOutOfDoorwaysAndAwayFromEndsAndCornersWhileCornerPillarsStandUpright) {
    WallSkin skin;
    auto moss = decal<WallSkinDecal>(texture());
    // The offset counts along the line, and it applies at corners as well as at the ends.
    moss->endpoint_corner_offset = 40;
    skin.decal_pool = {moss};
    skin.decal_density = 20;
    skin.decal_seed = 3;
    skin.corner_decal = texture(20, 80);
    skin.cap_height = 24;
    // Across, then a sharp turn down-right, with a doorway over x 200 to 260.
    const std::vector<Vector2> line{{0, 0}, {400, 0}, {500, 100}};
    const std::vector<DecalPlacement> marks = place_wall_decals(line, skin, {{200, 260}}, true, true);
    std::vector<const DecalPlacement*> pillars;
    for (const DecalPlacement& m : marks) {
        if (m.texture == skin.corner_decal) {
            pillars.push_back(&m);
            continue;
        }
        EXPECT_FALSE(m.position.x >= 200 && m.position.x <= 260) << "in the doorway at " << m.position.x;
        // Turns x back into distance along the line. The second leg runs at 45 degrees, so each px
        // of x there is sqrt(2) px of length: x 430 gives about 442.4. Only x is read, which holds
        // as long as the drop down the face moves marks in y alone.
        const double s = m.position.x <= 400 ? m.position.x : 400 + (m.position.x - 400) * std::sqrt(2.0);
        EXPECT_GE(s, 40 - 1e-9) << "too near the start";
        EXPECT_GE(std::abs(s - 400), 40 - 1e-6) << "too near the corner";
    }
    ASSERT_EQ(pillars.size(), 3u) << "at the start, the end and the corner";
    // The cap reaches up to y -24 and the face down to y 64, and the middle of the two is 20. The
    // start pillar comes first in the list and the corner pillar last.
    EXPECT_EQ(pillars[0]->position, Vector2(0, 20)) << "in the middle of cap top to face bottom";
    EXPECT_EQ(pillars[2]->position, Vector2(400, 20));
    for (const DecalPlacement* p : pillars) EXPECT_DOUBLE_EQ(p->rotation, 0.0);

    // No end pillar is asked for here, so the last entry is the one for the corner. The doorway
    // from -10 to 10 covers the start of the line.
    EXPECT_EQ(place_wall_decals(line, skin, {{-10, 10}}, true, false).back().position, Vector2(400, 20))
        << "a start in a doorway still has its pillar when asked, then the corner";
}

TEST(CliffDecals, StonesHangAtTheirShareOfTheFaceWithinTheJitter) {
    CliffSkin skin;
    skin.decal_pool = {decal<CliffSkinDecal>(texture())};
    skin.decal_density = 10;
    skin.decal_seed = 5;
    // Starting from these extremes also catches an empty result: low would stay at 1e9 and fail
    // the spread check below.
    double low = 1e9, high = -1e9;
    for (const DecalPlacement& m : place_cliff_decals(LONG_WALL, skin)) {
        low = std::min(low, m.position.y - 100);
        high = std::max(high, m.position.y - 100);
        EXPECT_LE(std::abs(m.rotation), 15 * M_PI / 180 + 1e-9) << "upright whatever the line";
    }
    // The jitter is a fifth of the 64 px face, so 12.8 px either way, and the later checks want it
    // to pass 9.6 px on both sides.
    EXPECT_GE(low, -0.2 * 64 - 1e-9);
    EXPECT_LE(high, 0.2 * 64 + 1e-9);
    EXPECT_LT(low, -0.15 * 64) << "the spread reaches both ways";
    EXPECT_GT(high, 0.15 * 64);
}

TEST(PathDecals, MarksKeepClearOfBothEndsAndNearTheCentreLine) {
    PathSkin skin;
    skin.decal_pool = {decal<PathSkinDecal>(texture())};
    skin.decal_density = 20;
    skin.decal_seed = 9;
    const std::vector<DecalPlacement> marks = place_path_decals({{0, 0}, {300, 0}}, skin, 4.0);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(marks.empty());
    for (const DecalPlacement& m : marks) {
        EXPECT_GE(m.position.x, 20 - 1e-9);
        EXPECT_LE(m.position.x, 280 + 1e-9);
        EXPECT_LE(std::abs(m.position.y), 12.8 + 1e-9);
    }
    // Each end keeps 20 px clear, so a path of 39 px has no room left for a mark.
    EXPECT_TRUE(place_path_decals({{0, 0}, {39, 0}}, skin, 4.0).empty()) << "shorter than both clearances";
}

TEST(DecalBaker, EachTextureIsOneBatchedDrawInFirstAppearanceOrderAndMarksWithoutATextureDropOut) {
    const eng::TextureRef a = texture(16, 8), b = texture();
    // Uses x as a tag in the transform's origin, so a mark can be traced to its batch after
    // baking.
    auto at = [](double x) { return eng::Transform2D::from_parts({x, x}, 0.0, {1, 1}); };
    // The two lists are matched by index. Texture b should collect 1, 3 and 4, a should get 2, and
    // 9 should vanish along with its null texture.
    std::unique_ptr<eng::Node2D> baked =
        DecalMultiMeshBaker::bake({b, nullptr, a, b, b}, {at(1), at(9), at(2), at(3), at(4)});
    EXPECT_EQ(baked->get_name(), "Decals");
    const std::vector<eng::Node*> draws = baked->get_children();
    ASSERT_EQ(draws.size(), 2u);
    auto* first = dynamic_cast<eng::MultiMeshInstance2D*>(draws[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_texture(), b);
    EXPECT_EQ(first->get_owner(), baked.get());
    ASSERT_EQ(first->get_multimesh()->get_instance_count(), 3);
    EXPECT_EQ(first->get_multimesh()->get_instance_transform(1).origin, Vector2(3, 3))
        << "the missing texture's transform went with it";
    auto* second = dynamic_cast<eng::MultiMeshInstance2D*>(draws[1]);
    EXPECT_EQ(second->get_texture(), a);
    // The quad is centred on the origin, half the texture's size each way: 16 by 8 gives corners
    // at 8 and 4.
    EXPECT_EQ(second->get_multimesh()->vertices, (std::vector<Vector2>{{-8, -4}, {8, -4}, {8, 4}, {-8, 4}}));
    // Empty input still gives a parent node, not null, so callers can use the result without a
    // check.
    EXPECT_EQ(DecalMultiMeshBaker::bake({}, {}, "Props")->get_child_count(), 0);
}

}  // namespace
}  // namespace quib::test
