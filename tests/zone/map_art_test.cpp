// The art the prop factories scatter: the grove tree, the grass tufts and atlas, the floor marks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeletal_sprite.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/skin.h"
#include "engine/core/files.h"
#include "engine/core/scene_tree.h"
#include "engine/render/image.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/texture.h"
#include "engine/scene/resource_loader.h"
#include "main/game_types.h"
#include "main/zone/map_nodes/dist_polygon/prop_factory.h"
#include "main/zone/map_nodes/props/prop.h"
#include "tests/support/shot_window.h"

namespace quib::test {
namespace {

using eng::Vector2;

const char* const FloorSkins[] = {"main/zone/map_nodes/dist_polygon/skins/prison_floor",
                                  "main/zone/map_nodes/dist_polygon/skins/meadow_floor"};

// Gives null both when the resource does not load and when it is of another type; a test can check
// for it.
std::shared_ptr<FloorDecalSkin> floor_skin(const char* path) {
    return std::dynamic_pointer_cast<FloorDecalSkin>(eng::ResourceLoader::load(path));
}

// Checks the tree in two stages: first that the skeleton holds the skins the tree may pick by
// name, then, after one step in a scene tree, that the skin it wears and the animations it plays
// are complete.
TEST(MapArt, AGroveTreeDressesEveryBranchAndTrunkPieceFromItsFigureAndSways) {
    register_game_types();
    eng::SceneTree tree;
    // The factory is only a temporary, but the instance belongs to the caller.
    std::unique_ptr<eng::Node2D> made = GroveTreeFactory()._get_instance();
    ASSERT_NE(made, nullptr) << "the tree scene loads";
    auto* grove = dynamic_cast<GroveTree*>(made.get());
    ASSERT_NE(grove, nullptr);
    eng::SkeletalSprite* sprite = grove->marrow.get();
    ASSERT_NE(sprite, nullptr) << "the tree names its skeleton";
    ASSERT_NE(sprite->get_skeleton_data(), nullptr);
    const eng::SkeletonData& data = *sprite->get_skeleton_data();
    // Every skin the tree may draw exists, so no branch is ever left bare.
    for (std::string_view branch : GroveTree::Branches)
        for (int v = 1; v <= 3; ++v)
            EXPECT_TRUE(data.find_skin(std::string(branch) + std::to_string(v))) << branch << v;
    // Trunk names come as a base and two variants: t1, t1_1 and t1_2, up to t4_2, twelve in all.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(data.find_skin("t" + std::to_string(n))) << n;
        for (int v = 1; v <= 2; ++v)
            EXPECT_TRUE(data.find_skin("t" + std::to_string(n) + "_" + std::to_string(v))) << n << "_" << v;
    }
    // Ownership moves to the scene tree here. The raw sprite pointer taken above stays good, as
    // the node itself does not move.
    tree.get_root()->add_child(std::move(made));
    tree.step(1.0 / 60);

    // The dressed skin shows something in every slot but the shadow, which the figure's own skin keeps.
    const eng::SkinRef& worn = sprite->get_skeleton()->get_skin();
    // Asserted first, since the checks below go through this pointer.
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->get_name(), "branches");
    for (const eng::SlotData& slot : data.slots) {
        if (slot.name == "shadow") continue;
        // Looks up the attachment the slot names by default in the worn skin itself, so a slot
        // left out of the dressing shows up by name.
        EXPECT_TRUE(worn->get_attachment(data.find_slot(slot.name), slot.attachment)) << slot.name;
    }
    eng::AnimationState& state = *sprite->get_animation_state();
    // Each branch runs on the track of its own index, and has to loop for the swaying to go on.
    for (size_t i = 0; i < GroveTree::Branches.size(); ++i) {
        ASSERT_TRUE(state.get_current(int(i))) << GroveTree::Branches[i];
        EXPECT_TRUE(state.get_current(int(i))->get_loop());
    }
    // Track 4 is checked by animation as well, since it has to play the whole figure's "blow".
    ASSERT_TRUE(state.get_current(4));
    EXPECT_EQ(state.get_current(4)->get_animation(), data.find_animation("blow"));
}

// The tufts are checked through their skeletons, the batched grass through the pixels of its
// atlas. The two kinds share no art here.
TEST(MapArt, TheGrassTuftsBlowAndTheAtlasHoldsOneTuftStandingOnItsRegionsFloor) {
    for (int n = 1; n <= 3; ++n) {
        const std::string path = std::string(TutorialGrassFactory::FigureFolder) + "b" + std::to_string(n);
        eng::SkeletalSprite sprite;
        sprite.set_figure_path(path + ".figure.json");
        ASSERT_NE(sprite.get_skeleton_data(), nullptr) << path;
        EXPECT_NE(sprite.get_skeleton_data()->find_animation("blow"), nullptr) << path;
    }
    const eng::Image atlas = eng::Image::load(eng::res_path(MultiMeshGrassFactory::GrassAtlas).string());
    ASSERT_FALSE(atlas.is_empty());
    const eng::Rect2 region = MultiMeshGrassFactory::GrassRegion;
    // At least one pixel must remain beyond the region on the right and at the bottom, so the scan
    // below has a margin to look at.
    ASSERT_GE(atlas.get_width(), region.position.x + region.size.x + 1);
    ASSERT_GE(atlas.get_height(), region.position.y + region.size.y + 1);
    int floor = 0, outside = 0;
    for (int y = 0; y < atlas.get_height(); ++y)
        for (int x = 0; x < atlas.get_width(); ++x) {
            // The pixel's centre is tested, so a pixel never lies on the region's edge: with an
            // edge at x = 1, pixel 0 is tested at 0.5 and pixel 1 at 1.5.
            const bool in = region.has_point(Vector2(x + 0.5, y + 0.5));
            const double a = atlas.get_pixel(x, y).a;
            // Almost clear pixels are let through: with eight-bit alpha, up to 5 of 255.
            if (!in && a > 0.02) ++outside;
            // Only the region's last row counts here: a region from y = 1 with a height of 64 ends
            // in row 64.
            if (in && y == int(region.position.y + region.size.y) - 1 && a > 0.5) ++floor;
        }
    EXPECT_EQ(outside, 0) << "nothing outside the region bleeds into a blade's edge";
    EXPECT_GE(floor, 4) << "the blades' feet stand on the region's bottom row, where the wind holds them";
}

TEST(MapArt, TheFloorSkinsNameMarksThatLoad) {
    // The path is added to each message, as both skins go through the same checks.
    for (const char* path : FloorSkins) {
        std::shared_ptr<FloorDecalSkin> skin = floor_skin(path);
        ASSERT_NE(skin, nullptr) << path;
        EXPECT_GE(skin->decal_pool.size(), 4u) << path;
        for (const eng::TextureRef& mark : skin->decal_pool) {
            ASSERT_NE(mark, nullptr) << path;
            EXPECT_GT(mark->get_size().x, 0) << path;
        }
    }
}

// A corner of the prison grounds in a real window: dirt with floor marks, batched and swaying grass,
// a few grove trees and a hero among them. The shot is for a look (QUIB_SHOT_DIR keeps it).
TEST(MapArt, AGroveCornerInAWindow) {
    test_support::ShotWindow window;
    if (!window.open(eng::Color(0.2, 0.21, 0.2))) GTEST_SKIP() << "no window can be opened here";
    register_game_types();
    // This scene goes into the window's own tree, so iterating the app below both steps and draws
    // it.
    eng::Node* root = window.app.get_tree().get_root();
    auto* ground = root->create_child<eng::Polygon2D>();
    ground->set_polygon({{0, 0}, {1408, 0}, {1408, 792}, {0, 792}});
    ground->set_texture(eng::Texture::load(eng::res_path("assets/zones/ground/yard_dirt.png").string()));
    ground->set_texture_repeat(true);

    // The factory takes its marks from the skin, so the skin is set before baking.
    FloorDecalFactory marks;
    marks.skin = floor_skin(FloorSkins[0]);
    std::vector<Vector2> spots;
    // Fixed strides with a remainder scatter the spots without a random generator and keep them on
    // the ground. For i = 10, x is 40 + 1370 % 1330 = 80 and y is 30 + 890 % 740 = 180.
    for (int i = 0; i < 40; ++i) spots.push_back({40.0 + (i * 137) % 1330, 30.0 + (i * 89) % 740});
    root->add_child(marks.bake_container(spots));

    std::vector<Vector2> blades;
    // The batched grass fills the lower left, x from 60 to 619; the single tufts further down
    // start at x = 700, so the two kinds can be told apart.
    for (int i = 0; i < 260; ++i) blades.push_back({60.0 + (i * 53) % 560, 480.0 + (i * 31) % 280});
    root->add_child(MultiMeshGrassFactory().bake_container(blades));

    auto* field = root->create_child<eng::Node2D>();
    // Children are drawn in order of their y, so the hero at 340 stands in front of the trees at
    // 260 and 300 and behind the one at 380.
    field->set_y_sort_enabled(true);
    TutorialGrassFactory tufts;
    for (int i = 0; i < 30; ++i) {
        std::unique_ptr<eng::Node2D> tuft = tufts._get_instance();
        tuft->set_position({700.0 + (i * 71) % 640, 470.0 + (i * 47) % 300});
        eng::Node2D* placed = static_cast<eng::Node2D*>(field->add_child(std::move(tuft)));
        // Applied to the placed node, after it has joined the tree, rather than to the loose
        // instance.
        tufts._apply_ready_changes(*placed);
    }
    GroveTreeFactory trees;
    const Vector2 planted[] = {{180, 260}, {320, 300},  {250, 380}, {520, 240},
                               {860, 280}, {1010, 330}, {1200, 260}};
    for (Vector2 at : planted) {
        std::unique_ptr<eng::Node2D> grove = trees._get_instance();
        ASSERT_NE(grove, nullptr);
        grove->set_position(at);
        field->add_child(std::move(grove));
    }
    auto* hero = field->create_child<eng::SkeletalSprite>();
    hero->set_figure_path("data/figures/hero/brutes/brutus.figure.json");
    hero->set_position({300, 340});
    // Without an animation state the hero is left unanimated and the shot is still taken.
    if (hero->get_animation_state()) hero->get_animation_state()->set_animation(0, "down/idle", true);

    // Twenty frames let the swaying get under way before the shot. The picture itself is not
    // checked.
    for (int i = 0; i < 20; ++i) window.app.iterate();
    window.save("map_art_grove.png");
}

}  // namespace
}  // namespace quib::test
