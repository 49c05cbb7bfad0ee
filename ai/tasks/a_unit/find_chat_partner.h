#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/variant.h"

namespace quib {

class UnitRoot;

// Pairs the unit with the nearest free character of its dialogue, or joins the one that chose it.
class FindChatPartner : public eng::BtTask {
    ENG_CLASS_STATIC(FindChatPartner)
public:
    static constexpr double _CHAT_RANGE = 400.0;
    static constexpr double _SOCIABILITY_GATE = 0.0;
    static constexpr double _ATTEMPT_CHANCE = 0.9;
    static constexpr double _COOLDOWN_AFTER_FAIL = 2.0;

    eng::StringName partner_var = "chat_partner";
    eng::StringName cooldown_var = "chat_cooldown_until";
    eng::StringName dialogue_id_var = "dialogue_id";
    eng::StringName conv_prefix = "conv_";
    eng::StringName unlock_at_var = "startup_unlock_at";

    std::string get_label() const override { return "FindChatPartner"; }

    // Working at a task prop keeps a character out of chats.
    static bool is_task_prop_claimant(const UnitRoot* unit);

protected:
    eng::BtStatus tick(double dt) override;

private:
    eng::BtStatus fail_with_cooldown();
};

}  // namespace quib
