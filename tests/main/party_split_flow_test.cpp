// A split-party exit on the real root scene: the screen in place of a map, each group along its
// route, and the party whole again at the fork, a unit hired on the way included.
#include <gtest/gtest.h>

#include "engine/core/canvas_layer.h"
#include "engine/ui/button.h"
#include "main/menu/split_party/split_party_menu.h"
#include "main/merc/merc_glob.h"
#include "main/party/party_glob.h"
#include "main/party/party_select.h"
#include "main/party/party_system.h"
#include "main/rng/rng_system.h"
#include "main/save/save_system.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/map.h"
#include "main/zone/map/map_exits.h"
#include "main/zone/zone_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

using Ids = std::vector<int>;

// The fork as a map places it, used as the led hero's interaction uses it.
struct Fork : SplitPartyMapExit {
    using SplitPartyMapExit::on_used;
};

// The tests walk the party through repeated uses of the same fork. The first use opens the split
// screen, the second swaps the groups and the third joins them, while the loadout and the led hero
// show whose turn it is.
class PartySplitFlowTest : public MainTest {
protected:
    void start_in_the_cell() { start_new_game_in_the_cell("Forked"); }
    PartySystem& party() { return *main->party_system; }
    ZoneSystem& zone() { return *main->zone_system; }
    // The party uses the fork, as the split-party exit records it, and the next map loads.
    void use_the_fork() {
        // The order matters: index 0 is route A to the overlook and index 1 is route B back to the
        // cell, matching the indices given to route_button.
        eng::Array routes;
        for (const char* map : {"prison_overlook", "imperium_cell"}) {
            eng::Dictionary route;
            route.set("route_name", std::string(map));
            route.set("to_map_name", std::string(map));
            route.set("to_zone", static_cast<int64_t>(Zone::IMPERIUM_PRISON));
            routes.push_back(route);
        }
        Map* map = ZoneGlob::get().get_map();
        // A failure here leaves only this helper; the calling test carries on.
        ASSERT_NE(map, nullptr);
        // The map owns the fork and takes it along when it is replaced, so each use places a new
        // one and leaves it alone after the wait.
        auto* fork = map->create_child<Fork>();
        fork->routes = routes;
        fork->on_used();
        step_seconds(2.5);
    }
    SplitPartyMenu* split_screen() {
        // A menu already queued for deletion is skipped, so a screen on its way out does not count
        // as open.
        for (eng::Node* child : zone().map_overlay_canvas->get_children())
            if (auto* menu = dynamic_cast<SplitPartyMenu*>(child); menu && !menu->is_queued_for_deletion())
                return menu;
        return nullptr;
    }
    UnitRoot* unit(int id) { return PartyGlob::get().get_hero_root_from_id(id); }
    // Gives 0 when nobody is led.
    int led_id() {
        UnitRoot* led = PartyGlob::get().get_active_hero_root();
        return led && led->unit_data ? led->unit_data->id : 0;
    }
};

TEST_F(PartySplitFlowTest, TheGroupsTravelTheirRoutesAndMeetAgainAtTheForkWithAHireMadeOnTheWay) {
    start_in_the_cell();
    // Unlocking brings in the waiting hero as 2 before the hire takes 3.
    party().unlock_pending_hero();
    MercGlob::get().hire_merc(MercGlob::Merc::SELLSWORD);
    ASSERT_EQ(party().loadout, (Ids{1, 2, 3}));

    use_the_fork();
    SplitPartyMenu* menu = split_screen();
    ASSERT_NE(menu, nullptr) << "the split screen stands in for the map";
    // The order of assignment sets the order of the group: 3 goes to route A before 1, so that
    // loadout is 3, 1 and the hire leads it.
    for (auto [id, route] : {std::pair{3, 0}, {1, 0}, {2, 1}}) {
        menu->pick(unit(id));
        menu->route_button(route)->press();
    }
    menu->confirm_button()->press();
    step_seconds(2.0);
    EXPECT_EQ(zone().current_map, "prison_overlook") << "route A's group goes first";
    EXPECT_TRUE(party().is_split());
    EXPECT_EQ(party().loadout, (Ids{3, 1}));
    EXPECT_EQ(led_id(), 3);
    EXPECT_EQ(PartyGlob::get().get_active_loadout_hero_roots().size(), 2u);

    // Hired while split, the new unit joins the group that is travelling, behind 3 and 1.
    const int hired = MercGlob::get().hire_merc(MercGlob::Merc::SELLSWORD);
    use_the_fork();
    EXPECT_EQ(split_screen(), nullptr) << "no screen while split: route A is done";
    EXPECT_EQ(zone().current_map, "imperium_cell") << "route B's group sets out";
    EXPECT_EQ(party().loadout, Ids{2});
    EXPECT_EQ(led_id(), 2);

    use_the_fork();
    EXPECT_FALSE(party().is_split());
    // Route A's group comes first with its hire, followed by route B's.
    EXPECT_EQ(party().loadout, (Ids{3, 1, hired, 2})) << "whole again, the hire kept";
    EXPECT_EQ(PartyGlob::get().get_active_loadout_hero_roots().size(), 4u);
    EXPECT_EQ(zone().current_map, "imperium_cell");
}

TEST_F(PartySplitFlowTest, APartyOfOnePassesTheForkWithoutTheScreen) {
    start_in_the_cell();
    // The second hero was never unlocked, so the loadout is just 1 and the fork goes straight to
    // its first route.
    use_the_fork();
    EXPECT_EQ(split_screen(), nullptr);
    EXPECT_FALSE(party().is_split());
    EXPECT_EQ(zone().current_map, "prison_overlook");
    EXPECT_EQ(party().loadout, Ids{1});
    EXPECT_EQ(led_id(), 1);
}

}  // namespace
}  // namespace quib::main_test
