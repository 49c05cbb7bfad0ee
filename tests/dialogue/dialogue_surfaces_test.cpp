/*
 * Plays short parsed conversations and checks what they put on screen: speechboxes anchored to
 * speakers on the zone's map_ui_canvas, and the balloon under root. A test starts a script through
 * DiaGlob, then steps frames until the returned handle or a control reports the wanted state. Slot
 * claiming and speaker binding are tested on bare objects, without the dialogue fixture. The view
 * tests add a camera and open boxes by hand, because the side a box opens on depends on the room
 * the view leaves.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/render/polygon_2d.h"
#include "main/dialogue/balloon/balloon.h"
#include "main/dialogue/balloon/quib_dialogue_label.h"
#include "main/dialogue/balloon/quib_dialogue_responses_menu.h"
#include "main/dialogue/dialogue_speech_bindings.h"
#include "main/dialogue/speechbox/dialogue_speechbox.h"
#include "main/dialogue/speechbox/speechbox_slot_manager.h"
#include "main/zone/camera_glob.h"
#include "main/zone/quib_camera_2d.h"
#include "tests/dialogue/dialogue_fixture.h"

namespace quib::test {
namespace {

// A closing box can still be a child of the layer, so it is left out; otherwise a speaker's old
// box would count beside the new one.
std::vector<DialogueSpeechbox*> open_boxes(eng::Node* layer) {
    std::vector<DialogueSpeechbox*> out;
    for (int i = 0; i < layer->get_child_count(); ++i)
        if (auto* b = dynamic_cast<DialogueSpeechbox*>(layer->get_child(i)); b && !b->is_closing())
            out.push_back(b);
    return out;
}

// Boxes per run of one anchored speaker: how many a conversation opens as it plays.
TEST_F(DialogueTest, ARunOfOneSpeakersLinesSharesABoxAndAnUnboundLineGoesToTheBalloon) {
    auto def = parse(R"(~ chat
A: One.
A: Two.
B: Three.
Narrator: Four.
A: Five.
)");
    DialogueOptions opts;
    opts.blocking = false;
    opts.compact = true;
    // Narrator has no entry here, which makes it the unbound speaker; A and B each get a node to
    // anchor their boxes to.
    opts.speakers = {{eng::StringName("A"), speaker_at({200, 400})},
                     {eng::StringName("B"), speaker_at({500, 400})}};
    auto handle = DiaGlob::get().start(def, opts);
    std::vector<std::string> seen;
    std::set<eng::ObjectId> boxes;
    // Connected after start, so the opening node "chat" is not recorded: five lines give only the
    // four changes chat__1 to chat__4.
    handle->node_changed.connect([&](const eng::StringName& title) { seen.push_back(title.str()); });
    bool balloon_stayed = false;
    // The condition also does the sampling. It collects box ids as the frames pass, because a box
    // from an earlier run may be gone by the time the conversation ends.
    frames_until([&] {
        for (DialogueSpeechbox* b : open_boxes(zone->map_ui_canvas)) boxes.insert(b->get_instance_id());
        // chat__4 is A's "Five.", the line after Narrator's, so a balloon found now was left
        // standing from the line before.
        if (handle->end_title == eng::StringName("chat__4")) {
            for (int i = 0; i < root->get_child_count(); ++i)
                balloon_stayed |= dynamic_cast<Balloon*>(root->get_child(i)) != nullptr;
        }
        return !handle->is_active;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"chat__1", "chat__2", "chat__3", "chat__4"}));
    EXPECT_EQ(boxes.size(), 3u) << "A's first two lines share a box; B and A again open one each";
    EXPECT_TRUE(balloon_stayed) << "the balloon keeps its last line while A talks again";
}

TEST_F(DialogueTest, AnAmbientChatReachingAChoiceTakesTheForegroundToItsEnd) {
    auto def = parse("~ chat\nNarrator: Psst.\nNarrator: Want in?\n- Yes => END\n");
    DialogueOptions opts;
    opts.blocking = false;
    auto handle = DiaGlob::get().start(def, opts);
    EXPECT_FALSE(DiaGlob::get().has_active_blocking());
    // chat__1 is "Want in?", the line that carries the choice. Reaching it is what turns the
    // handle, started as non-blocking, into a blocking one.
    frames_until([&] { return handle->end_title == eng::StringName("chat__1"); });
    EXPECT_TRUE(handle->blocking);
    EXPECT_TRUE(DiaGlob::get().has_active_blocking());
    // The accept press is meant for the responses menu, so it has to wait until some balloon shows
    // one.
    frames_until([&] {
        for (int i = 0; i < root->get_child_count(); ++i)
            if (auto* b = dynamic_cast<Balloon*>(root->get_child(i)); b && b->responses_menu()->is_visible())
                return true;
        return false;
    });
    frames(2);
    press("ui_accept");
    frames_until([&] { return !handle->is_active; });
    EXPECT_FALSE(DiaGlob::get().has_active_blocking());
}

TEST_F(DialogueTest, ACancelledConversationFinishesItsLineThenEnds) {
    auto def = parse("~ a\nNarrator: First.\nNarrator: Second.\n");
    DialogueOptions opts;
    opts.blocking = false;
    auto handle = DiaGlob::get().start(def, opts);
    frame();
    handle->cancel();
    frames_until([&] { return !handle->is_active; });
    // The end title is still that of the first node; had the walk gone on to "Second.", it would
    // have moved on from "a".
    EXPECT_EQ(handle->end_title, eng::StringName("a"));
}

// A voice that does not load is no voice: the line holds as a voiceless one and the walk goes on.
TEST_F(DialogueTest, ABalloonLineWhoseVoiceIsMissingHoldsLikeAVoicelessOne) {
    auto* balloon = root->create_child<Balloon>();
    // In the background the line has to end by itself, as nothing in this test presses a key.
    balloon->is_foreground = false;
    DialogueNode line;
    line.speaker = "Narrator";
    line.text = "Ten chars.";
    line.voice = "assets/audio/voice/missing.wav";
    eng::LogCapture log;
    auto task = balloon->display_node(&line);
    frames_until([&] { return !balloon->dialogue_label()->is_typing; });
    // frames_until returns the number of frames it stepped, here counted from the end of typing.
    // At 60 frames a second a hold of 1.2 s is 72 frames, and the tolerance allows about two
    // either way.
    const int held = frames_until([&] { return task.is_done(); });
    EXPECT_NEAR(held / 60.0, 1.2, 2.0 / 60);
}

TEST_F(DialogueTest, AutoAdvanceEndsAWaitingBalloonLineUnlessItMayNotBeSkipped) {
    DiaGlob::get().set_auto_advance(true);
    auto* balloon = root->create_child<Balloon>();
    for (const bool no_skip : {false, true}) {
        DialogueNode line;
        line.text = "Hi.";
        line.no_skip = no_skip;
        auto task = balloon->display_node(&line);
        frames_until([&] { return !balloon->dialogue_label()->is_typing; });
        // Forty frames are two thirds of a second, enough for auto-advance to end the skippable
        // line. The no_skip line must still be waiting then, and ends with the press below.
        frames(40);
        EXPECT_EQ(task.is_done(), !no_skip);
        EXPECT_EQ(balloon->is_waiting(), no_skip);
        EXPECT_EQ(balloon->progress()->is_visible(), no_skip) << "the marker invites the player on";
        if (no_skip) press("ui_accept");
        EXPECT_TRUE(task.is_done());
    }
}

// Two chats with one guard stack their boxes; the slots are the scene's and all free again afterwards.
TEST_F(DialogueTest, ChatsWithOneSpeakerStackTheirBoxesAndFreeEverySlotAtTheEnd) {
    auto def = parse("~ chat\n@character Guard: npc\nGuard: Keep moving.\n");
    DialogueOptions opts;
    opts.blocking = false;
    opts.compact = true;
    opts.speakers = {{eng::StringName("Guard"), speaker_at({300, 400})}};
    auto first = DiaGlob::get().start(def, opts);
    auto second = DiaGlob::get().start(def, opts);
    std::set<int> slots_seen;
    frames_until([&] {
        for (DialogueSpeechbox* b : open_boxes(zone->map_ui_canvas)) slots_seen.insert(b->slot_index);
        // Both slots must turn up over the frames sampled; two boxes sharing slot 0 would never
        // satisfy this.
        return slots_seen.size() == 2;
    });
    EXPECT_EQ(slots_seen, (std::set<int>{0, 1}));
    // The slots are kept per speaker, so two stacked boxes at one guard still make a single entry,
    // and the entry goes when its last slot is freed.
    EXPECT_EQ(npcs->dialogue_speechbox_slots.size(), 1u);
    frames_until([&] { return !first->is_active && !second->is_active; });
    EXPECT_TRUE(npcs->dialogue_speechbox_slots.empty());
}

TEST(SpeechboxSlots, BoxesAtOneSpeakerStackAndAFreedSlotIsTakenFirst) {
    eng::Node speaker;
    SpeechboxSlotManager::Taken taken;
    SpeechboxSlotManager slots(taken);
    // Without a speaker the answer is 0, and that claim uses up nothing of the speaker's: its own
    // first claim below is 0 as well.
    EXPECT_EQ(slots.claim(nullptr), 0);
    EXPECT_EQ(slots.claim(&speaker), 0);
    EXPECT_EQ(slots.claim(&speaker), 1);
    slots.release(speaker.get_instance_id(), 0);
    EXPECT_TRUE(slots.is_taken(speaker.get_instance_id(), 1));
    // Slot 1 is still held here, so the claim fills the gap at 0 instead of stacking on at 2.
    EXPECT_EQ(slots.claim(&speaker), 0);
    slots.release(speaker.get_instance_id(), 0);
    slots.release(speaker.get_instance_id(), 1);
    EXPECT_EQ(slots.claim(&speaker), 0) << "an anchor with no slot left starts over";
}

TEST(DialogueSpeechBindings, RunTimeNodesWinAndPathsThatDoNotResolveAreWarned) {
    eng::Node owner("Owner");
    eng::Node* guard = owner.create_child<eng::Node>("Guard");
    eng::Node* spawned = owner.create_child<eng::Node>("Spawned");
    DialogueSpeechBindings speech;
    speech.dialogue_id = "imperium_prison";
    speech.title = "mess_hall_gate";
    // Maps a speaker's name to a node path below the owner. "Guard" resolves, "Gone" names no
    // child, and "Gambler" has a valid path that the run-time binding must still override.
    speech.set_saved_paths(eng::Dictionary{{eng::Variant("Guard"), eng::Variant("Guard")},
                                           {eng::Variant("Old Bruiser"), eng::Variant("Gone")},
                                           {eng::Variant("Gambler"), eng::Variant("Guard")}});
    speech.bind("Gambler", spawned);
    eng::LogCapture log;
    auto speakers = speech.resolve(&owner);
    EXPECT_EQ(speakers.at("Guard").get(), guard);
    EXPECT_EQ(speakers.at("Gambler").get(), spawned);
    EXPECT_FALSE(speakers.contains("Old Bruiser"));
    EXPECT_TRUE(log.contains("'Old Bruiser' path Gone did not resolve", eng::LogLevel::WARNING));
    EXPECT_EQ(DialogueSpeechBindings::slug("Old Bruiser"), "Old_Bruiser");

    auto without_owner = speech.resolve(nullptr);
    EXPECT_EQ(without_owner.size(), 1u) << "only run-time bindings without an owner";
    speech.clear_runtime();
    DialogueSpeechBindings empty;
    empty.resolve(&owner);
    EXPECT_TRUE(log.contains("resolve called with NO bindings", eng::LogLevel::WARNING));
}

}  // namespace
}  // namespace quib::test

namespace quib::test {
namespace {

// The view's top edge is at y 0 with the camera at the design size's centre.
class SpeechboxViewTest : public DialogueTest {
protected:
    void SetUp() override {
        DialogueTest::SetUp();
        camera = zone->map_canvas->create_child<QuibCamera2D>();
        camera->set_position(Glob::HalfGameSizeVector);
        camera->set_priority(CameraGlob::PRIORITY_MAP);
        // The camera becomes the current one only after a frame has run; the view tests would mean
        // nothing without it, hence the assertion.
        frame();
        ASSERT_EQ(CameraGlob::get().current_camera(), camera);
    }
    // The canvas takes ownership, so the returned pointer is borrowed and must not be used once
    // the box is freed.
    DialogueSpeechbox* open_box_at(eng::Node2D* speaker) {
        auto box = std::make_unique<DialogueSpeechbox>();
        box->setup(speaker, 60.0, 0, nullptr);
        return static_cast<DialogueSpeechbox*>(zone->map_ui_canvas->add_child(std::move(box)));
    }
    QuibCamera2D* camera = nullptr;
};

TEST_F(SpeechboxViewTest, ABoxNearTheTopOpensBelowAndReturnsAboveOnlyWithRoomToSpare) {
    eng::Node2D* speaker = speaker_at({400, 200});
    DialogueSpeechbox* box = open_box_at(speaker);
    EXPECT_TRUE(box->is_below()) << "opened below at once";
    EXPECT_GT(box->get_global_position().y, 200);
    frames(30);
    // Above, the panel's top would be at 60: clear of the 30 margin, not of the 60 more a return needs.
    speaker->set_position({400, 310});
    frames(30);
    EXPECT_TRUE(box->is_below());
    // Moving down from 310 to 360 brings the panel's top from 60 to 110, past the 90 that the
    // margin and the extra room add up to.
    speaker->set_position({400, 360});
    frames(30);
    EXPECT_FALSE(box->is_below());
    EXPECT_LT(box->get_global_position().y, 360);
    EXPECT_NEAR(box->get_scale().x, 1.0, 1e-6) << "the flip shrinks and grows back";
}

TEST_F(SpeechboxViewTest, TheResponsesOpenOnTheSideTowardsTheMiddleOfTheView) {
    auto def = parse("~ a\nA: x\n");
    const std::pair<double, bool> cases[] = {{300, true}, {1100, false}};
    for (const auto& [x, on_right] : cases) {
        DialogueSpeechbox* box = open_box_at(speaker_at({x, 500}));
        DialogueResponse response;
        response.text = "Go";
        auto chosen = box->show_responses({&response}, {});
        frame();
        EXPECT_EQ(box->responses_menu()->get_position().x > 0, on_right) << x;
        // The box is freed and a frame stepped so that the first case's box is gone before the
        // second opens.
        box->queue_free();
        frame();
    }
}

}  // namespace
}  // namespace quib::test
