/*
 * Gives interface tests a scene tree, a renderer that records instead of showing, and helpers that
 * feed input in. A test adds controls with add(), sends events, calls frame() and then reads the
 * controls or the backend's records. The Input singleton is shared between tests, so it is reset
 * on both sides of each one.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"

namespace eng::test {

// A headless screen: a tree drawn into the null backend, with the ui_ actions bound.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::get().reset();
        install_ui_actions();
        renderer.attach(tree);
    }
    void TearDown() override { Input::get().reset(); }

    template <class T, class... A>
    T* add(A&&... args) {
        return tree.get_root()->create_child<T>(std::forward<A>(args)...);
    }
    void frame() { tree.step(1.0 / 60); }
    Gui& gui() { return Gui::of(tree); }

    // Press and release go in back to back with no frame between them.
    void press_action(const char* action) {
        Input::get().inject_action(tree, action, true);
        Input::get().inject_action(tree, action, false);
    }
    void key(Key k, bool shift = false, bool ctrl = false) {
        auto e = std::make_shared<InputEventKey>(k, true);
        e->shift = shift;
        e->ctrl = ctrl;
        tree.push_input(e);
        auto up = std::make_shared<InputEventKey>(k, false);
        up->shift = shift;
        up->ctrl = ctrl;
        tree.push_input(up);
    }
    // Sends one press per byte and no release, so text should be plain ASCII. The cast through
    // unsigned char keeps a high byte from turning into a huge code.
    void type(std::string_view text) {
        for (char ch : text) {
            auto e = std::make_shared<InputEventKey>();
            e->set_pressed(true);
            e->unicode = uint32_t(static_cast<unsigned char>(ch));
            tree.push_input(e);
        }
    }
    // Input hears of the motion as well as the tree, so both agree on where the pointer is.
    void move_mouse(Vector2 p) {
        Input::get().parse_input_event(InputEventMouseMotion(p));
        tree.push_input(std::make_shared<InputEventMouseMotion>(p));
    }
    void mouse_button(Vector2 p, bool pressed, MouseButton b = MouseButton::LEFT) {
        auto e = std::make_shared<InputEventMouseButton>(b, pressed, p);
        // The mask lists the buttons still held after the event, hence zero on release.
        e->button_mask = pressed ? mouse_button_bit(b) : 0;
        tree.push_input(e);
    }
    void click(Vector2 p) {
        mouse_button(p, true);
        mouse_button(p, false);
    }

    // This frame's draw records of one item.
    std::vector<NullBackend::Record> of(const Object* item) const {
        std::vector<NullBackend::Record> out;
        for (const auto& r : backend.records())
            if (r.item_id == item->get_instance_id()) out.push_back(r);
        return out;
    }

    // The renderer keeps to the backend it is given, so it is declared last and destroyed first.
    SceneTree tree;
    NullBackend backend;
    Renderer renderer{backend};
};

}  // namespace eng::test
