/*
 * Draws a board with two wheels, shaped by the name of the current animation. Playing an animation
 * only stores its track, name and loop flag and asks for a redraw.
 */
#include "main/unit/mount/mount_sprite.h"

#include "engine/render/canvas.h"

namespace quib {

namespace {

const eng::Color DeckColor{0.85, 0.35, 0.2, 1.0};
const eng::Color WheelColor{0.15, 0.15, 0.18, 1.0};

}  // namespace

void MountSprite::play(int track, const std::string& animation, bool loop) {
    current_track = track;
    current_animation = animation;
    looping = loop;
    queue_redraw();
}

void MountSprite::_draw(eng::Canvas& canvas) {
    // Side-on the board is long; seen from above or below it is short.
    const bool side_on = current_animation == "left" || current_animation == "right";
    // Half sizes round the node's origin: side-on the board is 36 by 8 with wheels at x -14 and
    // 14, and for any other name 16 by 12 with wheels at -4 and 4.
    const double half_length = side_on ? 18.0 : 8.0;
    const double half_width = side_on ? 4.0 : 6.0;
    canvas.draw_rounded_rect({{-half_length, -half_width}, {2.0 * half_length, 2.0 * half_width}}, DeckColor,
                             3.0);
    canvas.draw_circle({-half_length + 4.0, half_width}, 2.5, WheelColor);
    canvas.draw_circle({half_length - 4.0, half_width}, 2.5, WheelColor);
}

}  // namespace quib
