#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/ui/color_rect.h"
#include "main/ui/modal_popup.h"

namespace eng {
class CanvasLayer;
class InputEvent;
class Tween;
class VBoxContainer;
}  // namespace eng

namespace quib {

class InputKey;
class NinePatchButton;
class NinePatchProgressBar;
class QuibTextLabel;

// The field's hub: where the party stands (map, renown, day, tokens, heroes) and the buttons to the
// wiki, deck, chief, skill and quests menus and the pause menu. Its submenus stand on a popup layer
// of their own; the same openers serve the menu facade's calls from anywhere in the game.
class SelectMenu : public eng::ColorRect {
public:
    static constexpr double StartSizeDiff = 3200.0;
    static constexpr double YTime = 0.45;
    static constexpr double SpinTime = 0.2;
    static constexpr double FadeTime = 0.2;
    static constexpr double RenownTime = 0.75;

    SelectMenu();
    ~SelectMenu() override;
    std::string get_class_name() const override { return "SelectMenu"; }

    // Where the submenus stand, and the menu system's button that opens the hub; set before the hub
    // enters the tree. The layer is not the hub's child, so a submenu opened from elsewhere shows while
    // the hub is hidden.
    eng::CanvasLayer* popup_layer = nullptr;
    NinePatchButton* show_select_button = nullptr;

    // Only with a live map, not while it shuts down, and not under a blocking dialogue.
    void toggle_visible_requested();
    void toggle_visibility();
    void close_if_open();

    void open_wiki_menu(const std::string& wiki_key = "", bool external = false);
    void open_decks_menu();
    void open_chief_menu();
    void open_quests_menu(const std::string& initial_quest_id = "");
    void open_skill_menu(int library_index = -1, const std::string& skill_name = "", bool external = false,
                         int level_override = -1);

    void show_show_select_button();
    void hide_show_select_button();

    int open_menu_count = 0;
    ModalPopup* wiki_menu() const { return wiki_menu_.get(); }
    ModalPopup* deck_menu() const { return deck_menu_.get(); }
    ModalPopup* chief_menu() const { return chief_menu_.get(); }
    ModalPopup* skill_menu() const { return skill_menu_.get(); }
    ModalPopup* quests_menu() const { return quests_menu_.get(); }

    eng::VBoxContainer* buttons_holder() const { return buttons_holder_; }
    // Wiki, Decks, Chief, Skills, Quests, Pause.
    const std::vector<NinePatchButton*>& menu_buttons() const { return menu_buttons_; }
    eng::VBoxContainer* center_holder() const { return center_holder_; }
    QuibTextLabel* map_name_label() const { return map_name_label_; }
    NinePatchProgressBar* renown_progress() const { return renown_progress_; }
    QuibTextLabel* renown_text() const { return renown_text_; }
    QuibTextLabel* day_label() const { return day_label_; }
    // Econ, Fame, Gear, Hero: the order of the chief's token types.
    const std::array<QuibTextLabel*, 4>& token_labels() const { return token_labels_; }

protected:
    void _ready() override;
    void _input(eng::InputEvent& event) override;
    void _unhandled_input(eng::InputEvent& event) override;

private:
    void open_hub();
    void close_hub();
    void animate_renown();
    void spin_button(double to);
    void move_buttons(double from, double to, bool coming_in);
    void set_buttons_usable(bool usable);
    // Counts the submenu until it closes and puts it on the popup layer.
    void add_submenu(std::unique_ptr<eng::Node> menu, ModalPopup& popup, bool external);
    void on_submenu_closed(bool external);
    void on_show_select_pressed();

    eng::VBoxContainer* buttons_holder_ = nullptr;
    std::vector<NinePatchButton*> menu_buttons_;
    eng::VBoxContainer* center_holder_ = nullptr;
    QuibTextLabel* map_name_label_ = nullptr;
    NinePatchProgressBar* renown_progress_ = nullptr;
    QuibTextLabel* renown_text_ = nullptr;
    QuibTextLabel* day_label_ = nullptr;
    std::array<QuibTextLabel*, 4> token_labels_{};
    eng::Control* key_holder_ = nullptr;
    eng::WeakRef<InputKey> key_glyph_;
    double start_val_ = 0.0;
    double end_val_ = 0.0;

    eng::WeakRef<ModalPopup> wiki_menu_;
    eng::WeakRef<ModalPopup> deck_menu_;
    eng::WeakRef<ModalPopup> chief_menu_;
    eng::WeakRef<ModalPopup> skill_menu_;
    eng::WeakRef<ModalPopup> quests_menu_;

    std::shared_ptr<eng::Tween> fade_tween_;
    std::shared_ptr<eng::Tween> spin_tween_;
    std::shared_ptr<eng::Tween> buttons_tween_;
    std::shared_ptr<eng::Tween> renown_tween_;
};

}  // namespace quib
