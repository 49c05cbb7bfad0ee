#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace eng {
class Node;
}

namespace quib {

class DialogueDef;

// One running conversation: its titles, variables and speakers, and its end.
class DialogueHandle {
public:
    std::shared_ptr<const DialogueDef> def;
    eng::StringName start_title;
    eng::StringName end_title;
    eng::Dictionary vars;
    std::vector<std::pair<std::string, std::string>> substitutions;
    std::map<eng::StringName, eng::WeakRef<eng::Node>> speakers;
    bool blocking = false;
    bool compact = false;
    bool auto_frame = false;
    bool is_active = false;
    bool is_cancelled = false;

    eng::Variant get_var(const eng::StringName& name, const eng::Variant& def_value = {}) const {
        return vars.get(eng::Variant(name), def_value);
    }
    void set_var(const eng::StringName& name, const eng::Variant& value) {
        vars.set(eng::Variant(name), value);
    }
    // The line on screen, and a choice it offers, finish first.
    void cancel() { is_cancelled = true; }

    eng::Signal<DialogueHandle*> finished;
    eng::Signal<const eng::StringName&> node_changed;
    // Wakes a conversation that waited in the foreground queue.
    eng::Signal<> slot_granted;
    // The walk's wake-up from the box or balloon showing its line: the answer, or -1 when the
    // surface went away first.
    eng::Signal<int> surface_done;
};

}  // namespace quib
