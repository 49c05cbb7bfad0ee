// What floats over a unit's head: chat and emote bubbles and the cast label.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/ui/color_rect.h"
#include "engine/ui/rich_text_label.h"
#include "main/skill/skill.h"
#include "main/skill/skill_def.h"
#include "main/skill/skill_glob.h"
#include "main/skill/ui/skill_cast_view.h"
#include "main/skill/ui/skill_casted_ui.h"
#include "main/unit/skeleton/chat_bubble/chat_bubble.h"
#include "main/unit/skeleton/emote_bubble/emote_bubble.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_map_space_tracker.h"
#include "tests/support/frames.h"
#include "tests/unit/unit_test_support.h"

namespace quib::test {
namespace {

using eng::Vector2;

using test_clock::Frame;

// Gives the bubble tests placed units and a clock they control. Time moves only when a test asks,
// one tree step per frame, so a bubble's state can be read between two frames. `run_for` rounds up
// to whole frames but first takes off 1e-9: three frames' worth of seconds may divide to
// 3.0000000000000004, which would otherwise run as four frames.
struct BubbleWorld : UnitWorld {
    UnitRoot* spawn_at(Vector2 at, const char* name) {
        UnitRoot* unit = spawn(record(), name);
        unit->get_unit_body()->set_position(at);
        return unit;
    }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.step(Frame);
    }
    // Whole frames covering `seconds`.
    void run_for(double seconds) { tick(static_cast<int>(std::ceil(seconds / Frame - 1e-9))); }
};

TEST(EmoteBubble, GrowsInBobsAndGoesAfterItsDuration) {
    BubbleWorld world;
    UnitRoot* unit = world.spawn_at({200, 200}, "Napper");
    world.tick();
    // Held weakly because the bubble removes itself once it has shrunk; the reference then reads
    // null, which the last check relies on.
    eng::WeakRef<EmoteBubble> bubble = EmoteBubble::spawn(unit, EmoteBubble::Kind::HEART);
    ASSERT_NE(bubble.get(), nullptr);
    EXPECT_EQ(bubble.get()->get_parent(), unit->get_map_space_tracker());
    EXPECT_FALSE(bubble.get()->is_visible()) << "hidden until the next frame";
    EXPECT_EQ(bubble.get()->get_scale(), Vector2(0, 0));
    // Up is negative y, so the rest point lies above the unit's origin by 95% of the model's
    // height: a model 200 high would rest at -190.
    const double rest = -unit->get_skeleton()->model_height * 0.95;
    EXPECT_DOUBLE_EQ(bubble.get()->_base_y, rest);
    ASSERT_NE(bubble.get()->sprite()->get_texture(), nullptr) << "the bubble image is packaged";

    world.tick();
    EXPECT_TRUE(bubble.get()->is_visible());
    world.run_for(0.5);
    EXPECT_EQ(bubble.get()->get_scale(), Vector2(1, 1)) << "grown in";
    EXPECT_NEAR(bubble.get()->get_position().y, rest, EmoteBubble::_BOB_AMPLITUDE + 1e-9);
    EXPECT_NE(bubble.get()->get_position().y, rest) << "bobbing";

    // One frame and half a second have passed since the spawn, so this run ends about two frames
    // short of 1.6 s. The next three frames carry it about one frame past, which pins the start of
    // closing to that narrow window.
    world.run_for(1.6 - 0.5 - 3 * Frame);
    EXPECT_FALSE(bubble.get()->_closing);
    world.run_for(3 * Frame);
    ASSERT_NE(bubble.get(), nullptr);
    EXPECT_TRUE(bubble.get()->_closing) << "closing 1.6 s after it appeared";
    world.run_for(EmoteBubble::_TWEEN_TIME + 2 * Frame);
    EXPECT_EQ(bubble.get(), nullptr) << "gone after the shrink";
}

TEST(EmoteBubble, ClosingTwiceShrinksOnceAndASleepStaysUntilClosed) {
    BubbleWorld world;
    UnitRoot* unit = world.spawn_at({200, 200}, "Napper");
    world.tick();
    eng::WeakRef<EmoteBubble> zzz = EmoteBubble::spawn(unit, EmoteBubble::Kind::ZZZ, 0.0);
    world.run_for(5.0);
    ASSERT_NE(zzz.get(), nullptr) << "a duration of 0 never closes by itself";
    zzz.get()->close();
    world.run_for(0.15);
    // This falls inside the shrink that the first close began 0.15 s earlier. The wait below
    // covers only the rest of that first shrink plus two frames, so a restarted one would still be
    // running and the bubble would still exist.
    zzz.get()->close();
    world.run_for(EmoteBubble::_TWEEN_TIME - 0.15 + 2 * Frame);
    EXPECT_EQ(zzz.get(), nullptr) << "the second close did not start the shrink again";

    // Without a unit there is nothing to attach to: `spawn` returns null, and the height lookup
    // falls back to 200.
    EXPECT_EQ(EmoteBubble::spawn(nullptr, EmoteBubble::Kind::EXCLAIM), nullptr);
    EXPECT_DOUBLE_EQ(HeadBubble::height_of(nullptr), 200.0);
    for (auto kind :
         {EmoteBubble::Kind::EXCLAIM, EmoteBubble::Kind::ELLIPSIS, static_cast<EmoteBubble::Kind>(42)})
        EXPECT_EQ(EmoteBubble::texture_for(kind), HeadBubble::BubbleImage);
}

// Two units side by side chatting, each with its bubble.
struct Chat {
    BubbleWorld world;
    UnitRoot* a = nullptr;
    UnitRoot* b = nullptr;
    eng::WeakRef<ChatBubble> bubble_a;
    eng::WeakRef<ChatBubble> bubble_b;

    // Both partner links are set before either bubble is added. With `mutual` false Ada still
    // names Bo, but Bo names nobody, which makes the one-sided case.
    explicit Chat(bool mutual = true) {
        a = world.spawn_at({200, 200}, "Ada");
        b = world.spawn_at({320, 200}, "Bo");
        world.tick();
        a->chat_partner = b;
        b->chat_partner = mutual ? a : nullptr;
        bubble_a = add_bubble(a);
        bubble_b = add_bubble(b);
    }
    // Unit and height are filled in while the caller still owns the bubble, so they are in place
    // when it enters the tree. The tracker then owns it, and the returned pointer is only
    // borrowed.
    static ChatBubble* add_bubble(UnitRoot* unit) {
        auto bubble = std::make_unique<ChatBubble>();
        bubble->unit_root = unit;
        bubble->height = HeadBubble::height_of(unit);
        return static_cast<ChatBubble*>(unit->get_map_space_tracker()->add_child(std::move(bubble)));
    }
};

TEST(ChatBubble, ChattersDrawALineToEachOtherUntilOneCloses) {
    Chat chat;
    EXPECT_EQ(chat.a->get_map_space_tracker()->chat_bubble.get(), chat.bubble_a.get()) << "registered";
    EXPECT_TRUE(chat.bubble_a.get()->line()->get_points().empty()) << "no line while growing in";
    chat.world.run_for(0.3);
    const auto& line = chat.bubble_a.get()->line()->get_points();
    ASSERT_EQ(line.size(), 2u);
    // Line points are local to the line node, so the far end is turned into global coordinates
    // before it is compared with the partner's position.
    const Vector2 end = chat.bubble_a.get()->line()->to_global(line[1]);
    // The partner bobs on after this bubble drew its line in the frame: within a frame's bob.
    EXPECT_NEAR(end.x, chat.bubble_b.get()->get_global_position().x, 1e-6);
    EXPECT_NEAR(end.y, chat.bubble_b.get()->get_global_position().y, 0.5);
    EXPECT_EQ(chat.bubble_b.get()->line()->get_points().size(), 2u) << "each draws its own";
    EXPECT_EQ(chat.bubble_a.get()->line()->default_color, ChatBubble::_LINE_COLOR);

    // Closing takes effect at once for the registration and the bubble's own line, with no frame
    // between. The partner's line is checked only after a tick, when it has had a chance to
    // update, and the closed bubble itself lives on until its shrink is over.
    chat.bubble_b.get()->close();
    EXPECT_EQ(chat.b->get_map_space_tracker()->chat_bubble.get(), nullptr) << "unregistered on closing";
    EXPECT_TRUE(chat.bubble_b.get()->line()->get_points().empty());
    chat.world.tick();
    EXPECT_TRUE(chat.bubble_a.get()->line()->get_points().empty()) << "the partner's line is gone";
    chat.world.run_for(ChatBubble::_TWEEN_TIME + 2 * Frame);
    EXPECT_EQ(chat.bubble_b.get(), nullptr);
}

TEST(ChatBubble, AOneSidedChatDrawsNoLine) {
    Chat chat(false);
    chat.world.run_for(0.3);
    EXPECT_TRUE(chat.bubble_a.get()->line()->get_points().empty());
    EXPECT_TRUE(chat.bubble_b.get()->line()->get_points().empty());
}

TEST(SkillCastedUi, ACastShowsTheSkillsNameAndIconForItsTime) {
    BubbleWorld world;
    UnitRoot* unit = world.spawn_at({200, 200}, "Caster");
    world.tick();
    auto def = std::make_shared<SkillDef>(0, "pounce", SkillDef::Cast::ON_CAST);
    def->display_name = "Pounce";
    auto label = std::make_unique<SkillCastedUi>();
    // Height and skill go in before `add_child`, because the checks below expect the name, the
    // icon and the offset to be ready before any frame has run.
    label->height = unit->get_skeleton()->model_height;
    label->skill = def;
    eng::WeakRef<SkillCastedUi> shown =
        static_cast<SkillCastedUi*>(unit->get_map_space_tracker()->add_child(std::move(label)));
    EXPECT_FALSE(shown.get()->is_visible());
    EXPECT_EQ(shown.get()->text()->get_text(), "Pounce");
    EXPECT_EQ(shown.get()->framed_skill_holder()->get_child_count(), 1) << "the framed icon";
    EXPECT_LT(shown.get()->scale_node()->get_position().y, -unit->get_skeleton()->model_height)
        << "above the head";
    world.tick(2);
    EXPECT_TRUE(shown.get()->is_visible()) << "shown two frames in";
    // Two frames are already spent, so this ends at `WaitTime` after the label was added. The next
    // run lands a little past the middle of the shrink, and the one after that passes its end by
    // about four frames.
    world.run_for(SkillCastedUi::WaitTime - 2 * Frame);
    EXPECT_EQ(shown.get()->scale_node()->get_scale(), Vector2(1, 1)) << "still fully up";
    world.run_for(SkillCastedUi::TweenTime / 2 + 2 * Frame);
    ASSERT_NE(shown.get(), nullptr);
    EXPECT_LT(shown.get()->scale_node()->get_scale().x, 1.0) << "shrinking out";
    world.run_for(SkillCastedUi::TweenTime / 2 + 2 * Frame);
    // A label added by hand is freed at the end, unlike one from a cast, which is kept hidden for
    // reuse.
    EXPECT_EQ(shown.get(), nullptr);
}

TEST(SkillCastedUi, CastingFromTheDeckPutsTheLabelOverTheCaster) {
    BubbleWorld world;
    UnitRoot* unit = world.spawn_at({200, 200}, "Caster");
    world.tick();
    SkillDeck* deck = unit->get_skill_deck();
    deck->add_skill(SkillGlob::BaseSkillIndex, "pierce");
    Skill* pierce = deck->skill_list.back();
    deck->cast_skill(pierce);
    SkillCastedUi* label = nullptr;
    // `cast_skill` adds the label within the call, so it is looked up without a tick. The tracker
    // can hold other kinds of bubble too, so the label is picked out by type.
    for (eng::Node* child : unit->get_map_space_tracker()->get_children()) {
        if (auto* found = dynamic_cast<SkillCastedUi*>(child)) label = found;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->skill, pierce->skill_def);
    EXPECT_DOUBLE_EQ(label->height, unit->get_skeleton()->model_height);
}

TEST(SkillCastedUi, ASpentLabelShowsAgainOverTheNextCasterWithItsSkill) {
    BubbleWorld world;
    UnitRoot* first = world.spawn_at({200, 200}, "First");
    UnitRoot* second = world.spawn_at({400, 200}, "Second");
    world.tick();
    auto* view = world.main->get_node_as<SkillCastView>("SkillCastView");
    ASSERT_NE(view, nullptr);
    // Idle labels are skipped because a spent label stays a child of the tracker it was last shown
    // under. Counting labels alone would still find it over the first caster after its time is up.
    auto labels_over = [](UnitRoot* unit) {
        std::vector<SkillCastedUi*> found;
        for (eng::Node* child : unit->get_map_space_tracker()->get_children())
            if (auto* label = dynamic_cast<SkillCastedUi*>(child); label && !label->is_idle())
                found.push_back(label);
        return found;
    };
    SkillDeck* deck = first->get_skill_deck();
    deck->add_skill(SkillGlob::BaseSkillIndex, "pierce");
    deck->cast_skill(deck->skill_list.back());
    ASSERT_EQ(labels_over(first).size(), 1u);
    SkillCastedUi* spent = labels_over(first).front();
    world.run_for(SkillCastedUi::WaitTime + SkillCastedUi::TweenTime + 0.2);
    EXPECT_TRUE(labels_over(first).empty()) << "gone from the first caster";
    ASSERT_EQ(view->spared_labels(), 1u);
    EXPECT_EQ(spent->get_parent(), first->get_map_space_tracker()) << "it waits hidden where it was shown";
    EXPECT_FALSE(spent->is_visible());

    // Another unit casts another skill: the same label shows over it, with that skill's name and icon.
    SkillDeck* other = second->get_skill_deck();
    other->add_skill(SkillGlob::BaseSkillIndex, "stab");
    Skill* stab = other->skill_list.back();
    other->cast_skill(stab);
    ASSERT_EQ(labels_over(second).size(), 1u);
    SkillCastedUi* again = labels_over(second).front();
    // The same address shows that the label was moved to the new caster's tracker and not built
    // again, and the spare count drops from 1 to 0.
    EXPECT_EQ(again, spent);
    EXPECT_EQ(view->spared_labels(), 0u);
    EXPECT_EQ(again->skill, stab->skill_def);
    EXPECT_EQ(again->text()->get_text(), stab->skill_def->display_name);
    EXPECT_DOUBLE_EQ(again->height, second->get_skeleton()->model_height);
    EXPECT_EQ(again->framed_skill_holder()->get_child_count(), 1) << "one icon, the new skill's";
    EXPECT_FALSE(again->is_visible());
    EXPECT_EQ(again->scale_node()->get_scale(), Vector2(0, 0)) << "it grows in again";
    world.tick(2);
    EXPECT_TRUE(again->is_visible());
    world.run_for(SkillCastedUi::WaitTime + SkillCastedUi::TweenTime + 0.2);
    EXPECT_TRUE(labels_over(second).empty());
    EXPECT_EQ(view->spared_labels(), 1u);

    // The same caster again: its idle label shows in place.
    other->cast_skill(stab);
    ASSERT_EQ(labels_over(second).size(), 1u);
    EXPECT_EQ(labels_over(second).front(), again);
    EXPECT_EQ(view->spared_labels(), 0u);
}

}  // namespace
}  // namespace quib::test
