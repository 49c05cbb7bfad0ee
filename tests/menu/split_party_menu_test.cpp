// The split-party screen: portraits put into route A or B, and a confirm that waits for a fair split.
#include "main/menu/split_party/split_party_menu.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "main/party/party_glob.h"
#include "main/ui/quib_text_label.h"
#include "tests/chief/service_world.h"

namespace quib::test {
namespace {

// Spawned units and the menu live in one ServiceWorld, and each test opens the menu itself because
// the unit count and route minimums differ.
class SplitPartyMenuTest : public ::testing::Test {
protected:
    // Hero ids run from 1 to heroes, so the unit with id n sits at units[n - 1]. The minimums are
    // those of route A (index 0) and route B (index 1).
    void open(int heroes, int min_a = 1, int min_b = 1) {
        for (int id = 1; id <= heroes; ++id) units.push_back(world.spawn_hero(id, 50, 50));
        SplitPartyRoute a, b;
        a.route_name = "Sewers";
        a.route_desc = "Down the drains.";
        a.foe_types = "Beakers";
        a.min_heroes = min_a;
        b.route_name = "Yard";
        b.min_heroes = min_b;
        auto owned = std::make_unique<SplitPartyMenu>();
        owned->setup({a, b});
        // Connected before the menu enters the tree, so no confirmation can be missed.
        owned->split_confirmed.connect(
            world.main, [this](const std::vector<std::vector<int>>& groups, const SplitPartyRoute& first) {
                confirmed.push_back(groups);
                first_route = first.route_name;
            });
        // The tree takes ownership and menu only borrows. After a confirm the menu is queued for
        // deletion, so the pointer must not be used once further frames have run.
        menu = static_cast<SplitPartyMenu*>(world.main->add_child(std::move(owned)));
        world.step(1.0 / 60);
    }
    // The pick has to come first, since a route button pressed with no unit picked places nobody.
    void put(int unit, int route) {
        menu->pick(units[static_cast<size_t>(unit - 1)]);
        menu->route_button(route)->press();
        world.step(1.0 / 60);
    }
    bool confirm_enabled() const { return !menu->confirm_button()->is_disabled(); }

    ServiceWorld world;
    std::vector<UnitRoot*> units;
    SplitPartyMenu* menu = nullptr;
    // One entry per confirmation, each holding a list of unit ids per route, so an empty vector
    // proves that nothing was confirmed.
    std::vector<std::vector<std::vector<int>>> confirmed;
    std::string first_route;
};

TEST_F(SplitPartyMenuTest, ConfirmWaitsUntilEveryUnitIsPlacedWithEachRouteManned) {
    open(3);
    EXPECT_EQ(menu->unassigned_buttons().size(), 3u);
    EXPECT_FALSE(confirm_enabled());
    menu->route_button(0)->press();
    EXPECT_EQ(menu->assignments, (std::vector<std::vector<int>>{{}, {}})) << "no unit picked: nothing";
    // Unit 3 goes in before unit 1 so that placing order and id order differ: route A must come
    // out as {3, 1}.
    put(3, 0);
    put(1, 0);
    EXPECT_FALSE(confirm_enabled());
    put(2, 1);
    EXPECT_TRUE(confirm_enabled()) << "enabled as the last unit is placed";
    EXPECT_EQ(menu->slot_buttons(0).size(), 2u);
    EXPECT_TRUE(menu->unassigned_buttons().empty());
    menu->confirm_button()->press();
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0], (std::vector<std::vector<int>>{{3, 1}, {2}})) << "the placing order leads";
    EXPECT_EQ(first_route, "Sewers");
    EXPECT_TRUE(menu->is_queued_for_deletion());
}

TEST_F(SplitPartyMenuTest, AnEmptyRouteIsRefusedWithAMessageEvenWhenItAsksForNobody) {
    // Route B asks for 0 heroes, yet the hint still demands 1, so the effective minimum never
    // drops below one.
    open(2, 1, 0);
    put(1, 0);
    put(2, 0);
    EXPECT_FALSE(confirm_enabled());
    EXPECT_EQ(menu->hint_label()->get_text(), "Yard needs at least 1 hero.");
    // Calling confirm() directly goes round the disabled button, so the method has to check the
    // split itself.
    menu->confirm();
    EXPECT_TRUE(confirmed.empty());
}

TEST_F(SplitPartyMenuTest, TakingAUnitBackDisablesConfirmAndWaitsWhileAUnitIsPicked) {
    open(2);
    put(1, 0);
    put(2, 1);
    ASSERT_TRUE(confirm_enabled());
    // Clears any picked unit first, because a slot button takes its unit back only while nothing
    // is picked.
    menu->pick(nullptr);
    menu->slot_buttons(1).front()->press();
    world.step(1.0 / 60);
    EXPECT_FALSE(confirm_enabled());
    EXPECT_EQ(menu->assignments[1], std::vector<int>{});
    EXPECT_EQ(menu->unassigned_buttons().size(), 1u);
    EXPECT_EQ(menu->hint_label()->get_text(), "");

    // The only unassigned unit is the one just taken back, unit 2, which is units[1].
    menu->unassigned_buttons().front()->press();
    ASSERT_EQ(menu->get_picked(), units[1]);
    EXPECT_DOUBLE_EQ(menu->route_panel(0)->get_modulate().a, SplitPartyMenu::PickedOpacity);
    menu->slot_buttons(0).front()->press();
    EXPECT_EQ(menu->assignments[0], std::vector<int>{1}) << "no take-back while a unit is picked";
}

}  // namespace
}  // namespace quib::test
