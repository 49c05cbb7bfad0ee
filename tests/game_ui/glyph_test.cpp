/*
 * Drives the key and mouse glyphs through their skeletal animations on a headless tree: an intro,
 * looping idle and glow, and an outro that can free the node. Nodes are configured first and then
 * handed to the fixture's add, because skin, intro and loops are settled from the fields when the
 * node enters the tree. From there time moves only when a test asks for it, through advance on one
 * key or frames on the whole tree. The tests then read tracks, slots and the root bone's scale to
 * see which stage was reached.
 */
#include <gtest/gtest.h>

#include "engine/ui/box_container.h"
#include "main/ui/glyph/input_key.h"
#include "main/ui/glyph/input_mouse.h"
#include "main/ui/glyph/key_control_node.h"
#include "tests/game_ui/kit_fixture.h"

namespace quib::kit_test {
namespace {

class GlyphTest : public KitTest {
protected:
    // The four fields are written before add, as the key reads them on becoming ready. The tree
    // owns the node, so the returned pointer dangles once a key has freed itself.
    InputKey* add_key(const char* name, bool idle, bool glow, bool skip = false) {
        auto node = std::make_unique<InputKey>();
        node->key_skin_name = name;
        node->should_idle = idle;
        node->should_glow = glow;
        node->skip_init = skip;
        return add(std::move(node));
    }
    // Waits are computed from the figure's own durations, so they follow an animation that is
    // retimed. The name must exist in the figure, since the result is dereferenced directly.
    static double length(InputKey& key, const char* anim) {
        return key.get_skeleton_data()->find_animation(anim)->duration;
    }
    // Null means that nothing was started on that track. An intro that has run out is still
    // returned, with is_complete true.
    static eng::TrackEntryRef current(InputKey& key, int track) {
        return key.get_animation_state()->get_current(track);
    }
    static double root_scale(InputKey& key) { return key.get_skeleton()->find_bone("root")->scale.x; }
    static eng::Slot* slot(InputKey& key, const char* name) { return key.get_skeleton()->find_slot(name); }
};

TEST_F(GlyphTest, AKeyPlaysItsIntroThenBothLoopsTogether) {
    InputKey* key = add_key("q", true, true);
    ASSERT_NE(current(*key, InputKey::INIT), nullptr);
    EXPECT_EQ(current(*key, InputKey::IDLE), nullptr);
    EXPECT_EQ(key->get_skin_name(), "q");
    EXPECT_LT(root_scale(*key), 0.5) << "the intro starts small";
    // The intro grows the cap past its size and settles on it.
    double largest = 0.0;
    const double intro = length(*key, "init");
    // The bound reaches one step past the intro, so the last advance crosses its end: an intro of
    // 0.5 s takes about 26 steps, 0.52 s in all. The peak is sampled at each step because the
    // overshoot is gone by the end.
    for (double t = 0; t < intro + 0.02; t += 0.02) {
        key->advance(0.02);
        largest = std::max(largest, root_scale(*key));
    }
    EXPECT_GT(largest, 1.05);
    EXPECT_NEAR(root_scale(*key), 1.0, 1e-6);
    ASSERT_NE(current(*key, InputKey::IDLE), nullptr);
    ASSERT_NE(current(*key, InputKey::GLOW), nullptr);
    EXPECT_TRUE(current(*key, InputKey::IDLE)->get_loop());
    EXPECT_TRUE(current(*key, InputKey::GLOW)->get_loop());
    // The idle loop presses the cap down and lets it up again, and loops.
    const double start = current(*key, InputKey::IDLE)->get_track_time();
    auto at = [&](double t) {
        key->advance(start + t - current(*key, InputKey::IDLE)->get_track_time());
        return slot(*key, "cap")->attachment_name;
    };
    EXPECT_EQ(at(0.3), "up");
    EXPECT_EQ(at(0.55), "down");
    EXPECT_EQ(at(0.8), "up");
    // Exactly 1.0 s after the second sample, so the same attachment must show again.
    EXPECT_EQ(at(1.55), "down") << "and loops";
}

TEST_F(GlyphTest, AKeyWithoutLoopsStopsOnItsIntrosLastPose) {
    InputKey* key = add_key("4", false, false);
    frames(1.0);
    EXPECT_TRUE(current(*key, InputKey::INIT)->is_complete());
    EXPECT_NEAR(root_scale(*key), 1.0, 1e-6);
    EXPECT_EQ(current(*key, InputKey::IDLE), nullptr);
    EXPECT_EQ(key->get_skin_name(), "4") << "a digit names its key";
    ASSERT_NE(slot(*key, "letter")->attachment, nullptr) << "the digit's skin draws it on the cap";
}

TEST_F(GlyphTest, SkippingTheIntroStartsTheLoopsAtOnce) {
    // No frame runs before the check: the loop has to be on its track as soon as the key is in the
    // tree.
    InputKey* key = add_key("e", true, false, true);
    ASSERT_NE(current(*key, InputKey::IDLE), nullptr);
}

TEST_F(GlyphTest, TheSpaceBarHasItsOwnFigureAndEveryOtherKeyIsASkin) {
    InputKey* space = add_key(InputKey::SpacebarName, false, true);
    EXPECT_EQ(space->get_figure_path(), InputKey::SpacebarFigurePath);
    EXPECT_EQ(space->get_skin_name(), "");
    // Renames a key that is already in the tree; the figure and the skin must both follow at once,
    // without a frame.
    space->set_from_string("z");
    EXPECT_EQ(space->get_figure_path(), InputKey::KeyFigurePath);
    EXPECT_EQ(space->get_skin_name(), "z");
    // Every letter, digit and the feedback key F1 has its own picture on the cap.
    const eng::AttachmentRef z = slot(*space, "letter")->attachment;
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(z->texture) << "the letters are packaged";
    space->set_from_string("7");
    // z was taken before the switch to 7, so a difference proves that the new skin replaced the
    // picture.
    EXPECT_NE(slot(*space, "letter")->attachment, z);
    for (const char* name : {"a", "m", "z", "0", "9", "f1"})
        EXPECT_NE(space->get_skeleton_data()->find_skin(name), nullptr) << name;
}

TEST_F(GlyphTest, AGlowAndCloseOnAFreeKeyPlaysTheOutroAndFreesIt) {
    InputKey* key = add_key("f", false, false, true);
    eng::WeakRef<InputKey> ref(key);
    int done = 0;
    key->deinit_complete.connect([&] { ++done; });
    key->do_single_glow_and_close();
    // Ends three frames or so after the glow, when the outro has begun but cannot yet have
    // reported its end.
    frames(length(*key, "glow") + 0.05);
    ASSERT_NE(current(*key, InputKey::DEINIT), nullptr);
    EXPECT_EQ(done, 0);
    // The duration is read through key before the frames run. After them the node is gone, so only
    // the weak reference and the counter may be used.
    frames(length(*key, "deinit") + 0.05);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ref.is_valid());
}

TEST_F(GlyphTest, ALoopingGlowWithCloseAfterGlowEndsAfterItsFirstCycle) {
    InputKey* key = add_key("g", false, true);
    key->close_after_glow = true;
    // Stops 0.05 s short of the end of the first glow cycle, which starts when the intro ends; the
    // next 0.1 s carries the key over that point.
    frames(length(*key, "init") + length(*key, "glow") - 0.05);
    EXPECT_EQ(current(*key, InputKey::DEINIT), nullptr);
    frames(0.1);
    EXPECT_NE(current(*key, InputKey::DEINIT), nullptr);
}

TEST_F(GlyphTest, AWrappedKeyTakesItsWholeSlotWithItWhenItsOutroEnds) {
    auto* row = tree.get_root()->create_child<eng::HBoxContainer>();
    auto wrapper = std::make_unique<KeyControlNode>();
    auto key = std::make_unique<InputKey>();
    key->skip_init = true;
    wrapper->set_key(std::move(key));
    auto* slot = add(std::move(wrapper), row);
    InputKey* wrapped = slot->key_inst();
    ASSERT_NE(wrapped, nullptr);
    // Inside a wrapper the key leaves the freeing to the wrapper. If it freed only itself, an
    // empty slot would stay behind in the row.
    EXPECT_FALSE(wrapped->free_on_deinit);
    eng::WeakRef<KeyControlNode> slot_ref(slot);
    wrapped->do_single_glow_and_close();
    frames(3.0);
    EXPECT_FALSE(slot_ref.is_valid());
    EXPECT_TRUE(row->get_children().empty());
}

TEST_F(GlyphTest, TheMouseLightsTheButtonItNames) {
    struct Case {
        InputMouse::Mice mice;
        const char* skin;
    };
    for (const Case& c :
         {Case{InputMouse::LEFT, "L"}, Case{InputMouse::MIDDLE, "M"}, Case{InputMouse::RIGHT, "R"}}) {
        auto node = std::make_unique<InputMouse>();
        node->mouse_to_use = c.mice;
        // Each pass leaves its mouse in the tree and adds another, so the three never share a
        // skeleton whose skin could carry over.
        InputMouse* mouse = add(std::move(node));
        EXPECT_EQ(mouse->get_skin_name(), c.skin);
        const eng::Slot* body = mouse->get_skeleton()->find_slot("mouse");
        ASSERT_NE(body->attachment, nullptr);
        EXPECT_TRUE(body->attachment->texture) << "its picture is packaged";
    }
}

}  // namespace
}  // namespace quib::kit_test
