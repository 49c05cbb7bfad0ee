#pragma once

#include <string>

#include "engine/core/signal.h"
#include "main/glob.h"

namespace quib {

class DialogueHandle;

// Runs dialogues; blocking ones take the foreground one at a time, in queue order.
class DiaGlob {
public:
    static DiaGlob& get();

    DebugCommands DEBUG_COMMANDS;

    bool has_active_blocking() const { return active_blocking_; }
    // The text wrapped in the bracket tag with that attribute and quoted value: [attr='v']text[/attr].
    static std::string wrap_with_val(const std::string& attribute, const std::string& value,
                                     const std::string& text);

    eng::Signal<DialogueHandle*> foreground_started;
    eng::Signal<DialogueHandle*> foreground_finished;

private:
    DiaGlob() = default;
    bool active_blocking_ = false;
};

}  // namespace quib
