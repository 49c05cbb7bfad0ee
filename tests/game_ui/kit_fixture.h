#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/ui/gui.h"
#include "main/glob.h"
#include "tests/support/ui_root.h"

namespace quib::kit_test {

// A headless screen for the game's widgets, with the ui_ actions bound, every facade fresh and the
// run's interface node in place.
class KitTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Input::get().reset();
        eng::install_ui_actions();
        ui_root.emplace(*tree.get_root());
    }
    void TearDown() override {
        ui_root.reset();
        eng::Input::get().reset();
    }
    // Adds a widget configured beforehand, as its scene would be, so its ready step sees the fields.
    template <class T>
    T* add(std::unique_ptr<T> node, eng::Node* parent = nullptr) {
        return static_cast<T*>((parent ? parent : tree.get_root())->add_child(std::move(node)));
    }
    void frames(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) tree.step(1.0 / 60);
    }
    void frame() { tree.step(1.0 / 60); }
    void press_action(const char* action) {
        eng::Input::get().inject_action(tree, action, true);
        eng::Input::get().inject_action(tree, action, false);
    }
    // A key pressed and let go as the window delivers it: to the action state, then the tree, a frame each.
    void key(eng::Key k) {
        for (bool down : {true, false}) {
            auto event = std::make_shared<eng::InputEventKey>(k, down);
            eng::Input::get().parse_input_event(*event);
            tree.push_input(event);
            frame();
        }
    }
    void click(eng::Vector2 p) {
        auto down = std::make_shared<eng::InputEventMouseButton>(eng::MouseButton::LEFT, true, p);
        down->button_mask = eng::mouse_button_bit(eng::MouseButton::LEFT);
        tree.push_input(down);
        tree.push_input(std::make_shared<eng::InputEventMouseButton>(eng::MouseButton::LEFT, false, p));
    }
    eng::Gui& gui() { return eng::Gui::of(tree); }

    eng::SceneTree tree;
    std::optional<test_support::UiRoot> ui_root;
};

}  // namespace quib::kit_test
