/*
 * An inline constant, so all includers share one tag object.
 */
#pragma once

#include "main/log_tag.h"

namespace quib {

inline constexpr LogTag PropsLog{"[Props]"};

}  // namespace quib
