#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"

namespace eng {
class Control;
class Polygon2D;
class Tween;
}  // namespace eng

namespace quib {

class DialogueDef;
struct DialogueNode;
struct DialogueResponse;
class NinePatchPanel;
class QuibDialogueLabel;
class QuibDialogueResponsesMenu;
class QuibTextLabel;

// A panel with a tail floating over a speaker on the map's interface layer: types the speaker's
// lines, holds each for its time or until the player goes on, and offers the line's responses
// beside itself. Its origin is the tail's tip.
class DialogueSpeechbox : public eng::Node2D {
public:
    static constexpr double _TWEEN_TIME = 0.22;
    static constexpr double _FLIP_HALF_TIME = 0.12;
    static constexpr double _HEAD_OFFSET_PIXELS = 30.0;
    static constexpr double _SLOT_GAP = 240.0;
    static constexpr double _TAIL_HEIGHT = 20.0;
    static constexpr double _AUTO_ADVANCE_PER_CHAR = 0.04;
    static constexpr double _AUTO_ADVANCE_MIN = 1.2;
    static constexpr double _VIEWPORT_MARGIN = 30.0;
    static constexpr double _FLIP_HYSTERESIS = 60.0;
    static constexpr double _RESPONSE_GAP = 24.0;

    DialogueSpeechbox();
    std::string get_class_name() const override { return "DialogueSpeechbox"; }

    // Before the box enters the tree.
    void setup(eng::Node2D* anchor, double height, int slot, std::shared_ptr<const DialogueDef> def);
    void apply_compact_mode();
    // Shows one line; ends when it has typed and held. The answer is always 0.
    eng::Task<int> display_node(const DialogueNode* node,
                                std::vector<std::pair<std::string, std::string>> substitutions, bool blocking,
                                bool wait_for_advance = true);
    // The index of the chosen response among those given.
    eng::Task<int> show_responses(std::vector<const DialogueResponse*> responses,
                                  std::vector<std::pair<std::string, std::string>> substitutions);
    // Shrinks away and frees itself.
    void close();
    uint64_t get_anchor_id() const { return anchor_id_; }

    double anchor_height = 200.0;
    int slot_index = 0;
    bool is_foreground = false;

    bool is_below() const { return below_; }
    bool is_waiting() const { return waiting_; }
    bool is_closing() const { return closing_; }
    bool is_compact() const { return compact_; }
    QuibDialogueLabel* dialogue_label() const { return label_; }
    QuibTextLabel* character_label() const { return name_plate_; }
    QuibDialogueResponsesMenu* responses_menu() const { return menu_; }
    eng::Control* panel() const;
    eng::Polygon2D* tail() const { return tail_; }

protected:
    void _ready() override;
    void _process(double delta) override;
    void _unhandled_input(eng::InputEvent& event) override;

private:
    void follow_anchor();
    void check_orientation();
    void apply_orientation(bool below);
    eng::Task<void> animate_flip(bool below);
    eng::Task<void> pop_in();
    double panel_height() const;

    eng::WeakRef<eng::Node2D> anchor_;
    uint64_t anchor_id_ = 0;
    eng::Vector2 last_anchor_position_;
    std::shared_ptr<const DialogueDef> def_;
    eng::Control* holder_ = nullptr;
    NinePatchPanel* panel_ = nullptr;
    QuibTextLabel* name_plate_ = nullptr;
    QuibDialogueLabel* label_ = nullptr;
    eng::Polygon2D* tail_ = nullptr;
    QuibDialogueResponsesMenu* menu_ = nullptr;
    const DialogueNode* line_ = nullptr;
    bool compact_ = false;
    bool typing_ = false;
    bool waiting_ = false;
    bool closing_ = false;
    bool below_ = false;
    bool popped_in_ = false;
    bool flipping_ = false;
    std::shared_ptr<eng::Tween> flip_tween_;
    eng::Signal<> advance_requested_;
};

}  // namespace quib
