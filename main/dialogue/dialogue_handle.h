#pragma once

#include <map>
#include <string>

#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace quib {

// One running conversation: its titles, variables and speakers, and its end.
class DialogueHandle {
public:
    eng::StringName start_title;
    eng::StringName end_title;
    eng::Dictionary vars;
    std::map<std::string, std::string> substitutions;
    bool blocking = false;
    bool compact = false;
    bool auto_frame = false;
    bool is_active = false;
    bool is_cancelled = false;

    eng::Signal<DialogueHandle*> finished;
    eng::Signal<const eng::StringName&> node_changed;
    // Wakes a conversation that waited in the foreground queue.
    eng::Signal<> slot_granted;
};

}  // namespace quib
