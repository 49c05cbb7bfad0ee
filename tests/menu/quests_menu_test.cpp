// The quest log over a live map: its sections, marks and the track, set-aside and activate buttons.
#include "main/menu/quests/quests_menu.h"

#include <gtest/gtest.h>

#include "engine/ui/box_container.h"
#include "main/menu/menu_glob.h"
#include "main/menu/menu_system.h"
#include "main/menu/select/select_menu.h"
#include "main/quest/quest_defs.h"
#include "main/quest/quest_glob.h"
#include "main/rng/rng_system.h"
#include "main/save/save_system.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

using Kind = QuestObjective::Kind;

// Builds a quest and registers it with QuestGlob, so a test can then acquire it by its id. The ids
// of the objectives count from 0 and their descriptions from 1: for two kinds the ids are step0
// and step1, and the texts are "Step 1" and "Step 2". Each test picks its own ids, since the
// definitions go into the shared QuestGlob.
std::shared_ptr<QuestDef> quest_def(const char* id, QuestGlob::QuestSize size, std::vector<Kind> kinds) {
    auto def = std::make_shared<QuestDef>();
    def->quest_id = eng::StringName(id);
    def->display_name = std::string("Errand ") + id;
    def->description = "Somebody asked.";
    def->size = static_cast<int>(size);
    for (size_t i = 0; i < kinds.size(); ++i) {
        auto objective = std::make_shared<QuestObjective>();
        objective->objective_id = eng::StringName("step" + std::to_string(i));
        objective->kind = kinds[i];
        objective->description = "Step " + std::to_string(i + 1);
        // Set for manual objectives too, though the expected texts show a target just for the
        // counter kind, as in "(2 / 3)".
        objective->counter_target = 3;
        def->objectives.push_back(objective);
    }
    QuestGlob::get().register_quest_def(def);
    return def;
}

// Starts each test in a running game, because the quests menu hangs on the select hub and the hub
// needs a live map.
class QuestsMenuTest : public MainTest {
protected:
    void SetUp() override {
        MainTest::SetUp();
        start_new_game_in_the_cell("Log");
        hub = main->menu_system->select_menu;
    }
    // Opens the log through MenuGlob, as other game code would, and waits 0.4 seconds for the
    // opening to finish. The result is null when the hub holds no quests menu, so a test asserts
    // on it before using it.
    QuestsMenu* open(const std::string& quest_id) {
        MenuGlob::get().open_quests_menu_to(quest_id);
        step_seconds(0.4);
        return dynamic_cast<QuestsMenu*>(hub->quests_menu());
    }
    // The captions of a section's rows.
    static std::vector<std::string> rows(QuestsMenu& menu, const char* holder) {
        std::vector<std::string> out;
        for (eng::Node* child : menu.holder(holder)->get_children()) {
            auto* row = dynamic_cast<NinePatchButton*>(child);
            // A row queued for deletion can still be a child of the holder until the frame ends.
            // Skipping it keeps old captions out of the result after the list is rebuilt.
            if (row && !row->is_queued_for_deletion()) out.push_back(row->get_button_text());
        }
        return out;
    }
    SelectMenu* hub = nullptr;
};

TEST_F(QuestsMenuTest, TrackingSettingAsideAndActivatingShowInTheListAndTheDetail) {
    QuestGlob& quests = QuestGlob::get();
    quest_def("menu_big", QuestGlob::QuestSize::BIG, {Kind::MANUAL, Kind::COUNTER});
    quest_def("menu_small", QuestGlob::QuestSize::SMALL, {Kind::MANUAL});
    // Starts from no tracked quest, so the mark seen later comes from the explicit
    // set_tracked_quest call and not from an earlier state.
    quests.clear_tracked_quest();
    ASSERT_TRUE(quests.acquire_quest(eng::StringName("menu_big")));
    ASSERT_TRUE(quests.acquire_quest(eng::StringName("menu_small")));
    quests.activate_quest(eng::StringName("menu_big"));
    quests.activate_quest(eng::StringName("menu_small"));
    quests.set_tracked_quest(eng::StringName("menu_big"));
    quests.complete_objective(eng::StringName("menu_big"), eng::StringName("step0"));
    // Two of the three counts leave step1 unfinished. It is then the current objective, shown with
    // the arrow and its progress as "(2 / 3)".
    quests.increment_counter(eng::StringName("menu_big"), eng::StringName("step1"), 2);

    QuestsMenu* menu = open("menu_big");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->is_open());
    const std::vector<std::string> big = rows(*menu, "BigHolder");
    // The arrow in brackets belongs to the tracked quest. The small quest is active as well but
    // not tracked, so its caption is the bare name.
    EXPECT_NE(std::find(big.begin(), big.end(), "[➤] Errand menu_big"), big.end());
    const std::vector<std::string> small = rows(*menu, "SmallHolder");
    EXPECT_NE(std::find(small.begin(), small.end(), "Errand menu_small"), small.end());
    EXPECT_EQ(menu->text("DetailTitleLabel")->get_text(), "Errand menu_big");
    EXPECT_EQ(menu->text("DetailObjectives")->get_text(),
              "  [color=88FF88]✓[/color] Step 1\n  [color=FFCC44]►[/color] Step 2 (2 / 3)\n");
    EXPECT_EQ(menu->track_button()->get_button_text(), "Untrack");
    EXPECT_EQ(menu->activate_button()->get_button_text(), "Set aside");

    // The tracked id and the button's caption are read with no frame in between, so both must
    // change within press() itself. The rows are read one frame later, once the rebuilt list is in
    // place.
    menu->track_button()->press();
    EXPECT_TRUE(quests.get_tracked_quest_id().empty());
    EXPECT_EQ(menu->track_button()->get_button_text(), "Track");
    step_frames(1);
    const std::vector<std::string> untracked = rows(*menu, "BigHolder");
    EXPECT_NE(std::find(untracked.begin(), untracked.end(), "Errand menu_big"), untracked.end());

    // Setting a quest aside makes it inactive without losing it: its row moves to the inactive
    // section, which becomes visible, and the same button now offers the way back.
    menu->activate_button()->press();
    step_frames(1);
    EXPECT_FALSE(quests.is_quest_active(eng::StringName("menu_big")));
    const std::vector<std::string> aside = rows(*menu, "InactiveHolder");
    EXPECT_NE(std::find(aside.begin(), aside.end(), "Errand menu_big"), aside.end());
    EXPECT_TRUE(menu->section("InactiveSection")->is_visible());
    EXPECT_FALSE(menu->track_button()->is_visible());
    EXPECT_EQ(menu->activate_button()->get_button_text(), "Activate");

    // The activation below must find the tracking slot empty, because the test expects activating
    // a quest to track it when no other quest is tracked.
    quests.clear_tracked_quest();
    menu->activate_button()->press();
    step_frames(1);
    EXPECT_TRUE(quests.is_quest_active(eng::StringName("menu_big")));
    EXPECT_EQ(quests.get_tracked_quest_id(), eng::StringName("menu_big")) << "nothing was tracked";
    EXPECT_EQ(menu->track_button()->get_button_text(), "Untrack");

    press("ui_cancel");
    // The menu stays with the hub while it closes, so the null check has to wait for the closing
    // to end.
    step_seconds(0.4);
    EXPECT_EQ(hub->quests_menu(), nullptr);
    EXPECT_FALSE(ModalPopup::any_open());
}

// Three objectives let one be done before the quest fails, which shows that failing keeps the tick
// on step0 and crosses out the two that were still open.
TEST_F(QuestsMenuTest, FinishedQuestsAreMarkedAndOfferNoButtons) {
    QuestGlob& quests = QuestGlob::get();
    quest_def("menu_failed", QuestGlob::QuestSize::SMALL, {Kind::MANUAL, Kind::MANUAL, Kind::MANUAL});
    quest_def("menu_done", QuestGlob::QuestSize::SMALL, {Kind::MANUAL});
    quests.acquire_quest(eng::StringName("menu_failed"));
    quests.acquire_quest(eng::StringName("menu_done"));
    quests.activate_quest(eng::StringName("menu_failed"));
    quests.activate_quest(eng::StringName("menu_done"));
    quests.complete_objective(eng::StringName("menu_failed"), eng::StringName("step0"));
    quests.fail_quest(eng::StringName("menu_failed"));
    // This is the quest's one objective, so completing it finishes the quest without a further
    // call, and its row is looked for among the completed ones.
    quests.complete_objective(eng::StringName("menu_done"), eng::StringName("step0"));

    QuestsMenu* menu = open("menu_failed");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->text("DetailObjectives")->get_text(),
              "  [color=88FF88]✓[/color] Step 1\n  [color=FF8888]✗[/color] Step 2\n"
              "  [color=FF8888]✗[/color] Step 3\n");
    // A finished quest can be neither tracked nor set aside, so both buttons are hidden and not
    // just disabled.
    EXPECT_FALSE(menu->track_button()->is_visible());
    EXPECT_FALSE(menu->activate_button()->is_visible());
    const std::vector<std::string> finished = rows(*menu, "CompletedHolder");
    EXPECT_NE(std::find(finished.begin(), finished.end(), "[✗] Errand menu_failed"), finished.end());
    EXPECT_NE(std::find(finished.begin(), finished.end(), "[✓] Errand menu_done"), finished.end());
    menu->select_quest(eng::StringName("menu_done"));
    EXPECT_EQ(menu->text("DetailObjectives")->get_text(), "  [color=88FF88]✓[/color] Step 1\n");

    // An unknown id clears the selection instead of keeping the last quest: the empty label
    // replaces the title that menu_done had just filled.
    menu->select_quest(eng::StringName("no_such_quest"));
    EXPECT_TRUE(menu->text("DetailEmptyLabel")->is_visible());
    EXPECT_FALSE(menu->text("DetailTitleLabel")->is_visible());
}

// The id is neither registered nor acquired. The menu must still open, with the empty detail and
// no quest selected.
TEST_F(QuestsMenuTest, OpeningOnAQuestNotAcquiredSelectsNothing) {
    QuestsMenu* menu = open("never_heard_of_it");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->selected_quest_id.empty());
    EXPECT_TRUE(menu->text("DetailEmptyLabel")->is_visible());
    EXPECT_FALSE(menu->track_button()->is_visible());
    // Whether a daily quest is pinned depends on the game's state, which this test does not set,
    // so the text is checked just when there is none.
    if (!QuestGlob::get().get_pinned_daily()) {
        EXPECT_EQ(menu->text("PinnedStatusLabel")->get_text(), QuestsMenu::NoDailyText);
    }
}

}  // namespace
}  // namespace quib::main_test
