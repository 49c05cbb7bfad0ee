/*
 * Builds a dialog that shows an incoming gadget above the four slots of a row and reports where it
 * should go. The constructor lays out fixed controls, and setup fills them in and locks what may
 * not be replaced. Each choice goes through a method that checks done_, emits its signal and
 * queues the node for deletion. The picker itself changes no gadget data; that is left to the
 * listener.
 */
#include "main/chief/controls/gadget_slot_picker/gadget_slot_picker.h"

#include "engine/core/node2d.h"
#include "main/chief/chief_gadget.h"
#include "main/chief/gadgets/ui/gadget_icons.h"
#include "main/glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"

namespace quib {

namespace {

constexpr eng::Vector2 PanelSize{560.0, 330.0};
constexpr double SlotWidth = 110.0;

QuibTextLabel* label_at(eng::Node& owner, eng::Control& parent, const std::string& name, eng::Vector2 at,
                        double width) {
    auto* label = add_unique<QuibTextLabel>(owner, parent, name);
    label->set_font_size_id(FontGlob::X_MINI);
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    label->set_position(at);
    label->set_size({width, 28.0});
    return label;
}

}  // namespace

GadgetSlotPicker::GadgetSlotPicker() {
    set_name("GadgetSlotPicker");
    set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* panel = add_unique<NinePatchPanel>(*this, *this, "Panel");
    panel->set_anchors_preset(eng::LayoutPreset::CENTER);
    // Centres the panel in a 1408 by 792 area: (704, 396) minus half the panel, (280, 165), gives
    // (424, 231).
    panel->set_position(eng::Vector2(1408, 792) * 0.5 - PanelSize * 0.5);
    panel->set_size(PanelSize);
    header_ = label_at(*this, *panel, "HeaderLabel", {20, 18}, PanelSize.x - 40);
    incoming_holder_ = add_unique<eng::Node2D>(*this, *panel, "IncomingHolder");
    incoming_holder_->set_position({PanelSize.x / 2 - 40, 80});
    incoming_label_ = label_at(*this, *panel, "IncomingLabel", {PanelSize.x / 2, 66}, 120);
    for (int i = 0; i < 4; ++i) {
        // Slots are 130 apart, so they start at x = 20, 150, 280 and 410, and the last one ends at
        // 520 within the 560 panel.
        const double x = 20 + i * (SlotWidth + 20);
        auto* button = add_unique<NinePatchButton>(*this, *panel, "Slot" + std::to_string(i));
        button->set_button_text("");
        button->set_position({x, 120});
        button->set_size({SlotWidth, 100});
        slot_buttons_[static_cast<size_t>(i)] = button;
        // Captures i by value, because the loop variable is gone by the time the button is
        // pressed.
        button->pressed.connect(this, [this, i] { choose_slot(i); });
        auto* holder = add_unique<eng::Node2D>(*this, *panel, "SlotHolder" + std::to_string(i));
        // The holder is a point and not a box, so it sits at the middle of the button's width, 55
        // to the right of its left edge.
        holder->set_position({x + SlotWidth / 2, 160});
        slot_holders_[static_cast<size_t>(i)] = holder;
        slot_labels_[static_cast<size_t>(i)] =
            label_at(*this, *panel, "SlotLabel" + std::to_string(i), {x, 226}, SlotWidth);
    }
    stash_ = add_unique<NinePatchButton>(*this, *panel, "StashButton");
    stash_->set_button_text("STASH");
    // The two lower buttons lie evenly about the panel's middle at 280: this one spans 110 to 260,
    // the other 300 to 450.
    stash_->set_position({PanelSize.x / 2 - 170, 270});
    stash_->set_size({150, 40});
    stash_->pressed.connect(this, &GadgetSlotPicker::choose_stash);
    cancel_ = add_unique<NinePatchButton>(*this, *panel, "CancelButton");
    cancel_->set_button_text("CANCEL");
    cancel_->set_position({PanelSize.x / 2 + 20, 270});
    cancel_->set_size({150, 40});
    cancel_->pressed.connect(this, &GadgetSlotPicker::cancel);
}

// Clears the old icons before adding new ones, so a repeated call replaces the contents instead of
// piling them up.
void GadgetSlotPicker::setup(int incoming_type, const std::vector<int>& current_slots) {
    header_->set_text(std::string("[center]") + HeaderText + "[/center]");
    Glob::free_children(*incoming_holder_);
    if (auto icon = GadgetIcon::make(incoming_type, false)) incoming_holder_->add_child(std::move(icon));
    incoming_label_->set_text(ChiefGadget::get_shorthand(incoming_type));
    for (int i = 0; i < 4; ++i) {
        const size_t at = static_cast<size_t>(i);
        Glob::free_children(*slot_holders_[at]);
        // A row shorter than four counts as empty in its missing slots, which avoids reading past
        // its end.
        const int type = at < current_slots.size() ? current_slots[at] : -1;
        NinePatchButton* button = slot_buttons_[at];
        if (type == -1) {
            // Dimmed but still enabled: an empty slot is a valid target here, unlike in the
            // diamond, where empty slots cannot be pressed.
            button->set_self_modulate(eng::Color(1, 1, 1, 0.3));
            slot_labels_[at]->set_text(std::string("[center]") + EmptyText + "[/center]");
        } else {
            if (auto icon = GadgetIcon::make(type, false)) slot_holders_[at]->add_child(std::move(icon));
            slot_labels_[at]->set_text("[center]" + ChiefGadget::get_shorthand(type) + "[/center]");
            button->set_self_modulate(eng::Color(1, 1, 1, 1));
        }
        // A key item already in a slot may not be replaced, so its button is disabled and ignores
        // the mouse too.
        const bool locked = type != -1 && ChiefGadget::is_key_item(type);
        button->set_disabled(locked);
        button->set_mouse_filter(locked ? eng::MouseFilter::IGNORE : eng::MouseFilter::STOP);
    }
    // An incoming key item may not be stashed either, which leaves an unlocked slot or cancelling.
    stash_->set_visible(!ChiefGadget::is_key_item(incoming_type));
    // Gives focus to the first slot that is not locked. With slots 0 and 1 locked, slot 2 gets it;
    // with all four locked, no slot does.
    for (NinePatchButton* button : slot_buttons_) {
        if (!button->is_disabled()) {
            button->grab_focus();
            break;
        }
    }
}

// The node lives on for a moment after queue_free, so a second press could still arrive. The flag
// lets only the first choice through, and it is set before the signal so that a listener cannot
// trigger another one.
void GadgetSlotPicker::choose_slot(int slot) {
    if (done_) return;
    done_ = true;
    slot_chosen.emit(slot);
    queue_free();
}

// Shares done_ with the other two outcomes, so stashing cannot follow a slot choice.
void GadgetSlotPicker::choose_stash() {
    if (done_) return;
    done_ = true;
    stash_chosen.emit();
    queue_free();
}

// Tells the listener about the refusal explicitly, so that it is not left waiting for an answer.
void GadgetSlotPicker::cancel() {
    if (done_) return;
    done_ = true;
    cancelled.emit();
    queue_free();
}

}  // namespace quib
