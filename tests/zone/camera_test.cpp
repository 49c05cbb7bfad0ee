#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_tree.h"
#include "main/glob.h"
#include "main/zone/camera_glob.h"
#include "main/zone/camera_system.h"
#include "main/zone/quib_camera_2d.h"

namespace quib {
namespace {

// A root scene holding only the camera system, which keeps the registered cameras.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        main = tree.get_root()->create_child<eng::Node>();
        main->create_child<CameraSystem>();
        Glob::get().set_root_scene(main);
    }
    ~CameraTest() override { Glob::get().set_root_scene(nullptr); }

    QuibCamera2D* add(int priority) {
        auto camera = std::make_unique<QuibCamera2D>();
        camera->set_priority(priority);
        return static_cast<QuibCamera2D*>(tree.get_root()->add_child(std::move(camera)));
    }
    void step(double dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.step(dt);
    }
    eng::SceneTree tree;
    eng::Node* main = nullptr;
    CameraGlob& glob = CameraGlob::get();
};

TEST_F(CameraTest, TheHighestPriorityHoldsTheView) {
    EXPECT_EQ(glob.current_camera(), nullptr);
    QuibCamera2D* map = add(CameraGlob::PRIORITY_MAP);
    QuibCamera2D* rest = add(CameraGlob::PRIORITY_MAP);
    EXPECT_EQ(glob.current_camera(), map) << "an equal newcomer does not take over";
    std::vector<std::pair<QuibCamera2D*, QuibCamera2D*>> changes;
    auto c = glob.current_camera_changed.connect(
        [&](QuibCamera2D* now, QuibCamera2D* before) { changes.emplace_back(now, before); });
    rest->set_priority(CameraGlob::PRIORITY_BATTLE);
    EXPECT_EQ(glob.current_camera(), rest);
    rest->free();
    EXPECT_EQ(glob.current_camera(), map);
    EXPECT_EQ(glob.active_cameras(), std::vector<QuibCamera2D*>{map});
    glob.current_camera_changed.disconnect(c);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], std::make_pair(rest, map));
    EXPECT_EQ(changes[1].first, map);
    map->free();
    EXPECT_EQ(glob.current_camera(), nullptr);
    glob.add_shake(10, 1);
}

TEST_F(CameraTest, ShakesAndPunchesFadeOutOverTheirDuration) {
    QuibCamera2D* camera = add(CameraGlob::PRIORITY_MAP);
    glob.add_shake(8.0, 1.0);
    glob.add_zoom_punch(0.5, 1.0);
    step(0.25);
    EXPECT_LE(std::abs(camera->get_offset().x), 6.0 + 1e-9);
    EXPECT_NEAR(camera->get_zoom().x, 1.0 + 0.5 * 0.75, 1e-9);
    step(0.25, 4);
    EXPECT_EQ(camera->get_offset(), eng::Vector2());
    EXPECT_NEAR(camera->get_zoom().x, 1.0, 1e-9);
    EXPECT_FALSE(camera->is_shaking());
    camera->free();
}

TEST_F(CameraTest, AFocusTakesOverForItsHoldAndThenLetsGo) {
    QuibCamera2D* map = add(CameraGlob::PRIORITY_MAP);
    auto* hero = tree.get_root()->create_child<eng::Node2D>();
    QuibCamera2D* focus = glob.request_focus(hero, {2, 2}, 1.0);
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(glob.current_camera(), focus);
    EXPECT_EQ(focus->get_parent(), hero);
    EXPECT_EQ(focus->get_zoom(), eng::Vector2(2, 2));
    step(0.5);
    EXPECT_EQ(glob.current_camera(), focus);
    step(0.6);
    step(0.016);
    EXPECT_EQ(glob.current_camera(), map);
    map->free();
}

}  // namespace
}  // namespace quib
