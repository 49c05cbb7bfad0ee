#pragma once

#include <string>

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/math.h"

namespace quib {

// The animated icon of an effect key, shown on plates and popups; it has no behaviour of its own.
// Until an icon's figure is drawn, it shows a small badge in its effect's colour.
class EffectIcon : public eng::SkeletalSprite {
public:
    static constexpr double BadgeRadius = 9.0;

    std::string get_class_name() const override { return "EffectIcon"; }
    // The icon scene it was made from.
    std::string scene_path;
    eng::Color badge_color{1.0, 1.0, 1.0, 1.0};

    void _draw(eng::Canvas& canvas) override;
};

}  // namespace quib
