#pragma once

#include <string>

#include "engine/ui/progress_bar.h"

namespace quib {

// The game's textured bar (health, stagger, speed, overcast, energy, experience, cooldowns): a dark
// well, a light fill its owner tints through tint_progress, and a rim over both.
class NinePatchProgressBar : public eng::TextureProgressBar {
public:
    NinePatchProgressBar();
    std::string get_class_name() const override { return "NinePatchProgressBar"; }
};

}  // namespace quib
