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
    InputKey* add_key(const char* name, bool idle, bool glow, bool skip = false) {
        auto node = std::make_unique<InputKey>();
        node->key_skin_name = name;
        node->should_idle = idle;
        node->should_glow = glow;
        node->skip_init = skip;
        return add(std::move(node));
    }
    static double length(const InputKey& key, const char* anim) {
        return key.get_sprite_data()->find(anim)->length();
    }
};

TEST_F(GlyphTest, AKeyPlaysItsIntroFrameByFrameThenBothLoopsTogether) {
    InputKey* key = add_key("q", true, true);
    ASSERT_NE(key->get_current(InputKey::INIT), nullptr);
    EXPECT_EQ(key->current_frame_index(InputKey::INIT), 0);
    EXPECT_EQ(key->get_current(InputKey::IDLE), nullptr);
    // The intro's frames follow one another, growing the cap, and it ends on its last one.
    std::vector<int> seen;
    const double intro = length(*key, "init");
    for (double t = 0; t < intro; t += 0.02) {
        key->update(0.02);
        const int f = key->current_frame_index(InputKey::INIT);
        if (seen.empty() || seen.back() != f) seen.push_back(f);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_NE(key->get_current(InputKey::IDLE), nullptr);
    ASSERT_NE(key->get_current(InputKey::GLOW), nullptr);
    EXPECT_TRUE(key->get_current(InputKey::IDLE)->loop);
    EXPECT_TRUE(key->get_current(InputKey::GLOW)->loop);
    EXPECT_EQ(key->get_skin(), "q");
    // The idle loop presses the cap down and lets it up again.
    key->update(0.55);
    EXPECT_EQ(key->current_frame_index(InputKey::IDLE), 1);
    key->update(0.2);
    EXPECT_EQ(key->current_frame_index(InputKey::IDLE), 2);
    key->update(0.4);
    EXPECT_EQ(key->current_frame_index(InputKey::IDLE), 0) << "and loops";
}

TEST_F(GlyphTest, AKeyWithoutLoopsStopsOnItsIntrosLastFrame) {
    InputKey* key = add_key("4", false, false);
    frames(1.0);
    EXPECT_EQ(key->current_frame_index(InputKey::INIT), 5);
    EXPECT_TRUE(key->get_current(InputKey::INIT)->complete);
    EXPECT_EQ(key->get_current(InputKey::IDLE), nullptr);
    EXPECT_EQ(key->get_skin(), "4") << "a digit names its key";
}

TEST_F(GlyphTest, SkippingTheIntroStartsTheLoopsAtOnce) {
    InputKey* key = add_key("e", true, false, true);
    ASSERT_NE(key->get_current(InputKey::IDLE), nullptr);
}

TEST_F(GlyphTest, TheSpaceBarHasItsOwnFigure) {
    InputKey* space = add_key(InputKey::SpacebarName, false, true);
    EXPECT_EQ(space->get_sprite_data(), InputKey::spacebar_data());
    EXPECT_EQ(space->get_skin(), "");
    space->set_from_string("z");
    EXPECT_EQ(space->get_sprite_data(), InputKey::key_data());
    EXPECT_EQ(space->get_skin(), "z");
}

TEST_F(GlyphTest, AGlowAndCloseOnAFreeKeyPlaysTheOutroAndFreesIt) {
    InputKey* key = add_key("f", false, false, true);
    eng::WeakRef<InputKey> ref(key);
    int done = 0;
    key->deinit_complete.connect([&] { ++done; });
    key->do_single_glow_and_close();
    frames(length(*key, "glow") + 0.05);
    ASSERT_NE(key->get_current(InputKey::DEINIT), nullptr);
    EXPECT_EQ(done, 0);
    frames(length(*key, "deinit") + 0.05);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(ref.is_valid());
}

TEST_F(GlyphTest, ALoopingGlowWithCloseAfterGlowEndsAfterItsFirstCycle) {
    InputKey* key = add_key("g", false, true);
    key->close_after_glow = true;
    frames(length(*key, "init") + length(*key, "glow") - 0.05);
    EXPECT_EQ(key->get_current(InputKey::DEINIT), nullptr);
    frames(0.1);
    EXPECT_NE(key->get_current(InputKey::DEINIT), nullptr);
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
        InputMouse* mouse = add(std::move(node));
        EXPECT_EQ(mouse->get_skin(), c.skin);
        ASSERT_NE(mouse->current_frame(0), nullptr);
        EXPECT_TRUE(mouse->current_frame(0)->texture) << "its picture is packaged";
    }
}

}  // namespace
}  // namespace quib::kit_test
