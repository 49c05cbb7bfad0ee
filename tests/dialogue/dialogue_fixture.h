/*
 * Builds a small running game for the dialogue tests, with a null render backend and a scene that
 * holds the interface, character, zone and camera systems. SetUp publishes the scene through Glob,
 * and TearDown withdraws it before the tree is destroyed. A test parses a script, starts a
 * conversation, then alternates key presses with frames until a condition holds.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/node2d.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/ui/gui.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_handle.h"
#include "main/dialogue/dialogue_parser.h"
#include "main/npc/npc_system.h"
#include "main/ui/ui_system.h"
#include "main/zone/camera_system.h"
#include "main/zone/zone_system.h"

namespace quib::test {

// A running root scene with what a conversation needs: the foreground's owner, the map's interface
// layer for speech boxes and the interface node for the balloon's palette.
class DialogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input is a singleton, so actions left over from an earlier test have to be cleared
        // before this one starts.
        eng::Input::get().reset();
        eng::install_ui_actions();
        renderer.attach(tree);
        auto scene = std::make_unique<eng::Node>("Main");
        scene->create_child<UiSystem>();
        npcs = scene->create_child<NpcSystem>();
        npcs->set_name(NpcSystem::NodeName);
        zone = static_cast<ZoneSystem*>(scene->add_child(std::make_unique<ZoneSystem>()));
        scene->add_child(std::make_unique<CameraSystem>());
        root = tree.get_root()->add_child(std::move(scene));
        Glob::get().set_root_scene(root);
    }
    void TearDown() override {
        Glob::get().set_root_scene(nullptr);
        eng::Input::get().reset();
    }

    // A parse error marks the test as failed but does not stop it; warnings are not checked here.
    std::shared_ptr<const DialogueDef> parse(const char* text) {
        DialogueParser parser;
        auto def = parser.parse_text(text, "test");
        EXPECT_TRUE(parser.errors().empty());
        return def;
    }
    eng::Node2D* speaker_at(eng::Vector2 at) {
        auto* node = zone->map_canvas->create_child<eng::Node2D>();
        node->set_position(at);
        return node;
    }
    // The step is fixed, so a count of frames converts to seconds by dividing by 60.
    void frame() { tree.step(1.0 / 60); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until the condition holds, at most `limit`; the count taken.
    template <class F>
    int frames_until(F done, int limit = 2000) {
        // The condition is tested before each frame, so one that already holds returns 0. Running
        // into the limit is not reported, so callers have to check the condition afterwards.
        int n = 0;
        while (!done() && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
    // Press and release get a frame each, so one call moves the game on by two frames.
    void press(const char* action) {
        eng::Input::get().inject_action(tree, action, true);
        frame();
        eng::Input::get().inject_action(tree, action, false);
        frame();
    }

    // Destruction runs in reverse order: the renderer goes before the backend it refers to and
    // before the tree it was attached to.
    eng::SceneTree tree;
    eng::NullBackend backend;
    eng::Renderer renderer{backend};
    eng::Node* root = nullptr;
    NpcSystem* npcs = nullptr;
    ZoneSystem* zone = nullptr;
};

}  // namespace quib::test
