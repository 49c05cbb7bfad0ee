/*
 * Shows the travel map beside a panel of facts about one place, and asks for confirmation before
 * leaving. The map scene reports places through two signals: an active place fills the panel
 * through show_option, and a pressed one opens the popup through choose. Go and Exit both end in
 * leave, which waits for the screen to darken, announces the chosen option and frees the menu.
 * While the popup is visible the panel is frozen, and once leaving has begun further choices are
 * ignored.
 */
#include "main/menu/destination/destination_menu.h"

#include "engine/ui/gui.h"
#include "main/glob.h"
#include "main/menu/menu_frame.h"
#include "main/menu/menu_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/palette_rect.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/transition.h"
#include "main/ui/ui_glob.h"
#include "main/ui/unique_part.h"

namespace quib {

DestinationMenu::DestinationMenu() {
    set_name("DestinationMenu");
    set_theme(UiGlob::get().main_theme());
    set_size(Glob::FullGameSizeVector);
    add_unique_part(*this, *this, "Backdrop", PaletteRect::screen_backdrop());

    auto host = std::make_unique<NinePatchPanel>();
    host->set_by_id = UiColor::MENU_OUTER;
    host->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* frame = place_unique_part(*this, *this, "MapFrame", std::move(host), {32, 32}, {872, 728});
    title_ =
        place_unique_part(*this, *frame, "TitleNameLabel", menu_text(FontGlob::MED), {16, 16}, {840, 48});
    auto holder = std::make_unique<eng::Control>();
    holder->set_mouse_filter(eng::MouseFilter::IGNORE);
    map_host_ = place_unique_part(*this, *frame, "MapHost", std::move(holder), {16, 72}, {840, 640});

    auto info = std::make_unique<NinePatchPanel>();
    info->set_by_id = UiColor::MENU_INNER;
    info->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* panel = place_unique_part(*this, *this, "InfoPanel", std::move(info), {936, 32}, {440, 600});
    name_ =
        place_unique_part(*this, *panel, "NameLabel", menu_text(FontGlob::MED_MINUS), {24, 20}, {392, 90});
    desc_ =
        place_unique_part(*this, *panel, "DescLabel", menu_text(FontGlob::X_SMALL), {24, 120}, {392, 150});
    sub_desc_ =
        place_unique_part(*this, *panel, "SubDescLabel", menu_text(FontGlob::X_SMALL), {24, 280}, {392, 80});
    foes_header_ = place_unique_part(*this, *panel, "FoesHeaderLabel", menu_text(FontGlob::X_SMALL),
                                     {24, 380}, {392, 40});
    foes_ =
        place_unique_part(*this, *panel, "FoesLabel", menu_text(FontGlob::X_SMALL), {24, 420}, {392, 150});
    // Centred below the info panel: 936 + 440 / 2 and 1036 + 240 / 2 both give 1156.
    exit_ = place_unique_part(*this, *this, "ExitButton",
                              menu_button("EXIT", UiColor::BUTTON_CANCEL, eng::FocusMode::ALL), {1036, 668},
                              {240, 72});
    exit_->pressed.connect(this, &DestinationMenu::exit);

    // Unlike the other panels, which ignore the mouse, the popup stops it. Its two buttons leave
    // equal gaps of 40: Back spans 40 to 230 and Go 270 to 460 of the 500 wide panel.
    auto popup = std::make_unique<NinePatchPanel>();
    popup->set_by_id = UiColor::POPUP;
    popup->set_mouse_filter(eng::MouseFilter::STOP);
    popup_ = place_unique_part(*this, *this, "ConfirmPopup", std::move(popup), {454, 286}, {500, 220});
    confirm_ =
        place_unique_part(*this, *popup_, "ConfirmLabel", menu_text(FontGlob::SMALL), {24, 24}, {452, 90});
    back_ = place_unique_part(*this, *popup_, "BackButton",
                              menu_button("BACK", UiColor::BUTTON_CANCEL, eng::FocusMode::ALL), {40, 130},
                              {190, 64});
    go_ = place_unique_part(*this, *popup_, "GoButton",
                            menu_button("GO", UiColor::BUTTON_ACCEPT, eng::FocusMode::ALL), {270, 130},
                            {190, 64});
    back_->pressed.connect(this, &DestinationMenu::back);
    go_->pressed.connect(this, &DestinationMenu::go);
}

DestinationMenu::~DestinationMenu() = default;

void DestinationMenu::_ready() {
    // An unknown option is only logged; the menu carries on with the tutorial map.
    if (destination_option != "tutorial")
        MenuGlob::Log.warning(
            eng::strf("no travel map '%.64s'; the tutorial's is shown", destination_option.c_str()));
    auto map = std::make_unique<TutorialDestinations>();
    // The scene's _ready reads current_location to find the party's own place, so it must be set
    // before add_child.
    map->current_location = current_location;
    map->destination_active.connect(this, &DestinationMenu::show_option);
    map->destination_pressed.connect(this, &DestinationMenu::choose);
    map_ = static_cast<DestinationsScene*>(map_host_->add_child(std::move(map)));
    // The popup has to be hidden before the next call, since show_option does nothing while it is
    // visible.
    popup_->hide();
    show_option(map_->default_res);
    // This hides the popup's Back button, not Exit; choose then gives the focus to Go.
    if (is_back_button_disabled) back_->hide();
    exit_->grab_focus();
}

// Opening the popup takes the focus from the pressed place, which makes the map report its default
// option. The visibility test drops such reports, so the panel keeps describing the place being
// confirmed.
void DestinationMenu::show_option(const DestinationOptionPtr& option) {
    if (!option || popup_->is_visible()) return;
    title_->set_text(option->dest_name);
    name_->set_text(option->dest_name);
    desc_->set_text(option->dest_desc);
    sub_desc_->set_text(option->sub_desc);
    if (option->is_default()) {
        foes_header_->hide();
    } else {
        foes_header_->set_text(FoesHeader);
        foes_header_->show();
    }
    foes_->set_text(option->foes);
}

// Remembers the place for go and asks about it: for Brunz the label reads "Travel to Brunz?",
// centred. The popup is shown before the focus moves, so that show_option already ignores the
// change.
void DestinationMenu::choose(const DestinationOptionPtr& option) {
    if (!option || leaving_) return;
    selected_ = option;
    confirm_->set_text("[center]" + eng::strf(TravelFormat, option->dest_name.c_str()) + "[/center]");
    popup_->show();
    // The popup holds the keys until it closes, and gives the focus back to the place pressed.
    if (eng::SceneTree* tree = get_tree()) eng::Gui::of(*tree).push_focus_trap(popup_);
    if (back_->is_visible())
        back_->grab_focus();
    else
        go_->grab_focus();
}

void DestinationMenu::hide_popup() {
    // Lets go and exit call this whether or not the popup is open; the focus trap is removed only
    // when it was visible.
    if (!popup_->is_visible()) return;
    if (eng::SceneTree* tree = get_tree()) eng::Gui::of(*tree).remove_focus_trap(popup_);
    popup_->hide();
}

void DestinationMenu::back() { hide_popup(); }

void DestinationMenu::go() {
    hide_popup();
    leave(selected_ ? selected_ : map_->default_res);
}

// Sends the map's default option whatever place was selected. Before _ready there is no map yet,
// so a blank option is made instead.
void DestinationMenu::exit() {
    hide_popup();
    leave(map_ ? map_->default_res : std::make_shared<DestinationMenuOption>());
}

// Takes the option by value because the coroutine may be suspended after the caller's reference is
// gone.
eng::Task<void> DestinationMenu::leave(DestinationOptionPtr option) {
    if (leaving_) co_return;
    // Set before the wait, so a second Go or Exit during the darkening returns at once and the
    // signals go out a single time.
    leaving_ = true;
    // Without a transition there is nothing to wait for and the menu leaves straight away.
    if (Transition* transition = UiGlob::get().show_transition())
        co_await transition->transition_darkening_complete;
    // Listeners learn the destination before they hear that the menu closes, and the menu is
    // queued for freeing only after both signals.
    destination_chosen.emit(option);
    closing.emit();
    queue_free();
}

}  // namespace quib
