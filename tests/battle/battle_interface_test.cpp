/*
 * Starts a real battle in the arena and checks its screen from the entrance to the teardown: the
 * initiative queue, unit plates, team panels, visibility toggles and paused banner. A test gets
 * the interface from start_battle(), acts on it through BattleGlob, key events or direct calls,
 * then steps enough frames for the fades and slides to finish before it reads an alpha or a
 * position. The toggle states also pass through the settings file, so what is saved before the
 * battle starts decides how the screen opens.
 */
#include "main/battle/interface/battle_interface.h"

#include <gtest/gtest.h>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/input/input_events.h"
#include "engine/ui/margin_container.h"
#include "main/battle/battle_paused_overlay.h"
#include "main/battle/interface/battle_team_panel.h"
#include "main/battle/interface/inititative_queue/initiative_queue.h"
#include "main/battle/interface/unit_plate/unit_plate_manager.h"
#include "main/input_map.h"
#include "main/main.h"
#include "main/save/settings/settings_serializer.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "tests/battle/battle_arena.h"
#include "tests/support/test_user_dir.h"

namespace quib::test {
namespace {

class BattleInterfaceTest : public ::testing::Test {
protected:
    // Starts the arena's battle and steps past its first frames.
    BattleInterface* start_battle() {
        // This only places the request; the battle and its interface come up in the frames stepped
        // next, so the pointer has to be read after them.
        arena.start();
        arena.world.step(1.0 / 60.0, 3);
        return arena.world.battle->battle_interface.get();
    }
    // Counts whole frames and cuts off a fraction: 0.3 seconds are 18 frames and 1.1 seconds are
    // 66.
    void step_seconds(double seconds) { arena.world.step(1.0 / 60.0, static_cast<int>(seconds * 60.0)); }
    static double alpha(const eng::CanvasItem* item) { return item->get_modulate().a; }

    // Members are built in this order and destroyed in reverse, so the user directory and the log
    // capture are in place before the arena is built and outlast it.
    test_support::TestUserDir user_dir;
    eng::LogCapture log;
    BattleArena arena{7};
};

TEST_F(BattleInterfaceTest, IsBuiltWithTheBattleAndFreedWithItsPlates) {
    std::vector<bool> queue_shown, plates_shown;
    // Connected ahead of the start, because the opening announcements come within the frames that
    // start_battle() steps.
    BattleGlob::get().initiative_queue_visibility_changed.connect(
        arena.world.main, [&](bool on) { queue_shown.push_back(on); });
    BattleGlob::get().unit_plates_visibility_changed.connect(arena.world.main,
                                                             [&](bool on) { plates_shown.push_back(on); });
    BattleInterface* screen = start_battle();
    ASSERT_NE(screen, nullptr);
    BattleSystem* battle = arena.world.battle;
    EXPECT_EQ(screen->get_parent(), battle->battle_canvas);
    EXPECT_EQ(battle->battle_canvas->get_layer(), Main::BATTLE);
    ASSERT_NE(battle->paused_overlay.get(), nullptr);
    EXPECT_FALSE(battle->paused_overlay->is_visible());

    // Without a settings file both are shown, each announced once.
    EXPECT_EQ(queue_shown, std::vector<bool>{true});
    EXPECT_EQ(plates_shown, std::vector<bool>{true});
    InitiativeQueue* queue = screen->initiative_queue.get();
    UnitPlateManager* plates = screen->unit_plate_manager.get();
    ASSERT_NE(queue, nullptr);
    ASSERT_NE(plates, nullptr);
    // The plates hang under the zone's overlay and not under the interface, so freeing the
    // interface's node would not take them along by itself. Their own weak reference checks that
    // further down.
    EXPECT_EQ(plates->get_parent(), arena.world.zone->map_overlay_canvas);
    ASSERT_EQ(queue->slots().size(), 7u) << "three heroes and four foes";
    EXPECT_EQ(plates->plate_count(), 7u);
    EXPECT_EQ(screen->party_panel()->units.size(), 3u);
    EXPECT_EQ(screen->foe_panel()->units.size(), 4u);
    EXPECT_FALSE(screen->party_on_right);

    // The entrance: faded in and slid in from the edges after a second.
    EXPECT_LT(alpha(screen), 0.5);
    // Three frames have passed so far, which leaves the fade under half; these 66 more carry it to
    // its end.
    step_seconds(1.1);
    EXPECT_DOUBLE_EQ(alpha(screen), 1.0);
    EXPECT_DOUBLE_EQ(screen->big_margin()->get_theme_constant("margin_left"), BattleInterface::SideMargin);
    // Home, past the room the party's side leaves to the hub's Menu button.
    auto* row = dynamic_cast<eng::Control*>(screen->party_panel()->get_parent());
    ASSERT_NE(row, nullptr);
    // The side margin comes first, then the clearance for the button, then one separation of the
    // row between that clearance and the panel.
    EXPECT_DOUBLE_EQ(screen->party_panel()->get_global_position().x,
                     BattleInterface::SideMargin + BattleInterface::MenuButtonClearance +
                         row->get_theme_constant("separation"));
    EXPECT_GT(screen->party_panel()->panel()->get_color().a, 0.0);

    // Taken while the nodes still live: after the end the raw pointers dangle, and only weak
    // references can tell that the nodes are gone.
    eng::WeakRef<BattleInterface> screen_ref(screen);
    eng::WeakRef<UnitPlateManager> plates_ref(plates);
    eng::WeakRef<BattlePausedOverlay> overlay_ref(battle->paused_overlay.get());
    BattleGlob::get().end_battle(true);
    arena.world.step(1.0 / 60.0);
    EXPECT_FALSE(screen_ref);
    EXPECT_FALSE(plates_ref) << "the plates on the map overlay go with the interface";
    EXPECT_FALSE(overlay_ref);
}

TEST_F(BattleInterfaceTest, StartsWithTheTogglesAsTheSettingsFileLastHeldThem) {
    // Has to be written before the battle starts. Hidden plates differ from the default of both
    // shown, so an alpha of 0.0 proves that the file was read.
    SettingsSerializer::save_ui_settings({.show_initiative_queue = true, .show_unit_plates = false});
    BattleInterface* screen = start_battle();
    ASSERT_NE(screen, nullptr);
    // Read without waiting for a fade: the opening states are already in place after the three
    // frames of the start.
    EXPECT_DOUBLE_EQ(alpha(screen->initiative_queue.get()), 1.0);
    EXPECT_DOUBLE_EQ(alpha(screen->unit_plate_manager.get()), 0.0);
}

TEST_F(BattleInterfaceTest, TogglingFadesAndSavesBothStates) {
    BattleInterface* screen = start_battle();
    ASSERT_NE(screen, nullptr);
    std::vector<bool> plates_shown;
    // Connected after the start, so the opening `true` is not recorded and the list holds the
    // toggle's `false` alone.
    BattleGlob::get().unit_plates_visibility_changed.connect(arena.world.main,
                                                             [&](bool on) { plates_shown.push_back(on); });
    BattleGlob::get().unit_plates_toggle_requested.emit();
    step_seconds(0.3);
    EXPECT_DOUBLE_EQ(alpha(screen->unit_plate_manager.get()), 0.0);
    EXPECT_EQ(plates_shown, std::vector<bool>{false});
    SettingsSerializer::UiSettings saved = SettingsSerializer::load_ui_settings();
    // A toggle of the plates writes the queue's state as well, and it must keep the value it had.
    EXPECT_TRUE(saved.show_initiative_queue);
    EXPECT_FALSE(saved.show_unit_plates);

    // A second press early in the hiding fade, with the queue still mostly visible, hides it again.
    screen->toggle_initiative_queue();
    arena.world.step(1.0 / 60.0);
    // Guards the premise of the second press. If each press merely flipped a stored flag, two of
    // them would leave the queue shown; what counts is how visible it is at the moment, so both
    // presses hide it.
    ASSERT_GT(alpha(screen->initiative_queue.get()), 0.5);
    screen->toggle_initiative_queue();
    step_seconds(0.3);
    EXPECT_DOUBLE_EQ(alpha(screen->initiative_queue.get()), 0.0);
    saved = SettingsSerializer::load_ui_settings();
    EXPECT_FALSE(saved.show_initiative_queue);
    EXPECT_FALSE(saved.show_unit_plates);
}

TEST_F(BattleInterfaceTest, TheToggleKeysWorkOnFreshPressesOnly) {
    // The key events pushed below reach the toggles through the game's input map, so it is
    // installed first.
    install_game_input_map();
    BattleInterface* screen = start_battle();
    ASSERT_NE(screen, nullptr);
    auto press = [&](eng::Key key, bool echo) {
        arena.world.tree.push_input(std::make_shared<eng::InputEventKey>(key, true, echo));
        step_seconds(0.3);
    };
    press(eng::Key::P, false);
    EXPECT_DOUBLE_EQ(alpha(screen->unit_plate_manager.get()), 0.0);
    // The first press has left the plates at 0.0. Were the echo taken as another press, they would
    // be back at 1.0 after the 0.3 seconds.
    press(eng::Key::P, true);
    EXPECT_DOUBLE_EQ(alpha(screen->unit_plate_manager.get()), 0.0) << "a held key does not repeat";
    press(eng::Key::I, false);
    EXPECT_DOUBLE_EQ(alpha(screen->initiative_queue.get()), 0.0);
}

TEST_F(BattleInterfaceTest, AFoeJoiningMidBattleGetsAPlateButNoQueueSlot) {
    BattleInterface* screen = start_battle();
    ASSERT_NE(screen, nullptr);
    UnitRoot* late = arena.foe({1200.0, 500.0});
    // arena.foe() only builds the unit and places it on the map; this call brings it into the
    // running battle.
    arena.world.battle->add_foes({late});
    EXPECT_TRUE(screen->unit_plate_manager->has_plate(late));
    // Seven starting units and the late one make eight plates, and the foe panel goes from four to
    // five, while the queue keeps the seven slots it was built with.
    EXPECT_EQ(screen->unit_plate_manager->plate_count(), 8u);
    EXPECT_EQ(screen->initiative_queue->slots().size(), 7u);
    EXPECT_EQ(screen->foe_panel()->units.size(), 5u);
}

TEST_F(BattleInterfaceTest, ThePausedBannerSlidesInOnEachPauseAndOutOnEachResume) {
    start_battle();
    BattlePausedOverlay* overlay = arena.world.battle->paused_overlay.get();
    ASSERT_NE(overlay, nullptr);
    // Reads the offset afresh at every call, as the banner moves between the checks.
    auto banner_top = [&] { return overlay->banner()->get_offset(eng::Side::TOP); };
    EXPECT_DOUBLE_EQ(banner_top(), BattlePausedOverlay::HiddenHeight);
    // The second round shows that a resume leaves the banner where the next pause can slide it in
    // again.
    for (int round = 0; round < 2; ++round) {
        BattleGlob::get().pause_battle();
        EXPECT_TRUE(overlay->is_visible());
        step_seconds(0.3);
        EXPECT_DOUBLE_EQ(banner_top(), overlay->resting_height());
        BattleGlob::get().resume_battle();
        // The overlay may hide only once the banner is back at its hidden height; hiding it on the
        // resume itself would cut the slide short.
        EXPECT_TRUE(overlay->is_visible()) << "still sliding out";
        step_seconds(0.3);
        EXPECT_DOUBLE_EQ(banner_top(), BattlePausedOverlay::HiddenHeight);
        EXPECT_FALSE(overlay->is_visible());
    }
}

}  // namespace
}  // namespace quib::test
