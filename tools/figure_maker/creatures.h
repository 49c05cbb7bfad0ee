#pragma once

#include "tools/figure_maker/look.h"
#include "tools/figure_maker/rig.h"

namespace figure_maker {

// A figure on a rig of its own (the beaker, the skull trap), with every animation the game plays.
Rig build_creature(const Look& look);

}  // namespace figure_maker
