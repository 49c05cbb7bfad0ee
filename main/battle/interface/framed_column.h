#pragma once

#include "engine/ui/box_container.h"
#include "engine/ui/margin_container.h"
#include "main/ui/font_glob.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"

namespace quib {

// A framed column in the middle of `parent`, for the battle's popups to lay their parts in. The frame
// grows with the column: both fill a bare margin box whose size the column sets.
inline eng::VBoxContainer* build_framed_column(eng::Node& owner, eng::Control& parent, double width) {
    auto* center = parent.create_child<eng::CenterContainer>();
    center->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    center->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* frame = center->create_child<eng::MarginContainer>();
    frame->set_margins(0, 0, 0, 0);
    frame->set_custom_minimum_size({width, 0.0});
    auto* panel = add_unique<NinePatchPanel>(owner, *frame, "Panel");
    panel->set_mouse_filter(eng::MouseFilter::STOP);
    auto* padding = frame->create_child<eng::MarginContainer>();
    padding->set_margins(32, 28, 32, 28);
    padding->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* column = padding->create_child<eng::VBoxContainer>();
    column->add_theme_constant_override("separation", 18);
    return column;
}

// A centred, wrapping text line of the column that grows with its text.
inline QuibTextLabel* add_column_label(eng::Node& owner, eng::Control& column, const char* name,
                                       FontGlob::FontSize size) {
    auto* label = add_unique<QuibTextLabel>(owner, column, name);
    label->set_font_size_id(size);
    label->set_fit_content(true);
    label->set_autowrap(true);
    label->set_horizontal_alignment(eng::HAlign::CENTER);
    return label;
}

}  // namespace quib
