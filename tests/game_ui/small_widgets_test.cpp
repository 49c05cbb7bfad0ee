/*
 * Tests the hero picker, the hero stats row and the on/off lamp, each added to the KitTest scene.
 * The picker swaps a page of jobs for a page of heroes and reports the pair of job and hero index
 * when a hero is pressed. The stats row turns unit data into coloured markup, and its tests build
 * a whole unit around that data because the row shows current stats, bonuses included. The lamp
 * changes colour immediately but tweens its scale, so its tests step time with frames().
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/box_container.h"
#include "engine/ui/rich_text.h"
#include "main/game_types.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "main/ui/widget/hero_picker/hero_picker_widget.h"
#include "main/ui/widget/hero_stats/hero_stats_widget.h"
#include "main/ui/widget/on_off_indicator/on_off_ui_indicator.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"
#include "tests/game_ui/kit_fixture.h"

namespace quib::kit_test {
namespace {

using Job = JobGlob::Job;

TEST_F(KitTest, TheHeroPickerGoesFromJobsToTheJobsHeroAndBack) {
    auto* picker = add(std::make_unique<HeroPickerWidget>());
    EXPECT_TRUE(picker->job_holder()->is_visible());
    EXPECT_FALSE(picker->heroes_holder()->is_visible());
    EXPECT_EQ(picker->job_button(Job::MONK)->get_button_text(), "Monk");
    std::vector<std::pair<Job, int>> picked;
    // The signal gives the hero as an index within the job, so the job has to be recorded with it.
    picker->hero_picked.connect([&picked](Job job, int hero) { picked.emplace_back(job, hero); });

    // Choosing a job only switches pages and reports nothing.
    picker->job_button(Job::MONK)->press();
    EXPECT_FALSE(picker->job_holder()->is_visible());
    EXPECT_TRUE(picker->heroes_holder()->is_visible());
    // Every job has one hero: the first button names it, the other two are hidden.
    EXPECT_EQ(picker->hero_button(0)->get_button_text(), "Wanderer");
    EXPECT_TRUE(picker->hero_button(0)->is_visible());
    EXPECT_FALSE(picker->hero_button(1)->is_visible());
    EXPECT_FALSE(picker->hero_button(2)->is_visible());
    EXPECT_TRUE(picker->back_button()->is_visible());
    picker->hero_button(0)->press();

    picker->back_button()->press();
    EXPECT_TRUE(picker->job_holder()->is_visible());
    EXPECT_FALSE(picker->heroes_holder()->is_visible());
    // A second job shows that the hero buttons are filled again for each job and keep nothing of
    // the Monk's.
    picker->job_button(Job::BANDIT)->press();
    EXPECT_EQ(picker->hero_button(0)->get_button_text(), "Bandito");
    picker->hero_button(0)->press();
    // Screens bring the picker back to its jobs after a pick.
    picker->_on_back_to_jobs_button_pressed();
    EXPECT_TRUE(picker->job_holder()->is_visible());

    // Exactly two entries show that job presses and both ways back add nothing to the record.
    const std::vector<std::pair<Job, int>> expected{{Job::MONK, 0}, {Job::BANDIT, 0}};
    EXPECT_EQ(picked, expected);
    EXPECT_NE(picker->get_node_or_null("%HeroButton3"), nullptr);
}

class HeroStatsTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        register_game_types();
    }
    // Returns data that a unit in the tree shares. The bonus goes to the unit's info and not into
    // the data, so data->stats still reads 3, 4, 5 while the current agility is 4 + 2 = 6.
    std::shared_ptr<UnitData> hero_in_battle_state() {
        auto data = std::make_shared<UnitData>();
        data->level = 7;
        data->max_health = 40;
        data->current_health = 40;
        data->stats = {3, 4, 5};
        auto root = UnitGlob::assemble_unit(data, std::make_unique<UnitSkeleton>(), "Stats", UnitTeam::PARTY);
        auto* unit = add(std::move(root));
        // The bonuses are indexed by the enum's number, hence the cast.
        unit->get_unit_info()->bonus_stats[static_cast<int>(UnitStat::AGILITY)] = 2;
        return data;
    }
};

TEST_F(HeroStatsTest, TheStatsRowWritesLevelAndCurrentStatsInTheirColours) {
    std::shared_ptr<UnitData> data = hero_in_battle_state();
    auto node = std::make_unique<HeroStatsWidget>();
    // Set before the row enters the tree, so the labels are written when it becomes ready and no
    // update call is needed.
    node->data = data;
    auto* row = add(std::move(node));
    EXPECT_EQ(row->lvl_label()->get_text(), "[color='navajo_white']LVL\n7[/color]");
    EXPECT_EQ(row->str_label()->get_text(), "[color='indian_red']STR\n3[/color]");
    // Base agility 4 plus the bonus of 2. The other two stats have no bonus and appear as stored.
    EXPECT_EQ(row->agi_label()->get_text(), "[color='lime_green']AGI\n6[/color]");
    EXPECT_EQ(row->cun_label()->get_text(), "[color='medium_purple']CUN\n5[/color]");
    // The four names are colours the markup knows.
    for (const char* colour : {"navajo_white", "indian_red", "lime_green", "medium_purple"})
        EXPECT_TRUE(eng::parse_color_text(colour).has_value()) << colour;
}

TEST_F(HeroStatsTest, DataGivenAfterReadyWaitsForUpdateFromData) {
    auto* row = add(std::make_unique<HeroStatsWidget>());
    // Assigning the field only stores the pointer. The labels stay empty until update_from_data()
    // is called, and whoever changes the data later has to make that call.
    row->data = hero_in_battle_state();
    EXPECT_EQ(row->lvl_label()->get_text(), "");
    row->update_from_data();
    EXPECT_EQ(row->lvl_label()->get_text(), "[color='navajo_white']LVL\n7[/color]");
}

TEST_F(KitTest, TheLampSwitchesColourAtOnceAndScalesOverATweenTime) {
    auto node = UiGlob::OnOffIndicatorScene();
    node->set_is_active(true);
    auto* lamp = add(std::move(node));
    // Recorded before ready, shown when ready.
    EXPECT_EQ(lamp->get_modulate(), OnOffUiIndicator::ActiveColor);
    // The start state is applied directly at its final scale, with no tween from the inactive
    // size.
    EXPECT_DOUBLE_EQ(lamp->sprite()->get_scale().x, OnOffUiIndicator::ActiveScale);
    EXPECT_FALSE(lamp->is_animating());

    lamp->set_is_active(true);
    EXPECT_FALSE(lamp->is_animating()) << "the same value starts nothing";

    lamp->set_is_active(false);
    EXPECT_EQ(lamp->get_modulate(), OnOffUiIndicator::InactiveColor);
    EXPECT_TRUE(lamp->is_animating());
    // The switches follow each other after 0.08 and 0.05 seconds, then 0.3 seconds let the last
    // one settle. If an earlier tween kept running beside the newest, it could leave the sprite at
    // the wrong scale.
    frames(0.08);
    lamp->set_is_active(true);
    EXPECT_EQ(lamp->get_modulate(), OnOffUiIndicator::ActiveColor);
    frames(0.05);
    lamp->set_is_active(false);
    frames(0.3);
    EXPECT_EQ(lamp->get_modulate(), OnOffUiIndicator::InactiveColor);
    EXPECT_NEAR(lamp->sprite()->get_scale().x, OnOffUiIndicator::InactiveScale, 1e-9);
    EXPECT_NEAR(lamp->sprite()->get_scale().y, OnOffUiIndicator::InactiveScale, 1e-9);
    EXPECT_FALSE(lamp->is_animating());
}

TEST_F(KitTest, ALampOffFromTheStartIsDarkRedAndSmall) {
    // No state is set beforehand, so these are the lamp's defaults.
    auto* lamp = add(UiGlob::OnOffIndicatorScene());
    EXPECT_FALSE(lamp->get_is_active());
    EXPECT_EQ(lamp->get_modulate(), OnOffUiIndicator::InactiveColor);
    EXPECT_DOUBLE_EQ(lamp->sprite()->get_scale().x, OnOffUiIndicator::InactiveScale);
}

}  // namespace
}  // namespace quib::kit_test
