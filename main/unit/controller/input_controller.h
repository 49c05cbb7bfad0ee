#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "main/unit/controller/unit_controller.h"

namespace eng {
class InputEvent;
}

namespace quib {

// The player's hold on the led hero: the movement keys, or the held pointer button walking the hero
// along a path to the pointer, with a navigation arrow dropped where the path ends.
class InputController : public UnitController {
public:
    static constexpr std::array<const char*, 4> Actions{"move_up", "move_down", "move_left", "move_right"};
    static constexpr const char* TargetedMoveAction = "targeted_move";
    static constexpr double ArrowWaitTime = 0.2;
    // The hero is snapped back onto walkable ground when further off than this.
    static constexpr double NavigableSnapDistance = 0.5;

    InputController() { type = Type::INPUT; }
    std::string get_class_name() const override { return "InputController"; }

    // Up, down, left, right.
    std::array<bool, 4> direction_key_flags{};
    bool is_disabled = false;
    bool is_dead = false;
    bool is_mouse_held = false;
    bool is_following_target = false;
    eng::Vector2 mouse_target;
    double arrow_wait_time = 0.0;
    std::vector<int> block_stack;

    void add_block();
    void remove_block();
    void check_resumed_input();
    eng::Vector2 get_move_direction() const;
    void kill_node() override;

    void _ready() override;
    void _unhandled_input(eng::InputEvent& event) override;
    void _physics_process(double delta) override;

private:
    void set_running(bool on);
    void drop_nav_arrow();
};

}  // namespace quib
