/*
 * Opens the bonfire menu over a small party and checks the plan it builds: healing and stat points
 * are chosen per hero row, priced in renown against one shared budget, and applied when Buy is
 * pressed. The tests set health first, then call open(), which puts the renown in place before the
 * menu exists. From there they move the row sliders, emit button signals, and read back caps,
 * costs and label texts. The closings count and the input blocks show whether the menu has let go
 * of the game again.
 */
#include "main/menu/bonfire/bonfire_menu.h"

#include <gtest/gtest.h>

#include "engine/ui/range.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_system.h"
#include "main/menu/bonfire/row/bonfire_hero_row.h"
#include "main/merc/merc_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_slider.h"
#include "main/ui/quib_text_label.h"
#include "main/unit/controller/input_controller.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "tests/party/field_party.h"

namespace quib::test {
namespace {

// Two heroes at a bonfire, their health and the chief's renown set by each case.
class BonfireMenuTest : public ::testing::Test {
protected:
    BonfireMenuTest() : party({JobGlob::Job::BANDIT, JobGlob::Job::MONK}) {
        // blocks() reads the led hero's input controller, so one is attached before any menu
        // opens.
        party.world.party->attach_input_to_active_hero();
    }

    void set_health(size_t hero, int current, int most) {
        UnitInfo* info = party.units()[hero]->get_unit_info();
        info->max_health = most;
        info->current_health = current;
    }
    // The tree owns the menu, so the reference is good only until the menu has closed and freed
    // itself. closings goes on counting across the menus opened in one test.
    BonfireMenu& open(int renown) {
        party.world.chief->renown = renown;
        auto* menu = static_cast<BonfireMenu*>(party.world.main->add_child(std::make_unique<BonfireMenu>()));
        menu->closing.connect(party.world.main, [this] { ++closings; });
        party.step();
        return *menu;
    }
    static BonfireHeroRow& row(BonfireMenu& menu, size_t i) { return *menu.rows[i].get(); }
    static void slide(BonfireHeroRow& r, double to) { r.heal_slider()->set_value(to); }
    // Gives -1 when the led hero has no input controller, which keeps that case apart from a
    // controller with 0 blocks.
    int blocks() const {
        InputController* input = party.led()->input_controller.get();
        return input ? static_cast<int>(input->block_stack.size()) : -1;
    }

    FieldParty party;
    int closings = 0;
};

TEST_F(BonfireMenuTest, HealsCostEveryStartedPercentOfMaximumHealth) {
    set_health(0, 0, 60);
    set_health(1, 60, 60);
    BonfireMenu& menu = open(500);
    struct Case {
        double target;
        int cost;
    };
    // The cost is the healed share of the maximum in percent, rounded up: 1 of 60 is 1.67 percent
    // and costs 2, 30 of 60 costs 50. The last case goes back to 0 and must cost 0, so the price
    // follows the target and does not add up over the moves.
    for (Case c : {Case{1, 2}, Case{30, 50}, Case{60, 100}, Case{0, 0}}) {
        slide(row(menu, 0), c.target);
        EXPECT_EQ(row(menu, 0).get_pending_heal_cost(), c.cost) << "to " << c.target;
    }
    slide(row(menu, 0), 31);
    EXPECT_EQ(row(menu, 0).heal_cost_label()->get_text(), "HP 31/60  (+52)");
    EXPECT_EQ(menu.renown_label()->get_text(), "Renown: 448 / 500  (pending: 52)");
    EXPECT_EQ(menu.hp_cost_label()->get_text(), "HP: [color=green]1R[/color] per 1%");
    EXPECT_EQ(menu.stat_cost_label()->get_text(), "STAT: [color=green]20R[/color] per 1");

    BonfireHeroRow& full = row(menu, 1);
    EXPECT_FALSE(full.heal_slider()->is_editable()) << "a hero at full health has nothing to heal";
    EXPECT_EQ(full.heal_cost_label()->get_text(), "HP 60/60");
}

TEST_F(BonfireMenuTest, TheBudgetCapsHealsAndStatPointsAcrossRows) {
    set_health(0, 30, 60);
    set_health(1, 50, 70);
    BonfireMenu& menu = open(10);
    EXPECT_EQ(menu.renown_label()->get_text(), "Renown: 10 / 10");
    EXPECT_TRUE(menu.buy_button()->is_disabled()) << "nothing planned, nothing to buy";
    // 10 renown buys 10 percent of each maximum: 6 of 60 on top of 30 makes 36, and 7 of 70 on top
    // of 50 makes 57.
    EXPECT_EQ(row(menu, 0)._affordable_heal_cap, 36);
    EXPECT_EQ(row(menu, 1)._affordable_heal_cap, 57);
    EXPECT_TRUE(row(menu, 0).plus_button(UnitStat::STRENGTH)->is_disabled())
        << "10 is below a stat point's 20";
    slide(row(menu, 0), 40);
    EXPECT_EQ(row(menu, 0).heal_slider()->get_value(), 36) << "held to the cap";
    EXPECT_EQ(row(menu, 0).get_pending_heal_cost(), 10);
    EXPECT_EQ(menu.get_remaining_budget(), 0);
    // The first hero's 10 uses up the shared budget, so the second cap falls from 57 back to the
    // current health.
    EXPECT_EQ(row(menu, 1)._affordable_heal_cap, 50) << "the other hero can afford nothing now";
    slide(row(menu, 0), 20);
    EXPECT_EQ(row(menu, 0).heal_slider()->get_value(), 30) << "never below the current health";
}

TEST_F(BonfireMenuTest, OneRenownHealsNothingAndAStatPointMovesEveryCap) {
    set_health(0, 35, 70);
    set_health(1, 10, 100);
    BonfireMenu& menu = open(1);
    // One point of 70 is 1.43 percent, rounded up to 2, which is more than the 1 renown there is,
    // so the cap stays at the current health.
    EXPECT_EQ(row(menu, 0)._affordable_heal_cap, 35) << "one health of 70 costs 2";
    menu.close_menu();

    // Lets the closed menu go before the next one is added; the reference to it is not used after
    // this.
    party.step(30);
    BonfireMenu& richer = open(25);
    // 25 percent of 100 on top of 10 gives 35; once the stat point takes 20, the 5 left give 15.
    EXPECT_EQ(row(richer, 1)._affordable_heal_cap, 35);
    row(richer, 0).plus_button(UnitStat::AGILITY)->pressed.emit();
    EXPECT_EQ(richer.get_remaining_budget(), 5);
    EXPECT_EQ(row(richer, 1)._affordable_heal_cap, 15) << "the stat point lowers every row's cap";
    EXPECT_TRUE(row(richer, 1).plus_button(UnitStat::CUNNING)->is_disabled()) << "5 left";
    EXPECT_FALSE(row(richer, 0).minus_button(UnitStat::AGILITY)->is_disabled());
    row(richer, 0).minus_button(UnitStat::AGILITY)->pressed.emit();
    EXPECT_EQ(row(richer, 1)._affordable_heal_cap, 35) << "and removing it raises them again";
    EXPECT_TRUE(row(richer, 0).minus_button(UnitStat::AGILITY)->is_disabled());
}

TEST_F(BonfireMenuTest, BuyPaysThePlanAtOnceAndAppliesIt) {
    set_health(0, 30, 60);
    set_health(1, 60, 60);
    std::shared_ptr<UnitData> second = party.units()[1]->unit_data;
    const int strength = second->get_stat_value(UnitStat::STRENGTH);
    BonfireMenu& menu = open(100);
    EXPECT_EQ(blocks(), 1) << "the led hero stands still while the menu is open";
    slide(row(menu, 0), 45);
    row(menu, 1).plus_button(UnitStat::STRENGTH)->pressed.emit();
    EXPECT_EQ(row(menu, 1).stat_label(UnitStat::STRENGTH)->get_text(), "STR " + std::to_string(strength + 1));
    EXPECT_EQ(party.units()[0]->get_unit_info()->get_current_health(), 30) << "nothing changes before Buy";
    const int cost = menu.get_total_pending_cost();
    // 15 of 60 health is 25 percent, and the stat point adds 20.
    EXPECT_EQ(cost, 25 + 20);

    // Renown spent elsewhere since opening: nothing is bought and the menu stays.
    party.world.chief->renown = 40;
    // The plan costs 45 and only 40 is there. The whole purchase is refused, not just the part
    // that does not fit, and the plan is kept for the next press.
    menu.buy_button()->pressed.emit();
    EXPECT_EQ(closings, 0);
    EXPECT_EQ(party.world.chief->renown, 40);
    EXPECT_EQ(party.units()[0]->get_unit_info()->get_current_health(), 30);

    party.world.chief->renown = 100;
    menu.buy_button()->pressed.emit();
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(ChiefGlob::get().get_renown(), 100 - cost);
    EXPECT_EQ(party.units()[0]->get_unit_info()->get_current_health(), 45);
    EXPECT_EQ(second->get_stat_value(UnitStat::STRENGTH), strength + 1);
    EXPECT_EQ(blocks(), 0);
    // Taken while the menu still lives, as the plain reference cannot tell afterwards whether the
    // menu was freed.
    eng::WeakRef<BonfireMenu> gone(&menu);
    party.step(30);
    EXPECT_FALSE(gone) << "the menu shrinks away and frees itself";
}

TEST_F(BonfireMenuTest, CancelSpendsNothingAndHelpAsksTheWikiForTheStat) {
    set_health(0, 30, 60);
    BonfireMenu& menu = open(100);
    EXPECT_TRUE(menu.close_button()->has_focus());
    std::vector<std::string> asked;
    row(menu, 0).wiki_requested.connect(party.world.main,
                                        [&asked](const std::string& k) { asked.push_back(k); });
    row(menu, 0).help_button(UnitStat::CUNNING)->pressed.emit();
    row(menu, 0).help_button(UnitStat::STRENGTH)->pressed.emit();
    EXPECT_EQ(asked, (std::vector<std::string>{"cunning", "strength"}));
    // Plans 50 renown of healing, so that Cancel has something to drop.
    slide(row(menu, 0), 60);
    menu.cancel_button()->pressed.emit();
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(ChiefGlob::get().get_renown(), 100);
    EXPECT_EQ(party.units()[0]->get_unit_info()->get_current_health(), 30);
}

TEST_F(BonfireMenuTest, EveryButtonAndLabelOfAHeroRowLiesInsideItsPanelOnOneLine) {
    set_health(0, 30, 60);
    BonfireMenu& menu = open(100);
    party.step(60);  // the menu has scaled up
    BonfireHeroRow& r = row(menu, 0);
    auto* panel = dynamic_cast<eng::Control*>(r.find_child("Panel"));
    ASSERT_NE(panel, nullptr);
    const eng::Rect2 inside = panel->get_global_rect();
    auto within = [&](eng::Control* c) {
        const eng::Rect2 at = c->get_global_rect();
        // Only the left and right edges are compared, with half a pixel of slack for rounding.
        return at.position.x >= inside.position.x - 0.5 &&
               at.position.x + at.size.x <= inside.position.x + inside.size.x + 0.5;
    };
    for (UnitStat stat : {UnitStat::STRENGTH, UnitStat::AGILITY, UnitStat::CUNNING}) {
        EXPECT_TRUE(within(r.help_button(stat))) << "help " << static_cast<int>(stat);
        EXPECT_TRUE(within(r.plus_button(stat))) << "plus " << static_cast<int>(stat);
        EXPECT_EQ(r.stat_label(stat)->get_line_count(), 1) << r.stat_label(stat)->get_text();
    }
    EXPECT_EQ(r.heal_cost_label()->get_line_count(), 1);
    slide(r, 60);
    EXPECT_EQ(r.heal_cost_label()->get_text(), "HP 60/60  (+50)");
    EXPECT_EQ(r.heal_cost_label()->get_line_count(), 1);
    // A strong hero's two-digit stat still reads on one line.
    party.units()[0]->unit_data->add_stat_value(UnitStat::STRENGTH, 20);
    // The heal to 60 has planned 50 of the 100 renown, so the 20 for this point still fits.
    r.plus_button(UnitStat::STRENGTH)->pressed.emit();
    EXPECT_EQ(r.stat_label(UnitStat::STRENGTH)->get_line_count(), 1)
        << r.stat_label(UnitStat::STRENGTH)->get_text();
}

TEST_F(BonfireMenuTest, AMercenaryInTheLoadoutGetsNoRow) {
    const int merc = MercGlob::get().hire_merc(MercGlob::Merc::SELLSWORD);
    // The mercenary joins the map as a third unit, so the row count below shows that it is left
    // out and not merely absent.
    party.map->add_unit_to_map(party.world.party->spawn_hero_to_map(merc, {450, 260}));
    party.step();
    ASSERT_EQ(party.units().size(), 3u);
    BonfireMenu& menu = open(10);
    EXPECT_EQ(menu.rows.size(), 2u);
}

}  // namespace
}  // namespace quib::test
