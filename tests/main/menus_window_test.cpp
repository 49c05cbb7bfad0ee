/*
 * Walks the real game through its menus and saves a picture of each, failing when a picture comes
 * back empty. The window tests first open a hidden window, which attaches the renderer to the
 * tree, and only then start the game in it; without a window they are skipped. The layout tests
 * need no window: they compare rectangles and transparency after the first map has been live for a
 * while. What the pictures look like is left to the eye.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/app.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/rich_text_label.h"
#include "main/chief/chief_system.h"
#include "main/menu/feedback/feedback_menu.h"
#include "main/menu/menu_glob.h"
#include "main/menu/menu_system.h"
#include "main/menu/pause/pause_menu.h"
#include "main/menu/pause/settings_menu.h"
#include "main/menu/select/select_menu.h"
#include "main/menu/wiki/wiki_menu.h"
#include "main/ui/map_name_popup.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_option_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/nine_patch/nine_patch_tabs.h"
#include "main/ui/ui_glob.h"
#include "main/zone/zone_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

// The pause, settings, feedback and wiki screens of the real game drawn in a window. Set QUIB_SHOT_DIR to
// keep the shots and look at them.
class MenusWindowTest : public MainWindowTest {
protected:
    // A test that stops early may leave the tree paused. The pause has to be lifted first, as the
    // base class destroys the tree and `tree` is null afterwards.
    void TearDown() override {
        tree->set_pause(false);
        MainWindowTest::TearDown();
    }
    // Hides the base class's version, so the call below must name MainWindowTest or it would call
    // itself without end. The 30 frames let a menu finish opening before it is drawn.
    void shot(const char* name) {
        step_seconds(0.5);
        EXPECT_FALSE(MainWindowTest::shot(name).is_empty()) << name;
    }
};

TEST_F(MenusWindowTest, EachMenuDrawsInAWindow) {
    if (!open()) GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    // The slot has to be on disk before start-up. It is marked as past party select, like the save
    // of a run already under way.
    write_slot(1, "Quibrebro", true);
    start();
    step_seconds(1.0);
    PauseMenu& pause = *main->menu_system->pause_menu;
    main->menu_system->toggle_pause_menu();
    ASSERT_TRUE(pause.is_visible());
    shot("quib_pause_menu.png");
    // Quitting only brings up a question, so the game runs on and the answer is withdrawn before
    // the next screen.
    pause.quit_to_desktop();
    shot("quib_pause_confirm.png");
    pause.cancel_quit();
    pause.open_controls();
    shot("quib_pause_controls.png");
    pause.close_controls();
    pause.open_settings();
    EXPECT_TRUE(pause.settings_menu()->is_linked());
    // Each scenario starts by putting the display in windowed mode, and the option has to show
    // that.
    EXPECT_EQ(pause.settings_menu()->screen_mode_options()->get_selected(), SettingsMenu::WINDOWED);
    const char* tabs[] = {"quib_settings_video.png", "quib_settings_audio.png", "quib_settings_theme.png"};
    for (int tab = 0; tab < 3; ++tab) {
        // The tab index also picks the file name, so the array must keep the order of the tabs.
        pause.settings_menu()->tabs()->set_current_tab(tab);
        shot(tabs[tab]);
    }
    pause.settings_menu()->theme_selected(static_cast<int>(ThemePreset::CUSTOM));
    pause.settings_menu()->open_customize();
    shot("quib_settings_palette.png");
    pause.resume();

    auto* form = main->menu_system->pause_layer->get_node_as<FeedbackMenu>("FeedbackMenu");
    ASSERT_NE(form, nullptr);
    form->open();
    shot("quib_feedback_form.png");
    form->cancel();

    std::unique_ptr<eng::Node> wiki = MenuGlob::get().get_wiki_menu();
    // The menu system takes ownership of the wiki, and `menu` only points at it from here on.
    auto* menu = static_cast<WikiMenu*>(main->menu_system->add_child(std::move(wiki)));
    menu->open();
    shot("quib_wiki_directory.png");
    menu->on_link_clicked("Toxin");
    shot("quib_wiki_toxin.png");
    // The page's links picked by key show a frame round the picked one.
    auto* body = menu->get_node_as<eng::RichTextLabel>("%PageBodyLabel");
    body->grab_focus();
    // Links count from 0, so this picks the last one. The page must have at least one link, or the
    // index would be -1.
    body->select_link(body->get_link_count() - 1);
    shot("quib_wiki_toxin_keys.png");
    menu->toggle_search();
    menu->on_search_changed("st");
    shot("quib_wiki_search.png");
    menu->close();
    step_seconds(0.5);
    UiGlob::get().show_map_wiki("warp_mind");
    shot("quib_map_wiki.png");
}

TEST_F(MenusWindowTest, TheShowSelectButtonsCaptionReadsUprightOpenOrShut) {
    if (!open()) GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    start_new_game_in_the_cell("Upright");
    step_seconds(2.0);
    SelectMenu& hub = *main->menu_system->select_menu;
    hub.show_show_select_button();
    shot("quib_show_select_shut.png");
    hub.toggle_visibility();
    ASSERT_TRUE(hub.is_visible());
    shot("quib_show_select_open.png");
}

// Headless: where the banner and the button rest on screen.
using HubLayoutTest = MainTest;

TEST_F(HubLayoutTest, TheMapNameBannerRestsClearOfTheMenuButton) {
    start_new_game_in_the_cell("Clear");
    step_seconds(2.2);
    auto* banner = main->zone_system->map_overlay_canvas->first_child_of<MapNamePopup>();
    // The wait above has to end while the banner is still up, or there is nothing to measure.
    ASSERT_NE(banner, nullptr) << "the banner is showing";
    eng::Control* button = main->menu_system->show_select_button;
    ASSERT_TRUE(button->is_visible());
    const eng::Rect2 name = banner->panel()->get_global_rect();
    // The day is a control of its own beside the name panel, so each is held against the button
    // separately.
    const eng::Rect2 day = banner->day_control()->get_global_rect();
    EXPECT_FALSE(name.intersects(button->get_global_rect()));
    EXPECT_FALSE(day.intersects(button->get_global_rect()));
}

TEST_F(HubLayoutTest, TheChiefsStartUpWarmUpsStayUnseenOnTheFirstMap) {
    start_new_game_in_the_cell("Unseen");
    step_seconds(2.2);
    int warm = 0;
    for (int i = 0; i < main->chief_system->get_child_count(); ++i) {
        auto* item = dynamic_cast<eng::CanvasItem*>(main->chief_system->get_child(i));
        // Hidden children and those that are not canvas items draw nothing, so they are passed
        // over.
        if (!item || !item->is_visible()) continue;
        ++warm;
        // The effects must stay visible to the engine and yet not be seen, so they are checked for
        // zero alpha rather than for being hidden.
        EXPECT_EQ(item->get_modulate().a, 0.0) << item->get_class_name() << " plays in the map's corner";
    }
    // Without this the test would pass with no warm-up at all, since the loop would have checked
    // nothing.
    EXPECT_GE(warm, 1) << "the poison burst still warms up";
}

}  // namespace
}  // namespace quib::main_test
