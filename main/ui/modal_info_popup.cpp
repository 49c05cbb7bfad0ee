/*
 * Builds a modal popup with a title, a text, an optional display and a close button. The
 * constructor creates the fixed controls, _ready connects the button, and configure fills in the
 * texts and puts a freshly made display into holder_. The holder owns that display while display_
 * refers to it, so both configure and close queue the node for freeing and clear the reference.
 */
#include "main/ui/modal_info_popup.h"

#include "engine/ui/box_container.h"
#include "engine/ui/margin_container.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"

namespace quib {

namespace {
constexpr double PanelWidth = 640.0;
}  // namespace

ModalInfoPopup::ModalInfoPopup() {
    set_name("ModalInfoPopup");
    auto* center = create_child<eng::CenterContainer>();
    center->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    // This container covers the whole popup, so it lets the mouse through instead of catching
    // clicks beside the panel.
    center->set_mouse_filter(eng::MouseFilter::IGNORE);
    panel_ = add_unique<NinePatchPanel>(*this, *center, "Panel");
    panel_->set_by_id = UiColor::POPUP;
    panel_->set_custom_minimum_size({PanelWidth, 0});
    content_ = panel_->create_child<eng::MarginContainer>();
    content_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    content_->set_mouse_filter(eng::MouseFilter::IGNORE);
    content_->set_margins(28, 24, 28, 24);
    // The panel is no container: it grows with its text and display, and the centre keeps it centred.
    content_->minimum_size_changed.connect(this, [this] {
        // Only the height follows the content: a minimum height of 300 gives a panel of 640 by
        // 300. The width is stated again because the call sets both.
        panel_->set_custom_minimum_size({PanelWidth, content_->get_combined_minimum_size().y});
    });
    auto* column = content_->create_child<eng::VBoxContainer>();
    column->set_mouse_filter(eng::MouseFilter::IGNORE);
    column->add_theme_constant_override("separation", 16);
    auto label = [this, column](const char* name, FontGlob::FontSize size) {
        auto* l = add_unique<QuibTextLabel>(*this, *column, name);
        l->set_font_size_id(size);
        l->set_fit_content(true);
        l->set_mouse_filter(eng::MouseFilter::IGNORE);
        return l;
    };
    title_ = label("TitleLabel", FontGlob::MED);
    title_->set_horizontal_alignment(eng::HAlign::CENTER);
    description_ = label("DescriptionLabel", FontGlob::X_SMALL);
    description_->set_autowrap(true);
    holder_ = add_unique<eng::MarginContainer>(*this, *column, "DisplaySceneHolder");
    close_button_ = add_unique<NinePatchButton>(*this, *column, "CloseButton");
    close_button_->set_button_text("CLOSE");
    close_button_->set_by_id = UiColor::BUTTON_CANCEL;
    close_button_->font_size_id = FontGlob::X_SMALL;
    close_button_->set_focus_mode(eng::FocusMode::ALL);
    close_button_->set_h_size_flags(eng::SizeFlags::SHRINK_CENTER);
    close_button_->set_custom_minimum_size({200, 52});
}

void ModalInfoPopup::_ready() {
    ModalPopup::_ready();
    // This goes through the close of this class, so the display is let go along with the popup.
    close_button_->pressed.connect(this, [this] { close(); });
}

void ModalInfoPopup::configure(const std::string& title, const std::string& description,
                               DisplayScene display_scene) {
    title_->set_text(title);
    description_->set_text(description);
    // queue_free puts off the deletion, so the old display can still be in the holder when the new
    // one is added. The reference is cleared at once so that close does not act on the outgoing
    // node.
    if (eng::Node* old = display_.get()) old->queue_free();
    display_ = nullptr;
    // An empty function and one that returns null come to the same: there is no display, and the
    // holder is hidden so that it takes no room in the column.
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
    // Let go before the base class closes the popup. A display shown again later has to come from
    // a new call to configure.
    if (eng::Node* display = display_.get()) display->queue_free();
    display_ = nullptr;
    ModalPopup::close();
}

}  // namespace quib
