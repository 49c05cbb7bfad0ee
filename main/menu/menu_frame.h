#pragma once

#include "engine/ui/box_container.h"
#include "engine/ui/container.h"
#include "engine/ui/margin_container.h"
#include "main/theme/theme_glob.h"
#include "main/ui/font_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"

namespace quib {

// The submenus' frame: a panel of at least `size` centred in `parent`, which catches the pointer so a
// click inside never reaches the backdrop. Returns the column the menu lays its parts in.
inline eng::VBoxContainer* add_menu_frame(eng::Node& owner, eng::Control& parent, eng::Vector2 size) {
    auto* center = parent.create_child<eng::CenterContainer>();
    center->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    center->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* frame = center->create_child<eng::MarginContainer>();
    frame->set_custom_minimum_size(size);
    add_unique<NinePatchPanel>(owner, *frame, "Panel")->set_mouse_filter(eng::MouseFilter::STOP);
    auto* inner = frame->create_child<eng::MarginContainer>();
    inner->set_margins(28, 24, 28, 24);
    inner->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* column = inner->create_child<eng::VBoxContainer>();
    column->add_theme_constant_override("separation", 14);
    return column;
}

// A one-line text of a menu, in the label font of `size`.
inline QuibTextLabel* add_menu_text(eng::Node& owner, eng::Node& parent, const char* name,
                                    FontGlob::FontSize size) {
    auto* label = add_unique<QuibTextLabel>(owner, parent, name);
    label->set_font_size_id(size);
    label->set_fit_content(true);
    label->set_autowrap(false);
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    return label;
}

// A wrapped text of a menu's panel, in the label font of `size`; it never takes the pointer.
inline std::unique_ptr<QuibTextLabel> menu_text(FontGlob::FontSize size) {
    auto label = std::make_unique<QuibTextLabel>();
    label->set_font_size_id(size);
    label->set_autowrap(true);
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    return label;
}

// A menu button in the small font, coloured by `slot`.
inline std::unique_ptr<NinePatchButton> menu_button(const char* caption, UiColor slot,
                                                    eng::FocusMode focus = eng::FocusMode::NONE) {
    auto button = std::make_unique<NinePatchButton>();
    button->set_button_text(caption);
    button->set_by_id = slot;
    button->font_size_id = FontGlob::SMALL;
    button->set_focus_mode(focus);
    return button;
}

}  // namespace quib
