#pragma once

#include <string>

#include "engine/core/node2d.h"

namespace quib {

// The animated icon of an effect key, shown on plates and popups; it has no behaviour of its own.
class EffectIcon : public eng::Node2D {
public:
    std::string get_class_name() const override { return "EffectIcon"; }
    // The icon scene it was made from; its animation plays once skeletal sprites are drawn.
    std::string scene_path;
};

}  // namespace quib
