#include "main/menu/menu_system.h"

namespace quib {

void MenuSystem::reset_active_system_vars() {
    show_select_button_enabled = false;
    open_menu_count = 0;
}

}  // namespace quib
