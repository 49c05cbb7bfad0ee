#pragma once

#include <memory>
#include <string>

#include "engine/ui/color_rect.h"
#include "main/theme/theme_glob.h"

namespace quib {

// A plain rectangle in a palette slot's colour (a screen's backdrop and bands), recoloured when the
// palette changes.
class PaletteRect : public eng::ColorRect {
    ENG_CLASS(PaletteRect)
public:
    PaletteRect();
    // The dimmed full-screen backdrop under a menu, which keeps the pointer from the field behind it.
    static std::unique_ptr<PaletteRect> screen_backdrop();
    std::string get_class_name() const override { return "PaletteRect"; }

    UiColor set_by_id = UiColor::MENU_INNER;

protected:
    void _ready() override;

private:
    void on_palette_changed();
};

}  // namespace quib
