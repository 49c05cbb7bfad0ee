/*
 * Builds the code entry popup and turns typed text into an announced session code. The constructor
 * lays out the widgets, and _ready wires their signals. Each edit passes through set_code_text,
 * which stores the raw text, hides the error and refreshes the connect button; submit trims the
 * stored text and emits it. Connecting is left to the listeners of address_submitted, and a
 * failure can be shown through set_error.
 */
#include "main/net/connect_popup.h"

#include <cctype>

#include "engine/ui/label.h"
#include "main/glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_line_edit.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/ui_glob.h"

namespace quib {

namespace {

// The parent owns the new label and the caller only borrows the pointer. The label ignores the
// mouse, so it takes no clicks meant for the controls around it.
eng::Label* caption(eng::Node& parent, const char* name, eng::Vector2 position, eng::Vector2 size, int font_size) {
    auto* label = parent.create_child<eng::Label>();
    label->set_name(name);
    label->set_position(position);
    label->set_size(size);
    label->set_horizontal_alignment(eng::HAlign::CENTER);
    label->add_theme_font_size_override("font_size", font_size);
    label->add_theme_constant_override("outline_size", 4);
    label->add_theme_color_override("font_outline_color", UiGlob::get().get_font_color_from_enum(FontColor::OUTLINE));
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    return label;
}

}  // namespace

ConnectPopup::ConnectPopup() {
    set_name("ConnectPopup");
    set_position({0, 0});
    set_size(Glob::FullGameSizeVector);
    auto* panel = create_child<NinePatchPanel>();
    panel->set_name("Panel");
    panel->set_by_id = UiColor::POPUP;
    panel->set_position({354, 226});
    panel->set_size({700, 340});
    UiGlob::fit_kit_art(*panel);
    caption(*panel, "TitleLabel", {0, 24}, {700, 50}, 34)->set_text("JOIN A CO-OP GAME");
    auto field = std::make_unique<NinePatchLineEdit>();
    field->set_name("CodeLineEdit");
    field->set_position({60, 96});
    field->set_size({580, 64});
    field->font_size_id = FontGlob::SMALL;
    field->set_placeholder("HOST'S SESSION CODE");
    field->set_max_length(64);
    UiGlob::fit_kit_art(*field);
    // Ownership moves to the panel here; field_ is a plain pointer, valid only while the panel
    // keeps the child.
    field_ = static_cast<eng::LineEdit*>(panel->add_child(std::move(field)));
    error_label_ = caption(*panel, "ErrorLabel", {20, 172}, {660, 36}, 20);
    error_label_->add_theme_color_override("font_color", UiGlob::get().get_font_color_from_enum(FontColor::DANGER));
    auto add_button = [panel](const char* name, const char* text, eng::Vector2 position, UiColor colour) {
        auto b = std::make_unique<NinePatchButton>();
        b->set_name(name);
        b->set_position(position);
        b->set_size({240, 64});
        b->set_button_text(text);
        b->font_size_id = FontGlob::X_SMALL;
        b->set_by_id = colour;
        b->apply_font_size();
        UiGlob::fit_kit_art(*b);
        return static_cast<NinePatchButton*>(panel->add_child(std::move(b)));
    };
    // The two buttons sit evenly in the 700 wide panel: 90 to 330 and 370 to 610, which leaves
    // margins of 90 and a gap of 40.
    connect_button_ = add_button("ConnectButton", "CONNECT", {90, 236}, UiColor::BUTTON_ACCEPT);
    close_button_ = add_button("CloseButton", "CLOSE", {370, 236}, UiColor::BUTTON_CANCEL);
}

void ConnectPopup::_ready() {
    ModalPopup::_ready();
    set_default_focus(field_);
    field_->text_changed.connect(this, [this](const std::string& text) { set_code_text(text); });
    // The submitted text is ignored, because text_changed has kept code_text_ current and submit
    // reads that, just as it does for the button.
    field_->text_submitted.connect(this, [this](const std::string&) { submit(); });
    connect_button_->pressed.connect(this, &ConnectPopup::submit);
    close_button_->pressed.connect(this, &ConnectPopup::close);
    // refresh leaves the button alone outside the tree, so this first call gives it its look:
    // disabled as long as no code has been set.
    refresh();
}

// Moves both ends inward past blanks and keeps those in the middle. For "  ab c " of size 7, start
// stops at 2 and end at 6, so substr(2, 4) gives "ab c". In an all-blank text start meets end and
// the result is empty. The casts are needed because isspace is undefined for negative char values.
std::string ConnectPopup::trim(const std::string& text) {
    size_t start = 0;
    size_t end = text.size();
    while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(start, end - start);
}

void ConnectPopup::set_code_text(const std::string& text) {
    code_text_ = text;
    clear_error();
}

void ConnectPopup::submit() {
    const std::string address = trim(code_text_);
    // The field's submit can arrive while the connect button is disabled, so a blank code has to
    // be stopped here as well.
    if (address.empty()) return;
    address_submitted.emit(address);
}

void ConnectPopup::set_error(const std::string& message) {
    error_text_ = message;
    error_visible_ = true;
    refresh();
}

// Only the flag is dropped: error_text() still returns the last message, while the label shows
// nothing.
void ConnectPopup::clear_error() {
    error_visible_ = false;
    refresh();
}

void ConnectPopup::refresh() {
    if (!error_label_) return;
    error_label_->set_text(error_visible_ ? error_text_ : "");
    // The error line is updated even outside the tree, but the button's look changes only inside
    // it.
    if (!connect_button_ || !is_inside_tree()) return;
    if (is_connect_enabled()) {
        UiGlob::enable_button(*connect_button_);
    } else {
        UiGlob::disable_button(*connect_button_);
    }
}

}  // namespace quib
