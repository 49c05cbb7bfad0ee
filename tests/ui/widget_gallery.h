#pragma once

#include "engine/core/node.h"
#include "engine/ui/theme.h"

namespace eng::test {

// A screen with one of every interface control, filling the design size.
Node* build_widget_gallery(Node* parent);

// A light parchment theme, to show the kit switching themes live.
ThemeRef make_parchment_theme();

}  // namespace eng::test
