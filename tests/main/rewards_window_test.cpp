/*
 * Draws the rewards screen and the bonfire menu in a real window and takes three pictures on the
 * way. A reward of experience and three skills is registered and activated by hand, with no map
 * change to trigger it, then taken by one key press and two button signals. The bonfire menu is
 * added to the map overlay only once the rewards screen is gone. The pictures are checked for not
 * being empty, and their content is left to the eye.
 */
#include <gtest/gtest.h>

#include "engine/core/canvas_layer.h"
#include "engine/platform/app.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/base_button.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_system.h"
#include "main/menu/bonfire/bonfire_menu.h"
#include "main/party/party_glob.h"
#include "main/party/reward.h"
#include "main/party/rewards_screen.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/zone/zone_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

// A won battle's rewards screen and the bonfire menu drawn in a window. Set QUIB_SHOT_DIR to keep the
// shots and look at them.
class RewardsWindowTest : public MainWindowTest {
protected:
    // Hides the base class's function of the same name and calls it, so a picture that comes back
    // empty fails the test under its file name.
    void shot(const char* name) { EXPECT_FALSE(MainWindowTest::shot(name).is_empty()) << name; }
};

TEST_F(RewardsWindowTest, TheRewardsScreenAndTheBonfireMenuDrawInAWindow) {
    // The skip returns from the test at once, so a machine without a display reports it as skipped
    // and not as failed.
    if (!open()) GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    start_new_game_in_the_cell("Shots");
    std::vector<UnitRoot*> heroes = PartyGlob::get().get_active_loadout_hero_roots();
    ASSERT_FALSE(heroes.empty());
    auto won = std::make_unique<Reward>();
    won->add_xp(200);
    std::vector<std::unique_ptr<eng::Node>> skills;
    for (int i = 0; i < 3; ++i)
        skills.push_back(SkillGlob::get().random_skill_from(SkillGlob::BaseSkillIndex));
    won->add_skill_batch(heroes[0]->unit_data->id, std::move(skills));
    ChiefGlob::get().register_reward(std::move(won));
    auto activation = ChiefGlob::get().activate_reward();
    step_seconds(1.4);
    shot("quib_rewards_experience.png");
    step_seconds(4.0);
    press("ui_accept");
    step_seconds(0.6);
    shot("quib_rewards_skill.png");
    // The skill on show is selected, then the screen closes.
    RewardsScreen* screen = PartyGlob::get().active_party_rewards();
    ASSERT_NE(screen, nullptr);
    // The signal is emitted on the button itself, so this step does not depend on which control
    // has the focus.
    static_cast<eng::BaseButton*>(screen->find_child("SelectButton"))->pressed.emit();
    step_frames(1);
    static_cast<eng::BaseButton*>(screen->find_child("AcceptButton"))->pressed.emit();
    step_seconds(1.0);
    ASSERT_EQ(PartyGlob::get().active_party_rewards(), nullptr) << "the rewards were taken";

    // The menu is drawn for a hero at half health, 30 of 60, and a party with 60 renown.
    heroes[0]->get_unit_info()->max_health = 60;
    heroes[0]->get_unit_info()->current_health = 30;
    main->chief_system->renown = 60;
    main->zone_system->map_overlay_canvas->add_child(std::make_unique<BonfireMenu>());
    step_seconds(0.6);
    shot("quib_bonfire_menu.png");
}

}  // namespace
}  // namespace quib::main_test
