/*
 * Declares the control that pauses the game and the calls its buttons need. It keeps plain
 * pointers to its title, button holder, confirmation holder, controls page and settings page,
 * which the accessors hand out as they are. toggle() and toggle_pause_menu share one path, and the
 * lobby popup is the one node held through a weak reference.
 */
#pragma once

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "engine/ui/control.h"

namespace quib {

class NinePatchButton;
class NinePatchPanel;
class QuibTextLabel;
class SettingsMenu;

// The panel that pauses the game: resume, the controls, the settings, the co-op lobby and quitting.
class PauseMenu : public eng::Control {
    ENG_CLASS(PauseMenu)
public:
    enum QuitButton { MENU, DESKTOP };
    static constexpr const char* LobbyPopupScene = "main/net/lobby_popup";
    static constexpr const char* PausedTitle = "PAUSED";
    static constexpr const char* ConfirmTitle = "ARE YOU SURE?";

    PauseMenu();
    ~PauseMenu() override;
    std::string get_class_name() const override { return "PauseMenu"; }

    // Passes neither argument, so forced_state stays false and this is the unforced path.
    void toggle() { toggle_pause_menu(); }
    // Forced: the tree's pause and the panel's visibility both become `forced_off`.
    void toggle_pause_menu(bool forced_state = false, bool forced_off = false);
    void return_to_menu();

    void resume();
    void open_controls();
    void close_controls();
    void open_settings();
    void close_settings();
    void quit_to_menu();
    void quit_to_desktop();
    void cancel_quit();
    void confirm_quit();
    void open_lobby();

    // Starts as MENU, so reading it before a choice is made still gives a valid value.
    QuitButton quit_button_chosen = MENU;

    NinePatchButton* button(const std::string& name) const;
    QuibTextLabel* title() const { return title_; }
    eng::Control* button_holder() const { return button_holder_; }
    eng::Control* confirmation_holder() const { return confirmation_holder_; }
    eng::Control* controls_rect() const { return controls_rect_; }
    eng::Control* settings_rect() const { return settings_rect_; }
    SettingsMenu* settings_menu() const { return settings_; }

protected:
    void _ready() override;

private:
    void trap_focus(bool on);
    void hide_confirmation();
    void show_confirmation();
    void on_lobby_closed();

    // These pointers are null until the nodes are assigned, and the accessors above do not check
    // them.
    QuibTextLabel* title_ = nullptr;
    eng::Control* button_holder_ = nullptr;
    eng::Control* confirmation_holder_ = nullptr;
    eng::Control* controls_rect_ = nullptr;
    eng::Control* settings_rect_ = nullptr;
    SettingsMenu* settings_ = nullptr;
    // A weak reference does not keep the popup alive, so test it before each use.
    eng::WeakRef<eng::Node> lobby_popup_;
};

}  // namespace quib
