#pragma once

#include <string>

#include "ai/tasks/a_unit/field_task_helpers.h"
#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/variant.h"

namespace quib {

// Once the unit stands still, turns it toward its chat partner.
class FaceChatPartner : public eng::BtTask {
    ENG_CLASS_STATIC(FaceChatPartner)
public:
    eng::StringName partner_var = "chat_partner";

    std::string get_label() const override { return "FaceChatPartner"; }

protected:
    void enter() override { wait_.reset(); }
    eng::BtStatus tick(double dt) override;

private:
    field_tasks::StandstillWait wait_;
};

}  // namespace quib
