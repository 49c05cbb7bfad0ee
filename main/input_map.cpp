#include "main/input_map.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"

namespace quib {

namespace {

using eng::Key;
using eng::MouseButton;

struct ActionDefault {
    const char* action;
    std::vector<Key> keys;
    MouseButton mouse = MouseButton::NONE;
};

// The chief's cards are played with the number keys 1 to 5, one action per card of the largest hand.
constexpr int CardSelectActions = 5;

std::vector<ActionDefault> defaults() {
    std::vector<ActionDefault> list{
        {"move_up", {Key::W, Key::UP}},
        {"move_down", {Key::S, Key::DOWN}},
        {"move_left", {Key::A, Key::LEFT}},
        {"move_right", {Key::D, Key::RIGHT}},
        // The led hero walks towards the held primary button, as a guest's click walk does.
        {"targeted_move", {}, MouseButton::LEFT},
        {"interact", {Key::E, Key::SPACE}},
        {"pause", {Key::ESCAPE}},
        {"toggle_select_menu", {Key::TAB}},
        {"toggle_fullscreen", {Key::F11}},
        {"toggle_initiative_queue", {Key::I}},
        {"toggle_unit_plates", {Key::P}},
        {"target_cycle_next", {Key::R}},
        {"target_cycle_prev", {Key::F}},
        {"target_toggle_team", {Key::T}},
        {"use_gadget", {Key::Q}},
        {"cycle_gadget_slot", {Key::G}},
        {"ui_accept", {Key::ENTER, Key::KP_ENTER}},
        {"ui_cancel", {Key::ESCAPE}},
        {"open_console", {Key::QUOTE_LEFT}},
        // F1 is the feedback form's key everywhere, and the arena reads F1 to F9 itself.
        {"debug_battle_menu", {Key::F10}},
        {"debug_map_switcher", {Key::F2}},
        {"speed_up", {Key::EQUAL}},
        {"speed_down", {Key::MINUS}},
    };
    for (int n = 1; n <= CardSelectActions; ++n) {
        Key key = static_cast<Key>(static_cast<int>(Key::KEY_1) + n - 1);
        list.push_back({nullptr, {key}});
    }
    return list;
}

}  // namespace

void install_game_input_map() {
    eng::Input& input = eng::Input::get();
    int card = 0;
    for (const ActionDefault& entry : defaults()) {
        std::string action = entry.action ? entry.action : "select_" + std::to_string(++card);
        if (input.has_action(action)) continue;
        input.add_action(action);
        for (Key key : entry.keys)
            input.action_add_event(action, std::make_shared<eng::InputEventKey>(key, true));
        if (entry.mouse != MouseButton::NONE)
            input.action_add_event(action, std::make_shared<eng::InputEventMouseButton>(entry.mouse, true));
    }
    // The interface's navigation (arrows, tab, pads, page keys) beside the game's own accept and cancel.
    eng::install_ui_actions();
}

}  // namespace quib
