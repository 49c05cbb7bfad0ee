#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/files.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/platform/app.h"
#include "engine/platform/display.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"
#include "main/chief/chief_select/chief_select_menu.h"
#include "main/dialogue/dia_glob.h"
#include "main/main.h"
#include "main/net/net_glob.h"
#include "main/party/party_select.h"
#include "main/party/party_select_selection.h"
#include "main/rng/rng_system.h"
#include "main/save/save_slot.h"
#include "main/save/save_system.h"
#include "main/unit/unit_data.h"
#include "main/zone/zone_glob.h"
#include "tests/support/hidden_window.h"
#include "tests/support/shot_path.h"
#include "tests/support/test_user_dir.h"

namespace quib::main_test {

// A headless game: the real facades and root scene in a stepped tree, in a user data folder of its own.
class MainTest : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    void SetUp() override {
        fresh_run();
        ZoneGlob::get().map_live.connect(&listener_, [this] { ++map_live_count; });
    }

    // The same scenario once more in this test, from a game not yet started, as a new run would be.
    void start_over() {
        tree.reset();
        main = nullptr;
        map_live_count = 0;
        fresh_run();
    }

    void TearDown() override {
        tree.reset();
        eng::Input::get().set_mouse_mode(eng::MouseMode::VISIBLE);
        user_dir_.reset();
    }

    // Writes a slot file before start-up, as an earlier run of the game would have left it.
    static void write_slot(int index, const std::string& name, bool party_select_finished,
                           const std::string& music = "") {
        auto slot = SaveSlot::make(index);
        slot->save_name = name;
        slot->is_party_select_finished = party_select_finished;
        slot->last_music_path = music;
        ASSERT_TRUE(slot->write_file());
    }

    // The party a new game's tests confirm at party select: two first-level heroes in the first map.
    static PartySelectSelection two_starting_heroes() {
        PartySelectSelection selection;
        selection.data_array = {UnitDataFactory::hero(0, 0, 1, UnitStatArchetype{}),
                                UnitDataFactory::hero(3, 0, 1, UnitStatArchetype{})};
        selection.first_map = PartySelect::FirstMap;
        selection.zone = PartySelect::FirstZone;
        return selection;
    }

    Main& start(std::unique_ptr<Main> root = nullptr) {
        main = &start_game(*tree, std::move(root));
        return *main;
    }

    // A new game in the slot under `name`, its two starting heroes confirmed and the first map loading.
    void start_new_game_in_the_cell(const std::string& name, int slot = 2) {
        write_slot(slot, name, false);
        Main& m = start();
        m.save_system->save_slot_selection(slot);
        m.rng_system->seed_from_name(name);
        // The field's own chance (where guards wander, how fast) follows the run's name, as its rolls do.
        eng::global_rng().set_seed(eng::hash_text(name));
        PartySelect* screen = m.first_child_of<PartySelect>();
        ASSERT_NE(screen, nullptr) << "a new slot opens on party select";
        screen->confirm(two_starting_heroes());
        proceed_past_chief_select();
        step_frames(10);
    }

    // A new run's first arrival in the prison asks for a chief; proceeding at once takes the first.
    void proceed_past_chief_select() {
        step_frames(2);
        auto* menu =
            tree->get_root()->find_descendant<ChiefSelectMenu>([](const ChiefSelectMenu&) { return true; });
        ASSERT_NE(menu, nullptr) << "the chief select stands in for the first map";
        // The session goes live on the menu too; only maps are counted.
        ASSERT_EQ(map_live_count, 1);
        map_live_count = 0;
        menu->proceed();
        for (int i = 0; i < 600 && map_live_count == 0; ++i) step_frames(1);
    }

    void step_frames(int frames) {
        for (int i = 0; i < frames; ++i) tree->step(Frame);
    }
    void step_seconds(double seconds) { step_frames(static_cast<int>(seconds / Frame + 0.5)); }

    // An action pressed and released, a frame each, as the player's key gives it.
    void press(const char* action) {
        eng::Input::get().inject_action(*tree, action, true);
        step_frames(1);
        eng::Input::get().inject_action(*tree, action, false);
        step_frames(1);
    }
    // Reads the conversation in the foreground through to its end by pressing accept.
    void read_through() {
        for (int i = 0; i < 120 && DiaGlob::get().foreground_handle(); ++i) {
            press("ui_accept");
            step_frames(8);
        }
        EXPECT_EQ(DiaGlob::get().foreground_handle(), nullptr) << "the conversation ends";
    }
    // A movement key held for a while, then a moment to come to rest.
    void walk(const char* direction, double seconds) {
        eng::Input::get().inject_action(*tree, direction, true);
        step_seconds(seconds);
        eng::Input::get().inject_action(*tree, direction, false);
        step_seconds(0.4);
    }
    void press_enter() {
        tree->push_input(std::make_shared<eng::InputEventKey>(eng::Key::ENTER, true));
        step_frames(1);
        tree->push_input(std::make_shared<eng::InputEventKey>(eng::Key::ENTER, false));
        step_frames(1);
    }
    // A left click in the middle of the control as drawn (turned or scaled too), as the pointer gives it.
    void click(eng::Control& control) {
        const eng::Vector2 at = control.get_global_transform().xform(control.get_size() * 0.5);
        tree->push_input(std::make_shared<eng::InputEventMouseMotion>(at));
        tree->push_input(std::make_shared<eng::InputEventMouseButton>(eng::MouseButton::LEFT, true, at));
        step_frames(1);
        tree->push_input(std::make_shared<eng::InputEventMouseButton>(eng::MouseButton::LEFT, false, at));
        step_frames(1);
    }
    eng::Control* focused() { return eng::Gui::of(*tree).get_focus_owner(); }

    std::unique_ptr<eng::SceneTree> tree;
    Main* main = nullptr;
    int map_live_count = 0;

private:
    // Every scenario starts the cosmetic generator at one place, whatever ran before it: the start
    // screens draw from it (when their logo next flourishes), which moves every draw after them.
    static constexpr uint64_t CosmeticSeed = 1;

    void fresh_run() {
        user_dir_.reset();
        user_dir_.emplace();
        eng::Display::get().set_window_mode(eng::WindowMode::WINDOWED);
        eng::global_rng().set_seed(CosmeticSeed);
        tree = std::make_unique<eng::SceneTree>();
    }

    eng::Object listener_;
    std::optional<test_support::TestUserDir> user_dir_;
};

// The game drawn in a hidden window. Set QUIB_SHOT_DIR to keep the shots and look at them.
class MainWindowTest : public MainTest {
protected:
    bool open() {
        app_ = std::make_unique<eng::App>(test_support::hidden_window_settings());
        if (!app_->init()) return false;
        app_->get_renderer().attach(*tree);
        return true;
    }
    void TearDown() override {
        tree.reset();
        app_.reset();
        MainTest::TearDown();
    }

    // Draws one more frame, saves it under `name` and returns it.
    eng::Image shot(const char* name) {
        step_frames(1);
        const std::string path = test_support::shot_path(name);
        EXPECT_TRUE(app_->save_screenshot(path)) << path;
        app_->get_window().swap();
        return eng::Image::load(path);
    }

    std::unique_ptr<eng::App> app_;
};

}  // namespace quib::main_test
