/*
 * Checks how a quest leads the player across maps: the graph of map exits, the arrow that follows
 * the tracked quest, and the buttons that announce quests. QuestGlob turns the tracked quest into
 * a world point, either the place itself on its own map or the exit toward it, and the arrow
 * glides to such a point or to the edge of the screen. The resource root and the quests menu hook
 * are shared state, which the tests that replace them put back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/files.h"
#include "engine/input/input.h"
#include "main/quest/new_quest_popup/new_quest_button.h"
#include "main/quest/new_quest_popup/new_quest_popup_holder.h"
#include "main/quest/quest_tracker_arrow/quest_tracker_arrow.h"
#include "main/quest/zone_graph.h"
#include "main/zone/map/map_exits.h"
#include "tests/quest/quest_world.h"

namespace quib::test {
namespace {

using Kind = QuestObjective::Kind;

TEST(ZoneGraph, TheFirstStepOfAShortestWayFollowsTheExitsInTheirOrder) {
    ZoneGraph graph;
    graph.adj = {{"a", {"b", "c"}}, {"b", {"d"}},     {"c", {"d"}},
                 {"d", {}},         {"e", {"ghost"}}, {"f", {"e", "ghost_two"}}};
    struct Case {
        const char* from;
        const char* to;
        const char* hop;
    };
    // From a to d, b and c are equally short and b is listed first, so b wins. A map such as
    // ghost, named just as an exit, can still be reached. The same map, an unknown one, an empty
    // name or no way at all gives an empty hop.
    const Case cases[] = {
        {"a", "d", "b"},      {"a", "c", "c"}, {"d", "a", ""},      {"a", "a", ""},
        {"", "d", ""},        {"a", "x", ""},  {"f", "ghost", "e"}, {"f", "ghost_two", "ghost_two"},
        {"nowhere", "a", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graph.next_hop_from(c.from, c.to), c.hop) << c.from << " -> " << c.to;
    // The table has already asked for d to a and got nothing. A new exit does not change that
    // answer, so adj has to be complete before the first question.
    graph.adj["d"] = {"a"};
    EXPECT_EQ(graph.next_hop_from("d", "a"), "") << "answers are kept for the run";
}

TEST(ZoneGraph, ThePrisonMapsAreReadFromTheirScenes) {
    register_game_types();
    ZoneGraph graph;
    graph.bake_from_disk();
    ASSERT_TRUE(graph.adj.count("imperium_cell"));
    EXPECT_EQ(graph.adj["imperium_cell"], (std::vector<std::string>{"prison_overlook", "tutorial"}));
    EXPECT_EQ(graph.next_hop_from("imperium_cell", "prison_gatehouse"), "prison_overlook");
    EXPECT_EQ(graph.next_hop_from("prison_gatehouse", "imperium_cell"), "jailyard");
}

// The exits are read once per resources: a world on other resources reads theirs, and one back on
// the game's own finds the prison's again.
TEST(ZoneGraph, EachResourceFolderHasItsOwnMaps) {
    register_game_types();
    const std::filesystem::path game = eng::resource_root();
    const std::filesystem::path other = eng::user_data_dir() / "res-zone-graph";
    std::filesystem::create_directories(other / "main/zone/zones/test_zone/glade");
    // The temporary stream is closed at the end of this statement, so the scene is written out
    // before the bake below.
    std::ofstream(other / "main/zone/zones/test_zone/glade/map.scene.json") << R"({"scene": 1, "root": {
        "name": "Glade", "type": "Map", "properties": {"exit_maps": ["cave"]}}})";
    ZoneGraph prison;
    prison.bake_from_disk();
    eng::set_resource_root(other);
    ZoneGraph glade;
    glade.bake_from_disk();
    eng::set_resource_root(game);
    ZoneGraph again;
    again.bake_from_disk();
    std::filesystem::remove_all(other);

    EXPECT_TRUE(prison.adj.count("imperium_cell"));
    // Exactly one entry: nothing of the prison carries over, and cave gets no entry of its own
    // because it has no scene here.
    EXPECT_EQ(glade.adj, (std::map<std::string, std::vector<std::string>>{{"glade", {"cave"}}}));
    EXPECT_EQ(again.adj, prison.adj);
}

// A quest whose place is on the jailyard, seen from the cell, whose way there is the overlook.
class ArrowAcrossMaps : public ::testing::Test {
protected:
    void SetUp() override {
        auto gate = prison_target("jailyard");
        gate->raw_position = {50, 60};
        register_quest("reach_the_yard", {objective("reach", Kind::REACH_ANCHOR, gate)});
        // The exit sits at (80, 250) in a parent at (700, 0), so its world position is (780, 250);
        // the expected target shows that the parent's offset is counted.
        auto* overlook = world.map->create_child<eng::Node2D>();
        overlook->set_position({700, 0});
        exit = overlook->create_child<MapExitOnOffArea>();
        exit->to_map = "prison_overlook";
        exit->set_position({80, 250});
        world.place_units();
        QuestGlob::get().acquire_quest(Yard);
    }
    // Runs before the members are destroyed, so the zone lets go of its map while the world still
    // exists.
    void TearDown() override { world.zone->map = nullptr; }

    const eng::StringName Yard{"reach_the_yard"};
    QuestWorld world;
    MapExitOnOffArea* exit = nullptr;
};

TEST_F(ArrowAcrossMaps, TheArrowPointsAtTheExitTowardTheQuestsMap) {
    QuestGlob& quests = QuestGlob::get();
    ASSERT_EQ(quests.get_tracked_quest_id(), Yard);
    EXPECT_EQ(quests.get_arrow_world_target(), eng::Vector2(780, 250));

    world.zone->current_map = "jailyard";
    EXPECT_EQ(quests.get_arrow_world_target(), eng::Vector2(50, 60)) << "on its map, the place itself";
    world.zone->current_map = "prison_gatehouse";
    EXPECT_EQ(quests.get_arrow_world_target(), std::nullopt)
        << "the gatehouse's way runs through an exit it lacks";

    // Back on the map that has the exit, so the empty target can come just from the cleared
    // tracking.
    world.zone->current_map = "imperium_cell";
    quests.clear_tracked_quest();
    EXPECT_EQ(quests.get_arrow_world_target(), std::nullopt) << "nothing tracked";
}

TEST_F(ArrowAcrossMaps, EachMapGetsOneArrowAndOneButtonHolderThatGoWithIt) {
    eng::CanvasLayer* layer = world.zone->map_ui_canvas;
    QuestTrackerArrow* arrow = world.quests->tracker_arrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->get_parent(), layer);
    ASSERT_NE(world.quests->popup_holder(), nullptr);
    world.place_units();
    EXPECT_EQ(world.quests->tracker_arrow(), arrow) << "units placed twice keep the one arrow";

    // The tracker forgets the arrow at the signal, but the nodes are checked to have left the
    // layer after the next step.
    ZoneGlob::get().map_shutting_down.emit();
    EXPECT_EQ(world.quests->tracker_arrow(), nullptr);
    world.step(1.0 / 60);
    EXPECT_EQ(layer->get_child_count(), 0);

    // No battle_started is emitted, so the new arrow must get the battle's state when it is made.
    world.battle->is_active = true;
    world.place_units();
    EXPECT_TRUE(world.quests->tracker_arrow()->is_battle_active()) << "a map placed during a battle";
    world.battle->is_active = false;
}

TEST(QuestTrackerArrow, ClingsToTheEdgeOffScreenAndSitsOnThePlaceOnScreen) {
    QuestWorld world;
    auto* arrow = world.zone->map_ui_canvas->create_child<QuestTrackerArrow>();
    arrow->set_figure_path(QuestTrackerArrow::FigurePath);
    const eng::Vector2 screen{1408, 792};
    // With the identity transform, world points are screen points. The inset is 64 px on each
    // side, from (64, 64) to (1344, 728), around the centre (704, 396).
    const eng::Transform2D identity;
    const double dt = 1.0 / 60;

    arrow->step_toward(eng::Vector2(1368, 396), dt, identity, screen);
    EXPECT_FALSE(arrow->is_on_screen()) << "40 px inside the right edge is inside the inset";
    EXPECT_EQ(arrow->get_position(), eng::Vector2(1344, 396)) << "the first frame places it at once";
    EXPECT_NEAR(arrow->get_rotation(), 0.0, 1e-9);
    EXPECT_EQ(arrow->current_form(), "arrow_idle");
    EXPECT_TRUE(arrow->is_visible());
    // Alpha starts at 0 and closes a share of 1 - exp(-10/60), about 0.15, of the gap to 1 in this
    // frame.
    EXPECT_NEAR(arrow->current_alpha(), 1.0 - std::exp(-10.0 * dt), 1e-9);

    // The target is below the screen and its edge point is (704, 728), but the arrow is still on
    // its way from x = 1344. It is turned toward the real target, not toward the edge point.
    arrow->step_toward(eng::Vector2(704, 1000), dt, identity, screen);
    EXPECT_NEAR(arrow->get_rotation(),
                std::atan2(1000 - arrow->get_position().y, 704 - arrow->get_position().x), 1e-9);
    EXPECT_GT(arrow->get_position().x, 704 + 100) << "a jump of the target makes it glide";

    for (int i = 0; i < 120; ++i) arrow->step_toward(eng::Vector2(500, 300), dt, identity, screen);
    EXPECT_TRUE(arrow->is_on_screen());
    // Whole pixels: the glide settles within the last two.
    EXPECT_LE(arrow->get_position().distance_to({500, 300}), 3.0);
    const eng::Vector2 settled = arrow->get_position();
    EXPECT_EQ(arrow->get_rotation(), 0.0);
    EXPECT_EQ(arrow->current_form(), "marker_idle");

    arrow->set_battle_active(true);
    EXPECT_FALSE(arrow->is_visible()) << "a battle hides it at once";
    EXPECT_EQ(arrow->current_alpha(), 0.0);
    arrow->set_battle_active(false);
    // A single frame from 0 gives about 0.15. The position stays put because hiding does not make
    // the next frame count as a first one.
    arrow->step_toward(eng::Vector2(500, 300), dt, identity, screen);
    EXPECT_LT(arrow->current_alpha(), 0.2) << "after the battle it fades back in";
    EXPECT_EQ(arrow->get_position(), settled) << "without a snap";

    for (int i = 0; i < 120; ++i) arrow->step_toward(std::nullopt, dt, identity, screen);
    EXPECT_FALSE(arrow->is_visible()) << "without a target it fades out where it stands";
    EXPECT_EQ(arrow->get_position(), settled);
    world.zone->map = nullptr;
}

TEST(QuestTrackerArrow, AScreenPointMovesOntoTheEdgeAlongItsLineFromTheCentre) {
    const eng::Rect2 inset({64, 64}, {1280, 664});
    EXPECT_EQ(QuestTrackerArrow::clamp_to_rect_edge({704, 396}, inset), eng::Vector2(704, 396));
    EXPECT_EQ(QuestTrackerArrow::clamp_to_rect_edge({2000, 396}, inset), eng::Vector2(1344, 396));
    EXPECT_EQ(QuestTrackerArrow::clamp_to_rect_edge({704, -1000}, inset), eng::Vector2(704, 64));
    // From the centre there are 640 px to the right edge and 332 to the bottom. The smaller share,
    // 332/1000, scales both axes and gives (1036, 728).
    const eng::Vector2 corner = QuestTrackerArrow::clamp_to_rect_edge({704 + 1000, 396 + 1000}, inset);
    EXPECT_NEAR(corner.y, 728, 1e-9) << "the nearer edge along a diagonal";
    EXPECT_NEAR(corner.x, 704 + 332, 1e-9);
}

TEST(NewQuestPopup, OneButtonPerQuestHiddenInBattleAndOpeningTheQuestsMenu) {
    QuestWorld world;
    world.place_units();
    NewQuestPopupHolder* holder = world.quests->popup_holder();
    ASSERT_NE(holder, nullptr);
    const auto buttons = [holder] {
        std::vector<NewQuestButton*> out;
        for (eng::Node* child : holder->get_children()) {
            auto* button = dynamic_cast<NewQuestButton*>(child);
            // A replaced or pressed button can still be a child until it is deleted, so those
            // already queued are left out.
            if (button && !button->is_queued_for_deletion()) out.push_back(button);
        }
        return out;
    };
    register_quest("mop_the_floor", {objective("mop", Kind::MANUAL)});
    const eng::StringName mop("mop_the_floor");

    world.battle->is_active = true;
    BattleGlob::get().battle_started.emit();
    QuestGlob::get().acquire_quest(mop);
    ASSERT_EQ(buttons().size(), 1u);
    EXPECT_EQ(buttons()[0]->get_button_text(), "New Quest: Quest mop_the_floor");
    EXPECT_EQ(buttons()[0]->get_color_to_use(), NewQuestPopupHolder::NewQuestColor);
    EXPECT_FALSE(buttons()[0]->is_visible()) << "acquired during a battle";
    world.battle->is_active = false;
    BattleGlob::get().battle_ended.emit();
    EXPECT_TRUE(buttons()[0]->is_visible());

    QuestGlob::get().complete_objective(mop, eng::StringName("mop"));
    ASSERT_EQ(buttons().size(), 1u) << "the completion replaces the news of the acquisition";
    NewQuestButton* done = buttons()[0];
    EXPECT_EQ(done->get_button_text(), "Quest Complete: Quest mop_the_floor");
    EXPECT_EQ(done->get_color_to_use(), NewQuestPopupHolder::CompletedQuestColor);

    QuestGlob::get().roll_daily_quest();
    EXPECT_EQ(buttons().size(), 1u) << "a daily roll makes no button";

    std::string opened;
    auto saved = NewQuestButton::open_quests_menu_to();
    // The hook is a shared callable and this one refers to a local string, so the saved one is put
    // back right after the press.
    NewQuestButton::open_quests_menu_to() = [&opened](const std::string& id) { opened = id; };
    done->press();
    NewQuestButton::open_quests_menu_to() = saved;
    EXPECT_EQ(opened, "mop_the_floor");
    EXPECT_TRUE(buttons().empty()) << "a pressed button goes";
    world.zone->map = nullptr;
}

}  // namespace
}  // namespace quib::test
