#pragma once
// The blackboard names the units' state machines fill in for their trees' tasks, named once: the
// tasks ask for them every tick.

#include "engine/core/variant.h"

namespace quib::task_vars {

inline const eng::StringName& unit_root() {
    static const eng::StringName name("unit_root");
    return name;
}

inline const eng::StringName& battle_formation() {
    static const eng::StringName name("battle_formation");
    return name;
}

}  // namespace quib::task_vars
