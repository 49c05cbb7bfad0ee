/*
 * Builds the mouse sprite once, in _ready, from the button chosen by then, so a later change to
 * mouse_to_use does not restyle it.
 */
#include "main/ui/glyph/input_mouse.h"

#include "main/ui/glyph/glyph_art.h"

namespace quib {

std::string InputMouse::skin_for(Mice mice) {
    switch (mice) {
        case MIDDLE: return "M";
        case RIGHT: return "R";
        default: return "L";
    }
}

void InputMouse::_ready() {
    skin_ = skin_for(mouse_to_use);
    set_sprite_data(glyph_art::make_mouse_data(skin_));
    set_animation(0, "idle", true);
}

}  // namespace quib
