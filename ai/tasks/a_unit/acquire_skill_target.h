#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/variant.h"

namespace quib {

// Finds the priority skill's casting target and stores it for the approach.
class AcquireSkillTarget : public eng::BtTask {
    ENG_CLASS_STATIC(AcquireSkillTarget)
public:
    eng::StringName move_target_var = "skill_target_to_move_to";
    std::string get_label() const override { return "Acquire Skill Target"; }

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
