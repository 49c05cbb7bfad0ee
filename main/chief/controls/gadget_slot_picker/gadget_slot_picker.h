/*
 * Declares a dialog for a single decision: create it, connect the three signals, then call setup
 * with the new gadget and the current row. At most one of the signals is emitted, once, after
 * which the node deletes itself, so the owner should not keep a raw pointer to it.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace eng {
class Node2D;
}

namespace quib {

class NinePatchButton;
class QuibTextLabel;

// Asks where a new gadget goes when every slot of its row is full: over a slot, into the stash, or
// nowhere.
class GadgetSlotPicker : public eng::Control {
public:
    static constexpr const char* Scene = "main/chief/controls/gadget_slot_picker/gadget_slot_picker";
    static constexpr const char* HeaderText = "Replace a slot, or stash?";
    static constexpr const char* EmptyText = "EMPTY";

    GadgetSlotPicker();
    std::string get_class_name() const override { return "GadgetSlotPicker"; }

    // Carries the index of the chosen slot, 0 to 3 from left to right.
    eng::Signal<int> slot_chosen;
    eng::Signal<> stash_chosen;
    eng::Signal<> cancelled;

    // An entry of -1 in current_slots means an empty slot; entries after the fourth are not looked
    // at.
    void setup(int incoming_type, const std::vector<int>& current_slots);

    QuibTextLabel* header_label() const { return header_; }
    QuibTextLabel* incoming_label() const { return incoming_label_; }
    // There is no range check here or in slot_button, so i has to lie between 0 and 3.
    QuibTextLabel* slot_label(int i) const { return slot_labels_[static_cast<size_t>(i)]; }
    NinePatchButton* slot_button(int i) const { return slot_buttons_[static_cast<size_t>(i)]; }
    NinePatchButton* stash_button() const { return stash_; }
    NinePatchButton* cancel_button() const { return cancel_; }

private:
    void choose_slot(int slot);
    void choose_stash();
    void cancel();

    QuibTextLabel* header_ = nullptr;
    QuibTextLabel* incoming_label_ = nullptr;
    eng::Node2D* incoming_holder_ = nullptr;
    std::array<QuibTextLabel*, 4> slot_labels_{};
    std::array<eng::Node2D*, 4> slot_holders_{};
    std::array<NinePatchButton*, 4> slot_buttons_{};
    NinePatchButton* stash_ = nullptr;
    NinePatchButton* cancel_ = nullptr;
    // Set by the first choice and not cleared again, so an instance cannot be reused.
    bool done_ = false;
};

}  // namespace quib
