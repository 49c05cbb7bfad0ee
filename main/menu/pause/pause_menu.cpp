/*
 * Builds the pause screen in code and switches between its views: the main row of buttons, the
 * controls list, the settings and the quit confirmation. The views share one panel, so opening one
 * hides the row and closing it brings the row back, with focus moved to a visible button each
 * time. `toggle_pause_menu` keeps the tree's pause, the menu's visibility and the focus trap in
 * step. A quit is carried out in two steps: the chosen kind is remembered, and the confirm button
 * then acts on it.
 */
#include "main/menu/pause/pause_menu.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui.h"
#include "main/dialogue/dia_glob.h"
#include "main/menu/menu_glob.h"
#include "main/menu/pause/settings_menu.h"
#include "main/ui/modal_popup.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {

constexpr eng::Vector2 Screen{1408, 792};
constexpr eng::Vector2 PanelSize{940, 640};

// The keys the game answers to, as the controls panel lists them.
constexpr const char* ControlsText =
    "[b]Field[/b]\n"
    "W A S D or the arrow keys — walk\n"
    "Left mouse button (held) — walk towards the pointer\n"
    "E or Space — talk, use, pick up\n"
    "Q — use the gadget    G — next gadget slot\n"
    "Tab — the select menu\n\n"
    "[b]Battle[/b]\n"
    "1 to 5 — play a card of the chief\n"
    "R / F — next / previous target    T — switch the targeted side\n"
    "I — initiative queue    P — unit plates\n\n"
    "[b]Anywhere[/b]\n"
    "Escape — pause, or close the open window\n"
    "Enter — press the focused button    arrow keys or Tab — move the focus\n"
    "F1 — send feedback    F11 — fullscreen";

// The name is what `button` later looks up, so it has to be unique within the owner as well as
// match the strings used in `_ready` and the handlers.
NinePatchButton* make_button(eng::Node& owner, eng::Node& parent, std::string_view name, const char* text,
                             UiColor colour) {
    auto* b = add_unique<NinePatchButton>(owner, parent, name);
    b->set_button_text(text);
    b->set_by_id = colour;
    b->font_size_id = FontGlob::SMALL;
    b->set_focus_mode(eng::FocusMode::ALL);
    b->set_custom_minimum_size({380, 60});
    b->set_h_size_flags(eng::SizeFlags::SHRINK_CENTER);
    return b;
}

// Makes a centred box at a fixed place in the panel. It ignores the mouse itself, as it covers a
// wide area around the buttons it holds.
template <class Box>
Box* box_at(eng::Node& owner, eng::Node& parent, std::string_view name, eng::Vector2 pos, eng::Vector2 size) {
    auto* box = add_unique<Box>(owner, parent, name);
    box->set_position(pos);
    box->set_size(size);
    box->set_alignment(eng::BoxAlignment::CENTER);
    box->add_theme_constant_override("separation", 14);
    box->set_mouse_filter(eng::MouseFilter::IGNORE);
    return box;
}

}  // namespace

PauseMenu::PauseMenu() {
    set_name("PauseMenu");
    set_position({0, 0});
    set_size(Screen);
    // The menu answers while the tree it paused stands still.
    set_process_mode(eng::Node::ProcessMode::ALWAYS);
    auto* panel = add_dimmed_panel(*this, 0.55, UiColor::MENU_OUTER, PanelSize);
    title_ = add_unique<QuibTextLabel>(*this, *panel, "MenuMainLabel", PausedTitle);
    title_->set_font_size_id(FontGlob::LARGE);
    title_->set_horizontal_alignment(eng::HAlign::CENTER);
    title_->set_position({0, 24});
    title_->set_size({PanelSize.x, 70});
    title_->set_mouse_filter(eng::MouseFilter::IGNORE);

    // Six buttons 60 high with five gaps of 14 need 430 of the 500, so centring puts them from
    // about y 145 to 575.
    button_holder_ = box_at<eng::VBoxContainer>(*this, *panel, "ButtonHolder", {0, 110}, {PanelSize.x, 500});
    make_button(*this, *button_holder_, "Resume", "RESUME", UiColor::BUTTON_ACCEPT);
    make_button(*this, *button_holder_, "Controls", "CONTROLS", UiColor::BUTTON_INFO);
    make_button(*this, *button_holder_, "Settings", "SETTINGS", UiColor::BUTTON_INFO);
    make_button(*this, *button_holder_, "OpenLobbyButton", "CO-OP LOBBY", UiColor::BUTTON_NEUTRAL);
    make_button(*this, *button_holder_, "QuitToMenu", "QUIT TO MENU", UiColor::BUTTON_CANCEL);
    make_button(*this, *button_holder_, "QuitToDesktop", "QUIT TO DESKTOP", UiColor::BUTTON_CANCEL);

    // Starts at y 540, inside the area of the main row, so the two holders must not be shown
    // together.
    confirmation_holder_ =
        box_at<eng::HBoxContainer>(*this, *panel, "ConfirmationHolder", {0, 540}, {PanelSize.x, 70});
    make_button(*this, *confirmation_holder_, "CancelButton", "CANCEL", UiColor::BUTTON_NEUTRAL)
        ->set_custom_minimum_size({260, 60});
    make_button(*this, *confirmation_holder_, "ConfirmButton", "QUIT", UiColor::BUTTON_CANCEL)
        ->set_custom_minimum_size({260, 60});

    auto* controls_panel = add_unique<NinePatchPanel>(*this, *panel, "ControlsRect");
    controls_panel->set_by_id = UiColor::MENU_INNER;
    controls_rect_ = controls_panel;
    controls_rect_->set_position({40, 100});
    // 860 by 510, which leaves 40 on either side of the 940 wide panel and ends at y 610 of 640.
    controls_rect_->set_size({PanelSize.x - 80, PanelSize.y - 130});
    auto* controls_text = add_unique<QuibTextLabel>(*this, *controls_rect_, "ControlsList", ControlsText);
    controls_text->set_font_size_id(FontGlob::XX_SMALL);
    controls_text->set_autowrap(true);
    controls_text->set_position({28, 20});
    // 804 by 410: a margin of 28 on both sides, and a lower edge at y 430, just where the back
    // button begins. A change to either has to keep them from overlapping.
    controls_text->set_size({PanelSize.x - 136, PanelSize.y - 230});
    controls_text->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* close_controls =
        make_button(*this, *controls_rect_, "CloseControlsButton", "BACK", UiColor::BUTTON_NEUTRAL);
    // The back buttons are narrower than the main row's, so they stand centred under their panels.
    close_controls->set_custom_minimum_size({260, 60});
    // Placed by hand, as no box lays this button out: x is (860 - 260) / 2 = 300 and y is 510 - 80
    // = 430.
    close_controls->set_position({(PanelSize.x - 80 - 260) / 2.0, PanelSize.y - 130 - 80});
    close_controls->set_size({260, 60});

    auto* settings_panel = add_unique<NinePatchPanel>(*this, *panel, "SettingsRect");
    settings_panel->set_by_id = UiColor::MENU_INNER;
    settings_rect_ = settings_panel;
    settings_rect_->set_position({20, 100});
    settings_rect_->set_size({PanelSize.x - 40, PanelSize.y - 120});
    // The back button goes first, so the colour editor the settings open draws over it.
    auto* close_settings =
        make_button(*this, *settings_rect_, "CloseSettingsButton", "BACK", UiColor::BUTTON_NEUTRAL);
    close_settings->set_custom_minimum_size({260, 60});
    // The same centring in a 900 by 520 panel: x is 320 and y is 444, which leaves 16 below the 60
    // high button.
    close_settings->set_position({(PanelSize.x - 40 - 260) / 2.0, PanelSize.y - 120 - 76});
    close_settings->set_size({260, 60});
    settings_ = add_unique<SettingsMenu>(*this, *settings_rect_, "SettingsMenu");
    settings_->set_position({20, 10});
}

PauseMenu::~PauseMenu() = default;

// The "%" prefix asks for a unique name, so a button is found wherever it sits in the menu's tree.
NinePatchButton* PauseMenu::button(const std::string& name) const {
    return get_node_as<NinePatchButton>("%" + name);
}

// Connects the buttons, then hides everything but the main row and last the menu itself, so it
// starts closed.
void PauseMenu::_ready() {
    button("Resume")->pressed.connect(this, &PauseMenu::resume);
    button("Controls")->pressed.connect(this, &PauseMenu::open_controls);
    button("CloseControlsButton")->pressed.connect(this, &PauseMenu::close_controls);
    button("Settings")->pressed.connect(this, &PauseMenu::open_settings);
    button("CloseSettingsButton")->pressed.connect(this, &PauseMenu::close_settings);
    button("QuitToMenu")->pressed.connect(this, &PauseMenu::quit_to_menu);
    button("QuitToDesktop")->pressed.connect(this, &PauseMenu::quit_to_desktop);
    button("CancelButton")->pressed.connect(this, &PauseMenu::cancel_quit);
    button("ConfirmButton")->pressed.connect(this, &PauseMenu::confirm_quit);
    button("OpenLobbyButton")->pressed.connect(this, &PauseMenu::open_lobby);
    hide_confirmation();
    controls_rect_->hide();
    settings_rect_->hide();
    hide();
}

// Restores the title as well as the row, since `show_confirmation` changes both.
void PauseMenu::hide_confirmation() {
    confirmation_holder_->hide();
    button_holder_->show();
    title_->set_text(PausedTitle);
}

// The answers stand in place of the main row: on a map its six buttons reach down to where they stand.
void PauseMenu::show_confirmation() {
    button_holder_->hide();
    confirmation_holder_->show();
    title_->set_text(ConfirmTitle);
    button("CancelButton")->grab_focus();
}

// With `forced_state` set, the menu takes the state in `forced_off`: true pauses the tree and
// shows the menu, false resumes and hides it. Otherwise it flips the current state, subject to the
// checks below.
void PauseMenu::toggle_pause_menu(bool forced_state, bool forced_off) {
    // Runs on every path, so a quit left unanswered does not reappear at the next opening.
    hide_confirmation();
    eng::SceneTree* tree = get_tree();
    // Returns before the map and dialogue checks, so Resume works even when an ordinary toggle
    // would be refused.
    if (forced_state) {
        if (tree) tree->set_pause(forced_off);
        set_visible(forced_off);
        trap_focus(forced_off);
        return;
    }
    ZoneGlob& zone = ZoneGlob::get();
    const bool on_map = zone.map() != nullptr;
    // Holds back the toggle while a map is shutting down or a dialogue is blocking. Off a map
    // neither is asked.
    if (on_map && (zone.is_map_shutting_down() || DiaGlob::get().has_active_blocking())) return;
    if (tree) tree->set_pause(!tree->is_paused());
    set_visible(!is_visible());
    trap_focus(is_visible());
    if (!is_visible()) return;
    // Reached only on opening. The menu may have been closed from the controls or settings view,
    // so it is put back to the main row.
    button_holder_->show();
    controls_rect_->hide();
    settings_rect_->hide();
    // There is no map to leave when the menu is opened off one, so the button is hidden there.
    button("QuitToMenu")->set_visible(on_map);
    // A lobby that cannot open would make the button do nothing at all.
    button("OpenLobbyButton")->set_visible(on_map && eng::ResourceLoader::exists(LobbyPopupScene));
    button("Resume")->grab_focus();
}

void PauseMenu::trap_focus(bool on) {
    // The keys stay in the menu while it is up, whatever screen lies under it.
    eng::SceneTree* tree = get_tree();
    // Without a tree there is no GUI to hold a trap.
    if (!tree) return;
    if (on)
        eng::Gui::of(*tree).push_focus_trap(this);
    else
        eng::Gui::of(*tree).remove_focus_trap(this);
}

void PauseMenu::return_to_menu() {
    // Resumes before the signal goes out, so its listeners do not run with the tree still paused
    // by this menu.
    toggle_pause_menu(true, false);
    MenuGlob::get().emit_return_to_menu_requested();
}

void PauseMenu::resume() { toggle_pause_menu(true, false); }

void PauseMenu::open_controls() {
    button_holder_->hide();
    controls_rect_->show();
    // The button that had the focus was hidden with the row, so the focus goes to one that can be
    // seen.
    button("CloseControlsButton")->grab_focus();
}

void PauseMenu::close_controls() {
    button_holder_->show();
    controls_rect_->hide();
    button("Resume")->grab_focus();
}

void PauseMenu::open_settings() {
    button_holder_->hide();
    settings_rect_->show();
    button("CloseSettingsButton")->grab_focus();
}

void PauseMenu::close_settings() {
    button_holder_->show();
    settings_rect_->hide();
    button("Resume")->grab_focus();
}

void PauseMenu::quit_to_menu() {
    // Kept for both answers: `confirm_quit` reads it to know what to do, and `cancel_quit` to know
    // which button gets the focus back.
    quit_button_chosen = MENU;
    show_confirmation();
}

void PauseMenu::quit_to_desktop() {
    quit_button_chosen = DESKTOP;
    show_confirmation();
}

void PauseMenu::cancel_quit() {
    // The row has to be visible again before one of its buttons takes the focus.
    hide_confirmation();
    button(quit_button_chosen == MENU ? "QuitToMenu" : "QuitToDesktop")->grab_focus();
}

void PauseMenu::confirm_quit() {
    if (quit_button_chosen == MENU) {
        return_to_menu();
        return;
    }
    if (eng::SceneTree* tree = get_tree()) tree->quit();
}

void PauseMenu::open_lobby() {
    // A popup still held from an earlier opening is queued for freeing, so two lobbies are not
    // kept side by side.
    if (eng::Node* old = lobby_popup_.get()) old->queue_free();
    lobby_popup_ = nullptr;
    if (!eng::ResourceLoader::exists(LobbyPopupScene)) {
        MenuGlob::Log.warning(eng::strf("the co-op lobby %s is not built yet", LobbyPopupScene));
        return;
    }
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(LobbyPopupScene);
    std::unique_ptr<eng::Node> built = scene ? scene->instantiate() : nullptr;
    // The cast only looks at the node; `built` still owns it, so a scene whose root is no
    // `ModalPopup` is destroyed at the return below.
    auto* popup = dynamic_cast<ModalPopup*>(built.get());
    if (!popup) {
        MenuGlob::Log.error(eng::strf("the co-op lobby %s builds no popup", LobbyPopupScene));
        return;
    }
    // Connected before the popup opens, so its closing cannot be missed. `popup` stays usable
    // after `built` is moved from, because the node itself does not move.
    popup->closed.connect(this, &PauseMenu::on_lobby_closed);
    lobby_popup_ = add_child(std::move(built));
    popup->open();
}

void PauseMenu::on_lobby_closed() {
    lobby_popup_ = nullptr;
    // Gives the keys a button in the menu again once the popup has closed.
    button("Resume")->grab_focus();
}

}  // namespace quib
