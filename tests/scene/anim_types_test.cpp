/*
 * Tests how scene files set up skeletal figures. One test loads a camp where a torch follows a
 * scout's hand bone, steps the tree, and packs the result into a scene file that must survive a
 * second load. The other gives an update mode outside the known values and expects nothing to be
 * built and an error in the log.
 */
#include <gtest/gtest.h>

#include "engine/anim/bone_follower.h"
#include "engine/anim/skeletal_sprite.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_saver.h"
#include "tests/scene/scene_test_support.h"

namespace {

using eng::Vector2;
using scene_test::SceneFiles;

// A scout with a hand bone and a hooded skin.
const char* SCOUT = R"({"figure": 1, "name": "scout",
  "bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 12, "y": -20, "rotation": 30}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "skins": [{"name": "default", "attachments": {"body": {"body": {"parts": [{"points": [-5, 0, 5, 0, 0, -20], "fill": "806040"}]}}}},
            {"name": "hooded", "attachments": {"body": {"body": {"parts": [{"points": [-6, 0, 6, 0, 0, -22], "fill": "304020"}]}}}}]})";

// A camp: the scout stands by the fire with a torch in its hand.
const char* CAMP = R"({"scene": 1, "root": {"name": "Camp", "type": "Node2D", "children": [
  {"name": "Scout", "type": "SkeletalSprite",
   "properties": {"position": [100, 50], "figure": "figures/scout.figure.json", "skin": "hooded",
                  "update_mode": 1, "tint": [1, 0.5, 0.5, 1], "time_scale": 0.5},
   "children": [{"name": "Torch", "type": "BoneFollower",
                 "properties": {"bone": "hand", "follow_rotation": false, "follow_scale": true}}]}
]}})";

// A scene file places a figure by its path, with its skin and pace, and a node riding one of its
// bones; saving the camp writes the same file back.
TEST_F(SceneFiles, ASceneFilePlacesAFigureAndANodeOnItsBone) {
    // The scene names the figure by its path, so the figure file has to exist before the camp is
    // built.
    write("figures/scout.figure.json", SCOUT);
    write("maps/camp.scene.json", CAMP);
    auto scene = eng::ResourceLoader::load_scene("maps/camp");
    ASSERT_TRUE(scene);
    eng::SceneTree tree;
    std::unique_ptr<eng::Node> built = scene->instantiate();
    ASSERT_TRUE(built);
    eng::Node* camp = built.get();
    tree.get_root()->add_child(std::move(built));

    auto* scout = camp->get_node_as<eng::SkeletalSprite>("Scout");
    auto* torch = camp->get_node_as<eng::BoneFollower>("Scout/Torch");
    ASSERT_TRUE(scout && torch);
    ASSERT_TRUE(scout->get_figure()) << "the figure loads from its path";
    EXPECT_EQ(scout->get_figure_path(), "figures/scout.figure.json");
    EXPECT_EQ(scout->get_skin_name(), "hooded");
    EXPECT_EQ(scout->get_update_mode(), eng::SkeletalSprite::UpdateMode::PHYSICS);
    EXPECT_EQ(scout->get_tint(), eng::Color(1, 0.5, 0.5, 1));
    EXPECT_DOUBLE_EQ(scout->get_animation_state()->get_time_scale(), 0.5);
    EXPECT_EQ(scout->get_position(), Vector2(100, 50));
    EXPECT_EQ(torch->get_bone(), "hand");
    EXPECT_FALSE(torch->get_follow_rotation());
    EXPECT_TRUE(torch->get_follow_scale());

    // A step lets the follower take up its bone's place before it is checked. The hand lies at
    // (12, -20) from a root bone with no offset, and the torch, being a child of the scout, holds
    // that same local value without the scout's own (100, 50).
    tree.step(1.0 / 60);
    EXPECT_TRUE(torch->get_position().is_equal_approx(scout->get_bone_position("hand")));
    EXPECT_TRUE(torch->get_position().is_equal_approx({12, -20}));
    // The hand is turned by 30, yet follow_rotation is false, so none of it reaches the torch.
    EXPECT_DOUBLE_EQ(torch->get_rotation(), 0.0) << "the torch stays upright";

    std::optional<std::string> reread = eng::SceneSaver::pack(*camp);
    ASSERT_TRUE(reread);
    write("maps/camp2.scene.json", *reread);
    auto again = eng::ResourceLoader::load_scene("maps/camp2");
    ASSERT_TRUE(again);
    std::unique_ptr<eng::Node> copy = again->instantiate();
    ASSERT_TRUE(copy);
    // The comparison is between two packed texts and not with the text of CAMP, whose spacing and
    // layout may differ from what the saver writes.
    EXPECT_EQ(eng::SceneSaver::pack(*copy), reread);
}

// A figure field given what it cannot hold is refused like any other property.
TEST_F(SceneFiles, AFiguresUpdateModeOutsideItsValuesIsRefused) {
    write("maps/camp.scene.json", R"({"scene": 1, "root": {"name": "Scout", "type": "SkeletalSprite",
      "properties": {"update_mode": 7}}})");
    eng::LogCapture log;
    auto scene = eng::ResourceLoader::load_scene("maps/camp");
    // Refusal may come as no scene or as a scene that builds nothing; both give null here and
    // pass, and the log must then name the file and the property.
    EXPECT_FALSE(scene ? scene->instantiate() : nullptr);
    EXPECT_TRUE(log.contains("[Scene] maps/camp.scene.json: ", eng::LogLevel::ERROR));
    EXPECT_TRUE(log.contains("update_mode", eng::LogLevel::ERROR));
}

}  // namespace
