// The travel map in place of a map: read about the places, travel by keys or pointer, or leave
// without travelling back to the map the party came from.
#include <gtest/gtest.h>

#include "engine/core/canvas_layer.h"
#include "main/menu/destination/destination_menu.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_exits.h"
#include "main/zone/zone_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

// The road out of the cell as a map places it, used as the led hero's interaction uses it.
struct RoadOut : MenuMapExitOnOffArea {
    using MenuMapExitOnOffArea::on_used;
};

// Fixture that opens the travel map as play does, through a road's use, and finds it again by
// searching the overlay canvas.
class DestinationTripTest : public MainTest {
protected:
    ZoneSystem& zone() { return *main->zone_system; }
    // Hangs a road under the current map, fires its use and steps 2.5 seconds before looking the
    // menu up. The given place becomes the road's current location, which the menu lets the party
    // read about but not choose: "Prison" bars the prison, "Mine" bars the mine. The result is
    // null when no map is up or no menu appeared, so callers assert on it before use.
    DestinationMenu* open_travel_map(const std::string& here = "Prison") {
        Map* map = ZoneGlob::get().get_map();
        EXPECT_NE(map, nullptr);
        if (!map) return nullptr;
        auto* road = map->create_child<RoadOut>();
        road->destination_option = "tutorial";
        road->dest_current_location = here;
        road->on_used();
        step_seconds(2.5);
        return travel_map();
    }
    // Searches afresh at each call and passes over a menu already queued for deletion, so null
    // means the menu is gone or going. After a trip, ask here again rather than use a pointer
    // taken before it.
    DestinationMenu* travel_map() {
        for (eng::Node* child : zone().map_overlay_canvas->get_children())
            if (auto* menu = dynamic_cast<DestinationMenu*>(child); menu && !menu->is_queued_for_deletion())
                return menu;
        return nullptr;
    }
    static std::string shown_name(DestinationMenu& menu) { return menu.name_label()->get_text(); }
};

TEST_F(DestinationTripTest, TravellingByKeysReadsThePlacesConfirmsAndLoadsTheChosenMap) {
    start_new_game_in_the_cell("Roads");
    ASSERT_EQ(zone().current_map, "imperium_cell");
    DestinationMenu* menu = open_travel_map();
    ASSERT_NE(menu, nullptr) << "the travel map stands in for the map";
    EXPECT_EQ(focused(), menu->exit_button()) << "Exit holds the focus on open";
    EXPECT_EQ(shown_name(*menu), DestinationMenuOption::BlankName);
    EXPECT_EQ(menu->desc_label()->get_text(), "Hover over a destination on the map!");
    EXPECT_FALSE(menu->foes_header()->is_visible());

    // Stepping backwards from Exit walks the prison, then the mine, then the windmill; the presses
    // below depend on that order.
    press("ui_focus_prev");
    EXPECT_EQ(shown_name(*menu), "Imperium Prison 2X9") << "the party's own place can be read about";
    EXPECT_EQ(menu->sub_desc_label()->get_text(), "[color='42CAFD']Faction:[/color] Imperium");
    // The road was opened with "Prison" as the current location, so accepting it must not raise
    // the popup.
    press("ui_accept");
    EXPECT_FALSE(menu->confirm_popup()->is_visible()) << "but not chosen";

    press("ui_focus_prev");
    // Kept so that the focus can be compared with it once Back has closed the popup.
    eng::Control* mine = focused();
    ASSERT_EQ(mine, menu->travel_map()->button_named("MineButton"));
    EXPECT_EQ(shown_name(*menu), "Brunz");
    EXPECT_TRUE(menu->foes_header()->is_visible());
    EXPECT_EQ(menu->foes_label()->get_text(), "Pointy");
    press_enter();
    ASSERT_TRUE(menu->confirm_popup()->is_visible());
    EXPECT_EQ(menu->confirm_label()->get_text(), "[center]Travel to Brunz?[/center]");
    EXPECT_EQ(focused(), menu->back_button()) << "Back holds the focus in the popup";
    // This takes the focus off Back, and the ui_focus_next below returns to it, so that the Enter
    // after that presses Back and not Go.
    press("ui_focus_prev");
    EXPECT_EQ(shown_name(*menu), "Brunz") << "hovering changes nothing while the popup is up";

    press("ui_focus_next");
    press_enter();
    EXPECT_FALSE(menu->confirm_popup()->is_visible());
    EXPECT_EQ(focused(), mine) << "Back gives the focus back to the place pressed";

    press("ui_focus_prev");
    ASSERT_EQ(focused(), menu->travel_map()->button_named("WindmillButton"));
    press_enter();
    // The popup opens with Back focused, so one step forward is needed before Enter confirms the
    // trip.
    press("ui_focus_next");
    ASSERT_EQ(focused(), menu->go_button());
    press_enter();
    step_seconds(3.0);
    EXPECT_EQ(travel_map(), nullptr);
    EXPECT_EQ(zone().current_map, "jailyard") << "Lumberge's road leads to the yard";
    // The menu stood in for a map, so it is the menu, not the cell, that counts as the last one.
    EXPECT_EQ(zone().last_map, "destination_menu");
    EXPECT_TRUE(zone().menu_info.empty()) << "the pending menu is cleared";
}

TEST_F(DestinationTripTest, ExitReturnsThePartyToTheMapItLeft) {
    start_new_game_in_the_cell("Roads");
    DestinationMenu* menu = open_travel_map();
    ASSERT_NE(menu, nullptr);
    // Exit holds the focus on open, so Enter alone presses it.
    press_enter();
    step_seconds(3.0);
    EXPECT_EQ(travel_map(), nullptr);
    EXPECT_EQ(zone().current_map, "imperium_cell");
    EXPECT_EQ(zone().last_map, "destination_menu");
}

// Presses the mine, Go and Exit with no frame stepped between them, so Exit arrives while Go's
// departure is still under way. The count matters because Exit alone would also end in
// imperium_cell, the map the party came from: the final map cannot tell one departure from two,
// but a count of 1 can.
TEST_F(DestinationTripTest, GoThenExitBeforeTheScreenIsDarkLeavesOnceForThePlaceConfirmed) {
    start_new_game_in_the_cell("Roads");
    // With the party at the windmill, the mine is open to being chosen.
    DestinationMenu* menu = open_travel_map("Windmill");
    ASSERT_NE(menu, nullptr);
    int chosen = 0;
    std::string to_map;
    menu->destination_chosen.connect(menu, [&](const DestinationOptionPtr& dest) {
        ++chosen;
        to_map = dest->to_map_name;
    });
    auto* mine = menu->travel_map()->button_named("MineButton");
    mine->press();
    menu->go_button()->press();
    menu->exit_button()->press();
    step_seconds(3.0);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(to_map, "imperium_cell");
    EXPECT_EQ(zone().current_map, "imperium_cell") << "Brunz's road leads back into the prison's cells";
}

TEST_F(DestinationTripTest, ThePointerReadsAPlaceAndMovingOffShowsTheBlankOptionAgain) {
    start_new_game_in_the_cell("Roads");
    // The mine is the barred place here and the prison an open one, the reverse of the first
    // test's prison.
    DestinationMenu* menu = open_travel_map("Mine");
    ASSERT_NE(menu, nullptr);
    DestinationsScene* map = menu->travel_map();
    auto* prison = map->button_named("PrisonButton");
    // The pointer is played by emitting the button's own enter and exit signals, with no real
    // pointer moved.
    prison->mouse_entered.emit();
    EXPECT_EQ(shown_name(*menu), "Imperium Prison 2X9");
    prison->mouse_exited.emit();
    EXPECT_EQ(shown_name(*menu), DestinationMenuOption::BlankName);
    EXPECT_FALSE(menu->foes_header()->is_visible());
    map->button_named("MineButton")->press();
    EXPECT_FALSE(menu->confirm_popup()->is_visible()) << "the mine is where the party stands";
    prison->press();
    EXPECT_TRUE(menu->confirm_popup()->is_visible());
}

// "Time: 10:30" holds two colons: the text up to and including the first is wrapped in the colour
// tag, and "10:30" keeps its own colon outside it. Text without a colon comes through unchanged.
TEST(DestinationMenuOption, OnlyTheLabelBeforeTheFirstColonTurnsBlue) {
    const struct {
        const char* sub;
        const char* shown;
    } cases[] = {
        {"Energy: Fossil (Coal)", "[color='42CAFD']Energy:[/color] Fossil (Coal)"},
        {"Time: 10:30", "[color='42CAFD']Time:[/color] 10:30"},
        {"No label here", "No label here"},
    };
    for (const auto& c : cases) {
        DestinationMenuOption option("Place", "", c.sub, "", "");
        EXPECT_EQ(option.sub_desc, c.shown) << c.sub;
        // A named option is not the default even when its other texts are empty.
        EXPECT_FALSE(option.is_default());
    }
    EXPECT_TRUE(DestinationMenuOption().is_default());
}

}  // namespace
}  // namespace quib::main_test
