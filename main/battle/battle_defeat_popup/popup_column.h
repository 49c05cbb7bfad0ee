#pragma once

#include "engine/ui/box_container.h"
#include "engine/ui/margin_container.h"
#include "main/ui/modal_popup.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/ui_build.h"

namespace quib {

// The framed column in the middle of the screen that the after-battle popups lay their parts in.
inline eng::VBoxContainer* build_popup_column(ModalPopup& popup, double width) {
    auto* center = popup.create_child<eng::CenterContainer>();
    center->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    center->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* panel = add_unique<NinePatchPanel>(popup, *center, "Panel");
    panel->set_custom_minimum_size({width, 0.0});
    auto* margin = panel->create_child<eng::MarginContainer>();
    margin->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    margin->set_margins(32, 28, 32, 28);
    auto* column = margin->create_child<eng::VBoxContainer>();
    column->add_theme_constant_override("separation", 18);
    return column;
}

}  // namespace quib
