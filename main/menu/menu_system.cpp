/*
 * Builds the menu layers in the constructor, then sets their order and adds the feedback form once
 * in the tree. Each frame it checks the pause key and toggles the pause menu unless a modal popup
 * has a claim on the press. Custom menus go into one holder and are tracked by a count, which
 * decides when the select button is hidden and shown again.
 */
#include "main/menu/menu_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/control.h"
#include "main/glob.h"
#include "main/main.h"
#include "main/menu/menu_glob.h"
#include "main/menu/pause/pause_menu.h"
#include "main/ui/modal_popup.h"
#include "main/ui/nine_patch/nine_patch_button.h"

namespace quib {

MenuSystem::MenuSystem() {
    set_name(NodeName);
    pause_layer = create_child<eng::CanvasLayer>();
    pause_layer->set_name("PauseLayer");
    full_holder = create_child<eng::Control>();
    full_holder->set_name("FullHolder");
    show_select_button = create_child<NinePatchButton>();
    show_select_button->set_name("ShowSelectButton");
    // Over the holder's menus and the select button.
    pause_menu = create_child<PauseMenu>();
    // Hidden until a map goes live.
    set_show_select_button_shown(false);
    // The pause key must also close the pause menu while the tree is paused.
    set_process_mode(eng::Node::ProcessMode::ALWAYS);
}

MenuSystem::~MenuSystem() = default;

void MenuSystem::_ready() {
    set_layer(Main::MENU);
    pause_layer->set_layer(Main::PAUSE);
    set_process(true);
    if (!eng::ResourceLoader::exists(FeedbackMenuScene)) {
        MenuGlob::Log.warning(eng::strf("the feedback form %s is not built yet", FeedbackMenuScene));
        return;
    }
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(FeedbackMenuScene);
    if (std::unique_ptr<eng::Node> form = scene ? scene->instantiate() : nullptr)
        pause_layer->add_child(std::move(form));
    else
        MenuGlob::Log.error(
            eng::strf("the feedback form %s does not load; the pause layer has none", FeedbackMenuScene));
}

bool MenuSystem::is_show_select_button_shown() const {
    return show_select_button->is_visible() && !show_select_button->is_disabled();
}

// Both flags change together, since `is_show_select_button_shown` asks for a button that is
// visible and enabled.
void MenuSystem::set_show_select_button_shown(bool shown) {
    show_select_button->set_disabled(!shown);
    show_select_button->set_visible(shown);
}

void MenuSystem::_process(double) {
    // The pause key may share its key with "ui_cancel": a modal screen that is up, or closed by
    // this very press, has the press.
    if (!eng::Input::get().is_action_just_pressed("pause")) return;
    if (ModalPopup::any_open() || ModalPopup::cancel_consumed_by_this_press()) return;
    toggle_pause_menu();
}

void MenuSystem::toggle_pause_menu() {
    ++pause_toggles;
    pause_menu->toggle();
}

void MenuSystem::add_custom_menu(std::unique_ptr<eng::Node> menu_inst, eng::Signal<>& close_signal) {
    // Leaves before the signal is connected or the count raised, so a null menu cannot keep the
    // select button hidden.
    if (!menu_inst) return;
    full_holder->add_child(std::move(menu_inst));
    // One-shot, so a menu that emits its signal twice is still counted down once.
    close_signal.connect(this, &MenuSystem::pop_menu_from_stack, eng::ConnectFlags::ONE_SHOT);
    // Only the first menu hides the button. With two open the count goes 1, 2, then 1, 0 as they
    // close, and the button returns at 0.
    if (++active_menu_count == 1) set_show_select_button_shown(false);
}

// Keeps the count only; the closed menu's node is not taken out of the holder here.
void MenuSystem::pop_menu_from_stack() {
    // A close signal can still arrive after `clear_menus` has set the count to zero; it must not
    // take the count below that or show the button.
    if (active_menu_count == 0) return;
    if (--active_menu_count == 0) set_show_select_button_shown(true);
}

void MenuSystem::clear_menus() {
    active_menu_count = 0;
    std::vector<const eng::Node*> spare;
    // The references are weak, so a kept node that has since been freed is skipped.
    for (auto& ref : ignored_nodes) {
        if (ref) spare.push_back(ref.get());
    }
    Glob::free_children(*full_holder, spare);
}

// `clear_menus` does not touch the button, so it stays hidden afterwards, unlike when the last
// menu closes by its signal.
void MenuSystem::reset_active_system_vars() {
    set_show_select_button_shown(false);
    clear_menus();
}

}  // namespace quib
