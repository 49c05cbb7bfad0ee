/*
 * Builds and runs an editor for the custom palette, with a row for each colour slot and one shared
 * picker. The caller hands in the existing colours through opened_with, and _ready then builds the
 * rows from them and selects the first slot to edit. A picker change goes to the selected slot's
 * entry and swatch and out through color_changed; a reset removes the entry and reports the
 * default instead. Changes that the code itself makes to the picker are kept out of this path by a
 * flag.
 */
#include "main/menu/pause/theme_customize_popup.h"

#include "engine/ui/box_container.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/scroll_container.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"

namespace quib {

namespace {

constexpr eng::Vector2 PanelSize{1240, 720};
constexpr int RowGap = 12;

// "BUTTON_ACCEPT" -> "Button Accept".
std::string words_of(std::string_view key) {
    std::string out;
    bool start = true;
    for (char c : key) {
        if (c == '_') {
            out += ' ';
            start = true;
            continue;
        }
        // The first letter of a word is copied as it is, so the key must already be in capitals.
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        out += start ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        start = false;
    }
    return out;
}

}  // namespace

std::string ThemeCustomizePopup::slot_label(UiColor slot) {
    // The listed slots have fixed labels. Any other slot gets one made from its name, so a new
    // slot has a readable label without a case here.
    switch (slot) {
        case UiColor::BUTTON: return "Button";
        case UiColor::MENU_OUTER: return "Menu Outer";
        case UiColor::MENU_INNER: return "Menu Inner";
        case UiColor::ACCENT: return "Accent";
        case UiColor::BACKDROP: return "Backdrop";
        case UiColor::POPUP: return "Popup";
        case UiColor::INFO_BADGE: return "Info Badge";
        case UiColor::DIALOGUE: return "Dialogue";
        case UiColor::DIALOGUE_NAMEPLATE: return "Dialogue Nameplate";
        default: return words_of(ThemeGlob::slot_name(slot));
    }
}

ThemeCustomizePopup::ThemeCustomizePopup() {
    set_name("ThemeCustomizePopup");
    // The horizontal offset is -(1240 - 860) / 2 - 60 = -250: centred over a width of 860, then
    // moved 60 further left.
    set_position({-(PanelSize.x - 860) / 2.0 - 60, -150});
    set_size(PanelSize);
    auto* panel = add_unique<NinePatchPanel>(*this, *this, "Panel");
    panel->set_by_id = UiColor::POPUP;
    panel->set_size(PanelSize);
    auto* scroll = add_unique<eng::ScrollContainer>(*this, *this, "RowsScroll");
    scroll->set_position({24, 24});
    // The width comes from the three columns plus gaps and 40 extra: 240 + 140 + 110 + 48 + 40 =
    // 578. The height of 672 leaves 24 above and below.
    scroll->set_size({LABEL_WIDTH + SWATCH_WIDTH + RESET_BUTTON_WIDTH + 4 * RowGap + 40, PanelSize.y - 48});
    rows_ = add_unique<eng::VBoxContainer>(*this, *scroll, "RowsHolder");
    rows_->set_h_size_flags(eng::SizeFlags::EXPAND_FILL);
    rows_->add_theme_constant_override("separation", 4);
    editing_label_ = add_unique<QuibTextLabel>(*this, *this, "EditingLabel");
    editing_label_->set_font_size_id(FontGlob::SMALL);
    editing_label_->set_position({600, 24});
    editing_label_->set_size({600, 56});
    editing_label_->set_mouse_filter(eng::MouseFilter::IGNORE);
    picker_ = add_unique<eng::ColorPicker>(*this, *this, "ColorPicker");
    picker_->set_position({600, 96});
    picker_->set_size({560, 480});
    picker_->set_focus_mode(eng::FocusMode::ALL);
    close_button_ = add_unique<NinePatchButton>(*this, *this, "CloseButton");
    close_button_->set_button_text("Done");
    close_button_->set_by_id = UiColor::BUTTON_ACCEPT;
    close_button_->font_size_id = FontGlob::X_SMALL;
    close_button_->set_focus_mode(eng::FocusMode::ALL);
    // The corner is at (996, 636), so with a size of 220 by 60 the button ends 24 short of the
    // panel's right and bottom edges.
    close_button_->set_position({PanelSize.x - 244, PanelSize.y - 84});
    close_button_->set_size({220, 60});
}

ThemeCustomizePopup::~ThemeCustomizePopup() = default;

void ThemeCustomizePopup::opened_with(const std::map<int, eng::Color>& custom_overrides) {
    // Edits change this copy alone. The caller learns of them through color_changed.
    overrides_ = custom_overrides;
}

eng::Color ThemeCustomizePopup::current_color(UiColor slot) const {
    // The custom colour wins, then the default palette, and a slot found in neither is white.
    if (auto it = overrides_.find(static_cast<int>(slot)); it != overrides_.end()) return it->second;
    const UiColorMap& defaults = ThemeGlob::DefaultUiColorMap();
    auto it = defaults.find(slot);
    return it == defaults.end() ? eng::Color{1, 1, 1, 1} : it->second;
}

void ThemeCustomizePopup::_ready() {
    // Rows are made in slot order, and the three arrays are filled at the same index, so a slot's
    // number finds its label, swatch and reset button.
    for (int i = 0; i < UiColorCount; ++i) {
        const auto slot = static_cast<UiColor>(i);
        auto* row = rows_->create_child<eng::HBoxContainer>();
        row->set_custom_minimum_size({0, ROW_HEIGHT});
        row->add_theme_constant_override("separation", RowGap);
        auto* label = row->create_child<QuibTextLabel>(slot_label(slot));
        // Two lines at most, so the long slot names fit their column.
        label->set_font_size_id(FontGlob::X_SMALL);
        label->set_custom_minimum_size({LABEL_WIDTH, ROW_HEIGHT});
        label->set_autowrap(true);
        label->set_mouse_filter(eng::MouseFilter::IGNORE);
        label->set_modulate(LABEL_COLOR_IDLE);
        auto* swatch = row->create_child<NinePatchButton>();
        swatch->set_button_text("");
        swatch->set_custom_minimum_size({SWATCH_WIDTH, 48});
        swatch->set_h_size_flags(eng::SizeFlags::EXPAND_FILL);
        swatch->set_v_size_flags(eng::SizeFlags::SHRINK_CENTER);
        swatch->should_override_id = true;
        swatch->set_color_to_use(current_color(slot));
        swatch->set_focus_mode(eng::FocusMode::ALL);
        auto* reset = row->create_child<NinePatchButton>();
        reset->set_button_text("Reset");
        reset->font_size_id = FontGlob::MINI;
        reset->set_by_id = UiColor::BUTTON_NEUTRAL;
        reset->set_custom_minimum_size({RESET_BUTTON_WIDTH, 48});
        reset->set_v_size_flags(eng::SizeFlags::SHRINK_CENTER);
        reset->set_focus_mode(eng::FocusMode::ALL);
        // The slot is captured by value, so each button keeps the slot of its own row after the
        // loop has moved on.
        swatch->pressed.connect(this, [this, slot] { select_slot(slot); });
        reset->pressed.connect(this, [this, slot] { reset_slot(slot); });
        labels_[static_cast<size_t>(i)] = label;
        swatches_[static_cast<size_t>(i)] = swatch;
        resets_[static_cast<size_t>(i)] = reset;
    }
    picker_->color_changed.connect(this, &ThemeCustomizePopup::on_picker_changed);
    // The deletion is queued because the button sending this signal is itself a child of the
    // popup.
    close_button_->pressed.connect(this, [this] { queue_free(); });
    // Must come after the loop, since select_slot recolours the label of every row and would meet
    // null pointers before that.
    select_slot(UiColor::BUTTON);
    swatch(UiColor::BUTTON)->grab_focus();
}

void ThemeCustomizePopup::set_picker_quietly(eng::Color colour) {
    // While the flag is up, on_picker_changed ignores whatever the picker announces. Without it,
    // merely selecting a slot could record its default as a custom colour and have it saved.
    setting_picker_ = true;
    picker_->set_pick_color(colour);
    setting_picker_ = false;
}

void ThemeCustomizePopup::select_slot(UiColor slot) {
    selected_slot_ = static_cast<int>(slot);
    // All labels are repainted, so the earlier selection loses its highlight without having to be
    // remembered.
    for (int i = 0; i < UiColorCount; ++i)
        labels_[static_cast<size_t>(i)]->set_modulate(i == selected_slot_ ? LABEL_COLOR_SELECTED
                                                                          : LABEL_COLOR_IDLE);
    editing_label_->set_text("Editing: " + slot_label(slot));
    set_picker_quietly(current_color(slot));
}

void ThemeCustomizePopup::on_picker_changed(eng::Color colour) {
    // Ignores changes made by set_picker_quietly, and changes that arrive before a slot is
    // selected, when the index is still -1.
    if (selected_slot_ < 0 || setting_picker_) return;
    overrides_[selected_slot_] = colour;
    swatches_[static_cast<size_t>(selected_slot_)]->set_color_to_use(colour);
    color_changed.emit(selected_slot_, colour);
}

void ThemeCustomizePopup::reset_slot(UiColor slot) {
    const int index = static_cast<int>(slot);
    // Has to be erased before current_color is called, or the lookup would return the colour being
    // reset.
    overrides_.erase(index);
    const eng::Color fallback = current_color(slot);
    swatches_[static_cast<size_t>(index)]->set_color_to_use(fallback);
    // The picker shows the selected slot only, so resetting another row leaves it alone.
    if (selected_slot_ == index) set_picker_quietly(fallback);
    color_changed.emit(index, fallback);
}

}  // namespace quib
