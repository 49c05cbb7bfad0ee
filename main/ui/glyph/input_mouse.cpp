#include "main/ui/glyph/input_mouse.h"

namespace quib {

InputMouse::InputMouse() { set_figure_path(MouseFigurePath); }

std::string InputMouse::skin_for(Mice mice) {
    switch (mice) {
        case MIDDLE: return "M";
        case RIGHT: return "R";
        default: return "L";
    }
}

void InputMouse::_ready() {
    set_skin_name(skin_for(mouse_to_use));
    // The lit button clicks now and then, so the prompt reads as a press.
    if (eng::AnimationState* state = get_animation_state()) state->set_animation(0, "idle", true);
    refresh_pose();
}

}  // namespace quib
