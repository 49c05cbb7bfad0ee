/*
 * Declares the palette editor and the arrays that tie a colour slot to its row of controls.
 * Selection, edits and resets all work on a private map of custom colours, and the owner follows
 * them through the color_changed signal.
 */
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/core/class_info.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"
#include "main/theme/theme_glob.h"

namespace eng {
class ColorPicker;
class VBoxContainer;
}  // namespace eng

namespace quib {

class NinePatchButton;
class QuibTextLabel;

// The custom palette's editor: one row per colour slot, a picker for the selected one, and a reset per row.
class ThemeCustomizePopup : public eng::Control {
    ENG_CLASS(ThemeCustomizePopup)
public:
    // The three widths also decide how wide the scrolling area is, so changing one moves both the
    // rows and the space around them.
    static constexpr int ROW_HEIGHT = 56;
    static constexpr int LABEL_WIDTH = 240;
    static constexpr int SWATCH_WIDTH = 140;
    static constexpr int RESET_BUTTON_WIDTH = 110;
    static constexpr eng::Color LABEL_COLOR_IDLE{1, 1, 1, 1};
    static constexpr eng::Color LABEL_COLOR_SELECTED{1.0, 0.93, 0.55, 1.0};

    ThemeCustomizePopup();
    ~ThemeCustomizePopup() override;
    std::string get_class_name() const override { return "ThemeCustomizePopup"; }

    // Static, so a slot's label can be had without a popup.
    static std::string slot_label(UiColor slot);
    // A copy of the custom colours; called before the popup enters the tree.
    void opened_with(const std::map<int, eng::Color>& custom_overrides);

    void select_slot(UiColor slot);
    void reset_slot(UiColor slot);
    void on_picker_changed(eng::Color colour);

    int selected_slot() const { return selected_slot_; }
    eng::ColorPicker* picker() const { return picker_; }
    QuibTextLabel* editing_label() const { return editing_label_; }
    // This accessor and the two below index the arrays unchecked: the slot must be under
    // UiColorCount, and the result is null until _ready has built the rows.
    NinePatchButton* swatch(UiColor slot) const { return swatches_[static_cast<size_t>(slot)]; }
    NinePatchButton* reset_button(UiColor slot) const { return resets_[static_cast<size_t>(slot)]; }
    QuibTextLabel* row_label(UiColor slot) const { return labels_[static_cast<size_t>(slot)]; }
    NinePatchButton* close_button() const { return close_button_; }
    const std::map<int, eng::Color>& overrides() const { return overrides_; }

    // Carries the slot number and its new colour. Sent for picker edits and for resets, but not
    // when a slot is merely selected.
    eng::Signal<int, eng::Color> color_changed;

protected:
    void _ready() override;

private:
    eng::Color current_color(UiColor slot) const;
    void set_picker_quietly(eng::Color colour);

    // Holds only slots with a custom colour. One that is absent falls back to the default palette.
    std::map<int, eng::Color> overrides_;
    // Indexed by the numeric value of UiColor. The rows own nothing through these pointers.
    std::array<NinePatchButton*, UiColorCount> swatches_{};
    std::array<NinePatchButton*, UiColorCount> resets_{};
    std::array<QuibTextLabel*, UiColorCount> labels_{};
    // -1 means that no slot is selected yet, and _ready ends that by selecting BUTTON.
    int selected_slot_ = -1;
    // True only while set_picker_quietly is changing the picker.
    bool setting_picker_ = false;
    eng::VBoxContainer* rows_ = nullptr;
    QuibTextLabel* editing_label_ = nullptr;
    eng::ColorPicker* picker_ = nullptr;
    NinePatchButton* close_button_ = nullptr;
};

}  // namespace quib
