#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "main/glob.h"

namespace quib {

class DialogueHandle;

// Runs dialogues; blocking ones take the foreground one at a time, in queue order.
class DiaGlob {
public:
    static constexpr LogTag Log{"[Dialogue]"};
    static DiaGlob& get();

    DebugCommands DEBUG_COMMANDS;

    // The foreground and its queue live in the non-player character system; without one no
    // conversation takes the foreground.
    bool has_active_blocking() const { return foreground_handle() != nullptr; }
    DialogueHandle* foreground_handle() const;
    // The text wrapped in the bracket tag with that attribute and quoted value: [attr='v']text[/attr].
    static std::string wrap_with_val(const std::string& attribute, const std::string& value,
                                     const std::string& text);

    // Takes the foreground, at once when it is free, else after the conversations queued before it.
    eng::Task<void> acquire_foreground(DialogueHandle* handle);
    // Hands the foreground to the next queued conversation, or frees it.
    void release_foreground(DialogueHandle* handle);

    eng::Signal<DialogueHandle*> foreground_started;
    eng::Signal<DialogueHandle*> foreground_finished;

private:
    DiaGlob() = default;
};

}  // namespace quib
