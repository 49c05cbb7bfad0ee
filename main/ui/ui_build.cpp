/*
 * Builds a menu backdrop by adding the dimmer first and the panel after it, so the panel draws on
 * top; both are laid out once, from the size the screen has at the call.
 */
#include "main/ui/ui_build.h"

#include "engine/ui/color_rect.h"
#include "main/ui/nine_patch/nine_patch_panel.h"

namespace quib {

NinePatchPanel* add_dimmed_panel(eng::Control& screen, double dim_alpha, UiColor colour, eng::Vector2 panel_size) {
    auto* dim = add_unique<eng::ColorRect>(screen, screen, "Dim");
    dim->set_color({0, 0, 0, dim_alpha});
    dim->set_size(screen.get_size());
    dim->set_mouse_filter(eng::MouseFilter::STOP);
    auto* panel = add_unique<NinePatchPanel>(screen, screen, "Panel");
    panel->set_by_id = colour;
    // On a 1000 by 600 screen, a 400 by 200 panel lands at (300, 200).
    panel->set_position((screen.get_size() - panel_size) / 2.0);
    panel->set_size(panel_size);
    return panel;
}

}  // namespace quib
