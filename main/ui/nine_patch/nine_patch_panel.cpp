/*
 * Builds a panel from a tint rectangle and a frame drawn over it, and keeps the wanted tint in
 * color_. set_color and set_rect_visible only store their value outside the tree; _ready then
 * applies it. Unless should_override_id is set by then, _ready replaces color_ with the colour of
 * the set_by_id slot and subscribes to palette changes.
 */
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
    color_rect_ = nine_patch_art::add_tint_rect(*this, RectInset, color_);
    frame_ = nine_patch_art::add_frame(*this, "Frame", texture, nine_patch_art::PanelMargins);
}

void NinePatchPanel::set_color(eng::Color colour) {
    color_ = colour;
    if (is_inside_tree()) color_rect_->set_self_modulate(colour);
}

void NinePatchPanel::set_rect_visible(bool on) {
    rect_visible_ = on;
    if (is_inside_tree()) color_rect_->set_visible(on);
}

// Leaves color_ as it was, so get_color may differ from the tint on screen.
void NinePatchPanel::change_color(eng::Color colour) { color_rect_->set_self_modulate(colour); }

void NinePatchPanel::_ready() {
    if (!should_override_id) color_ = UiGlob::get().get_color_from_enum(set_by_id);
    if (color_rect_->get_self_modulate() != color_) color_rect_->set_self_modulate(color_);
    color_rect_->set_visible(rect_visible_);
    if (!should_override_id) UiGlob::get().palette_changed.connect(this, &NinePatchPanel::on_palette_changed);
}

void NinePatchPanel::on_palette_changed() { set_color(UiGlob::get().get_color_from_enum(set_by_id)); }

}  // namespace quib
