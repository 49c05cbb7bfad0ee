/*
 * Runs one quest through real frames and checks the form and position of its on-screen pointer.
 * The quest is registered and acquired after the map is in the tree, frames are stepped until the
 * pointer has settled, and then the camera is moved so that the same target falls out of view. The
 * test is skipped where no window can be opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/canvas_layer.h"
#include "engine/input/input.h"
#include "main/quest/new_quest_popup/new_quest_button.h"
#include "main/quest/new_quest_popup/new_quest_popup_holder.h"
#include "main/quest/quest_tracker_arrow/quest_tracker_arrow.h"
#include "main/zone/map/map.h"
#include "main/zone/quib_camera_2d.h"
#include "tests/quest/quest_world.h"
#include "tests/support/shot_window.h"

namespace quib::test {
namespace {

// The cell block in a real window with a quest whose place is on the jailyard: the new-quest button
// pops up, the marker stands over the exit toward the yard, and with the camera turned away the arrow
// clings to the screen's edge. Set QUIB_SHOT_DIR to keep the shots.
TEST(QuestTrackerInAWindow, TheArrowLeadsToTheExitAndTheNewQuestButtonShows) {
    test_support::ShotWindow window;
    if (!window.open(eng::Color(0.2, 0.22, 0.16, 1)))
        GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    eng::App& app = window.app;
    register_game_types();
    ServiceWorld world;
    world.zone->current_zone = Zone::IMPERIUM_PRISON;
    world.zone->current_map = "imperium_cell";
    auto owned = ZoneGlob::create_map(Zone::IMPERIUM_PRISON, "imperium_cell");
    Map* map = owned.get();
    world.zone->map = world.zone->map_canvas->add_child(std::move(owned));
    auto* camera = dynamic_cast<QuibCamera2D*>(map->get_node_or_null("MapCamera"));
    ASSERT_NE(camera, nullptr);
    camera->set_global_position({420, 250});
    app.get_renderer().attach(world.tree);
    // Each frame first hands the renderer's current canvas transform to the input, then advances
    // the world by 1/60 second, so step(60) is one second of play.
    const auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            eng::Input::get().set_canvas_transform(app.get_renderer().get_canvas_transform());
            world.step(1.0 / 60.0);
        }
    };
    step(2);

    // The target is on another map than the current one, so its raw position (0, 0) must not be
    // used as a place here; the marker is expected near (780, 250) instead.
    auto yard = prison_target("jailyard");
    yard->raw_position = {0, 0};
    auto def =
        register_quest("see_the_yard", {objective("reach_yard", QuestObjective::Kind::REACH_ANCHOR, yard)});
    def->display_name = "Breath of Fresh Air";
    // Announces the map as live by hand, since this test uses a plain ServiceWorld and has no
    // place_units.
    ZoneGlob::get().map_units_placed.emit();
    QuestGlob::get().acquire_quest(eng::StringName("see_the_yard"));
    ASSERT_NE(world.quests->tracker_arrow(), nullptr);
    ASSERT_NE(world.quests->popup_holder(), nullptr);
    ASSERT_EQ(world.quests->popup_holder()->get_child_count(), 1);

    auto shot = [&](const char* name) {
        step(1);
        window.save(name);
    };
    // Forty frames are about 0.67 seconds; after them the marker may still be up to 3 units away
    // from its expected place.
    step(40);
    QuestTrackerArrow* arrow = world.quests->tracker_arrow();
    EXPECT_TRUE(arrow->is_on_screen());
    EXPECT_EQ(arrow->current_form(), "marker_idle");
    EXPECT_LE(arrow->get_position().distance_to({780, 250}), 3.0) << "over the exit to the overlook";
    shot("quib_quest_marker.png");

    // The exit at x 780 was 360 units to the right of the camera and is now 1280 away, which takes
    // it off the screen.
    camera->set_global_position({-500, 300});
    step(60);
    EXPECT_FALSE(arrow->is_on_screen());
    EXPECT_EQ(arrow->current_form(), "arrow_idle");
    shot("quib_quest_arrow.png");
    world.zone->map = nullptr;
}

}  // namespace
}  // namespace quib::test
