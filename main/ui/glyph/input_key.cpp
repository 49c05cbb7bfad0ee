#include "main/ui/glyph/input_key.h"

namespace quib {

InputKey::InputKey() { animation_completed.connect(this, &InputKey::on_animation_completed); }

void InputKey::_ready() { set_from_string(key_skin_name); }

void InputKey::set_from_string(const std::string& string_name) {
    key_skin_name = string_name;
    if (string_name == SpacebarName) {
        set_skin_name("");
        if (get_figure_path() != SpacebarFigurePath) set_figure_path(SpacebarFigurePath);
    } else {
        if (get_figure_path() != KeyFigurePath) set_figure_path(KeyFigurePath);
        set_skin_name(string_name);
    }
    eng::AnimationState* state = get_animation_state();
    if (!state) return;
    // The new look shows at once.
    set_to_setup_pose();
    state->update(0.0);
    state->set_animation(INIT, "init", false);
    refresh_pose();
    if (skip_init) idle_complete();
}

void InputKey::idle_complete() {
    eng::AnimationState* state = get_animation_state();
    if (!state) return;
    if (should_idle) state->set_animation(IDLE, "idle", true);
    if (should_glow) state->set_animation(GLOW, "glow", true);
}

void InputKey::do_single_idle() {
    if (eng::AnimationState* state = get_animation_state()) state->set_animation(IDLE, "idle", false);
}

void InputKey::do_single_glow() {
    if (eng::AnimationState* state = get_animation_state()) state->set_animation(GLOW, "glow", false);
}

void InputKey::do_single_glow_and_close() {
    close_after_glow = true;
    do_single_glow();
}

void InputKey::on_animation_completed(const eng::TrackEntryRef&, int track) {
    switch (track) {
        case INIT: idle_complete(); break;
        case GLOW:
            if (close_after_glow) {
                if (eng::AnimationState* state = get_animation_state())
                    state->set_animation(DEINIT, "deinit", false);
            }
            break;
        case DEINIT:
            deinit_complete.emit();
            if (free_on_deinit) queue_free();
            break;
        default: break;
    }
}

}  // namespace quib
