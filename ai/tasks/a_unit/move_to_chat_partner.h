#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {

class FollowNodeController;

// Walks toward the chat partner until within chatting distance; both of a pair close in together.
class MoveToChatPartner : public eng::BtTask {
    ENG_CLASS_STATIC(MoveToChatPartner)
public:
    static constexpr double _CHAT_DISTANCE = 130.0;

    eng::StringName partner_var = "chat_partner";

    std::string get_label() const override { return "MoveToChatPartner"; }

protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;
    void exit() override;

private:
    eng::WeakRef<FollowNodeController> controller_;
    eng::Connection reached_;
    bool finished_ = false;
    eng::BtStatus result_ = eng::BtStatus::FAILURE;
};

}  // namespace quib
