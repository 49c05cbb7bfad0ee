#pragma once

#include "tools/figure_maker/look.h"
#include "tools/figure_maker/rig.h"

namespace figure_maker {

// Every animation the game plays on a unit figure, made for this look.
void add_animations(const Look& look, Rig& rig);

}  // namespace figure_maker
