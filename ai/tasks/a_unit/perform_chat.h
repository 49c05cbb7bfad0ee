#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/core/variant.h"

namespace quib {

class ChatBubble;
class UnitRoot;

// Shows the chat bubble and chats a while; the one of a pair with the smaller id may start a short
// conversation, which holds both until it ends.
class PerformChat : public eng::BtTask {
    ENG_CLASS_STATIC(PerformChat)
public:
    static constexpr double _MIN_DURATION = 3.0;
    static constexpr double _MAX_DURATION = 6.5;
    static constexpr double _COOLDOWN_AFTER_CHAT = 6.0;
    static constexpr double _GRACE_WAIT = 8.0;

    eng::StringName partner_var = "chat_partner";
    eng::StringName cooldown_var = "chat_cooldown_until";
    eng::StringName dialogue_id_var = "dialogue_id";
    eng::StringName conv_prefix = "conv_";
    eng::StringName speaker_a = "A";
    eng::StringName speaker_b = "B";

    std::string get_label() const override { return "PerformChat"; }
    double chat_time_left() const { return chat_left_; }
    ChatBubble* bubble() const;

protected:
    void enter() override;
    eng::BtStatus tick(double dt) override;
    void exit() override;

private:
    void try_start_conversation(UnitRoot* unit);

    double chat_left_ = 0.0;
    double grace_left_ = 0.0;
    bool conversation_seen_ = false;
    eng::WeakRef<ChatBubble> bubble_;
};

}  // namespace quib
