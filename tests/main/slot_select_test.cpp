/*
 * Drives the root scene from its wait for a save slot to what the choice leads to: party select, a
 * running session, or nothing further. Slots are written before the scene starts, and the choice
 * then comes through the save system, a signal, or the fields that skip the slot screen. Outcomes
 * are read from the scene's children, from the active slot number, where -1 means none, and from
 * map_live_count, which is 1 once a session has its map.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "main/audio/audio_system.h"
#include "main/menu/menu_glob.h"
#include "main/net/net_glob.h"
#include "main/party/party_select.h"
#include "main/save/save_system.h"
#include "main/ui/transition.h"
#include "main/unit/unit_data.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

// How a slot choice is made: a slot picked on the screen, or a co-op guest joining from it.
enum class Choice { PICK_SLOT, JOIN_AS_GUEST };

// One choice and the outcome expected of it. The guest row carries slot -1, which the test does
// not read, because that path never calls save_slot_selection.
struct HandOffCase {
    const char* name;
    Choice choice;
    int slot;
    bool party_select_opens;
    bool session_starts;
};

// GoogleTest finds this overload by argument lookup and prints the case name in a failure, where
// it would otherwise dump the struct's bytes.
void PrintTo(const HandOffCase& c, std::ostream* os) { *os << c.name; }

class SlotHandOffTest : public MainTest, public ::testing::WithParamInterface<HandOffCase> {};

TEST_P(SlotHandOffTest, TheChoiceLeadsToItsOneOutcome) {
    const HandOffCase& c = GetParam();
    write_slot(1, "Finished", true);
    // The slot-select screen names an empty slot before it selects it.
    write_slot(2, "Fresh", false);
    Main& m = start();
    // The assertion after these frames proves the wait is still pending, so a change seen later
    // comes from the choice and not from start-up.
    step_frames(2);
    ASSERT_TRUE(m.is_awaiting_slot_select());

    if (c.choice == Choice::JOIN_AS_GUEST) {
        NetGlob::get().set_role(NetGlob::Role::GUEST);
        NetGlob::get().session_started.emit(NetGlob::Role::GUEST);
    } else {
        m.save_system->save_slot_selection(c.slot);
    }
    // The same ten frames pass for rows that expect nothing, so an unwanted map or party screen
    // has time to appear and fail them.
    step_frames(10);

    EXPECT_FALSE(m.is_awaiting_slot_select());
    // Both outcomes are compared in each row: slot 2 needs a PartySelect and zero maps, slot 1 no
    // PartySelect and exactly one map.
    EXPECT_EQ(m.first_child_of<PartySelect>() != nullptr, c.party_select_opens);
    EXPECT_EQ(map_live_count, c.session_starts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SlotHandOffTest,
    ::testing::Values(HandOffCase{"GuestStopsAtOnce", Choice::JOIN_AS_GUEST, -1, false, false},
                      HandOffCase{"ArenaSlotLeavesTheStartToTheArena", Choice::PICK_SLOT, 3, false, false},
                      HandOffCase{"FinishedPartySelectStartsFromTheSave", Choice::PICK_SLOT, 1, false, true},
                      HandOffCase{"NewGameOpensPartySelect", Choice::PICK_SLOT, 2, true, false}),
    [](const ::testing::TestParamInfo<HandOffCase>& info) { return std::string(info.param.name); });

TEST_F(MainTest, ThePartyChosenAtPartySelectStartsANewSession) {
    write_slot(2, "Fresh", false);
    Main& m = start();
    m.save_system->save_slot_selection(2);
    // No frame is stepped after the selection, so party select must already be a child when
    // save_slot_selection returns.
    PartySelect* screen = m.first_child_of<PartySelect>();
    ASSERT_NE(screen, nullptr);

    screen->confirm(two_starting_heroes());
    proceed_past_chief_select();
    step_frames(10);

    EXPECT_TRUE(m.save_system->get_active_save_slot().is_party_select_finished);
    EXPECT_EQ(map_live_count, 1);
}

struct SkipCase {
    const char* name;
    bool skip;
    int slot_to_skip_to;
    bool slot_is_named;
    bool waits;
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class SkipSlotSelectTest : public MainTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipSlotSelectTest, SkipsOnlyToANamedPlayerSlot) {
    const SkipCase& c = GetParam();
    // The range test keeps a number such as 7 away from write_slot, even if a row marked it as
    // named.
    if (c.slot_is_named && c.slot_to_skip_to >= 0 && c.slot_to_skip_to <= 3)
        write_slot(c.slot_to_skip_to, "Named", true);
    auto root = std::make_unique<Main>();
    // Both fields are set before start() takes the scene over, because the first checks run
    // straight after it with no frame in between.
    root->skip_slot_select = c.skip;
    root->slot_to_skip_to = c.slot_to_skip_to;
    Main& m = start(std::move(root));

    EXPECT_EQ(m.is_awaiting_slot_select(), c.waits);
    Transition* transition = m.x_max_layer->first_child_of<Transition>();
    if (c.waits) {
        EXPECT_EQ(m.save_system->active_save_slot, -1);
        EXPECT_EQ(transition, nullptr);
        return;
    }
    EXPECT_EQ(m.save_system->active_save_slot, c.slot_to_skip_to);
    ASSERT_NE(transition, nullptr);
    EXPECT_TRUE(transition->is_short);
    step_frames(10);
    EXPECT_EQ(map_live_count, 1) << "the skipped-to slot's session started";
}

// With skip on, slot 1 named gives active slot 1, a short transition and one map. Slot 3 is named
// too but still waits, so having a name is not enough.
INSTANTIATE_TEST_SUITE_P(
    Fields, SkipSlotSelectTest,
    ::testing::Values(SkipCase{"NotSetWaitsEvenForANamedSlot", false, 1, true, true},
                      SkipCase{"EmptySlotOpensTheScreenAsIfNotSet", true, 1, false, true},
                      SkipCase{"NamedSlotIsSelectedDirectly", true, 1, true, false},
                      SkipCase{"TheArenaSlotIsNoPlayerSlot", true, 3, true, true},
                      SkipCase{"ANumberOutsideTheSlotsWaits", true, 7, false, true}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST_F(MainTest, ReturningToTheMenuResetsTheSessionAndWaitsForTheNextSlot) {
    write_slot(1, "Finished", true, "assets/audio/music/prison.mp3");
    write_slot(2, "Fresh", false);
    Main& m = start();
    m.save_system->save_slot_selection(1);
    step_frames(10);
    ASSERT_EQ(map_live_count, 1);
    ASSERT_EQ(m.audio_system->current_music_path(), "assets/audio/music/prison.mp3");

    MenuGlob::get().return_to_menu_requested.emit();
    // Read straight after the signal, so the slot must be cleared and the new wait begun before
    // emit() returns. Only the music check is given time.
    EXPECT_EQ(m.save_system->active_save_slot, -1);
    EXPECT_TRUE(m.is_awaiting_slot_select());
    step_seconds(0.6);
    EXPECT_EQ(m.audio_system->current_music_path(), Main::MenuMusicPath);

    m.save_system->save_slot_selection(2);
    EXPECT_NE(m.first_child_of<PartySelect>(), nullptr);
    EXPECT_FALSE(m.is_awaiting_slot_select());
}

TEST_F(MainTest, OpeningTheScreenAgainWhileWaitingHandsTheChoiceOverOnce) {
    write_slot(2, "Fresh", false);
    Main& m = start();
    // The wait begun by start() is still pending here. If both waits answered the one selection
    // below, two party screens would open.
    m.on_return_to_menu_requested();
    m.save_system->save_slot_selection(2);
    int screens = 0;
    // Each match adds 1, so a duplicate shows as 2, which a null check on the first match would
    // miss.
    for (eng::Node* child : m.get_children()) screens += dynamic_cast<PartySelect*>(child) != nullptr;
    EXPECT_EQ(screens, 1);
}

TEST_F(MainTest, EnteringTheArenaFreesTheSlotScreenAndKeepsTheLastPlayerSlot) {
    write_slot(1, "Player", true);
    Main& m = start();
    // Set to 1 by hand so the later check can tell it from the arena's own index.
    m.save_system->last_selected_slot = 1;
    // A leftover from an earlier arena run, which the reset deletes.
    const std::filesystem::path leftover = eng::user_data_dir() / "slot3" / "old_run.quibsave";
    std::filesystem::create_directories(leftover.parent_path());
    { std::ofstream(leftover) << "old"; }
    auto* screen = m.create_child<eng::Node>();
    screen->set_name("SlotSelect");
    screen->add_to_group(Main::SlotSelectGroup);

    m.switch_to_quibrebro();
    // The arena slot is chosen one frame later.
    EXPECT_EQ(m.save_system->active_save_slot, -1);
    step_frames(1);
    EXPECT_EQ(m.get_node_or_null("SlotSelect"), nullptr);
    EXPECT_EQ(m.save_system->active_save_slot, Main::QuibrebroSlotIndex);
    EXPECT_EQ(m.save_system->last_selected_slot, 1);
    EXPECT_FALSE(eng::file_exists(leftover));
    // The pending wait resumed on the arena's choice and stopped there.
    EXPECT_FALSE(m.is_awaiting_slot_select());
    step_frames(10);
    EXPECT_EQ(m.first_child_of<PartySelect>(), nullptr);
    EXPECT_EQ(map_live_count, 1) << "the arena session started once";
}

}  // namespace
}  // namespace quib::main_test
