#include "main/ui/modal_info_popup.h"

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/rich_text_label.h"
#include "main/ui/ui_build.h"

namespace quib {

ModalInfoPopup::ModalInfoPopup() {
    set_name("ModalInfoPopup");
    // The nine-patch panel and button of the interface kit take these places when they land.
    auto* center = create_child<eng::CenterContainer>();
    center->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    center->set_mouse_filter(eng::MouseFilter::IGNORE);
    panel_ = add_unique<eng::PanelContainer>(*this, *center, "Panel");
    panel_->set_custom_minimum_size({640, 0});
    auto* margin = panel_->create_child<eng::MarginContainer>();
    margin->set_margins(28, 24, 28, 24);
    auto* column = margin->create_child<eng::VBoxContainer>();
    column->add_theme_constant_override("separation", 16);
    title_ = add_unique<eng::RichTextLabel>(*this, *column, "TitleLabel");
    title_->set_fit_content(true);
    title_->set_horizontal_alignment(eng::HAlign::CENTER);
    title_->add_theme_font_size_override("normal_font_size", 38);
    description_ = add_unique<eng::RichTextLabel>(*this, *column, "DescriptionLabel");
    description_->set_fit_content(true);
    description_->set_autowrap(true);
    description_->add_theme_font_size_override("normal_font_size", 24);
    holder_ = add_unique<eng::MarginContainer>(*this, *column, "DisplaySceneHolder");
    close_button_ = add_unique<eng::Button>(*this, *column, "CloseButton");
    close_button_->set_text("Close");
    close_button_->set_focus_mode(eng::FocusMode::ALL);
    close_button_->set_h_size_flags(eng::SizeFlags::SHRINK_CENTER);
    close_button_->set_custom_minimum_size({200, 48});
}

void ModalInfoPopup::_ready() {
    ModalPopup::_ready();
    close_button_->pressed.connect(this, [this] { close(); });
}

void ModalInfoPopup::configure(const std::string& title, const std::string& description,
                               DisplayScene display_scene) {
    title_->set_text(title);
    description_->set_text(description);
    if (eng::Node* old = display_.get()) old->queue_free();
    display_ = nullptr;
    std::unique_ptr<eng::Node> display = display_scene ? display_scene() : nullptr;
    if (display) {
        display_ = holder_->add_child(std::move(display));
        holder_->show();
    } else {
        holder_->hide();
    }
    set_default_focus(close_button_);
}

void ModalInfoPopup::close() {
    if (eng::Node* display = display_.get()) display->queue_free();
    display_ = nullptr;
    ModalPopup::close();
}

}  // namespace quib
