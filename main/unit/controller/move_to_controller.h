#pragma once

#include "engine/core/signal.h"
#include "main/unit/controller/unit_controller.h"

namespace quib {

// Walks its unit to a fixed point and frees itself on arrival.
class MoveToController : public UnitController {
public:
    MoveToController() { type = Type::MOVE_TO; }
    std::string get_class_name() const override { return "MoveToController"; }

    eng::Vector2 move_to_point;
    eng::Signal<> reached_point;

    void kill_node() override;
    void _physics_process(double delta) override;

private:
    void release_hub_slot();
    bool started_ = false;
};

}  // namespace quib
