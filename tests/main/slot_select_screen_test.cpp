/*
 * Drives the slot-select screen inside the root scene with injected actions and button presses,
 * then checks what the player sees, what is in the save files and which slot the screen hands on.
 * Tests that need saves write them before start_screen, which brings the scene up and begins
 * recording the screen's completed signal. From there each test acts, steps frames or seconds
 * until a fade or slide has ended, and looks the parts up by name. Slots are counted from zero in
 * code and from one in part names and on-screen text, so slot 0 is Slot1Button. The plain TEST
 * cases read the licence texts and markup helpers without a scene.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/ui/base_button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/slider.h"
#include "main/net/connect_popup.h"
#include "main/net/net_glob.h"
#include "main/party/party_select.h"
#include "main/save/save_system.h"
#include "main/save/slot_select/credit_splash.h"
#include "main/save/slot_select/license_text.h"
#include "main/save/slot_select/slot_select.h"
#include "main/ui/glyph/input_key.h"
#include "main/ui/glyph/key_control_node.h"
#include "main/ui/modal_popup.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/palette_rect.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

// Binary mode keeps line endings untouched, so two results can be compared byte for byte. A file
// that cannot be opened gives an empty string, not an error.
std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The real root scene with its slot-select screen up, driven by injected actions.
class SlotSelectScreenTest : public MainTest {
protected:
    // Looks the screen up afresh on each call, because it frees itself once a slot is completed
    // and one test swaps in new ones. Throwing ends the test with a message instead of
    // dereferencing null; a test that expects the screen to be gone has to ask main directly.
    SlotSelect& screen() {
        auto* s = main->first_child_of<SlotSelect>();
        if (!s) throw std::logic_error("no slot-select screen");
        return *s;
    }
    template <class T = eng::Control>
    T& part(const std::string& name) {
        // The "%" prefix finds a node by its unique name, wherever it sits below the screen. The
        // default type is enough for focus, visibility and position; name a widget type to reach
        // its own members.
        auto* n = screen().get_node_as<T>("%" + name);
        if (!n) throw std::logic_error("no " + name);
        return *n;
    }
    // The two frames let the screen come up before anything is connected to it. The connection
    // belongs to the screen present at this moment, so a screen added later in a test does not
    // report to completions.
    void start_screen() {
        start();
        step_frames(2);
        completions.clear();
        screen().completed.connect(&listener, [this](int slot) { completions.push_back(slot); });
    }
    // Loads through a new SaveSlot, so the answer comes from the file and not from anything the
    // screen holds in memory. An unused or deleted slot reads as EmptySaveName.
    std::string saved_name(int slot) {
        auto s = SaveSlot::make(slot);
        s->load_from_file();
        return s->save_name;
    }

    // Zero-based slots in the order they were signalled. Tests compare the whole vector, so a
    // repeated signal fails as well as a wrong slot: {0, 0} is not {0}.
    std::vector<int> completions;
    eng::Object listener;
};

TEST_F(SlotSelectScreenTest, ANewGameIsNamedThenWrittenThenHandedToTheRootScene) {
    start_screen();
    ASSERT_EQ(focused(), &part("Slot1Button"));
    press("ui_accept");
    step_seconds(0.5);
    auto& field = part<eng::LineEdit>("NameLineEdit");
    ASSERT_TRUE(part("NameInput").is_visible());
    EXPECT_EQ(focused(), &field);
    EXPECT_EQ(field.get_placeholder(), "ENTER A NAME FOR SLOT 1");
    // With the name panel up, the buttons behind it must be dead, or a key press could start a
    // second choice under the first.
    for (eng::BaseButton* b : screen().non_popup_buttons()) EXPECT_TRUE(b->is_disabled()) << b->get_name();

    // Refused: nothing happens, nothing is written.
    for (const char* refused : {"", "EMPTY SAVE"}) {
        // "EMPTY SAVE" is the text an unused slot shows, so a game of that name could not be told
        // from an empty slot.
        field.set_text(refused);
        press_enter();
        // As long a wait as the accepted name gets below, so a completion that was merely delayed
        // would still be caught.
        step_seconds(1.0);
        EXPECT_TRUE(completions.empty()) << refused;
        EXPECT_EQ(saved_name(0), SaveSlot::EmptySaveName) << refused;
    }

    // Outer spaces and square brackets must reach the file unchanged: the name is neither trimmed
    // nor escaped when saved. Escaping belongs to display, see escape_markup.
    field.set_text("  Zed [b]x ");
    press_enter();
    // The record is written before the screen fades.
    EXPECT_EQ(saved_name(0), "  Zed [b]x ");
    step_seconds(1.0);
    EXPECT_EQ(completions, std::vector<int>{0});
    // The screen goes away some frames after it signals, so its absence can be checked only after
    // stepping further.
    step_frames(5);
    EXPECT_EQ(main->first_child_of<SlotSelect>(), nullptr) << "the screen freed itself";
    EXPECT_FALSE(main->is_awaiting_slot_select());
    EXPECT_NE(main->first_child_of<PartySelect>(), nullptr) << "a new game goes on to party select";
}

TEST_F(SlotSelectScreenTest, TheNameFieldTakesNoLongerANameThanTheSlotKeeps) {
    start_screen();
    // Tied to the slot's own constant rather than a number, so the field and the record cannot
    // drift apart.
    EXPECT_EQ(part<eng::LineEdit>("NameLineEdit").get_max_length(), static_cast<int>(SaveSlot::MaxNameChars));
}

TEST_F(SlotSelectScreenTest, LoadingAUsedSlotWritesNothing) {
    write_slot(1, "Used", true);
    start_screen();
    EXPECT_EQ(part<QuibTextLabel>("Slot2TopLabel").get_text(), "CHIEF:Used");
    EXPECT_EQ(part<QuibTextLabel>("Slot2BotLabel").get_text(), "LOAD GAME!");
    EXPECT_EQ(part<QuibTextLabel>("Slot1TopLabel").get_text(), "EMPTY SAVE");
    EXPECT_EQ(part<QuibTextLabel>("Slot1BotLabel").get_text(), "NEW GAME!");
    const auto path = SaveSlot::make(1)->file_path();
    // Taken after the screen has started, so the comparison covers just what choosing the slot
    // does.
    const std::string before = file_bytes(path);
    screen().choose_slot(1);
    // A used slot has its name already: the choice skips the name panel and goes straight to
    // completion.
    EXPECT_FALSE(part("NameInput").is_visible());
    step_seconds(0.5);
    EXPECT_EQ(completions, std::vector<int>{1});
    EXPECT_EQ(file_bytes(path), before);
}

TEST_F(SlotSelectScreenTest, ASlotIsDeletedOnlyByTypingItsExactName) {
    write_slot(2, "Dora", true);
    start_screen();
    auto& holder = part("SlotButtonHolder");
    // Where the row stands before anything moves; the slide down and the return are both measured
    // from here.
    const eng::Vector2 rest = holder.get_position();
    part<eng::BaseButton>("DeleteSlot3Button").press();
    step_seconds(0.5);
    auto& field = part<eng::LineEdit>("DeleteConfirmationLineEdit");
    EXPECT_TRUE(part("DeleteConfirmPopup").is_visible());
    EXPECT_EQ(field.get_placeholder(), "Dora");
    EXPECT_EQ(part<eng::Label>("DeletePopupLabel").get_text(), "REALLY DELETE SLOT 3?");
    // The row moves down by 200 while the confirmation is open.
    EXPECT_EQ(holder.get_position(), rest + eng::Vector2(0, 200));

    // One wrong in case, one with a trailing space, one empty: the match is exact, with no
    // trimming or case folding. Each must leave both the popup and the file as they were.
    for (const char* wrong : {"dora", "Dora ", ""}) {
        screen().confirm_delete(wrong);
        EXPECT_TRUE(part("DeleteConfirmPopup").is_visible()) << wrong;
        EXPECT_EQ(saved_name(2), "Dora") << wrong;
    }
    screen().confirm_delete("Dora");
    step_seconds(0.5);
    EXPECT_FALSE(part("DeleteConfirmPopup").is_visible());
    EXPECT_EQ(saved_name(2), SaveSlot::EmptySaveName);
    EXPECT_EQ(part<QuibTextLabel>("Slot3BotLabel").get_text(), "NEW GAME!");
    // Focus lands on the button of the slot just emptied, so a keyboard player is not left on a
    // hidden control.
    EXPECT_EQ(focused(), &part("Slot3Button"));
    EXPECT_EQ(holder.get_position(), rest);
    for (eng::BaseButton* b : screen().non_popup_buttons()) EXPECT_FALSE(b->is_disabled()) << b->get_name();
}

TEST_F(SlotSelectScreenTest, AQuickDeleteThenKeepLeavesTheSlotsWhereTheyRest) {
    start_screen();
    auto& holder = part("SlotButtonHolder");
    const eng::Vector2 rest = holder.get_position();
    for (int cycle = 0; cycle < 3; ++cycle) {
        part<eng::BaseButton>("DeleteSlot1Button").press();
        // Too short for the slide to end, so the row is told to return while still moving. If its
        // rest were taken from wherever it stood at that moment, the error would add up; three
        // cycles make such drift plain.
        step_seconds(0.1);
        part<eng::BaseButton>("DontDeleteButton").press();
        step_seconds(0.5);
        EXPECT_EQ(holder.get_position(), rest) << "after cycle " << cycle;
    }
    // Reopened while the row is still rising, it goes down to the same place as from rest.
    part<eng::BaseButton>("DeleteSlot2Button").press();
    step_seconds(0.5);
    part<eng::BaseButton>("DontDeleteButton").press();
    // Now the row is caught on its way up. The target must still be rest plus DeleteShift: with a
    // shift of 200, a row standing 150 below rest must stop at 200, not at 350.
    step_seconds(0.1);
    part<eng::BaseButton>("DeleteSlot2Button").press();
    step_seconds(0.5);
    EXPECT_EQ(holder.get_position(), rest + eng::Vector2(0, SlotSelect::DeleteShift));
}

TEST_F(SlotSelectScreenTest, TheKeysFindTheScreenAgainAfterTheConnectPopupCloses) {
    start_screen();
    auto& multiplayer = part<eng::BaseButton>("MultiplayerButton");
    for (const bool failed_first : {false, true}) {
        SCOPED_TRACE(failed_first ? "after a failed connection" : "cancelled at once");
        // Opened by key from a focused button, so there is a definite control for the focus to
        // come back to.
        multiplayer.grab_focus();
        press("ui_accept");
        step_frames(2);
        // Fetched again on each pass, since closing the popup leaves connect_popup() null and the
        // old pointer must not be used.
        ConnectPopup* popup = screen().connect_popup();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->is_open());
        // The failure does not close the popup, so ui_cancel is still what ends both passes.
        if (failed_first) NetGlob::get().connection_failed.emit();
        press("ui_cancel");
        step_frames(2);
        EXPECT_EQ(screen().connect_popup(), nullptr);
        EXPECT_EQ(focused(), &multiplayer) << "the co-op button has the focus back";
    }
    // With nothing focused, Tab or an arrow starts at the screen's first control.
    for (const char* action : {"ui_focus_next", "ui_down"}) {
        // Removes the focus altogether, the state in which a focus key has no starting point. Each
        // action gets its own release, because the one before has just focused something.
        eng::Gui::of(*tree).release_focus();
        press(action);
        ASSERT_NE(focused(), nullptr) << action;
        EXPECT_TRUE(screen().is_ancestor_of(focused())) << action;
    }
}

TEST_F(SlotSelectScreenTest, TheQuitPopupsDontQuitPathGivesTheScreenBack) {
    start_screen();
    part<eng::BaseButton>("QuitButton").press();
    step_seconds(0.5);
    EXPECT_TRUE(part("QuitPopup").is_visible());
    for (eng::BaseButton* b : screen().non_popup_buttons()) EXPECT_TRUE(b->is_disabled()) << b->get_name();
    part<eng::BaseButton>("DontQuitButton").press();
    // Two frames land inside the fade, when the popup is still showing but its choice is already
    // made. The 0.6 seconds below carry the test past the end.
    step_frames(2);
    EXPECT_TRUE(part<eng::BaseButton>("ReallyQuitButton").is_disabled()) << "no quitting while it fades";
    step_seconds(0.6);
    EXPECT_FALSE(part("QuitPopup").is_visible());
    EXPECT_FALSE(part<eng::BaseButton>("ReallyQuitButton").is_disabled());
    for (eng::BaseButton* b : screen().non_popup_buttons()) EXPECT_FALSE(b->is_disabled()) << b->get_name();
    EXPECT_FALSE(tree->is_quit_requested());
}

TEST_F(SlotSelectScreenTest, TheFirstFocusIsTheLastSelectedSlotClampedToTheThree) {
    start_screen();
    struct Case {
        int64_t last;
        const char* focused;
    };
    // 5 is clamped to 2 and gives Slot3Button, -1 is clamped to 0 and gives Slot1Button, and 1 is
    // in range and stays, giving Slot2Button.
    for (const Case& c : {Case{5, "Slot3Button"}, Case{-1, "Slot1Button"}, Case{1, "Slot2Button"}}) {
        // queue_free is deferred, so a frame must pass before the new screen is added; otherwise
        // the lookup could still find the old one.
        screen().queue_free();
        step_frames(1);
        std::unique_ptr<SlotSelect> s = SlotSelect::from_scene();
        ASSERT_TRUE(s);
        // Set before add_child, so the value is in place when the screen picks its first focus.
        s->last_selected_slot = c.last;
        main->add_child(std::move(s));
        step_frames(1);
        EXPECT_EQ(focused(), &part(c.focused)) << c.last;
    }
}

TEST_F(SlotSelectScreenTest, ACreditOpensItsTextInTheLicencePopupAndCancelClosesIt) {
    start_screen();
    part<CreditSplash>("MadeWithMarrow").button()->press();
    step_frames(2);
    auto& popup = part<ModalPopup>("LicensePopup");
    EXPECT_TRUE(popup.is_open());
    EXPECT_EQ(part<QuibTextLabel>("LicenseLabel").get_text(), LicenseText::LicenseTextMarrow);
    EXPECT_EQ(focused(), &part("ClosePopup"));
    press("ui_cancel");
    EXPECT_FALSE(popup.is_open());
}

// The engine's credits run past the panel: they scroll by key and wheel, and a new text starts at its top.
TEST_F(SlotSelectScreenTest, TheLongCreditsScrollInsideTheLicencePanel) {
    start_screen();
    part<CreditSplash>("MadeWithPavo").button()->press();
    step_frames(2);
    auto& scroll = part<eng::ScrollContainer>("LicenseScroll");
    auto& label = part<QuibTextLabel>("LicenseLabel");
    EXPECT_EQ(label.get_parent(), &scroll);
    EXPECT_EQ(label.get_text(), LicenseText::LicenseTextPavo);
    // A precondition for the rest: with nothing to scroll, every offset would stay at zero and the
    // checks below would mean nothing.
    ASSERT_GT(scroll.get_max_scroll().y, 0.0) << "the text is taller than the panel";
    // The label takes its full height and the container does the clipping, so no line is cut off
    // inside the label itself.
    EXPECT_EQ(label.get_size().y, label.get_content_height()) << "the whole text is laid out";
    EXPECT_LE(label.get_size().x, scroll.get_size().x);

    press("ui_down");
    press("ui_down");
    EXPECT_EQ(scroll.get_v_scroll(), 2 * SlotSelect::LicenseScrollStep);
    press("ui_up");
    EXPECT_EQ(scroll.get_v_scroll(), SlotSelect::LicenseScrollStep);
    // A real key press and release rather than an action, so the path from the arrow key to the
    // scrolling is covered too.
    tree->push_input(std::make_shared<eng::InputEventKey>(eng::Key::DOWN, true));
    tree->push_input(std::make_shared<eng::InputEventKey>(eng::Key::DOWN, false));
    step_frames(1);
    EXPECT_EQ(scroll.get_v_scroll(), 2 * SlotSelect::LicenseScrollStep) << "the arrow key itself";
    // Brings the offset back to one step, the starting point the page arithmetic below relies on.
    press("ui_up");
    EXPECT_EQ(focused(), &part("ClosePopup")) << "the keys scroll; focus stays on the close button";
    press("ui_page_down");
    // A page is the panel height H less one step S, which keeps a little of the old text in view.
    // From S, page down gives S + (H - S) = H, and page up returns to S.
    EXPECT_EQ(scroll.get_v_scroll(), scroll.get_size().y);
    press("ui_page_up");
    EXPECT_EQ(scroll.get_v_scroll(), SlotSelect::LicenseScrollStep) << "a page is the panel less one step";
    const eng::Vector2 middle = scroll.get_global_rect().get_center();
    // Far more notches than the text needs, so the offset must stop at its maximum and not run
    // past it. The events are placed at the panel's centre because the wheel acts on what lies
    // under the pointer.
    for (int i = 0; i < 200; ++i) {
        tree->push_input(
            std::make_shared<eng::InputEventMouseButton>(eng::MouseButton::WHEEL_DOWN, true, middle));
        tree->push_input(
            std::make_shared<eng::InputEventMouseButton>(eng::MouseButton::WHEEL_DOWN, false, middle));
    }
    step_frames(1);
    EXPECT_EQ(scroll.get_v_scroll(), scroll.get_max_scroll().y) << "the wheel reaches the last line";

    press("ui_cancel");
    part<CreditSplash>("MadeWithVelto").button()->press();
    step_frames(2);
    EXPECT_EQ(label.get_text(), LicenseText::LicenseTextVelto);
    // The previous text was left at its very end, so zero here shows that opening a text resets
    // the offset.
    EXPECT_EQ(scroll.get_v_scroll(), 0.0);
    press("ui_down");
    EXPECT_EQ(scroll.get_v_scroll(), 0.0) << "a text that fits does not scroll";
    press("ui_cancel");
    press("ui_down");
    EXPECT_NE(focused(), &part("ClosePopup")) << "with the popup closed the keys move focus again";
}

TEST_F(SlotSelectScreenTest, TheConnectPopupReportsFailuresAndClosingItGivesUpItsAttempt) {
    start_screen();
    auto& multiplayer = part<eng::BaseButton>("MultiplayerButton");
    multiplayer.press();
    step_frames(2);
    ConnectPopup* popup = screen().connect_popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->is_open());
    EXPECT_TRUE(multiplayer.is_disabled());

    NetGlob::get().connection_failed.emit();
    EXPECT_TRUE(popup->is_error_visible());
    EXPECT_EQ(popup->error_text(), SlotSelect::ConnectFailedText);
    // Only closing the popup gives the button back; a failure shown inside it does not, which
    // prevents a second popup over the first.
    EXPECT_TRUE(multiplayer.is_disabled()) << "the popup is still open";

    // An attempt that started is given up when the player closes the popup.
    popup->attempt_started();
    {
        // The capture is scoped to the cancel alone, so the logged call must come from closing the
        // popup and not from an earlier step.
        eng::LogCapture log;
        press("ui_cancel");
        EXPECT_TRUE(log.contains("cancel_connection"));
    }
    step_frames(1);
    EXPECT_EQ(screen().connect_popup(), nullptr);
    EXPECT_FALSE(multiplayer.is_disabled());

    // A failure that arrives after the popup closed leaves the button usable.
    UiGlob::disable_button(multiplayer);
    NetGlob::get().connection_failed.emit();
    EXPECT_FALSE(multiplayer.is_disabled());
}

TEST_F(SlotSelectScreenTest, ACodeThatCannotBeTriedAtAllIsReportedInThePopup) {
    start_screen();
    part<eng::BaseButton>("MultiplayerButton").press();
    step_frames(2);
    ConnectPopup* popup = screen().connect_popup();
    ASSERT_NE(popup, nullptr);
    // This build has no co-op transport: the relay refuses before any connection is made.
    popup->set_code_text("  ABCD ");
    popup->submit();
    EXPECT_TRUE(popup->is_error_visible()) << "the player is told, not left waiting";
    EXPECT_EQ(popup->error_text(), SlotSelect::ConnectUnavailableText);
    // A refused code leaves no attempt behind, so closing the popup afterwards has nothing to give
    // up.
    EXPECT_FALSE(popup->has_pending_attempt());
    popup->set_code_text("ABCDE");
    EXPECT_FALSE(popup->is_error_visible()) << "typing again clears the line";
}

TEST_F(SlotSelectScreenTest, ASaveThatCouldNotBeReadIsNamedUnderTheSlotsNotLeftSilentlyEmpty) {
    write_slot(0, "Keep", true);
    write_slot(2, "Lost", true);
    const auto damaged_path = SaveSlot::make(2)->file_path();
    std::string damaged = file_bytes(damaged_path);
    // Cut in the middle of the name.
    damaged.resize(damaged.find("Lost") + 2);
    // The temporary stream is closed at the end of this statement, so the shortened file is
    // complete on disk before the screen reads it.
    std::ofstream(damaged_path, std::ios::binary | std::ios::trunc) << damaged;

    start_screen();
    EXPECT_EQ(part<QuibTextLabel>("Slot1TopLabel").get_text(), "CHIEF:Keep");
    EXPECT_EQ(part<QuibTextLabel>("Slot3TopLabel").get_text(), "EMPTY SAVE");
    auto& notice = part<QuibTextLabel>("SetAsideNotice");
    EXPECT_TRUE(notice.is_visible());
    // The two numbers differ on purpose: the player is told slot 3, while the file that was set
    // aside carries the zero-based 2.
    EXPECT_EQ(notice.get_text(), eng::strf(SlotSelect::SetAsideText, 3, "slot2.lost1"));

    // The delete confirmation moves the slots over the notice's place: it stands aside meanwhile.
    part<eng::BaseButton>("DeleteSlot1Button").press();
    step_seconds(0.5);
    EXPECT_FALSE(notice.is_visible());
    screen().dont_delete();
    step_seconds(0.5);
    EXPECT_TRUE(notice.is_visible());

    // A new game in the slot ends the notice.
    screen().choose_slot(2);
    step_seconds(0.5);
    screen().confirm_name("Anew");
    // The refresh comes after confirm_name, which has already written the new record, so the
    // labels are drawn from a slot that is in use again.
    screen().refresh_slot_labels();
    EXPECT_EQ(notice.get_text(), "");
    EXPECT_FALSE(notice.is_visible());
}

TEST_F(SlotSelectScreenTest, NoNoticeShowsWhenEverySaveReads) {
    // Slots 0 and 2 are not written here: a slot without a save is simply empty and must not count
    // as one that failed to read.
    write_slot(1, "Fine", true);
    start_screen();
    EXPECT_FALSE(part<QuibTextLabel>("SetAsideNotice").is_visible());
}

struct SlotNameCase {
    std::string name;
    // The name does not share a line with the title; it takes one of its own.
    bool own_line;
};

// Joins the screen's helpers with a name as parameter, so each name runs as a test of its own with
// a fresh scene.
class SlotNameFitTest : public SlotSelectScreenTest, public ::testing::WithParamInterface<SlotNameCase> {};

TEST_P(SlotNameFitTest, ASlotsNameShowsWholeInsideItsButton) {
    const SlotNameCase& c = GetParam();
    write_slot(0, c.name, true);
    start_screen();
    auto& label = part<QuibTextLabel>("Slot1TopLabel");
    // A long name moves below the title by a line break in the text itself, so the label's
    // wrapping does not decide where the split falls.
    EXPECT_EQ(label.get_text(), (c.own_line ? "CHIEF:\n" : "CHIEF:") + c.name);
    // Half a unit of slack absorbs rounding in the measured text width; the height gets none.
    EXPECT_LE(label.get_content_width(), label.get_size().x + 0.5);
    EXPECT_LE(label.get_content_height(), label.get_size().y);
    // Compares two truths, so it fails both ways: a short name must be drawn at the label's own
    // size, and a long one must not be.
    EXPECT_EQ(label.get_applied_size() == label.get_font_size_id(), !c.own_line) << "only a long name shrinks";
}

// One name that fits beside the title, one long word with no place to break, one with a space, and
// a run of wide letters as the hardest case for width.
INSTANTIATE_TEST_SUITE_P(Names, SlotNameFitTest,
                         ::testing::Values(SlotNameCase{"Zed", false}, SlotNameCase{"Maximilianthegreatest", true},
                                           SlotNameCase{"Bartholomew Fitzgerald", true},
                                           SlotNameCase{"MMMMMMMMMMMMMMMMMMMMMMMM", true}));

// The engine's text credits every library the game links or compiles in, and the fonts, each with its
// holders and the grant its licence asks to be kept with it; no text carries markup.
TEST(LicenseTextTest, TheEngineTextCreditsEveryLibraryWithItsGrant) {
    // Each piece is searched for verbatim, so a line break or rewording inside one of these
    // phrases in the licence text fails the test, while their order is free.
    const std::string pavo = LicenseText::LicenseTextPavo;
    const char* musts[] = {
        "SDL: Copyright (C) 1997-2023 Sam Lantinga",
        "SDL_image: Copyright (C) 1997-2023 Sam Lantinga",
        "SDL_mixer: Copyright (C) 1997-2022 Sam Lantinga",
        "SDL_ttf: Copyright (C) 2001-2022 Sam Lantinga",
        "Recast & Detour: Copyright (c) 2009-2010 Mikko Mononen",
        "3. This notice may not be removed or altered from any source distribution.",
        "notice appear in supporting documentation",
        "libepoxy: Copyright (c) 2013-2014 Intel Corporation",
        "permission notice shall be included in all copies or substantial portions of the Materials",
        "JSON for Modern C++: Copyright (c) 2013-2022 Niels Lohmann",
        "permission notice shall be included in all copies or substantial portions of the Software",
        "Clipper: Copyright (c) 2010-2013 Angus Johnson",
        "The copyright notices in the Software and this entire statement, including the above license grant",
        "The FreeType Project (www.freetype.org)",
        "Copyright (c) 2003 by Bitstream, Inc.",
        "The above copyright and trademark notices and this permission notice shall be included",
    };
    for (const char* must : musts) EXPECT_NE(pavo.find(must), std::string::npos) << must;
    EXPECT_EQ(pavo.find("1997-2022 Sam Lantinga, 2012"), std::string::npos) << "SDL's own years run to 2023";
    // A tag opens with '[', so a text without that character cannot contain markup.
    for (int l : {0, 1, 2}) EXPECT_EQ(LicenseText::get_license_text(l).find('['), std::string::npos) << l;
}

TEST(LicenseTextTest, EachSelectorHasItsTextAndAnyOtherNone) {
    EXPECT_EQ(LicenseText::get_license_text(LicenseText::PAVO), LicenseText::LicenseTextPavo);
    EXPECT_EQ(LicenseText::get_license_text(LicenseText::VELTO), LicenseText::LicenseTextVelto);
    // -1 and 3 sit just outside the valid 0 to 2. Such a selector gets the fallback text rather
    // than an out-of-range read.
    for (int outside : {-1, 3, 99}) EXPECT_EQ(LicenseText::get_license_text(outside), "License Not Found");
    // rfind with position 0 can match only at the very start, so this is a "starts with" test:
    // each text opens with three line breaks.
    for (int l : {0, 1, 2}) EXPECT_EQ(LicenseText::get_license_text(l).rfind("\n\n\n", 0), 0u) << l;
}

// The screen's file sets the kit's own fields: button texts, palette slots and font sizes, the credits'
// works, and a backdrop that follows the palette in force.
TEST_F(SlotSelectScreenTest, TheScreensFileSetsTheKitsWidgetsAndItsBackdropFollowsThePalette) {
    start_screen();
    auto& quit = part<NinePatchButton>("QuitButton");
    EXPECT_EQ(quit.get_button_text(), "QUIT");
    EXPECT_EQ(quit.text_label()->get_text(), "QUIT");
    EXPECT_EQ(quit.set_by_id, UiColor::BUTTON_CANCEL);
    EXPECT_EQ(quit.font_size_id, FontGlob::X_SMALL);
    EXPECT_EQ(part<NinePatchButton>("DeleteSlot2Button").font_size_id, FontGlob::XX_SMALL);
    EXPECT_EQ(part<QuibTextLabel>("LicenseLabel").get_font_size_id(), FontGlob::MINI);
    EXPECT_EQ(part<QuibTextLabel>("Title").get_font_size_id(), FontGlob::X_HUGE);
    EXPECT_DOUBLE_EQ(part<eng::HSlider>("Music").get_max(), 1.0);
    EXPECT_EQ(part<CreditSplash>("MadeWithPavo").kind(), CreditSplash::PAVO);
    EXPECT_EQ(part<CreditSplash>("MadeWithMarrow").kind(), CreditSplash::MARROW);
    EXPECT_NE(part<CreditSplash>("MadeWithMarrow").logo(), nullptr);
    EXPECT_EQ(part<CreditSplash>("MadeWithVelto").logo(), nullptr) << "the assistant's splash has no logo";
    EXPECT_EQ(part<CreditSplash>("MadeWithVelto").button()->get_button_text(), "VELTO");
    // The feedback shortcut's key sits in its holder, so the row lays it out like any control.
    auto& feedback = part<KeyControlNode>("FeedbackKey");
    // Asserted before use, since the next lines read through the pointer.
    ASSERT_NE(feedback.key_inst(), nullptr);
    EXPECT_EQ(feedback.key_inst()->get_skin_name(), "f1");
    EXPECT_EQ(feedback.key_inst()->get_parent(), feedback.holder());
    EXPECT_TRUE(part("FeedbackKeys").is_ancestor_of(&feedback));

    auto& backdrop = part<PaletteRect>("Background");
    EXPECT_EQ(backdrop.get_color(), UiGlob::get().get_color_from_enum(UiColor::MENU_INNER));
    // Changing the preset with the scene running must recolour the backdrop without a rebuild. The
    // last check compares with the default map, because the equality alone would also hold if the
    // preset had changed nothing.
    UiGlob::get().set_active_preset(ThemePreset::NORD);
    EXPECT_EQ(backdrop.get_color(), UiGlob::get().get_color_from_enum(UiColor::MENU_INNER));
    EXPECT_NE(backdrop.get_color(), ThemeGlob::DefaultUiColorMap().at(UiColor::MENU_INNER));
}

TEST(SlotSelectTextTest, NamesCannotAddMarkupAndTheTitleWavesWithARainbowVersion) {
    // Only '[' is replaced, by "[lb]"; ']' stays, as it means nothing without an opening bracket.
    // So "[b]" turns into "[lb]b]", which displays as the typed "[b]".
    EXPECT_EQ(SlotSelect::escape_markup("a[b]c[/b]"), "a[lb]b]c[lb]/b]");
    // The wave wraps the whole title, while the rainbow covers just the version number: the "v"
    // stays outside it. Tags close in reverse order of opening.
    EXPECT_EQ(SlotSelect::title_markup("0.24"),
              "[wave amp=15.0 freq=5.0 connected=1]QuibRPG v[rainbow freq=1.0 sat=0.5 val=0.8 speed=0.5]0.24"
              "[/rainbow][/wave]");
}

}  // namespace
}  // namespace quib::main_test
