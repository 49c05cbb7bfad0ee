/*
 * Plays a pending reward through with key presses alone and checks that it holds back the change
 * of map. The test registers a reward of experience and two skills, moves the lead hero to the
 * cell's way out and expects the rewards screen while the cell is still the current map. The keys
 * then walk the focus from the experience page through the skill page to the close, after which
 * the next map loads and the hero's record has to hold the skill picked.
 */
#include <gtest/gtest.h>

#include "main/chief/chief_glob.h"
#include "main/hero/hero_glob.h"
#include "main/menu/menu_system.h"
#include "main/party/party_glob.h"
#include "main/party/party_select.h"
#include "main/party/reward.h"
#include "main/party/rewards_screen.h"
#include "main/rng/rng_system.h"
#include "main/save/save_system.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"
#include "main/zone/zone_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

TEST_F(MainTest, APendingRewardIsTakenByKeysBeforeTheNextMapLoads) {
    start_new_game_in_the_cell("Keys");
    Main& m = *main;
    const std::vector<UnitRoot*> heroes = PartyGlob::get().get_active_loadout_hero_roots();
    ASSERT_GE(heroes.size(), 1u);
    const int first_id = heroes[0]->unit_data->id;
    const int level_before = heroes[0]->unit_data->level;

    auto won = std::make_unique<Reward>();
    won->add_xp(20);
    std::vector<std::unique_ptr<eng::Node>> skills;
    for (int i = 0; i < 2; ++i)
        skills.push_back(SkillGlob::get().random_skill_from(SkillGlob::BaseSkillIndex));
    // The name is copied here because the batch is moved into the reward on the next line, which
    // leaves the vector without its nodes.
    const std::string second_skill = static_cast<Skill*>(skills[1].get())->skill_name;
    won->add_skill_batch(first_id, std::move(skills));
    ChiefGlob::get().register_reward(std::move(won));

    heroes[0]->get_unit_body()->set_global_position({780, 250});
    step_seconds(1.0);
    ASSERT_EQ(m.zone_system->current_map, "imperium_cell") << "the rewards come before the next map";
    RewardsScreen* screen = PartyGlob::get().active_party_rewards();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(m.menu_system->active_menu_count, 1);
    EXPECT_FALSE(m.menu_system->is_show_select_button_shown());

    // With the second already stepped, the experience bars have had 3.5 seconds to fill before the
    // focus is checked.
    step_seconds(2.5);
    auto* accept = dynamic_cast<NinePatchButton*>(screen->find_child("AcceptButton"));
    ASSERT_NE(accept, nullptr);
    EXPECT_EQ(focused(), accept) << "the bars are done and the button takes the focus";
    press("ui_accept");
    step_seconds(0.5);

    // The skill page: step to the second skill, select it, accept.
    EXPECT_EQ(focused()->get_name(), "NextButton");
    press("ui_accept");
    EXPECT_EQ(focused()->get_name(), "PrevButton");
    press("ui_right");
    EXPECT_EQ(focused()->get_name(), "SelectButton");
    press("ui_accept");
    EXPECT_EQ(focused(), accept);
    EXPECT_EQ(accept->get_button_text(), "CLOSE");
    press("ui_accept");
    step_seconds(3.0);

    EXPECT_EQ(PartyGlob::get().active_party_rewards(), nullptr);
    EXPECT_EQ(m.menu_system->active_menu_count, 0);
    EXPECT_EQ(m.zone_system->current_map, "prison_overlook");
    // The map has changed since the heroes were gathered, so the record is looked up by id and not
    // through the earlier unit pointers.
    std::shared_ptr<UnitData> record = HeroGlob::get().get_hero_data_by_id(first_id);
    // 20 experience points are too few for a level.
    EXPECT_EQ(record->level, level_before);
    bool has_second = false;
    for (const auto& [key, count] : record->skill_map)
        has_second |= key.find(second_skill) != std::string::npos;
    EXPECT_TRUE(has_second);
}

}  // namespace
}  // namespace quib::main_test
