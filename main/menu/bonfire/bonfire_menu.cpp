#include "main/menu/bonfire/bonfire_menu.h"

#include "engine/scene/node_registry.h"
#include "engine/scene/tool_mode.h"
#include "main/menu/menu_glob.h"

namespace quib {

void MenuGlob::register_menu_node_types(eng::NodeRegistry& r) {
    r.add<BonfireMenu, eng::Control>("BonfireMenu").signal("closing", &BonfireMenu::closing);
}

void BonfireMenu::_ready() {
    if (!eng::ToolMode::is_active()) close_soon();
}

eng::Task<void> BonfireMenu::close_soon() {
    // A frame later: whoever opened the menu is waiting on its closing by then.
    co_await eng::next_frame();
    closing.emit();
    queue_free();
}

}  // namespace quib
