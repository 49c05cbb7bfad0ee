#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"

namespace eng {
class AudioStreamPlayer;
class Control;
class Polygon2D;
}  // namespace eng

namespace quib {

class DialogueHandle;
struct DialogueNode;
struct DialogueResponse;
class NinePatchPanel;
class QuibDialogueLabel;
class QuibDialogueResponsesMenu;
class QuibTextLabel;

// The screen-space dialogue panel for speakers without a place in the world: name plate, typed
// line, a marker inviting the player on, an optional voice clip, and the responses as buttons.
class Balloon : public eng::CanvasLayer {
public:
    static constexpr double _AUTO_ADVANCE_PER_CHAR = 0.04;
    static constexpr double _AUTO_ADVANCE_MIN = 1.2;
    static constexpr int Layer = 8;

    Balloon();
    std::string get_class_name() const override { return "Balloon"; }

    std::string next_action = "ui_accept";
    std::string skip_action = "ui_cancel";
    // Set by the runner before the balloon enters the tree.
    std::shared_ptr<DialogueHandle> handle;
    bool is_foreground = true;

    // Shows one line; ends when it has typed and held. The answer is always 0.
    eng::Task<int> display_node(const DialogueNode* node, bool wait_for_advance = true);
    // The index of the chosen response among those given.
    eng::Task<int> show_responses(std::vector<const DialogueResponse*> responses);

    bool is_waiting() const { return waiting_; }
    eng::Control* panel() const;
    QuibDialogueLabel* dialogue_label() const { return label_; }
    QuibTextLabel* character_label() const { return name_plate_; }
    QuibDialogueResponsesMenu* responses_menu() const { return menu_; }
    eng::Polygon2D* progress() const { return progress_; }

protected:
    void _ready() override;
    void _process(double delta) override;
    void _unhandled_input(eng::InputEvent& event) override;

private:
    void on_panel_input(eng::InputEvent& event);
    eng::Task<void> play_voice(std::string path);
    void focus_panel();

    NinePatchPanel* panel_ = nullptr;
    QuibTextLabel* name_plate_ = nullptr;
    QuibDialogueLabel* label_ = nullptr;
    QuibDialogueResponsesMenu* menu_ = nullptr;
    eng::Polygon2D* progress_ = nullptr;
    eng::AudioStreamPlayer* voice_player_ = nullptr;
    const DialogueNode* line_ = nullptr;
    bool waiting_ = false;
    bool choice_follows_ = false;
    // Between the start and the end of a line or a choice: only then does the balloon take input.
    bool showing_ = false;
    eng::Signal<> advance_requested_;
    eng::Signal<> voice_done_;
};

}  // namespace quib
