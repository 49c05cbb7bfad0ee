/*
 * Colours a rectangle from the palette slot in set_by_id, first in _ready and again on every
 * palette_changed signal, so a slot changed in between shows only at the next one.
 */
#include "main/ui/palette_rect.h"

#include "main/glob.h"
#include "main/ui/ui_glob.h"

namespace quib {

PaletteRect::PaletteRect() { set_mouse_filter(eng::MouseFilter::IGNORE); }

std::unique_ptr<PaletteRect> PaletteRect::screen_backdrop() {
    auto backdrop = std::make_unique<PaletteRect>();
    backdrop->set_by_id = UiColor::BACKDROP;
    backdrop->set_size(Glob::FullGameSizeVector);
    // Replaces the IGNORE set by the constructor.
    backdrop->set_mouse_filter(eng::MouseFilter::STOP);
    return backdrop;
}

void PaletteRect::_ready() {
    on_palette_changed();
    UiGlob::get().palette_changed.connect(this, &PaletteRect::on_palette_changed);
}

void PaletteRect::on_palette_changed() { set_color(UiGlob::get().get_color_from_enum(set_by_id)); }

}  // namespace quib
