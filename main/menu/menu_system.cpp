#include "main/menu/menu_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "main/glob.h"
#include "main/main.h"
#include "main/menu/menu_glob.h"
#include "main/ui/ui_glob.h"

namespace quib {

MenuSystem::MenuSystem() {
    set_name(NodeName);
    pause_layer = create_child<eng::CanvasLayer>();
    pause_layer->set_name("PauseLayer");
    full_holder = create_child<eng::Node>();
    full_holder->set_name("FullHolder");
    // The pause key must also close the pause menu while the tree is paused.
    set_process_mode(eng::Node::ProcessMode::ALWAYS);
}

void MenuSystem::_ready() {
    set_layer(Main::MENU);
    pause_layer->set_layer(Main::PAUSE);
    set_process(true);
}

void MenuSystem::_process(double) {
    // The pause key may share its key with "ui_cancel": a modal screen that is up, or closed by
    // this very press, has the press.
    if (ModalPopup::any_open() || ModalPopup::cancel_consumed_this_frame()) return;
    if (eng::Input::get().is_action_just_pressed("pause")) toggle_pause_menu();
}

void MenuSystem::toggle_pause_menu() {
    ++pause_toggles;
    MenuGlob::Log.warning("the pause menu is not built yet");
}

void MenuSystem::add_custom_menu(std::unique_ptr<eng::Node> menu_inst, eng::Signal<>& close_signal) {
    if (!menu_inst) return;
    full_holder->add_child(std::move(menu_inst));
    close_signal.connect(this, &MenuSystem::pop_menu_from_stack, eng::ConnectFlags::ONE_SHOT);
    if (++active_menu_count == 1) {
        show_select_button_enabled = false;
        show_select_button_visible = false;
    }
}

void MenuSystem::pop_menu_from_stack() {
    if (active_menu_count == 0) return;
    if (--active_menu_count == 0) {
        show_select_button_enabled = true;
        show_select_button_visible = true;
    }
}

void MenuSystem::clear_menus() {
    active_menu_count = 0;
    std::vector<const eng::Node*> spare;
    for (auto& ref : ignored_nodes) {
        if (ref) spare.push_back(ref.get());
    }
    Glob::free_children(*full_holder, spare);
}

void MenuSystem::reset_active_system_vars() {
    show_select_button_enabled = false;
    show_select_button_visible = false;
    clear_menus();
}

}  // namespace quib
