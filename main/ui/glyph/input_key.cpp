/*
 * Shows a keyboard key as an animated cap with its letter drawn on top. Setting the name picks the
 * artwork and starts the intro; its completion starts the idle and glow loops that are switched
 * on. Intro, idle, glow and outro have their own tracks, and `on_animation_completed` chains them
 * by track number. The closing path runs from a single glow to the outro, then the signal, then
 * the optional freeing.
 */
#include "main/ui/glyph/input_key.h"

#include <cctype>

#include "engine/render/canvas.h"
#include "engine/render/font.h"
#include "main/ui/glyph/glyph_art.h"

namespace quib {

InputKey::InputKey() { animation_completed.connect(this, &InputKey::on_animation_completed); }

// One data object serves every key, which is why `set_from_string` can tell by comparing
// references whether it is already in use.
SpriteDataRef InputKey::key_data() {
    static const SpriteDataRef data = glyph_art::make_key_data("key");
    return data;
}

SpriteDataRef InputKey::spacebar_data() {
    static const SpriteDataRef data = glyph_art::make_key_data(SpacebarName);
    return data;
}

void InputKey::_ready() { set_from_string(key_skin_name); }

void InputKey::set_from_string(const std::string& string_name) {
    key_skin_name = string_name;
    if (string_name == SpacebarName) {
        set_sprite_data(spacebar_data());
        // An empty skin means no letter is drawn on the cap.
        skin_.clear();
    } else {
        if (get_sprite_data() != key_data()) set_sprite_data(key_data());
        skin_ = string_name;
    }
    // Back to the setup pose, shown at once.
    clear_tracks();
    update(0.0);
    set_animation(INIT, "init", false);
    if (skip_init) idle_complete();
}

void InputKey::idle_complete() {
    if (should_idle) set_animation(IDLE, "idle", true);
    if (should_glow) set_animation(GLOW, "glow", true);
}

void InputKey::do_single_idle() { set_animation(IDLE, "idle", false); }

void InputKey::do_single_glow() { set_animation(GLOW, "glow", false); }

// The flag must be set before the glow can complete, because the completion handler reads it to
// start the outro.
void InputKey::do_single_glow_and_close() {
    close_after_glow = true;
    do_single_glow();
}

void InputKey::on_animation_completed(int track, const std::string&, bool) {
    switch (track) {
        case INIT: idle_complete(); break;
        case GLOW:
            if (close_after_glow) set_animation(DEINIT, "deinit", false);
            break;
        case DEINIT:
            // Emitted before the freeing is queued, so listeners still find the key alive.
            deinit_complete.emit();
            if (free_on_deinit) queue_free();
            break;
        default: break;
    }
}

void InputKey::_draw_over_slot(eng::Canvas& canvas, const std::string& slot, const SpriteFrame& frame) {
    if (slot != "cap" || skin_.empty()) return;
    // The letter rides on the cap's face, which sits lower while the key is pressed.
    const eng::FontRef& font = glyph_art::key_font();
    if (!font) return;
    std::string label = skin_;
    // The cast to unsigned char is required, as `toupper` is undefined for negative values. It
    // works byte by byte, so "esc" becomes "ESC".
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Longer names use the smaller size to fit the cap: "ESC" gets 14, "E" gets 20.
    const int size = label.size() > 1 ? 14 : 20;
    const double width = font->get_string_width(label, size);
    // Half the width to the left centres the text, and 0.4 of the ascent puts the baseline below
    // the face's centre so that capitals look centred. A press moves `overlay_y` from -7 to -2,
    // lowering the letter by 5. The frame's alpha fades it with the cap.
    canvas.draw_string(font, {-width * 0.5, frame.overlay_y + font->get_ascent(size) * 0.4}, label, size,
                       eng::Color(0.16, 0.12, 0.09, frame.alpha));
}

}  // namespace quib
