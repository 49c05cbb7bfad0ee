#pragma once

#include <string_view>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace eng {
class Control;
}

namespace quib {

class NinePatchButton;
class PauseMenu;

// The menu layers: the select hub's button, the pause menu, and the full-screen custom menus.
class MenuSystem : public eng::CanvasLayer {
public:
    // Its name under the root scene, which every lookup finds it by.
    static constexpr std::string_view NodeName = "MenuSystem";
    static constexpr const char* FeedbackMenuScene = "main/menu/feedback/feedback_menu";
    MenuSystem();
    ~MenuSystem() override;

    // The panel that pauses the game, toggled by the "pause" action.
    PauseMenu* pause_menu = nullptr;
    eng::CanvasLayer* pause_layer = nullptr;
    eng::Control* full_holder = nullptr;
    // Opens the select hub; hidden while a full-screen menu is up.
    NinePatchButton* show_select_button = nullptr;
    // Children of the holder that clearing keeps.
    std::vector<eng::WeakRef<eng::Node>> ignored_nodes;
    int active_menu_count = 0;
    int pause_toggles = 0;

    bool is_show_select_button_shown() const;

    // Shows the menu in the holder and counts it as open until `close_signal` fires.
    void add_custom_menu(std::unique_ptr<eng::Node> menu_inst, eng::Signal<>& close_signal);
    void pop_menu_from_stack();
    void clear_menus();
    // Hides and disables the show-select button and closes every custom menu.
    virtual void reset_active_system_vars();
    // The pause menu opens or closes.
    virtual void toggle_pause_menu();

protected:
    void _ready() override;
    void _process(double delta) override;

private:
    void set_show_select_button_shown(bool shown);
};

}  // namespace quib
