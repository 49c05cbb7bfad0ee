/*
 * Draws an effect's icon as its skeletal figure, or as a plain round badge when there is no
 * figure.
 */
#include "main/effect/effect_icon.h"

#include "engine/render/canvas.h"

namespace quib {

void EffectIcon::_draw(eng::Canvas& canvas) {
    if (get_figure()) {
        eng::SkeletalSprite::_draw(canvas);
        return;
    }
    // Drawn first, so that it shows as a rim 2 units wide around the badge.
    canvas.draw_circle({0.0, 0.0}, BadgeRadius + 2.0, eng::Color(0.08, 0.06, 0.1, 0.9));
    canvas.draw_circle({0.0, 0.0}, BadgeRadius, badge_color);
}

}  // namespace quib
