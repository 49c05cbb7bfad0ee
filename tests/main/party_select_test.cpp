// Party select on the real root scene: from a new slot, by keys and by pointer, to the first map.
#include "main/party/party_select.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/line_edit.h"
#include "main/hero/hero_system.h"
#include "main/party/job_buttons_page.h"
#include "main/party/party_glob.h"
#include "main/party/party_system.h"
#include "main/party/skill_pack_carousel.h"
#include "main/save/save_system.h"
#include "main/save/slot_select/slot_select.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/skill/ui/framed_skill.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/widget/on_off_indicator/on_off_ui_indicator.h"
#include "main/unit/controller/input_controller.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"
#include "main/zone/zone_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

// The tests reach the screen from a chosen slot, pick jobs by keys, pointer or direct presses, and
// compare the labels, carousels and figures with the selection the screen holds. Picks drive all
// the rest: they decide which carousels are shown, and a full party of two enables the start
// button, which hands the selection on and leads to the first map.
class PartySelectTest : public MainTest {
protected:
    // Looks the screen up on every call and gives null once it has freed itself, which is how a
    // test sees that it is gone.
    PartySelect* screen() { return main->first_child_of<PartySelect>(); }
    // A fresh slot 2 chosen on the slot-select screen, with party select up.
    PartySelect& open_party_select() {
        // The slot written here must be the one selected below, or the game would not find the
        // fresh save.
        write_slot(1, "Fresh", false);
        start();
        step_frames(2);
        main->save_system->save_slot_selection(1);
        step_frames(2);
        // Throws because a fatal gtest assertion can only be used in a function that returns void,
        // and this one returns a reference.
        if (!screen()) throw std::logic_error("no party select");
        return *screen();
    }
    std::string middle() { return screen()->middle_label()->get_text(); }
    std::string count() { return screen()->job_page()->count_label()->get_text(); }
    // Presses the button directly, without pointer or focus. The job's enum value doubles as its
    // button index.
    void pick(JobGlob::Job job) { screen()->job_page()->job_button(static_cast<int>(job))->press(); }
    // Names come in carousel order, which is the order of the picks.
    std::vector<std::string> pack_names() {
        std::vector<std::string> names;
        for (SkillPackCarousel* c : screen()->carousels())
            names.push_back(c->get_current_pack().display_name);
        return names;
    }
};

TEST_F(PartySelectTest, ANewGameByKeysGoesFromSlotSelectThroughPartySelectToTheCell) {
    start();
    step_frames(2);
    auto* slots = main->first_child_of<SlotSelect>();
    ASSERT_NE(slots, nullptr);
    press("ui_accept");
    step_seconds(0.5);
    // The name is put into the field directly; only the Enter that submits it goes through the
    // input.
    slots->get_node_as<eng::LineEdit>("%NameLineEdit")->set_text("Keys");
    press_enter();
    step_seconds(1.5);
    PartySelect* select = screen();
    ASSERT_NE(select, nullptr) << "a new slot opens party select";
    step_seconds(0.5);
    EXPECT_EQ(select->page_label()->get_text(), PartySelect::PageLabelText);
    EXPECT_EQ(select->next_button()->get_button_text(), "START CAMPAIGN");
    EXPECT_EQ(middle(), "CURRENT :\n------------");
    EXPECT_EQ(count(), "PARTY: 0/2");
    EXPECT_TRUE(select->next_button()->is_disabled());
    ASSERT_EQ(focused(), select->job_page()->job_button(0)) << "the first job holds the focus";

    press("ui_accept");
    EXPECT_EQ(middle(), "CURRENT HERO:\nBandit");
    EXPECT_EQ(count(), "PARTY: 1/2");
    // Three steps down lead from button 0 to button 3, the Monk.
    press("ui_down");
    press("ui_down");
    press("ui_down");
    ASSERT_EQ(focused(), select->job_page()->job_button(3));
    press("ui_accept");
    EXPECT_EQ(middle(), "CURRENT HEROES:\nBandit, Monk");
    EXPECT_EQ(count(), "PARTY: 2/2");
    // The start is enabled only by the second pick; at 0/2 it was still disabled.
    EXPECT_FALSE(select->next_button()->is_disabled());
    EXPECT_EQ(focused(), select->next_button()) << "two picks move the focus to the start";
    press("ui_accept");
    step_seconds(2.0);

    EXPECT_EQ(screen(), nullptr) << "the screen freed itself";
    // Exactly one map is alive, so nothing was loaded twice on the way in.
    EXPECT_EQ(map_live_count, 1);
    EXPECT_EQ(main->zone_system->current_map, "imperium_cell");
    PartySystem& party = *main->party_system;
    // Only the first pick joins at once, as unit 1. The second takes id 2 but waits as the pending
    // hero, outside the loadout, so the next free id is 3.
    EXPECT_EQ(party.available_heroes, std::vector<int>{1});
    EXPECT_EQ(party.loadout, std::vector<int>{1});
    EXPECT_EQ(party.active_unit_id, 1);
    EXPECT_EQ(party.pending_hero_id, 2);
    EXPECT_EQ(party.next_unit_id, 3);
    UnitRoot* led = PartyGlob::get().get_active_hero_root();
    ASSERT_NE(led, nullptr);
    ASSERT_NE(led->unit_data, nullptr);
    EXPECT_EQ(led->unit_data->job_id, static_cast<int>(JobGlob::Job::BANDIT));
    EXPECT_NE(led->input_controller.get(), nullptr) << "the first hero is led and steered";
    auto pending = party.lookup_unit_data(2);
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->job_id, static_cast<int>(JobGlob::Job::MONK));
    // Each record starts at level 3 with its first pack: three Base skills and its job skill.
    for (const auto& [data, job_skill] :
         {std::pair{led->unit_data, "curse_of_scurvy"}, {pending, "consult"}}) {
        EXPECT_EQ(data->level, PartySelect::LevelStart);
        // This field is 0 for both heroes although the party knows them as 1 and 2, so it can't be
        // used to find a hero.
        EXPECT_EQ(data->unit_id, 0);
        EXPECT_EQ(data->get_skill_list().size(), 4u);
        // A skill's key combines the job id with the name, so the right name under another job
        // would not match.
        EXPECT_TRUE(data->has_skill_key(SkillGlob::make_skill_key(data->job_id, job_skill))) << job_skill;
    }
}

TEST_F(PartySelectTest, AThirdPickPushesOutTheOldestAndAPickedJobIsDroppedAgain) {
    open_party_select();
    step_seconds(0.5);
    JobButtonsPage& page = *screen()->job_page();
    // These picks go through the pointer, unlike pick(), so they also prove that the buttons can
    // be hit on screen.
    click(*page.job_button(0));
    click(*page.job_button(1));
    EXPECT_EQ(count(), "PARTY: 2/2");
    // The picks are 0 and 1 when 3 arrives. The oldest, 0, is dropped and the order is kept,
    // giving 1 then 3.
    click(*page.job_button(3));
    EXPECT_EQ(screen()->selected_jobs, (std::vector<int>{1, 3}));
    EXPECT_EQ(middle(), "CURRENT HEROES:\nBrute, Monk");
    EXPECT_EQ(count(), "PARTY: 2/2") << "a third pick keeps two";
    // Checks every job, so an indicator left lit on the pushed-out pick would fail too.
    for (int job = 0; job < JobGlob::JOB_COUNT; ++job)
        EXPECT_EQ(page.job_indicator(job)->get_is_active(), job == 1 || job == 3) << job;

    // Pressing a job that is already picked removes it: 1, 3 becomes 3, and one hero is too few to
    // start.
    pick(JobGlob::Job::BRUTE);
    EXPECT_EQ(screen()->selected_jobs, std::vector<int>{3});
    EXPECT_EQ(middle(), "CURRENT HERO:\nMonk");
    EXPECT_TRUE(screen()->next_button()->is_disabled());
    EXPECT_FALSE(screen()->hero_holder(1)->is_visible());
    // The emptied holder is hidden at once, but its figure is counted only after a frame, when the
    // old nodes have gone.
    step_frames(1);
    EXPECT_EQ(screen()->hero_holder(0)->get_child_count(), 1u) << "the remaining hero's figure comes first";
    EXPECT_EQ(screen()->hero_holder(1)->get_child_count(), 0u);
}

TEST_F(PartySelectTest, ThePackCarouselsWrapAndAnyChangeOfPicksResetsThePacks) {
    open_party_select();
    pick(JobGlob::Job::RANGER);
    pick(JobGlob::Job::REAPER);
    step_frames(1);
    std::vector<SkillPackCarousel*> shown = screen()->carousels();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(pack_names(), (std::vector<std::string>{"Wildfire", "Plaguewright"}));
    // Two carousels share the room, so descriptions are scaled to 0.8; with one hero they return
    // to 1.0.
    EXPECT_DOUBLE_EQ(shown[0]->desc_scale, 0.8);
    // Three Base cards, a spacer and the job's card.
    ASSERT_EQ(shown[0]->skills_row()->get_child_count(), 5u);
    // Index 4 follows from the row's layout: cards at 0 to 2, the spacer at 3 and the job's card
    // last.
    auto* job_card = dynamic_cast<FramedSkill*>(shown[0]->skills_row()->get_child(4));
    ASSERT_NE(job_card, nullptr);
    ASSERT_NE(job_card->get_skill(), nullptr);
    EXPECT_EQ(job_card->get_skill()->skill_name, "parasite");

    shown[0]->next_button()->press();
    EXPECT_EQ(shown[0]->get_current_pack().display_name, "Stalker");
    // The screen's own selection must follow the carousel at the same index, as it is what gets
    // handed on.
    EXPECT_EQ(screen()->selected_packs[0].pack_id, "skriff_stalker");
    shown[0]->next_button()->press();
    EXPECT_EQ(shown[0]->get_current_pack().display_name, "Wildfire") << "next wraps to the first";
    shown[0]->prev_button()->press();
    EXPECT_EQ(shown[0]->get_current_pack().display_name, "Stalker") << "previous wraps to the last";

    // Drops the second job while the first is on Stalker. The first goes back to Wildfire, so a
    // pack choice does not survive a change of picks.
    pick(JobGlob::Job::REAPER);
    EXPECT_EQ(pack_names(), std::vector<std::string>{"Wildfire"}) << "a change of picks resets the packs";
    EXPECT_DOUBLE_EQ(screen()->carousels()[0]->desc_scale, 1.0);
}

TEST_F(PartySelectTest, ClickingASkillFrameAsksForTheSkillMenuAtThatSkill) {
    open_party_select();
    pick(JobGlob::Job::RANGER);
    step_frames(1);
    struct Ask {
        int library;
        std::string name;
        int level;
    };
    std::vector<Ask> asked;
    // Records every request, so the size check below also catches a click that asks twice.
    screen()->skill_menu_requested.connect(main, [&](int library, const std::string& name, int level) {
        asked.push_back({library, name, level});
    });
    auto* job_card = dynamic_cast<FramedSkill*>(screen()->carousels()[0]->skills_row()->get_child(4));
    ASSERT_NE(job_card, nullptr);
    click(*job_card);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].library, static_cast<int>(JobGlob::Job::RANGER));
    EXPECT_EQ(asked[0].name, "parasite");
    EXPECT_EQ(asked[0].level, 3);
}

TEST_F(PartySelectTest, TheStartIgnoresASecondPressAndHandsOnTheChosenPacks) {
    open_party_select();
    pick(JobGlob::Job::JESTER);
    pick(JobGlob::Job::BRUTE);
    // Carousel 1 belongs to the second pick, the Brute, and is moved to its second pack; the
    // Jester keeps the first.
    screen()->carousels()[1]->next_button()->press();
    std::vector<PartySelectSelection> handed;
    screen()->party_selected.connect(main, [&](const PartySelectSelection& s) { handed.push_back(s); });
    screen()->next_button()->press();
    // The first press has disabled the button, so the handler is called directly to show that it
    // ignores a repeat by itself.
    screen()->_on_next_button_pressed();
    EXPECT_TRUE(screen()->next_button()->is_disabled());
    step_seconds(1.0);
    // One selection after two calls: a second would start the campaign twice.
    ASSERT_EQ(handed.size(), 1u);
    const PartySelectSelection& s = handed[0];
    EXPECT_EQ(s.first_map, "imperium_cell");
    EXPECT_EQ(s.zone, Zone::IMPERIUM_PRISON);
    ASSERT_EQ(s.data_array.size(), 2u);
    EXPECT_EQ(s.data_array[0]->job_id, static_cast<int>(JobGlob::Job::JESTER));
    EXPECT_TRUE(s.data_array[0]->has_skill_key(SkillGlob::make_skill_key(2, "mania")));
    EXPECT_TRUE(s.data_array[1]->has_skill_key(SkillGlob::make_skill_key(1, "bullforce")))
        << "the second pack";
    // Base skills are keyed under BaseSkillIndex instead of the hero's job id.
    EXPECT_TRUE(
        s.data_array[1]->has_skill_key(SkillGlob::make_skill_key(SkillGlob::BaseSkillIndex, "smash")));
}

}  // namespace
}  // namespace quib::main_test
