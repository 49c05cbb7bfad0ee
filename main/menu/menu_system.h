#pragma once

#include "engine/core/node.h"

namespace quib {

// Holds the menu stack, the pause menu and the show-select button.
class MenuSystem : public eng::Node {
public:
    int open_menu_count = 0;
    bool show_select_button_enabled = false;

    // Hides and disables the show-select button and closes every open menu.
    virtual void reset_active_system_vars();
};

}  // namespace quib
