/*
 * Runs conversations from start to finish and checks what the player sees and what the handle
 * records. A start returns a handle at once; frames then type out lines in a balloon or speech
 * box, key presses move on or choose, and the handle keeps the variables, the line reached and the
 * finished signal. Two tests drive a speech box and a label on their own to measure timing. The
 * last ones check that a lost box, faulty content or a closing map still ends the conversation and
 * leaves the foreground free.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "main/dialogue/balloon/balloon.h"
#include "main/dialogue/balloon/quib_dialogue_label.h"
#include "main/dialogue/balloon/quib_dialogue_responses_menu.h"
#include "main/dialogue/balloon/response_button.h"
#include "main/dialogue/speechbox/dialogue_speechbox.h"
#include "tests/dialogue/dialogue_fixture.h"

namespace quib::test {
namespace {

// Returns the first balloon among the direct children of the given node, or null while none is
// shown, so callers test the result in each frame.
Balloon* find_balloon(eng::Node* root) {
    for (int i = 0; i < root->get_child_count(); ++i)
        if (auto* b = dynamic_cast<Balloon*>(root->get_child(i))) return b;
    return nullptr;
}

TEST_F(DialogueTest, TwoBlockingConversationsTakeTheForegroundInTurnWithoutAGapInTheBlock) {
    auto def = parse("~ first\nNarrator: One.\n~ second\nNarrator: Two.\n");
    std::vector<std::string> heard;
    // These signals belong to a singleton that outlives the test, and the lambdas refer to a local
    // list, hence the disconnects at the end.
    const auto conn_s = DiaGlob::get().foreground_started.connect(
        [&](DialogueHandle* h) { heard.push_back("started " + h->start_title.str()); });
    const auto conn_f = DiaGlob::get().foreground_finished.connect(
        [&](DialogueHandle* h) { heard.push_back("finished " + h->start_title.str()); });
    DialogueOptions first_opts, second_opts;
    first_opts.title = "first";
    second_opts.title = "second";
    auto first = DiaGlob::get().start(def, first_opts);
    auto second = DiaGlob::get().start(def, second_opts);
    bool first_done = false;
    // The connection can only be made after start has returned, so a finish signalled inside start
    // would be missed.
    first->finished.connect([&] { first_done = true; });
    EXPECT_EQ(heard, (std::vector<std::string>{"started first"})) << "the first blocks at once";
    EXPECT_FALSE(first_done) << "finished never comes before start returns";

    // The key is pressed only once the balloon waits for it, which keeps the accept from landing
    // while the line is still being typed.
    frames_until([&] { return find_balloon(root) && find_balloon(root)->is_waiting(); });
    press("ui_accept");
    frames_until([&] { return first_done; });
    ASSERT_TRUE(first_done);
    // This is checked in the same frame in which the first is seen to finish: the second has
    // already taken over, so the hero is not released in between.
    EXPECT_TRUE(DiaGlob::get().has_active_blocking()) << "the second holds the foreground straight on";
    frames_until([&] { return find_balloon(root) && find_balloon(root)->is_waiting(); });
    press("ui_accept");
    frames_until([&] { return !second->is_active; });
    EXPECT_EQ(heard, (std::vector<std::string>{"started first", "finished first", "started second",
                                               "finished second"}));
    EXPECT_FALSE(DiaGlob::get().has_active_blocking());
    DiaGlob::get().foreground_started.disconnect(conn_s);
    DiaGlob::get().foreground_finished.disconnect(conn_f);
}

TEST_F(DialogueTest, AResponseChosenByKeysSetsItsVariableAndLeadsOn) {
    auto def = parse(R"(~ gate
Narrator: Halt, {name}.
- Fight | gate_choice = "fight" => END
- Talk | gate_choice = "talk" => gate_talk
~ gate_talk
Narrator: Words, then.
)");
    DialogueOptions opts;
    // A substitution without a matching placeholder changes nothing, so the shown text is just
    // "Halt, Brutus."
    opts.substitutions = {{"name", "Brutus"}, {"unused", "x"}};
    auto handle = DiaGlob::get().start(def, opts);
    Balloon* balloon = nullptr;
    // A visible menu is not enough: the key presses below act on the focused button, so the wait
    // also covers the focus.
    frames_until([&] {
        balloon = find_balloon(root);
        return balloon && balloon->responses_menu()->is_visible() &&
               balloon->responses_menu()->buttons().size() == 2 &&
               balloon->responses_menu()->buttons()[0]->has_focus();
    });
    ASSERT_TRUE(balloon);
    EXPECT_EQ(balloon->dialogue_label()->get_text(), "Halt, Brutus.");
    // Up from the first keeps the focus there; down reaches the second and stops.
    press("ui_up");
    EXPECT_TRUE(balloon->responses_menu()->buttons()[0]->has_focus());
    press("ui_down");
    press("ui_down");
    ASSERT_TRUE(balloon->responses_menu()->buttons()[1]->has_focus());
    press("ui_accept");
    // The balloon found before the choice is read again here, so the test counts on one balloon
    // serving both lines.
    frames_until([&] { return balloon->is_waiting(); });
    // end_title is already set while the conversation runs; it follows the line that is being
    // shown.
    EXPECT_EQ(handle->end_title, eng::StringName("gate_talk"));
    EXPECT_EQ(handle->get_var("gate_choice"), eng::Variant(std::string("talk")));
    press("ui_accept");
    frames_until([&] { return !handle->is_active; });
    EXPECT_FALSE(handle->is_active);
}

TEST_F(DialogueTest, BranchesReadVariablesAndUnsetOnesOnlyPassInequality) {
    auto def = parse(R"(~ start
Narrator: Look.
=> met if met = true
=> stranger if seen != true
Narrator: Fallthrough.
~ met
Narrator: Again!
~ stranger
Narrator: Who?
)");
    // Branches are tried in order. With met set, the first one passes. With nothing set, met =
    // true fails but seen != true passes, which leads to stranger. With seen set to true both
    // fail, and the conversation goes on to the next line, start__1.
    const std::pair<eng::Dictionary, const char*> cases[] = {
        {eng::Dictionary{{eng::Variant(eng::StringName("met")), eng::Variant(true)}}, "met"},
        {eng::Dictionary{}, "stranger"},
        {eng::Dictionary{{eng::Variant(eng::StringName("seen")), eng::Variant(true)}}, "start__1"},
    };
    for (const auto& [vars, end] : cases) {
        DialogueOptions opts;
        // No key is pressed in this test: a conversation that does not block moves on by itself,
        // so stepping frames is enough.
        opts.blocking = false;
        opts.initial_vars = vars;
        auto handle = DiaGlob::get().start(def, opts);
        frames_until([&] { return !handle->is_active; });
        EXPECT_EQ(handle->end_title, eng::StringName(end));
    }
}

TEST_F(DialogueTest, LinesOfABoundSpeakerShowInASpeechBoxThatHoldsByLength) {
    auto def = parse("~ chat\n@character Guard: npc\nGuard: Short one.\n");
    eng::Node2D* guard = speaker_at({300, 400});
    // Each case pairs a text with the seconds it should stay once typed: 10 characters hold for
    // 1.2, 100 characters for 4.0.
    const std::pair<std::string, double> cases[] = {{"Ten chars.", 1.2}, {std::string(100, 'a'), 4.0}};
    for (const auto& [text, hold] : cases) {
        auto box = std::make_unique<DialogueSpeechbox>();
        box->setup(guard, 60.0, 0, def);
        auto* shown = static_cast<DialogueSpeechbox*>(zone->map_ui_canvas->add_child(std::move(box)));
        DialogueNode line;
        line.speaker = "Guard";
        line.text = text;
        auto task = shown->display_node(&line, {}, false);
        // Typing has to be over before the count starts, so held covers the hold alone: 1.2
        // seconds are 72 frames, with two frames of tolerance.
        frames_until([&] { return !shown->dialogue_label()->is_typing; });
        const int held = frames_until([&] { return task.is_done(); });
        EXPECT_NEAR(held / 60.0, hold, 2.0 / 60) << text;
        // The freed box gets a frame to go away before the next case adds its own.
        shown->queue_free();
        frame();
    }
}

TEST_F(DialogueTest, TypingPausesOnceAfterARunOfStopsAndBlipsEveryOtherLetter) {
    auto* label = root->create_child<QuibDialogueLabel>();
    label->set_size({600, 60});
    label->set_text("Wait... what?!");
    int blips = 0;
    label->char_typed.connect([&] { ++blips; });
    label->type_out();
    // Collects the number of visible characters at which the text stood still for more than 10
    // frames, which tells a pause from the usual gap between letters. A stall is recorded only
    // when the next character appears, so standing still after the last one is not counted.
    std::vector<int> stalls;
    int last = 0, still = 0;
    while (label->is_typing) {
        frame();
        const int shown = label->get_visible_characters();
        if (shown == last) {
            ++still;
        } else {
            if (still > 10) stalls.push_back(last);
            still = 0;
            last = shown;
        }
    }
    // "Wait..." is 7 characters long, so the only pause falls after the whole run of dots and not
    // after each dot.
    EXPECT_EQ(stalls, std::vector<int>{7}) << "one pause, after the third dot";
    // The text has 14 characters, and the space does not count; every second one of the remaining
    // 13 gives 6 blips.
    EXPECT_EQ(blips, 6) << "13 letters and stops, a blip every second";
}

// The map's interface layer empties under a talking guard: the conversation ends and lets the hero go.
TEST_F(DialogueTest, AConversationWhoseBoxIsFreedMidLineEndsAndFreesTheForeground) {
    auto def = parse(
        "~ chat\n@character Guard: npc\nGuard: A long line that is still typing when the box goes.\nGuard: "
        "Never.\n");
    DialogueOptions opts;
    opts.speakers = {{eng::StringName("Guard"), speaker_at({300, 400})}};
    auto handle = DiaGlob::get().start(def, opts);
    ASSERT_TRUE(DiaGlob::get().has_active_blocking());
    // Five frames are enough to show the box but too few to finish typing the long line, so the
    // box is freed in the middle of it.
    frames(5);
    eng::LogCapture log;
    Glob::free_children(*zone->map_ui_canvas);
    // The small limit matters: the conversation has to notice the loss by itself within 10 frames,
    // without any key press.
    frames_until([&] { return !handle->is_active; }, 10);
    EXPECT_FALSE(handle->is_active);
    // The title is still that of the first line, so the conversation ended there instead of going
    // on to the second.
    EXPECT_EQ(handle->end_title, eng::StringName("chat"));
    EXPECT_FALSE(DiaGlob::get().has_active_blocking());
    EXPECT_TRUE(log.contains("lost its speech box", eng::LogLevel::ERROR));
}

TEST_F(DialogueTest, ContentFaultsEndTheConversationWithAnErrorLine) {
    // The first script fails only after its line has been shown and accepted, when the jump finds
    // no node. The second fails because Stranger has no @character line.
    const std::pair<const char*, const char*> cases[] = {
        {"~ a\nNarrator: Off we go.\n=> nowhere\n", "missing dialogue node 'nowhere'"},
        {"~ a\nStranger: Who declared me?\n", "speaker 'Stranger' of 'a' is not declared"},
    };
    for (const auto& [text, error] : cases) {
        eng::LogCapture log;
        DialogueOptions opts;
        // Blocking is set so that the check after the loop shows the foreground being given back
        // after a fault.
        opts.blocking = true;
        auto handle = DiaGlob::get().start(parse(text), opts);
        frames_until([&] {
            Balloon* b = find_balloon(root);
            if (b && b->is_waiting()) press("ui_accept");
            return !handle->is_active;
        });
        EXPECT_FALSE(DiaGlob::get().has_active_blocking()) << text;
        EXPECT_TRUE(log.contains(error, eng::LogLevel::ERROR)) << text;
    }
}

TEST_F(DialogueTest, ConversationsAskedForWhileTheMapShutsDownFinishUnshown) {
    auto def = parse("~ a\nNarrator: Hidden.\n");
    ZoneGlob::get().map_shutting_down.emit();
    // A handle is still returned, and it finishes only after start has returned, so the connection
    // made below is in time to hear it.
    auto handle = DiaGlob::get().start(def);
    bool done = false;
    handle->finished.connect([&] { done = true; });
    EXPECT_FALSE(DiaGlob::get().has_active_blocking());
    frame();
    EXPECT_TRUE(done);
    EXPECT_FALSE(find_balloon(root));
    // Reports the end of the shutdown, so the shared dialogue state is back to no blocks before
    // the next test.
    ZoneGlob::get().map_exited.emit();
    EXPECT_EQ(DiaGlob::get().block_count(), 0);
}

}  // namespace
}  // namespace quib::test
