#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/box_container.h"

namespace quib {

struct DialogueResponse;
class DialogueResponseButton;

// A column of response buttons with a focus chain that stops at both ends.
class QuibDialogueResponsesMenu : public eng::VBoxContainer {
public:
    QuibDialogueResponsesMenu();
    std::string get_class_name() const override { return "QuibDialogueResponsesMenu"; }

    // Rebuilds the buttons; the first takes the focus a frame later.
    eng::Task<void> set_responses(std::vector<const DialogueResponse*> responses,
                                  std::vector<std::pair<std::string, std::string>> substitutions);
    const std::vector<DialogueResponseButton*>& buttons() const { return buttons_; }

    // The index, in the list given, of the response chosen.
    eng::Signal<int> response_selected;

private:
    std::vector<DialogueResponseButton*> buttons_;
};

}  // namespace quib
