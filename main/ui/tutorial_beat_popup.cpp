/*
 * The constructor builds the card's whole node tree with its optional parts hidden, and _ready
 * reads the public fields to decide which of them show, starts the growth tween and wires the
 * buttons. So show_speed, show_heat and speed_source have to be set before the popup enters the
 * tree. Texts may come sooner or later, because the setters store them and apply_texts copies them
 * to the widgets once ready_ is true. Either button emits its signal and then queues the popup for
 * deletion.
 */
#include "main/ui/tutorial_beat_popup.h"

#include "engine/core/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/margin_container.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"
#include "main/unit/unit_info.h"

namespace quib {

namespace {
constexpr double PanelWidth = 520.0;
}  // namespace

TutorialBeatPopup::TutorialBeatPopup() {
    set_name("TutorialBeatPopup");
    set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* center = create_child<eng::CenterContainer>();
    center->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    center->set_mouse_filter(eng::MouseFilter::IGNORE);
    panel_ = add_unique<NinePatchPanel>(*this, *center, "Panel");
    panel_->set_by_id = UiColor::POPUP;
    panel_->set_custom_minimum_size({PanelWidth, 0});
    auto* margin = panel_->create_child<eng::MarginContainer>();
    margin->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    margin->set_mouse_filter(eng::MouseFilter::IGNORE);
    margin->set_margins(28, 22, 28, 22);
    // The panel's height is copied from its content by hand: each change of the margin's minimum
    // size, such as a longer message, sets a new height while the width stays at PanelWidth.
    margin->minimum_size_changed.connect(this, [this, margin] {
        panel_->set_custom_minimum_size({PanelWidth, margin->get_combined_minimum_size().y});
    });
    auto* column = margin->create_child<eng::VBoxContainer>();
    column->set_mouse_filter(eng::MouseFilter::IGNORE);
    column->add_theme_constant_override("separation", 14);
    message_ = add_unique<QuibTextLabel>(*this, *column, "MessageLabel");
    message_->set_font_size_id(FontGlob::MED);
    message_->set_fit_content(true);
    message_->set_autowrap(true);
    message_->set_horizontal_alignment(eng::HAlign::CENTER);
    message_->set_mouse_filter(eng::MouseFilter::IGNORE);
    speed_bar_ = add_unique<NinePatchProgressBar>(*this, *column, "SpdBar");
    // The bar is 520 - 80 = 440 wide, which fits the 520 - 2 * 28 = 464 left between the side
    // margins.
    speed_bar_->set_custom_minimum_size({PanelWidth - 80, 22});
    speed_bar_->set_h_size_flags(eng::SizeFlags::SHRINK_CENTER);
    speed_bar_->hide();
    auto* heat = add_unique<QuibTextLabel>(*this, *column, "HeatIcon");
    heat->set_font_size_id(FontGlob::SMALL);
    heat->set_fit_content(true);
    heat->set_horizontal_alignment(eng::HAlign::CENTER);
    heat->set_text("\xe2\x97\x8f HEAT TARGET \xe2\x97\x8f");
    heat->set_self_modulate({1.0, 0.45, 0.2, 1});
    heat_icon_ = heat;
    heat_icon_->hide();
    auto* buttons = column->create_child<eng::HBoxContainer>();
    buttons->set_alignment(eng::BoxAlignment::CENTER);
    buttons->add_theme_constant_override("separation", 18);
    auto button = [this, buttons](const char* name, const char* text, UiColor color) {
        auto* b = add_unique<NinePatchButton>(*this, *buttons, name);
        b->set_button_text(text);
        b->set_by_id = color;
        b->font_size_id = FontGlob::X_SMALL;
        b->set_focus_mode(eng::FocusMode::ALL);
        b->set_custom_minimum_size({170, 50});
        return b;
    };
    dismiss_ = button("DismissButton", "GOT IT", UiColor::BUTTON_ACCEPT);
    // Held weakly, unlike dismiss_, because _ready frees this button in a speed lesson while the
    // card lives on.
    show_again_ = eng::WeakRef<NinePatchButton>(button("ShowAgainButton", "AGAIN", UiColor::BUTTON_CANCEL));
}

void TutorialBeatPopup::_ready() {
    eng::Control::_ready();
    // Scaling runs about the pivot, so half the panel's size makes the card open from its middle
    // and not from its top left corner.
    panel_->set_pivot_offset(panel_->get_custom_minimum_size() * 0.5);
    panel_->set_scale({0, 0});
    auto grow = create_tween();
    grow->tween_property<eng::Vector2>(
        panel_, [this] { return panel_->get_scale(); },
        [this](const eng::Vector2& s) { panel_->set_scale(s); }, eng::Vector2(1, 1), GrowTime);
    if (show_speed) {
        if (NinePatchButton* again = show_again_.get()) again->queue_free();
        // queue_free leaves the button alive for a while, so the reference is cleared at once; the
        // connection below and apply_texts then find no button.
        show_again_ = {};
        if (UnitInfo* info = speed_source.get()) speed_bar_->set_max(info->max_speed);
        follow_speed();
        speed_bar_->show();
    }
    if (show_heat) heat_icon_->show();
    // The signal goes out before queue_free, so listeners still have a live popup to read.
    dismiss_->pressed.connect(this, [this] {
        dismissed.emit();
        queue_free();
    });
    if (NinePatchButton* again = show_again_.get())
        again->pressed.connect(this, [this] {
            show_again_requested.emit();
            queue_free();
        });
    ready_ = true;
    // Texts given before this point were only stored, so they reach the widgets here.
    apply_texts();
    set_process(show_speed);
    dismiss_->grab_focus();
}

void TutorialBeatPopup::_process(double) { follow_speed(); }

void TutorialBeatPopup::follow_speed() {
    // If the unit is gone, the bar stays at the last value it showed.
    if (UnitInfo* info = speed_source.get()) speed_bar_->set_value(info->current_speed);
}

void TutorialBeatPopup::set_message(const std::string& text) {
    pending_message_ = text;
    if (ready_) apply_texts();
}

void TutorialBeatPopup::set_button_labels(const std::string& dismiss_text,
                                          const std::string& show_again_text) {
    pending_dismiss_ = dismiss_text;
    pending_show_again_ = show_again_text;
    if (ready_) apply_texts();
}

void TutorialBeatPopup::apply_texts() {
    message_->set_text(pending_message_);
    // An empty label keeps the text the constructor gave the button, whereas an empty message is
    // written and clears the label.
    if (!pending_dismiss_.empty()) dismiss_->set_button_text(pending_dismiss_);
    NinePatchButton* again = show_again_.get();
    if (!pending_show_again_.empty() && again && !again->is_queued_for_deletion())
        again->set_button_text(pending_show_again_);
}

}  // namespace quib
