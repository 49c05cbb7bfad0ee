/*
 * Checks the popup that shows a unit's effects during a battle: how it pauses the fight, closes
 * and keeps its rows up to date. The fixture starts a real battle in an arena, and the tests open
 * the popup through UiGlob or a click on a unit plate, then step the world by frames. Opening
 * pauses the battle at once, so time for the units stands still while the popup's own refresh
 * timer runs on. Rows appear and change their stack count immediately, but remaining times wait
 * for the next refresh.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/timer.h"
#include "main/battle/interface/battle_interface.h"
#include "main/battle/interface/unit_plate/unit_plate.h"
#include "main/battle/interface/unit_plate/unit_plate_manager.h"
#include "main/battle/interface/unit_sheet/effect_row.h"
#include "main/battle/interface/unit_sheet/unit_sheet_popup.h"
#include "main/effect/effect.h"
#include "main/effect/effect_glob.h"
#include "main/effect/unit_effect.h"
#include "main/main.h"
#include "main/ui/modal_popup.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "main/ui/ui_system.h"
#include "tests/battle/battle_arena.h"
#include "tests/support/test_user_dir.h"

namespace quib::test {
namespace {

// The setup leaves a battle running before a test body begins, which the pause checks rely on.
class UnitInspectTest : public ::testing::Test {
protected:
    UnitInspectTest() {
        // The popup joins the run's list of open popups.
        arena.world.main->add_child(std::make_unique<UiSystem>());
        // The battle starts after the UiSystem is in the tree, and the three frames that follow
        // let the start take effect.
        arena.start();
        arena.world.step(1.0 / 60.0, 3);
    }
    // The count is cut down to whole frames, so 0.5 gives 30 and anything under a sixtieth of a
    // second steps nothing.
    void step_seconds(double seconds) { arena.world.step(1.0 / 60.0, static_cast<int>(seconds * 60.0)); }
    UnitInfo* info(UnitRoot* unit) { return unit->get_unit_info(); }
    static std::string text(const QuibTextLabel* label) { return label->get_text(); }
    void add(UnitRoot* unit, std::shared_ptr<Effect> effect) { info(unit)->add_effect(std::move(effect)); }
    std::shared_ptr<Effect> debuff(DebuffType type, double duration) {
        return EffectGlob::get().create_debuff_effect(nullptr, type, duration);
    }

    // Members are built in this order and destroyed in reverse, so the user directory and the log
    // capture are in place before the arena exists and outlast it.
    test_support::TestUserDir user_dir;
    eng::LogCapture log;
    BattleArena arena{11};
};

TEST_F(UnitInspectTest, PausesTheBattleWhileOpenAndResumesWhenClosed) {
    BattleGlob& battle = BattleGlob::get();
    ASSERT_TRUE(battle.is_active());
    UnitRoot* foe = arena.foes.front();
    UnitInspectPopup* popup = UiGlob::get().show_unit_inspect(*foe);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(battle.is_battle_paused());
    arena.world.step(1.0 / 60.0);
    EXPECT_EQ(popup->get_layer(), Main::POPUP);
    EXPECT_EQ(text(popup->unit_name_label()), info(foe)->display_name);
    EXPECT_TRUE(ModalPopup::any_open());

    // The speed bars stand still while it is open.
    const double speed = info(foe)->get_current_speed();
    step_seconds(0.5);
    EXPECT_DOUBLE_EQ(info(foe)->get_current_speed(), speed);

    // Closing frees the popup, after which the raw pointer must not be used. The weak reference
    // turns empty and lets the test see that it is gone.
    eng::WeakRef<UnitInspectPopup> ref(popup);
    popup->on_backdrop_clicked();
    arena.world.step(1.0 / 60.0);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(battle.is_battle_paused());
    EXPECT_FALSE(ModalPopup::any_open());
}

TEST_F(UnitInspectTest, ClickingAPlatesEffectsInspectsItsUnit) {
    BattleInterface* ui = arena.world.battle->battle_interface.get();
    ASSERT_NE(ui, nullptr);
    UnitRoot* foe = arena.foes.back();
    UnitPlate* plate = ui->unit_plate_manager.get()->plate_of(foe);
    ASSERT_NE(plate, nullptr);
    // The signal is emitted directly in place of a mouse click. The popup is not returned here, so
    // it shows through the pause and the list of open popups.
    plate->effects_click_button()->pressed.emit();
    EXPECT_TRUE(BattleGlob::get().is_battle_paused());
    EXPECT_TRUE(ModalPopup::any_open());
}

TEST_F(UnitInspectTest, ClosesWhenItsUnitDiesAndTheBattleGoesOn) {
    UnitRoot* foe = arena.foes.front();
    UnitInspectPopup* popup = UiGlob::get().show_unit_inspect(*foe);
    int closed = 0;
    // Counting the calls, and not just noting one, shows that the death closes the popup exactly
    // once.
    popup->closed.connect([&] { ++closed; });
    eng::WeakRef<UnitInspectPopup> ref(popup);
    info(foe)->current_health = 0;
    info(foe)->set_to_dead();
    arena.world.step(1.0 / 60.0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(BattleGlob::get().is_battle_paused());
}

TEST_F(UnitInspectTest, APauseItDidNotMakeOutlastsIt) {
    BattleGlob& battle = BattleGlob::get();
    // The battle is already paused when the popup opens, so closing it may release only a pause of
    // its own and must leave this one standing.
    battle.pause_battle();
    UnitInspectPopup* popup = UiGlob::get().show_unit_inspect(*arena.heroes.front());
    popup->close();
    arena.world.step(1.0 / 60.0);
    EXPECT_TRUE(battle.is_battle_paused());
}

TEST_F(UnitInspectTest, FollowsTheEffectsAsTheyComeAndGo) {
    UnitRoot* hero = arena.heroes.front();
    UnitInspectPopup* popup = UiGlob::get().show_unit_inspect(*hero);
    arena.world.step(1.0 / 60.0);
    EXPECT_EQ(popup->row_count(), 0u);
    EXPECT_TRUE(popup->empty_label()->is_visible());

    add(hero, debuff(DebuffType::OPEN, Effect::ENDLESS));
    const std::string stacking = EffectGlob::get_debuff_key(DebuffType::OPEN);
    // Rows are looked up by the effect's stacking key and exist as soon as the effect is added,
    // with no frame stepped.
    UnitInspectEffectRow* row = popup->row_for(stacking);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(popup->empty_label()->is_visible());
    EXPECT_EQ(text(row->name_label()), "OPEN  x1");
    // An endless effect has no time to count, so its row shows a fixed mark in place of seconds.
    EXPECT_EQ(text(row->duration_label()), "\xe2\x80\x94");
    info(hero)->get_unit_effect(stacking)->current_effect->add_stack(hero);
    EXPECT_EQ(text(row->name_label()), "OPEN  x2") << "the stack count follows at once";

    // Two queued instances of one timed effect read as their sum.
    const std::string timed = EffectGlob::get_debuff_key(DebuffType::TOXIN);
    add(hero, debuff(DebuffType::TOXIN, 3.0));
    add(hero, debuff(DebuffType::TOXIN, 2.0));
    UnitInspectEffectRow* open_row = popup->row_for(timed);
    ASSERT_NE(open_row, nullptr);
    EXPECT_EQ(popup->row_count(), 2u);
    EXPECT_EQ(text(open_row->name_label()), "TOXIN");
    EXPECT_EQ(text(open_row->duration_label()), "3.0s") << "times are re-read on the next refresh";
    // Eighteen frames make 0.3 seconds, just past the refresh interval of 0.25, so one refresh has
    // run and reads 3.0 + 2.0. The paused battle has taken nothing off that sum.
    step_seconds(0.3);
    EXPECT_EQ(text(open_row->duration_label()), "5.0s");
    // The battle is paused for the popup, so the time stands still across refreshes.
    step_seconds(0.6);
    EXPECT_EQ(text(open_row->duration_label()), "5.0s");

    // Removing by key takes both queued instances and their one row. The row of the other effect
    // stays, so its pointer can still be used below.
    info(hero)->remove_effect_by_key(timed);
    arena.world.step(1.0 / 60.0);
    EXPECT_EQ(popup->row_for(timed), nullptr);
    EXPECT_EQ(popup->row_count(), 1u);
    // Open has its page in the wiki, so its row offers it.
    EXPECT_FALSE(row->wiki_button()->is_disabled());
}

TEST_F(UnitInspectTest, TimesRefreshFourTimesASecondOnceTheBattleRuns) {
    UnitRoot* hero = arena.heroes.front();
    add(hero, debuff(DebuffType::TOXIN, 30.0));
    UnitInspectPopup* popup = UiGlob::get().show_unit_inspect(*hero);
    EXPECT_DOUBLE_EQ(popup->refresh_timer()->get_wait_time(), 0.25);
    EXPECT_FALSE(popup->refresh_timer()->is_one_shot());
    UnitInspectEffectRow* row = popup->row_for(EffectGlob::get_debuff_key(DebuffType::TOXIN));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(row->duration_label()), "30.0s");
    // Another pause holder resumes the battle: the hero's effects tick again and the row follows.
    BattleGlob::get().resume_battle();
    // Two seconds cover several refreshes. The check asks only that the text has moved, so it does
    // not depend on which frame the last refresh fell in.
    step_seconds(2.0);
    EXPECT_NE(text(row->duration_label()), "30.0s");
}

}  // namespace
}  // namespace quib::test
