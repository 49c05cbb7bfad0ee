#pragma once

#include <string>

#include "engine/anim/skeletal_sprite.h"

namespace quib {

// The animated icon of an effect key, shown on plates, popups and over a staggered unit. It has no
// behaviour of its own: its scene picks the icon's skin and starts its loop.
class EffectIcon : public eng::SkeletalSprite {
public:
    std::string get_class_name() const override { return "EffectIcon"; }
    // The icon scene it was made from.
    std::string scene_path;
};

}  // namespace quib
