/*
 * Writes a small map as JSON, loads it through ResourceLoader and instantiates it, then finds the
 * drawing nodes by path and compares their fields with the text. Loading and building can each
 * give null, so the first test asserts both results before using them; the second expects one of
 * the two to fail.
 */
#include <gtest/gtest.h>

#include "engine/geom/path_2d.h"
#include "engine/render/line_2d.h"
#include "engine/render/on_screen_enabler_2d.h"
#include "engine/render/polygon_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/scene/resource_loader.h"
#include "tests/scene/scene_test_support.h"

namespace {

using eng::Vector2;
using scene_test::SceneFiles;

// The ground's outlines are index lists into its polygon: 0 to 3 walk the outer 200 by 100
// rectangle, 4 to 7 a 40 by 20 one inside it.
const char* YARD = R"({
  "scene": 1,
  "resources": {
    "ridge": {"type": "Curve2D", "properties": {"points": [[0, 0], [100, 0], [100, 80]],
              "in_handles": [[0, 0], [-20, 0], [0, 0]], "out_handles": [[0, 0], [20, 0], [0, 0]]}}
  },
  "root": {"name": "Yard", "type": "Node2D", "children": [
    {"name": "Ground", "type": "Polygon2D", "properties": {
      "polygon": [[0, 0], [200, 0], [200, 100], [0, 100], [80, 40], [120, 40], [120, 60], [80, 60]],
      "outlines": [[0, 1, 2, 3], [4, 5, 6, 7]], "color": "#806040", "texture_repeat": true,
      "texture_scale": [0.5, 0.5]}},
    {"name": "Path", "type": "Line2D", "properties": {"points": [[0, 50], [200, 50]], "width": 12,
      "joint_mode": 2, "begin_cap_mode": 1, "end_cap_mode": 2, "texture_mode": 1}},
    {"name": "Ridge", "type": "Path2D", "properties": {"position": [10, 10], "curve": {"res": "ridge"}}},
    {"name": "Sign", "type": "Sprite2D", "properties": {"centered": false, "flip_h": true,
      "region_rect": [0, 0, 8, 8]}},
    {"name": "Brazier", "type": "Node2D", "children": [
      {"name": "Awake", "type": "OnScreenEnabler2D", "properties": {"rect": [-40, -40, 80, 80],
        "target": {"node": "../../Sign"}}}]}
  ]}
})";

// A yard's drawing nodes come from a map file with their fields as written.
TEST_F(SceneFiles, AYardsGroundPathRidgeSignAndWatcherComeFromAMapFile) {
    write("maps/yard.scene.json", YARD);
    auto scene = eng::ResourceLoader::load_scene("maps/yard");
    ASSERT_TRUE(scene);
    std::unique_ptr<eng::Node> yard = scene->instantiate();
    ASSERT_TRUE(yard);
    auto* ground = yard->get_node_as<eng::Polygon2D>("Ground");
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->get_outlines().size(), 2u);
    EXPECT_TRUE(ground->is_texture_repeat());
    EXPECT_EQ(ground->get_texture_scale(), Vector2(0.5, 0.5));
    EXPECT_FALSE(ground->get_triangles().empty());
    auto* path = yard->get_node_as<eng::Line2D>("Path");
    ASSERT_TRUE(path);
    // The file stores modes as plain integers, joint 2 for ROUND and begin cap 1 for BOX, so
    // renumbering the enumerators would change what existing maps mean.
    EXPECT_EQ(path->get_joint_mode(), eng::Line2D::JointMode::ROUND);
    EXPECT_EQ(path->get_begin_cap_mode(), eng::Line2D::CapMode::BOX);
    EXPECT_EQ(path->get_end_cap_mode(), eng::Line2D::CapMode::ROUND);
    EXPECT_EQ(path->get_texture_mode(), eng::Line2D::TextureMode::TILE);
    EXPECT_DOUBLE_EQ(path->get_width(), 12.0);
    auto* ridge = yard->get_node_as<eng::Path2D>("Ridge");
    ASSERT_TRUE(ridge && ridge->get_curve());
    EXPECT_EQ(ridge->get_curve()->get_point_count(), 3);
    // The out handle (20, 0) bends the stretch from (100, 0) to (100, 80), so tessellating must
    // add points to the curve's own three.
    EXPECT_GT(ridge->tessellate().size(), 3u);
    auto* sign = yard->get_node_as<eng::Sprite2D>("Sign");
    ASSERT_TRUE(sign);
    EXPECT_TRUE(sign->is_flipped_h());
    EXPECT_FALSE(sign->is_centered());
    auto* awake = yard->get_node_as<eng::OnScreenEnabler2D>("Brazier/Awake");
    ASSERT_TRUE(awake);
    // "../../Sign" is resolved from Awake itself: up to Brazier, up to Yard, then down to Sign.
    EXPECT_EQ(awake->get_target().id, sign->get_instance_id());
    EXPECT_EQ(awake->get_rect(), eng::Rect2(-40, -40, 80, 80));
}

// A joint mode the band does not have is refused with the file, not drawn as something else.
TEST_F(SceneFiles, ABandWithAnUnknownJointIsRefused) {
    write("maps/bad.scene.json", R"({"scene": 1, "root": {"name": "Bad", "type": "Line2D",
      "properties": {"joint_mode": 7}}})");
    auto scene = eng::ResourceLoader::load_scene("maps/bad");
    // Refusal may come at load or at build; the short circuit keeps a null scene from being
    // dereferenced.
    EXPECT_TRUE(!scene || !scene->instantiate());
}

}  // namespace
