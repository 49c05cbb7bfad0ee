/*
 * Declares a task whose emote comes from its own fields, not from the blackboard.
 */
#pragma once

#include <string>

#include "engine/ai/bt_task.h"
#include "engine/core/class_info.h"
#include "main/unit/skeleton/emote_bubble/emote_bubble.h"

namespace quib {

// Shows a fixed emote over the unit.
class Emote : public eng::BtTask {
    ENG_CLASS_STATIC(Emote)
public:
    EmoteBubble::Kind kind = EmoteBubble::Kind::EXCLAIM;
    // Handed to the bubble when it spawns; it does not hold up the task.
    double duration = EmoteBubble::DefaultDuration;

    std::string get_label() const override { return "Emote"; }

protected:
    eng::BtStatus tick(double dt) override;
};

}  // namespace quib
