#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {
class UnitRoot;
class FollowNodeController;

// Walks the unit into its priority skill's range of the target, following the target and, for
// single-target skills, a new pick of target on the way. Holds still while the battle is paused.
class MoveToUnit : public eng::BtTask {
    ENG_CLASS_STATIC(MoveToUnit)
public:
    eng::StringName move_to_unit_var = "skill_target_to_move_to";
    std::string get_label() const override { return "Move to Unit"; }

protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;
    void exit() override;

private:
    void follow(UnitRoot* target);
    void retarget(UnitRoot* unit);
    void stop_listening();
    eng::WeakRef<UnitRoot> target_;
    eng::WeakRef<FollowNodeController> controller_;
    eng::Connection arrived_;
    eng::Connection died_;
    double radius_ = 0.0;
    bool target_alive_ = true;
    bool finished_ = false;
};

}  // namespace quib
