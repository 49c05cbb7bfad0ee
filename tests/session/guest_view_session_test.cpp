/*
 * Drives the start and end of a network session through NetGlob's signals and checks that a guest
 * becomes a spectator and then returns to the menu, while a host or a single player is left alone.
 * Each test sets the role, emits the signal and compares the entries gathered in calls() with a
 * full ordered list. That log is shared with the recording systems, so it is cleared right before
 * the step being measured. Node removal is checked after tree.step, through weak references that
 * outlast the nodes.
 */
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "main/net/net_glob.h"
#include "main/net/guest_view_parts.h"
#include "main/session/session_system.h"
#include "tests/session/session_recorder.h"

namespace quib::session_test {
namespace {

// Must match the text RecAudioSystem::crossfade_music builds, character for character. The fade is
// printed with one decimal, so a fade of 0.54 would also read 0.5 here.
const char* kMenuCrossfade = "AudioSystem.crossfade_music(assets/audio/music/menu.mp3, 0.5)";

class SpectatorTest : public SessionTest {
protected:
    SessionSystem* session() const { return main->session_system; }

    // The line's position among the captured lines, or -1.
    static int line_index(const eng::LogCapture& log, const std::string& text) {
        // Compares the whole text, not a part of it, and the first match wins when a line was
        // logged twice.
        for (size_t i = 0; i < log.lines().size(); ++i)
            if (log.lines()[i].text == text) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(SpectatorTest, AGuestSessionResetsFreesTheSlotScreenResumesTheWaitAndBuildsItsParts) {
    // Start-up left the slot-select wait pending; a slot-select screen and another node sit under Main.
    eng::Node* screen = main->create_child<eng::Node>("SlotSelect");
    screen->add_to_group(Main::SlotSelectGroup);
    // Joins no group, so it must outlive the step that frees the grouped screen.
    eng::Node* other = main->create_child<eng::Node>("Keep");
    calls().clear();
    eng::LogCapture log;

    NetGlob::get().set_role(NetGlob::Role::GUEST);
    NetGlob::get().session_started.emit(NetGlob::Role::GUEST);

    // The resumed wait stops at once for a guest: no party select, no session start.
    const Lines expected = kResetCalls + Lines{
                                             "announce SaveSystem.slot_select_completed",
                                             kMenuCrossfade,
                                             "added SpectatorTerrain",
                                             "added SpectatorOverlay",
                                             "added GuestTargetPicker",
                                             "added GuestClickNavigator",
                                             "added PredictedHero",
                                         };
    EXPECT_EQ(calls().entries, expected);
    const int entered = line_index(log, "[Session] entered spectator mode");
    // Needed beside the next check: with nothing captured, line_index gives -1 and the size minus
    // one is also -1, so the equality alone would pass.
    EXPECT_GE(entered, 0);
    EXPECT_EQ(entered, static_cast<int>(log.lines().size()) - 1) << "the line closes the order";

    SessionSystem* s = session();
    // Stops the test here on failure, before the lines below dereference the parts.
    ASSERT_TRUE(s->is_spectating());
    EXPECT_EQ(s->active_spectator_terrain->get_parent(), s);
    EXPECT_EQ(s->active_spectator_overlay->get_parent(), main->max_layer);
    EXPECT_EQ(s->active_guest_target_picker->get_parent(), s);
    EXPECT_EQ(s->active_guest_click_navigator->get_parent(), s);
    EXPECT_EQ(s->active_predicted_hero->get_parent(), s);

    eng::WeakRef<eng::Node> screen_ref(screen);
    eng::WeakRef<eng::Node> other_ref(other);
    tree.step(0.0);
    EXPECT_FALSE(screen_ref.is_valid());
    EXPECT_TRUE(other_ref.is_valid());
}

TEST_F(SpectatorTest, TheGuestSessionsEndTearsItDownAndReturnsToTheMenuAtOnce) {
    NetGlob::get().set_role(NetGlob::Role::GUEST);
    NetGlob::get().session_started.emit(NetGlob::Role::GUEST);
    SessionSystem* s = session();
    // Copies taken before the end, because the session system's own references are expected to be
    // invalid straight after it. These follow the nodes themselves until they are freed.
    std::vector<eng::WeakRef<eng::Node>> parts{
        eng::WeakRef<eng::Node>(s->active_spectator_terrain.get()),
        eng::WeakRef<eng::Node>(s->active_spectator_overlay.get()),
        eng::WeakRef<eng::Node>(s->active_guest_target_picker.get()),
        eng::WeakRef<eng::Node>(s->active_guest_click_navigator.get()),
        eng::WeakRef<eng::Node>(s->active_predicted_hero.get()),
    };
    tree.step(0.0);
    calls().clear();
    eng::LogCapture log;

    NetGlob::get().set_role(NetGlob::Role::SINGLE_PLAYER);
    NetGlob::get().session_ended.emit();

    // Return to the menu: reset, menu music, the slot-select screen; the exit line does not wait for it.
    const Lines expected = kResetCalls + Lines{kMenuCrossfade, "SaveSystem.load_slot_select"};
    // Compared before any tree step, which is what proves the return happens inside the signal.
    EXPECT_EQ(calls().entries, expected);
    EXPECT_GE(line_index(log, "[Session] exited spectator mode"), 0);
    EXPECT_FALSE(s->is_spectating());
    EXPECT_FALSE(s->active_spectator_terrain.is_valid());
    EXPECT_FALSE(s->active_guest_target_picker.is_valid());
    EXPECT_FALSE(s->active_guest_click_navigator.is_valid());
    EXPECT_FALSE(s->active_predicted_hero.is_valid());
    tree.step(0.0);
    for (const auto& part : parts) EXPECT_FALSE(part.is_valid());

    // A second end finds no overlay and does nothing.
    calls().clear();
    NetGlob::get().session_ended.emit();
    EXPECT_TRUE(calls().entries.empty());
}

TEST_F(SpectatorTest, AHostsSessionStartAndEndLeaveTheGameUntouched) {
    // An active slot makes an unwanted reset visible: it would turn the index 0 checked below into
    // -1.
    select_new_slot(0, "Quib");
    struct Case {
        const char* name;
        NetGlob::Role role;
    };
    for (const Case& c :
         {Case{"host", NetGlob::Role::HOST}, Case{"single player", NetGlob::Role::SINGLE_PLAYER}}) {
        SCOPED_TRACE(c.name);
        calls().clear();
        NetGlob::get().set_role(c.role);
        NetGlob::get().session_started.emit(c.role);
        NetGlob::get().session_ended.emit();
        EXPECT_TRUE(calls().entries.empty());
        EXPECT_FALSE(session()->is_spectating());
        EXPECT_EQ(shell_port().active_slot_index(), 0);
    }
}

}  // namespace
}  // namespace quib::session_test
