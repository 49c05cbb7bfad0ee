#pragma once

#include "main/glob.h"

namespace quib::field_battle {

// The battle as the field's screens see it, which give way while one runs. Defined beside the root
// scene, which knows the battle, so the interface folder need not.
bool is_active();
GlobSignal<>& started();
GlobSignal<>& ended();

}  // namespace quib::field_battle
