/*
 * Mounts and dismounts a hero on a test field and checks the effects on the body's speed, the
 * board sprite and the figure. A mount configuration supplies the scene, the speed multiplier and
 * the id; mounting turns the scene into a sprite under the map space tracker and scales the body,
 * and dismounting undoes both. The configuration tests then cover the stored skateboard,
 * configurations that yield no usable sprite, and a configuration file that cannot be loaded. In
 * the failing cases the rider must keep exactly the state it had before the call.
 */
#include "main/unit/unit_mount.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_parser.h"
#include "main/unit/unit_map_space_tracker.h"
#include "tests/unit/test_field.h"

namespace quib::test {
namespace {

// The raw pointers all lead into the hero that field owns, so they are valid only as long as the
// Rider lives.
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
    eng::SkeletalSprite* sprite() const { return mount->mount_sprite.get(); }
    // What the board plays on its track 0, and whether it loops.
    std::string board_animation() const {
        // With no sprite mounted, or with nothing on track 0, the result is an empty string, so
        // this may be called on foot.
        eng::TrackEntryRef entry = sprite() ? sprite()->get_animation_state()->get_current(0) : nullptr;
        return entry ? entry->get_animation_name() : std::string();
    }
    // Needs a mounted board with an animation on track 0, because neither pointer is checked.
    bool board_loops() const { return sprite()->get_animation_state()->get_current(0)->get_loop(); }
};

TEST(UnitMountRide, TheSkateboardSpeedsTheRiderUpAndDismountingRestoresIt) {
    Rider r;
    r.mount->mount(MountConfig::skateboard());
    EXPECT_TRUE(r.mount->is_mounted);
    EXPECT_DOUBLE_EQ(r.body->speed_scalar, 1.5);
    // The multiplier scales the top speed too: 250 on foot times 1.5 gives 375, and dismounting
    // brings back 250.
    EXPECT_DOUBLE_EQ(r.body->max_speed, 375.0);
    EXPECT_DOUBLE_EQ(r.body->friction, 600.0);
    r.mount->dismount();
    EXPECT_FALSE(r.mount->is_mounted);
    EXPECT_DOUBLE_EQ(r.body->speed_scalar, 1.0);
    EXPECT_DOUBLE_EQ(r.body->max_speed, 250.0);
    EXPECT_EQ(r.mount->mount_config, nullptr);
    // The mount is already gone here. Undoing the multiplier a second time would push the scalar
    // below 1.0.
    r.mount->dismount();
    EXPECT_DOUBLE_EQ(r.body->speed_scalar, 1.0) << "a second dismount does nothing";
}

TEST(UnitMountRide, ASecondMountReplacesTheFirstWithoutCompounding) {
    Rider r;
    auto fast = std::make_shared<MountConfig>();
    // Borrowing the skateboard's scene gives this configuration something drawable, so the two
    // mounts differ only in their numbers and id.
    fast->mount_scene = MountConfig::skateboard()->mount_scene;
    fast->speed_multiplier = 2.0;
    fast->mount_id = "rocket";
    r.mount->mount(MountConfig::skateboard());
    eng::SkeletalSprite* board = r.sprite();
    r.mount->mount(fast);
    // The new multiplier replaces the old one. Compounding would give 1.5 times 2.0, that is 3.0,
    // and dismounting could then leave the rider at the wrong speed.
    EXPECT_DOUBLE_EQ(r.body->speed_scalar, 2.0);
    EXPECT_EQ(r.mount->mount_config, fast);
    // The old board is queued for deletion, not freed at once, so the pointer taken before the
    // second mount can still be read.
    EXPECT_TRUE(board->is_queued_for_deletion());
    r.mount->dismount();
    EXPECT_DOUBLE_EQ(r.body->speed_scalar, 1.0);
}

TEST(UnitMountRide, TheBoardSitsUnderTheFigureAndTurnsWithIt) {
    Rider r;
    r.mount->mount(MountConfig::skateboard());
    UnitMapSpaceTracker* tracker = r.hero->get_map_space_tracker();
    const std::vector<eng::Node*> children = tracker->get_children();
    // Gives a node's place among the children, or the list's size if it is absent. A missing board
    // would yield size plus one below, which no child index can equal, so the check fails as it
    // should.
    auto index_of = [&children](const eng::Node* n) {
        return std::find(children.begin(), children.end(), n) - children.begin();
    };
    EXPECT_EQ(index_of(r.sprite()) + 1, index_of(r.hero->get_skeleton())) << "drawn just beneath the figure";
    EXPECT_EQ(r.board_animation(), "down") << "plays the current facing at once";
    EXPECT_TRUE(r.board_loops());

    UnitGlob::add_input_controller_to_unit(r.hero);
    r.field.press("move_left");
    r.field.tick(20);
    EXPECT_EQ(r.board_animation(), "left");
    EXPECT_TRUE(r.hero->get_skeleton()->is_moving);
    EXPECT_TRUE(r.hero->get_skeleton()->is_mounted) << "the figure idles while the board moves it";
    // 250 is the top speed on foot, so only a rider that is really being sped up can pass it.
    EXPECT_GT(r.body->get_velocity().length(), 250.0) << "faster than on foot";

    r.mount->dismount();
    EXPECT_FALSE(r.hero->get_skeleton()->is_mounted);
    r.field.release("move_left");
    r.field.press("move_up");
    // Lets the queued board be deleted, while a new heading would expose anything that still tries
    // to turn or recreate it.
    r.field.tick(2);
    int boards = 0;
    for (eng::Node* n : tracker->get_children()) boards += n->get_name().ends_with("MountSprite");
    EXPECT_EQ(boards, 0);
}

TEST(UnitMountConfig, TheStoredSkateboardBuildsABoardThatLoopsEveryFacing) {
    // Capturing starts before the configuration is requested, so warnings from loading it or from
    // building the sprite count against the last check.
    eng::LogCapture capture;
    std::shared_ptr<MountConfig> config = MountConfig::skateboard();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(MountConfig::skateboard(), config) << "one shared configuration";
    EXPECT_EQ(config->get_path(), std::string(MountConfig::SkateboardPath) + ".res.json");
    EXPECT_DOUBLE_EQ(config->speed_multiplier, 1.5);
    EXPECT_EQ(config->mount_id, "skateboard");
    EXPECT_DOUBLE_EQ(config->y_position_offset, 0.0);
    // The sprite comes back as a unique_ptr and never joins a tree here, so it is freed at the end
    // of the test.
    std::unique_ptr<eng::SkeletalSprite> board = config->instantiate_sprite();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->get_skeleton_data(), nullptr);
    // Each facing needs an animation of its own name, since the board plays the rider's facing by
    // that name; a zero duration would leave nothing to loop.
    for (const char* facing : {"up", "down", "left", "right"}) {
        const eng::Animation* a = board->get_skeleton_data()->find_animation(facing);
        ASSERT_NE(a, nullptr) << facing;
        EXPECT_GT(a->duration, 0.0) << facing;
    }
    EXPECT_EQ(capture.count(eng::LogLevel::WARNING) + capture.count(eng::LogLevel::ERROR), 0u);
}

TEST(UnitMountConfig, AMountThatCannotBeDrawnIsRefusedAndTheRiderKeepsItsBoard) {
    // This is a valid scene whose root is a plain Node2D. It parses without error, so the refusal
    // has to come from the check on the root's type, not from the parser.
    eng::JsonParseResult plank =
        eng::parse_json(R"({"scene": 1, "root": {"name": "Plank", "type": "Node2D"}})");
    ASSERT_TRUE(plank.ok);
    std::string error;
    std::shared_ptr<eng::PackedScene> plank_scene =
        eng::scene_detail::parse_scene(plank.value.as_dictionary(), "tests/plank.scene.json", error);
    ASSERT_NE(plank_scene, nullptr) << error;
    struct Case {
        const char* what;
        std::shared_ptr<eng::PackedScene> scene;
        const char* logged;
    } cases[] = {{"no scene", nullptr, "has no mount scene"},
                 {"a scene that is no sprite", plank_scene, "is not rooted in a skeletal sprite"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rider r;
        // The rider starts on a working board, so a refused mount that first tore down the old one
        // would be noticed.
        r.mount->mount(MountConfig::skateboard());
        eng::SkeletalSprite* board = r.sprite();
        auto broken = std::make_shared<MountConfig>();
        broken->mount_id = "plank";
        broken->speed_multiplier = 3.0;
        broken->mount_scene = c.scene;
        // Opened after the good mount, so only messages from the refused one are searched.
        eng::LogCapture capture;
        r.mount->mount(broken);
        EXPECT_TRUE(capture.contains(c.logged, eng::LogLevel::ERROR));
        EXPECT_EQ(r.sprite(), board);
        EXPECT_FALSE(board->is_queued_for_deletion());
        EXPECT_EQ(r.mount->mount_config, MountConfig::skateboard());
        // Still the skateboard's 1.5 and not the refused 3.0: the new configuration must be found
        // drawable before any speed is changed.
        EXPECT_DOUBLE_EQ(r.body->speed_scalar, 1.5);
    }
}

TEST(UnitMountConfig, AMissingSkateboardFileIsReportedAndMountsNothing) {
    Rider r;
    const std::filesystem::path real = eng::resource_root();
    const std::filesystem::path empty = eng::user_data_dir() / "no-resources";
    std::filesystem::create_directories(empty);
    eng::set_resource_root(empty);
    eng::LogCapture capture;
    std::shared_ptr<MountConfig> config = MountConfig::skateboard();
    // The resource root is put back right after the one call that needs the empty folder, before
    // any check, so that later loads find their files again.
    eng::set_resource_root(real);
    EXPECT_EQ(config, nullptr);
    EXPECT_TRUE(capture.contains("main/unit/mount/skateboard_mount_config could not be loaded",
                                 eng::LogLevel::ERROR));
    // Mounting a null configuration is accepted and leaves the rider on foot at normal speed.
    r.mount->mount(config);
    EXPECT_FALSE(r.mount->is_mounted);
    EXPECT_DOUBLE_EQ(r.body->speed_scalar, 1.0);
}

}  // namespace
}  // namespace quib::test
