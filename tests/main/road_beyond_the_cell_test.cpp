// The road out of the prison cell as a player walks it with the movement keys: the hall's east end
// to the overlook, along the ledge to the jailyard, and round the yard's tower to the gatehouse.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "main/battle/battle_glob.h"
#include "main/dialogue/dia_glob.h"
#include "main/party/party_glob.h"
#include "main/ui/map_name_popup.h"
#include "main/ui/quib_text_label.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/map/modal_info_popup_map_node.h"
#include "main/zone/map_nodes/dist_polygon/prop_modulate_area.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

class RoadBeyondTheCellTest : public MainTest {
protected:
    MapNamePopup* banner() {
        return tree->get_root()->find_descendant<MapNamePopup>([](const MapNamePopup&) { return true; });
    }
    // The name on the map's banner shows whole inside its frame; the size it is shown at.
    FontGlob::FontSize banner_name_size() {
        MapNamePopup* shown = banner();
        EXPECT_NE(shown, nullptr);
        if (!shown) return FontGlob::XX_MINI;
        QuibTextLabel* name = shown->name_label();
        EXPECT_EQ(name->get_text(), ZoneGlob::get().get_map()->display_name);
        EXPECT_LE(name->get_content_width(), name->get_size().x) << name->get_text();
        return name->get_applied_size();
    }
    std::string map_name() {
        Map* map = ZoneGlob::get().get_map();
        return map ? map->get_map_name() : "";
    }
    // Holds a movement key until the map changes or `seconds` pass.
    void walk_until_the_map_changes(const char* direction, double seconds) {
        const std::string from = map_name();
        eng::Input::get().inject_action(*tree, direction, true);
        for (int i = 0; i < int(seconds * 60) && map_name() == from && !BattleGlob::get().is_active(); ++i)
            step_frames(1);
        eng::Input::get().inject_action(*tree, direction, false);
        step_seconds(2.0);
    }
    // Steers the led hero with the movement keys through `points`, as a player follows a path, until
    // the map changes or a battle starts.
    void follow(std::initializer_list<eng::Vector2> points) {
        const std::string from = map_name();
        for (eng::Vector2 to : points) {
            for (int i = 0; i < 20 * 60 && map_name() == from && !BattleGlob::get().is_active(); ++i) {
                UnitRoot* led = PartyGlob::get().get_active_hero_root();
                if (!led) break;
                const eng::Vector2 gap = to - led->get_unit_body()->get_global_position();
                if (gap.length() < 24.0) break;
                hold("move_right", gap.x > 8.0);
                hold("move_left", gap.x < -8.0);
                hold("move_down", gap.y > 8.0);
                hold("move_up", gap.y < -8.0);
                step_frames(1);
            }
        }
        for (const char* key : {"move_right", "move_left", "move_down", "move_up"}) hold(key, false);
        step_seconds(2.0);
    }
    void hold(const char* action, bool down) { eng::Input::get().inject_action(*tree, action, down); }
    void new_game_past_the_wake_up_talk() {
        start_new_game_in_the_cell("Wayfarer");
        for (int i = 0; i < 180 && !DiaGlob::get().foreground_handle(); ++i) step_frames(1);
        read_through();
        step_seconds(1.0);
    }
};

TEST_F(RoadBeyondTheCellTest, ASignAtTheHallsEastEndPointsTheWayToTheOverlook) {
    new_game_past_the_wake_up_talk();
    Map* cell = ZoneGlob::get().get_map();
    ASSERT_NE(cell, nullptr);
    auto* sign = dynamic_cast<ModalInfoPopupMapNode*>(cell->get_node_or_null("Props/Signs/OverlookWaySign"));
    ASSERT_NE(sign, nullptr) << "the hall's east end is dark: a sign says the way goes on";
    EXPECT_EQ(sign->title, "Prison Overlook");
    auto* exit = cell->get_node_or_null("ExitToOverlook");
    ASSERT_NE(exit, nullptr);
    auto* exit_2d = dynamic_cast<eng::Node2D*>(exit);
    ASSERT_NE(exit_2d, nullptr);
    EXPECT_LT((sign->get_global_position() - exit_2d->get_global_position()).length(), 160.0)
        << "the sign stands by the way out";

    PartyGlob::get().get_active_hero_root()->get_unit_body()->set_global_position(
        sign->get_global_position());
    step_frames(3);
    press("interact");
    step_frames(2);
    EXPECT_TRUE(sign->is_showing());
    press("ui_accept");
    step_frames(3);
    EXPECT_FALSE(sign->is_showing());
    EXPECT_EQ(map_name(), "imperium_cell") << "reading the sign does not take the party on";
}

TEST_F(RoadBeyondTheCellTest, WalkingEastFromTheHallReachesTheOverlookTheJailyardAndTheGatehouse) {
    new_game_past_the_wake_up_talk();
    walk_until_the_map_changes("move_right", 12.0);
    ASSERT_EQ(map_name(), "prison_overlook");
    EXPECT_EQ(banner_name_size(), FontGlob::LARGE) << "a name that fits keeps the banner's size";
    walk_until_the_map_changes("move_right", 20.0);
    ASSERT_EQ(map_name(), "jailyard");
    // The yard's path bends south round the guard tower, then climbs to the east gate.
    follow({{460, 500}, {800, 640}, {1200, 585}, {1580, 480}});
    EXPECT_FALSE(BattleGlob::get().is_active()) << "the path keeps clear of the yard's guards";
    ASSERT_EQ(map_name(), "prison_gatehouse");
    EXPECT_LT(banner_name_size(), FontGlob::LARGE) << "Prison Gatehouse steps down a size to fit";
}

// Collects every node of type T below `node`.
template <class T>
void collect(eng::Node& node, std::vector<T*>& found) {
    for (eng::Node* child : node.get_children()) {
        if (auto* hit = dynamic_cast<T*>(child)) found.push_back(hit);
        collect(*child, found);
    }
}

TEST_F(RoadBeyondTheCellTest, NoSignOnTheRoadStandsUnderATreesCrownWhereItsReaderWouldVanish) {
    new_game_past_the_wake_up_talk();
    // A tree fades only for units by its trunk; its crown spreads about this far above and aside.
    constexpr double CrownHeight = 170.0;
    constexpr double CrownHalfWidth = 70.0;
    for (const char* name : {"imperium_cell", "prison_overlook", "jailyard", "prison_gatehouse"}) {
        if (map_name() != name) {
            ZoneGlob::get().request_map_change(name, Zone::IMPERIUM_PRISON);
            step_seconds(2.5);
        }
        Map* map = ZoneGlob::get().get_map();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->get_map_name(), name);
        std::vector<ModalInfoPopupMapNode*> signs;
        collect(*map, signs);
        std::vector<PropModulateArea*> fades;
        collect(*map, fades);
        for (ModalInfoPopupMapNode* sign : signs)
            for (PropModulateArea* fade : fades) {
                auto* tree_prop = dynamic_cast<eng::Node2D*>(fade->get_parent());
                if (!tree_prop) continue;
                const eng::Vector2 gap = tree_prop->get_global_position() - sign->get_global_position();
                EXPECT_FALSE(std::abs(gap.x) < CrownHalfWidth && gap.y > 0 && gap.y < CrownHeight)
                    << name << ": the " << sign->title << " sign stands under " << tree_prop->get_name();
            }
    }
}

}  // namespace
}  // namespace quib::main_test
