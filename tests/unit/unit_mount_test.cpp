#include "main/unit/unit_mount.h"

#include <gtest/gtest.h>

#include <memory>

#include "main/unit/mount/mount_sprite.h"
#include "main/unit/unit_map_space_tracker.h"
#include "tests/unit/test_field.h"

namespace quib::test {
namespace {

struct Rider {
    TestField field;
    UnitRoot* hero = nullptr;
    UnitMount* mount = nullptr;
    UnitBody* body = nullptr;
    Rider() {
        hero = field.spawn_hero({100, 100});
        mount = hero->unit_mount.get();
        body = hero->get_unit_body();
    }
    MountSprite* sprite() const { return mount->mount_sprite.get(); }
};

TEST(UnitMountRide, TheSkateboardSpeedsTheRiderUpAndDismountingRestoresIt) {
    Rider r;
    r.mount->mount(MountConfig::skateboard());
    EXPECT_TRUE(r.mount->is_mounted);
    EXPECT_DOUBLE_EQ(r.body->speed_scalar, 1.5);
    EXPECT_DOUBLE_EQ(r.body->max_speed, 375.0);
    EXPECT_DOUBLE_EQ(r.body->friction, 600.0);
    r.mount->dismount();
    EXPECT_FALSE(r.mount->is_mounted);
    EXPECT_DOUBLE_EQ(r.body->speed_scalar, 1.0);
    EXPECT_DOUBLE_EQ(r.body->max_speed, 250.0);
    EXPECT_EQ(r.mount->mount_config, nullptr);
    r.mount->dismount();
    EXPECT_DOUBLE_EQ(r.body->speed_scalar, 1.0) << "a second dismount does nothing";
}

TEST(UnitMountRide, ASecondMountReplacesTheFirstWithoutCompounding) {
    Rider r;
    auto fast = std::make_shared<MountConfig>();
    fast->speed_multiplier = 2.0;
    fast->mount_id = "rocket";
    r.mount->mount(MountConfig::skateboard());
    MountSprite* board = r.sprite();
    r.mount->mount(fast);
    EXPECT_DOUBLE_EQ(r.body->speed_scalar, 2.0);
    EXPECT_EQ(r.mount->mount_config, fast);
    EXPECT_TRUE(board->is_queued_for_deletion());
    r.mount->dismount();
    EXPECT_DOUBLE_EQ(r.body->speed_scalar, 1.0);
}

TEST(UnitMountRide, TheBoardSitsUnderTheFigureAndTurnsWithIt) {
    Rider r;
    r.mount->mount(MountConfig::skateboard());
    UnitMapSpaceTracker* tracker = r.hero->get_map_space_tracker();
    const std::vector<eng::Node*> children = tracker->get_children();
    auto index_of = [&children](const eng::Node* n) {
        return std::find(children.begin(), children.end(), n) - children.begin();
    };
    EXPECT_EQ(index_of(r.sprite()) + 1, index_of(r.hero->get_skeleton())) << "drawn just beneath the figure";
    EXPECT_EQ(r.sprite()->current_animation, "down") << "plays the current facing at once";
    EXPECT_TRUE(r.sprite()->looping);

    UnitGlob::add_input_controller_to_unit(r.hero);
    r.field.press("move_left");
    r.field.tick(20);
    EXPECT_EQ(r.sprite()->current_animation, "left");
    EXPECT_TRUE(r.hero->get_skeleton()->is_moving);
    EXPECT_TRUE(r.hero->get_skeleton()->is_mounted) << "the figure idles while the board moves it";
    EXPECT_GT(r.body->get_velocity().length(), 250.0) << "faster than on foot";

    r.mount->dismount();
    EXPECT_FALSE(r.hero->get_skeleton()->is_mounted);
    r.field.release("move_left");
    r.field.press("move_up");
    r.field.tick(2);
    int boards = 0;
    for (eng::Node* n : tracker->get_children()) boards += dynamic_cast<MountSprite*>(n) != nullptr;
    EXPECT_EQ(boards, 0);
}

}  // namespace
}  // namespace quib::test
