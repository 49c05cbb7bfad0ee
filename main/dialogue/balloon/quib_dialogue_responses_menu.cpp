/*
 * Turns a list of responses into buttons and reports a press as the index into that list. Each
 * call to set_responses replaces the earlier buttons, links the new ones for keyboard movement and
 * then waits a frame to focus the first.
 */
#include "main/dialogue/balloon/quib_dialogue_responses_menu.h"

#include "main/dialogue/balloon/response_button.h"
#include "main/dialogue/dia_glob.h"
#include "main/dialogue/dialogue_node.h"

namespace quib {

QuibDialogueResponsesMenu::QuibDialogueResponsesMenu() {
    set_name("ResponsesMenu");
    add_theme_constant_override("separation", 6);
}

eng::Task<void> QuibDialogueResponsesMenu::set_responses(
    std::vector<const DialogueResponse*> responses,
    std::vector<std::pair<std::string, std::string>> substitutions) {
    for (DialogueResponseButton* old : buttons_) old->queue_free();
    buttons_.clear();
    for (size_t i = 0; i < responses.size(); ++i) {
        auto button = std::make_unique<DialogueResponseButton>();
        // The text must be set before add_child, because the button copies it into its label when
        // it becomes ready.
        button->set_response_text(DiaGlob::process_text(responses[i]->text, substitutions));
        button->set_meta("response", eng::Variant(static_cast<int64_t>(i)));
        button->pressed.connect(this, [this, i] { response_selected.emit(static_cast<int>(i)); });
        buttons_.push_back(static_cast<DialogueResponseButton*>(add_child(std::move(button))));
    }
    // Without buttons there is no front() to focus.
    if (buttons_.empty()) co_return;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // At the ends a button is its own neighbour: of three, the first has itself above and the
        // last itself below.
        DialogueResponseButton* up = buttons_[i > 0 ? i - 1 : 0];
        DialogueResponseButton* down = buttons_[i + 1 < buttons_.size() ? i + 1 : i];
        buttons_[i]->set_focus_neighbor(eng::Side::TOP, up);
        buttons_[i]->set_focus_previous(up);
        buttons_[i]->set_focus_neighbor(eng::Side::BOTTOM, down);
        buttons_[i]->set_focus_next(down);
    }
    // Another call may replace the buttons during the awaited frame, so the first is held weakly
    // and checked again.
    eng::WeakRef<DialogueResponseButton> first(buttons_.front());
    co_await eng::next_frame();
    if (DialogueResponseButton* b = first.get(); b && b->is_inside_tree()) b->grab_focus();
}

}  // namespace quib
