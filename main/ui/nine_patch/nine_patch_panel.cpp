#include "main/ui/nine_patch/nine_patch_panel.h"

#include "engine/ui/color_rect.h"
#include "main/ui/nine_patch/nine_patch_art.h"

namespace quib {

namespace {
// Inside the rim, so the frame's rounded corners stay clean.
constexpr double RectInset = 4.0;
}  // namespace

NinePatchPanel::NinePatchPanel() {
    set_theme(UiGlob::get().main_theme());
    eng::TextureRef texture = nine_patch_art::load(nine_patch_art::PanelFrame);
    set_texture(texture);
    set_patch_margins(nine_patch_art::PanelMargins);
    color_rect_ = create_child<eng::ColorRect>(eng::Color(1, 1, 1));
    color_rect_->set_name("ColorRect");
    color_rect_->set_unique_name_in_owner(true);
    color_rect_->set_anchors_preset(eng::LayoutPreset::FULL_RECT);
    for (eng::Side side : {eng::Side::LEFT, eng::Side::TOP}) color_rect_->set_offset(side, RectInset);
    for (eng::Side side : {eng::Side::RIGHT, eng::Side::BOTTOM}) color_rect_->set_offset(side, -RectInset);
    color_rect_->set_self_modulate(color_);
    frame_ = create_child<eng::NinePatchRect>();
    frame_->set_name("Frame");
    frame_->set_anchors_preset(eng::LayoutPreset::FULL_RECT);
    frame_->set_texture(texture);
    frame_->set_patch_margins(nine_patch_art::PanelMargins);
}

void NinePatchPanel::set_color(eng::Color colour) {
    color_ = colour;
    if (is_inside_tree()) color_rect_->set_self_modulate(colour);
}

void NinePatchPanel::set_rect_visible(bool on) {
    rect_visible_ = on;
    if (is_inside_tree()) color_rect_->set_visible(on);
}

void NinePatchPanel::change_color(eng::Color colour) { color_rect_->set_self_modulate(colour); }

void NinePatchPanel::_ready() {
    if (!should_override_id) color_ = UiGlob::get().get_color_from_enum(set_by_id);
    if (color_rect_->get_self_modulate() != color_) color_rect_->set_self_modulate(color_);
    color_rect_->set_visible(rect_visible_);
    if (!should_override_id) UiGlob::get().palette_changed.connect(this, &NinePatchPanel::on_palette_changed);
}

void NinePatchPanel::on_palette_changed() { set_color(UiGlob::get().get_color_from_enum(set_by_id)); }

}  // namespace quib
