/*
 * Exercises the two debug menus that DebugFuncs opens: where they are attached, how they pause the
 * tree, and how one refuses to open while the other is up. The fixture builds a small scene with
 * the layer that receives the menus and a DebugFuncs node, then registers it with Glob. Tests
 * toggle or press something and step the tree before checking results that take a frame to settle.
 */
#include "main/debug/debug_funcs.h"

#include <gtest/gtest.h>

#include "engine/core/canvas_layer.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/ui/line_edit.h"
#include "main/glob.h"
#include "main/input_map.h"
#include "main/ui/nine_patch/nine_patch_button.h"

namespace quib {
namespace {

class DebugFuncsTest : public ::testing::Test {
protected:
    DebugFuncsTest() {
        auto scene = std::make_unique<eng::Node>("Main");
        max_layer = scene->create_child<eng::CanvasLayer>();
        max_layer->set_name(Glob::MaxLayerName);
        funcs = scene->create_child<DebugFuncs>();
        main = tree.get_root()->add_child(std::move(scene));
        Glob::get().set_root_scene(main);
    }
    // Glob is shared by the whole process, so the pointer is cleared here. This body runs before
    // the members are destroyed, hence before tree frees the scene it points to.
    ~DebugFuncsTest() override { Glob::get().set_root_scene(nullptr); }
    eng::SceneTree tree;
    eng::Node* main = nullptr;
    eng::CanvasLayer* max_layer = nullptr;
    DebugFuncs* funcs = nullptr;
};

TEST_F(DebugFuncsTest, OneMenuAtATimeOnTheMaxLayerWhileTheGameIsPaused) {
    funcs->toggle_debug_menu();
    ASSERT_TRUE(funcs->is_debug_menu_open());
    EXPECT_EQ(funcs->debug_menu->get_parent(), max_layer);
    EXPECT_TRUE(tree.is_paused());
    funcs->toggle_battle_debug_menu();
    EXPECT_FALSE(funcs->is_battle_debug_menu_open()) << "refused while the developer menu is open";
    funcs->toggle_debug_menu();
    tree.step(0.016);
    EXPECT_FALSE(funcs->is_debug_menu_open());
    EXPECT_FALSE(tree.is_paused());
    EXPECT_TRUE(max_layer->get_children().empty());

    funcs->toggle_battle_debug_menu();
    EXPECT_TRUE(funcs->is_battle_debug_menu_open());
    EXPECT_TRUE(tree.is_paused());
    funcs->toggle_debug_menu();
    EXPECT_FALSE(funcs->is_debug_menu_open()) << "refused while the battle cheat menu is open";
    funcs->toggle_battle_debug_menu();
    // The pause ends with the toggle itself; no step has run since.
    EXPECT_FALSE(tree.is_paused());
}

TEST_F(DebugFuncsTest, AMenuFreedByItsOwnToolCountsAsClosed) {
    funcs->toggle_debug_menu();
    // Frees the menu without going through the toggle, so DebugFuncs has to notice by itself that
    // the object is gone.
    funcs->debug_menu->queue_free();
    tree.step(0.016);
    EXPECT_FALSE(funcs->is_debug_menu_open());
}

TEST_F(DebugFuncsTest, TheDeveloperMenuShowsItsToolsOverThePausedGameAndItsCloseButtonResumes) {
    funcs->toggle_debug_menu();
    tree.step(0.016);
    DebugMenu* menu = funcs->debug_menu.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->is_visible_in_tree()) << "a paused game with nothing over it looks frozen";
    EXPECT_EQ(menu->get_size(), (eng::Vector2{1408, 792}));
    // Tools that are not built yet still get a button, but a disabled one.
    for (const DebugMenu::Tool& tool : DebugMenu::Tools) {
        NinePatchButton* b = menu->tool_button(tool.label);
        ASSERT_NE(b, nullptr) << tool.label;
        EXPECT_EQ(b->is_disabled(), !tool.built) << tool.label;
    }
    EXPECT_TRUE(menu->tool_button("QUIBREBRO")->has_focus()) << "the keys start on a tool that works";

    // The raw menu pointer is not used after this press; later checks ask funcs instead.
    menu->close_button()->press();
    tree.step(0.016);
    EXPECT_FALSE(funcs->is_debug_menu_open());
    EXPECT_FALSE(tree.is_paused());
    // The toggle opens it again as usual.
    funcs->toggle_debug_menu();
    EXPECT_TRUE(funcs->is_debug_menu_open());
}

TEST_F(DebugFuncsTest, TheDeveloperKeyTypedIntoAFieldStaysText) {
    install_game_input_map();
    eng::Input& input = eng::Input::get();
    auto* field = main->create_child<eng::LineEdit>();
    field->grab_focus();
    // The press is held for one step and then released, as Input is shared and a held action would
    // carry over into later checks.
    input.action_press("open_console");
    tree.step(0.016);
    input.action_release("open_console");
    tree.step(0.016);
    EXPECT_FALSE(funcs->is_debug_menu_open()) << "naming a slot must not open the developer menu";

    field->release_focus();
    // The same press as before, now with no field in focus, so only the focus can explain the
    // different result.
    input.action_press("open_console");
    tree.step(0.016);
    input.action_release("open_console");
    EXPECT_TRUE(funcs->is_debug_menu_open()) << "away from a field the key opens it";
    funcs->toggle_debug_menu();
    tree.step(0.016);
}

}  // namespace
}  // namespace quib
