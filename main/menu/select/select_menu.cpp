/*
 * Presents the select hub and launches the wiki, deck, chief, skill and quest menus from it. The
 * constructor builds the widgets, _ready wires the signals, and open_hub and close_hub fill and
 * empty the parts that depend on the current game. Each submenu goes through add_submenu, which
 * slides the button column away for the first one, and on_submenu_closed brings it back after the
 * last. The submenu references and open_menu_count must stay in step, since the count alone
 * decides when the buttons return.
 */
#include "main/menu/select/select_menu.h"

#include <numbers>

#include "engine/core/canvas_layer.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/chief/chief_glob.h"
#include "main/dialogue/dia_glob.h"
#include "main/main.h"
#include "main/menu/chief/chief_menu.h"
#include "main/menu/deck/deck_menu.h"
#include "main/menu/menu_frame.h"
#include "main/menu/menu_glob.h"
#include "main/menu/menu_system.h"
#include "main/menu/quests/quests_menu.h"
#include "main/menu/scaled_menu_popup.h"
#include "main/menu/select/hero/select_menu_hero.h"
#include "main/menu/skill/skill_menu.h"
#include "main/menu/wiki/wiki_menu.h"
#include "main/net/net_glob.h"
#include "main/party/party_glob.h"
#include "main/ui/glyph/input_key.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/widget/close_menu_button.h"
#include "main/zone/map/map.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {

constexpr double ButtonColumnHeight = 520.0;
// The order has to follow ChiefTokens::Type: open_hub casts the index straight to that type, so
// swapping two entries would put a count under the wrong caption.
constexpr std::array<const char*, 4> TokenLabelNames{"EconLabel", "FameLabel", "GearLabel", "HeroLabel"};
constexpr std::array<const char*, 4> TokenCaptions{"Econ", "Fame", "Gear", "Hero"};

// Gives a typed view of the node while the unique_ptr keeps ownership. It is null for a missing
// node or one of another class; the callers then return, and the node is destroyed with their
// local pointer.
template <class T>
T* as_menu(std::unique_ptr<eng::Node>& node) {
    return node ? dynamic_cast<T*>(node.get()) : nullptr;
}

}  // namespace

SelectMenu::SelectMenu() : eng::ColorRect(eng::Color{0.02, 0.02, 0.05, 0.72}) {
    set_name("SelectMenu");
    set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    set_mouse_filter(eng::MouseFilter::IGNORE);

    buttons_holder_ = add_unique<eng::VBoxContainer>(*this, *this, "ButtonsHolder");
    buttons_holder_->set_position({48.0, 120.0});
    // Buttons are packed against the bottom edge, so changing the column's minimum height is
    // enough to slide them; move_buttons relies on this.
    buttons_holder_->set_alignment(eng::BoxAlignment::END);
    buttons_holder_->add_theme_constant_override("separation", 14);
    buttons_holder_->set_custom_minimum_size({300.0, ButtonColumnHeight});
    // menu_buttons_ keeps this order, and _ready connects the actions by index, so a new or moved
    // entry needs the matching change there. The first entry also gets the focus when the hub
    // opens.
    const std::array<std::pair<const char*, const char*>, 6> buttons{{{"WikiButton", "Wiki"},
                                                                      {"DecksButton", "Decks"},
                                                                      {"ChiefButton", "Chief"},
                                                                      {"SkillsButton", "Skills"},
                                                                      {"QuestsButton", "Quests"},
                                                                      {"PauseButton", "Pause"}}};
    for (const auto& [name, caption] : buttons) {
        auto* cell = buttons_holder_->create_child<eng::MarginContainer>();
        cell->set_margins(0, 0, 0, 0);
        auto* button = add_unique<NinePatchButton>(*this, *cell, name);
        button->font_size_id = FontGlob::SMALL;
        button->set_button_text(caption);
        button->set_text(caption);
        button->set_custom_minimum_size({300.0, 64.0});
        menu_buttons_.push_back(button);
    }

    auto* info = create_child<eng::VBoxContainer>();
    info->set_position({420.0, 60.0});
    info->add_theme_constant_override("separation", 10);
    map_name_label_ = add_menu_text(*this, *info, "MapNameLabel", FontGlob::LARGE);
    day_label_ = add_menu_text(*this, *info, "DayLabel", FontGlob::MED);
    auto* renown_row = info->create_child<eng::HBoxContainer>();
    renown_row->add_theme_constant_override("separation", 16);
    add_menu_text(*this, *renown_row, "RenownCaption", FontGlob::SMALL)->set_text("Renown");
    renown_progress_ = add_unique<NinePatchProgressBar>(*this, *renown_row, "RenownProgress");
    renown_progress_->set_custom_minimum_size({360.0, 28.0});
    renown_text_ = add_menu_text(*this, *renown_row, "RenownText", FontGlob::SMALL);
    auto* tokens = info->create_child<eng::HBoxContainer>();
    tokens->add_theme_constant_override("separation", 28);
    for (size_t i = 0; i < TokenLabelNames.size(); ++i) {
        auto* token = tokens->create_child<eng::VBoxContainer>();
        auto* caption = token->create_child<QuibTextLabel>(TokenCaptions[i]);
        caption->set_font_size_id(FontGlob::X_SMALL);
        caption->set_fit_content(true);
        caption->set_custom_minimum_size({90.0, 0.0});
        token_labels_[i] = add_menu_text(*this, *token, TokenLabelNames[i], FontGlob::SMALL);
    }
    center_holder_ = add_unique<eng::VBoxContainer>(*this, *info, "CenterHolder");
    center_holder_->add_theme_constant_override("separation", 18);

    key_holder_ = create_child<eng::Control>();
    key_holder_->set_name("KeyHolder");
    key_holder_->set_position({Glob::FullGameSizeVector.x - 120.0, 60.0});
    key_holder_->set_mouse_filter(eng::MouseFilter::IGNORE);
}

SelectMenu::~SelectMenu() = default;

void SelectMenu::_ready() {
    if (popup_layer) popup_layer->set_layer(Main::POPUP);
    hide();
    hide_show_select_button();
    // The two ends of the slide: end_val_ is the 520 set by the constructor, and start_val_ lies
    // StartSizeDiff away from it. They are read here once, before move_buttons begins to change
    // that same height.
    end_val_ = buttons_holder_->get_custom_minimum_size().y;
    start_val_ = end_val_ + StartSizeDiff;
    set_process_input(true);
    set_process_unhandled_input(true);

    menu_buttons_[0]->pressed.connect(this, [this] { open_wiki_menu(); });
    menu_buttons_[1]->pressed.connect(this, [this] { open_decks_menu(); });
    menu_buttons_[2]->pressed.connect(this, [this] { open_chief_menu(); });
    menu_buttons_[3]->pressed.connect(this, [this] { open_skill_menu(); });
    menu_buttons_[4]->pressed.connect(this, [this] { open_quests_menu(); });
    menu_buttons_[5]->pressed.connect(this, [] {
        if (MenuSystem* menus = MenuGlob::get().system()) menus->toggle_pause_menu();
    });
    if (show_select_button) show_select_button->pressed.connect(this, &SelectMenu::on_show_select_pressed);

    // Foreground dialogue and a request to return to the menu close the hub directly, without the
    // checks in toggle_visible_requested, which would refuse while a blocking dialogue is active.
    DiaGlob::get().foreground_started.connect(this, [this](DialogueHandle*) { close_if_open(); });
    ZoneGlob::get().map_live.connect(this, &SelectMenu::show_show_select_button);
    ZoneGlob::get().map_exited.connect(this, &SelectMenu::hide_show_select_button);
    MenuGlob::get().return_to_menu_requested.connect(this, &SelectMenu::close_if_open);
    ChiefGlob::get().renown_updated.connect(this, [this] {
        if (is_visible()) animate_renown();
    });
}

// Open, the hub takes its key before the interface does: its buttons hold the focus, and the same key
// would only move the focus from one button to the next.
void SelectMenu::_input(eng::InputEvent& event) {
    if (is_visible()) _unhandled_input(event);
}

void SelectMenu::_unhandled_input(eng::InputEvent& event) {
    if (NetGlob::get().is_guest()) return;
    if (!event.is_action_pressed("toggle_select_menu")) return;
    // Consuming the press stops it from arriving a second time through the unhandled route after
    // _input has passed it on, which would reopen a hub just closed.
    if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
    toggle_visible_requested();
}

void SelectMenu::on_show_select_pressed() {
    if (eng::SceneTree* tree = get_tree()) {
        if (eng::Control* focus = eng::Gui::of(*tree).get_focus_owner()) focus->release_focus();
    }
    toggle_visible_requested();
}

// Gate for the player's own requests, for closing as well as opening: nothing happens without a
// map, during its shutdown or while a blocking dialogue is active.
void SelectMenu::toggle_visible_requested() {
    if (!ZoneGlob::get().get_map() || ZoneGlob::get().is_map_shutting_down()) return;
    if (DiaGlob::get().has_active_blocking()) return;
    toggle_visibility();
}

void SelectMenu::toggle_visibility() {
    if (is_visible())
        close_hub();
    else
        open_hub();
}

void SelectMenu::close_if_open() {
    if (is_visible()) close_hub();
}

// Expects a hidden hub. It adds a key glyph and one row per hero without looking for earlier ones,
// so a second call without close_hub in between would double them.
void SelectMenu::open_hub() {
    show();
    spin_button(std::numbers::pi);
    if (fade_tween_) fade_tween_->kill();
    set_self_modulate({1, 1, 1, 0});
    fade_tween_ = create_tween();
    fade_tween_->tween_property(this, &eng::CanvasItem::get_self_modulate,
                                &eng::CanvasItem::set_self_modulate, eng::Color{1, 1, 1, 1}, FadeTime);

    auto key = std::make_unique<InputKey>();
    key->set_from_string(InputKey::SpacebarName);
    key->should_glow = true;
    key->should_idle = true;
    key->set_scale({0.7, 0.7});
    key_glyph_ = static_cast<InputKey*>(key_holder_->add_child(std::move(key)));

    // Missing sources fall back to plain values: no map gives a blank name, no act tracker gives
    // day 1, and no token tracker gives counts of 0.
    const Map* map = ZoneGlob::get().get_map();
    map_name_label_->set_text(map ? map->display_name : std::string());
    animate_renown();
    const ActTracker* tracker = ActGlob::get().get_tracker();
    day_label_->set_text("Day " + std::to_string(tracker ? tracker->day : 1));
    const ChiefTokens* tokens = ChiefGlob::get().token_tracker();
    for (size_t i = 0; i < token_labels_.size(); ++i) {
        const int count = tokens ? tokens->get_count(static_cast<ChiefTokens::Type>(i)) : 0;
        token_labels_[i]->set_text(std::to_string(count));
    }
    for (UnitRoot* hero : PartyGlob::get().get_active_loadout_hero_roots()) {
        auto row = std::make_unique<SelectMenuHero>();
        // The row reads its hero once, in _ready, so the reference has to be in place before
        // add_child; set afterwards, the row would stay blank.
        row->hero = eng::WeakRef<UnitRoot>(hero);
        center_holder_->add_child(std::move(row));
    }
    // This also makes the buttons usable again. It has to come before grab_focus, because a button
    // with focus mode NONE cannot take the focus.
    move_buttons(start_val_, end_val_, true);
    if (!menu_buttons_.empty()) menu_buttons_.front()->grab_focus();
}

// Tears down in one call what open_hub and the submenus built up. The references and the count are
// cleared first, and each popup's closed connection is cut before it closes, so on_submenu_closed
// does not run and slide the buttons or move the focus in a hub that is already hidden.
void SelectMenu::close_hub() {
    hide();
    spin_button(0.0);
    if (InputKey* key = key_glyph_.get()) key->queue_free();
    key_glyph_ = nullptr;
    for (eng::Node* row : center_holder_->get_children()) row->queue_free();
    // At once, so the popup stack is empty again before the next key press.
    const std::array<ModalPopup*, 5> menus{wiki_menu_.get(), deck_menu_.get(), chief_menu_.get(),
                                           skill_menu_.get(), quests_menu_.get()};
    wiki_menu_ = nullptr;
    deck_menu_ = nullptr;
    chief_menu_ = nullptr;
    skill_menu_ = nullptr;
    quests_menu_ = nullptr;
    open_menu_count = 0;
    for (ModalPopup* menu : menus) {
        if (!menu) continue;
        menu->closed.disconnect_all(this);
        if (auto* scaled = dynamic_cast<ScaledMenuPopup*>(menu)) {
            scaled->close_now();
        } else {
            menu->ModalPopup::close();
            menu->queue_free();
        }
    }
}

// Refills the bar from zero on each call. The text shows the true amounts while the bar's target
// is capped: renown 130 of 100 reads "130 / 100" with the bar stopping at 100.
void SelectMenu::animate_renown() {
    const int renown = ChiefGlob::get().get_renown();
    const int max_renown = ChiefGlob::get().get_max_renown();
    renown_progress_->set_max(max_renown);
    renown_progress_->set_value(0);
    renown_text_->set_text(std::to_string(renown) + " / " + std::to_string(max_renown));
    if (renown_tween_) renown_tween_->kill();
    renown_tween_ = create_tween();
    NinePatchProgressBar* bar = renown_progress_;
    renown_tween_
        ->tween_property<double>(
            bar, [bar] { return bar->get_value(); }, [bar](const double& v) { bar->set_value(v); },
            static_cast<double>(std::min(renown, max_renown)), RenownTime)
        .set_trans(eng::TransitionType::CUBIC);
}

void SelectMenu::spin_button(double to) {
    NinePatchButton* button = show_select_button;
    if (!button) return;
    button->set_pivot_offset(button->get_size() * 0.5);
    if (spin_tween_) spin_tween_->kill();
    spin_tween_ = create_tween();
    spin_tween_
        ->tween_property(button, &eng::Control::get_rotation, &eng::Control::set_rotation, to, SpinTime)
        .set_trans(eng::TransitionType::SINE)
        .set_ease(eng::EaseType::IN);
    // The caption turns the other way so that it reads upright at either end of the turn.
    eng::Control* caption = button->text_label();
    caption->set_pivot_offset(caption->get_size() * 0.5);
    // Runs together with the button's turn; as an ordinary next step the caption would start only
    // once the button had stopped.
    spin_tween_->parallel()
        .tween_property(caption, &eng::Control::get_rotation, &eng::Control::set_rotation, -to, SpinTime)
        .set_trans(eng::TransitionType::SINE)
        .set_ease(eng::EaseType::IN);
}

// Slides the column by animating its minimum height. The height jumps to the from value at once,
// even if an earlier slide was cut short, and then moves to its target within YTime. Usability
// changes at the start of the motion, not its end, so leaving buttons cannot be pressed on their
// way out.
void SelectMenu::move_buttons(double from, double to, bool coming_in) {
    if (buttons_tween_) buttons_tween_->kill();
    eng::VBoxContainer* column = buttons_holder_;
    column->set_custom_minimum_size({column->get_custom_minimum_size().x, from});
    buttons_tween_ = create_tween();
    buttons_tween_
        ->tween_property<double>(
            column, [column] { return column->get_custom_minimum_size().y; },
            [column](const double& y) {
                column->set_custom_minimum_size({column->get_custom_minimum_size().x, y});
            },
            to, YTime)
        .set_trans(eng::TransitionType::SINE)
        .set_ease(coming_in ? eng::EaseType::OUT : eng::EaseType::IN);
    set_buttons_usable(coming_in);
}

void SelectMenu::set_buttons_usable(bool usable) {
    for (NinePatchButton* button : menu_buttons_) {
        button->set_disabled(!usable);
        // Disabling alone could still let keyboard navigation land on a button behind an open
        // submenu, so focus is switched off too.
        button->set_focus_mode(usable ? eng::FocusMode::ALL : eng::FocusMode::NONE);
    }
}

void SelectMenu::show_show_select_button() {
    if (!show_select_button) return;
    show_select_button->set_disabled(false);
    show_select_button->set_visible(true);
}

void SelectMenu::hide_show_select_button() {
    if (!show_select_button) return;
    show_select_button->set_disabled(true);
    show_select_button->set_visible(false);
}

// Callers store their reference and set the menu's options first and call open() afterwards, since
// the menu enters the tree here. The popup argument is the same object as the node, seen through
// its type, and stays valid once the tree has taken ownership.
void SelectMenu::add_submenu(std::unique_ptr<eng::Node> menu, ModalPopup& popup, bool external) {
    // With two submenus the column leaves on the first and stays away: the count goes 0, 1, 2, and
    // only the step back from 1 to 0 returns it.
    if (open_menu_count == 0) move_buttons(end_val_, start_val_, false);
    ++open_menu_count;
    popup.closed.connect(
        this, [this, external] { on_submenu_closed(external); }, eng::ConnectFlags::ONE_SHOT);
    if (popup_layer)
        popup_layer->add_child(std::move(menu));
    else
        add_child(std::move(menu));
}

void SelectMenu::on_submenu_closed(bool external) {
    // The closed menu's own reference: whichever submenu is closing or gone.
    auto clear_closed = [](auto& ref) {
        if (ref && (!ref->is_open())) ref = nullptr;
    };
    clear_closed(wiki_menu_);
    clear_closed(deck_menu_);
    clear_closed(chief_menu_);
    clear_closed(skill_menu_);
    clear_closed(quests_menu_);
    open_menu_count = std::max(0, open_menu_count - 1);
    if (open_menu_count > 0) return;
    move_buttons(start_val_, end_val_, true);
    // A submenu called up from outside the hub takes the hub away with it, but only if it was the
    // last to close; an external menu closed while another is open leaves the hub up.
    if (external && is_visible()) {
        close_hub();
    } else if (is_visible() && !menu_buttons_.empty()) {
        menu_buttons_.front()->grab_focus();
    }
}

// An open wiki is reused: a known key turns it to that page, and an unknown or empty one leaves it
// as it is. A new wiki gets the key as default_page only when the key exists; otherwise its own
// default stands.
void SelectMenu::open_wiki_menu(const std::string& wiki_key, bool external) {
    const auto& pages = MenuGlob::get().wiki_pages;
    const auto page = wiki_key.empty() ? pages.end() : pages.find(wiki_key);
    if (auto* open = dynamic_cast<WikiMenu*>(wiki_menu_.get())) {
        if (page != pages.end() && page->second) open->set_page_info(*page->second);
        return;
    }
    std::unique_ptr<eng::Node> node = MenuGlob::get().get_wiki_menu();
    auto* menu = as_menu<WikiMenu>(node);
    if (!menu) return;
    if (page != pages.end()) menu->default_page = wiki_key;
    if (external) {
        if (auto* close = dynamic_cast<eng::Control*>(menu->get_node_or_null("Content/CloseMenuButton")))
            menu->set_default_focus(close);
    }
    wiki_menu_ = menu;
    add_submenu(std::move(node), *menu, external);
    menu->open();
}

void SelectMenu::open_decks_menu() {
    if (deck_menu_) return;
    std::unique_ptr<eng::Node> node = MenuGlob::get().get_deck_menu();
    auto* menu = as_menu<DeckMenu>(node);
    if (!menu) return;
    deck_menu_ = menu;
    add_submenu(std::move(node), *menu, false);
    menu->open();
}

void SelectMenu::open_chief_menu() {
    if (chief_menu_) return;
    std::unique_ptr<eng::Node> node = MenuGlob::get().get_chief_menu();
    auto* menu = as_menu<ChiefMenu>(node);
    if (!menu) return;
    chief_menu_ = menu;
    add_submenu(std::move(node), *menu, false);
    menu->open();
    // Done after open(), as a control can take the focus only once it is in the tree.
    if (eng::Control* close = menu->close_button()) {
        menu->set_default_focus(close);
        close->grab_focus();
    }
}

void SelectMenu::open_quests_menu(const std::string& initial_quest_id) {
    if (quests_menu_) return;
    std::unique_ptr<eng::Node> node = MenuGlob::get().get_quests_menu();
    auto* menu = as_menu<QuestsMenu>(node);
    if (!menu) return;
    menu->initial_quest_id = eng::StringName(initial_quest_id);
    quests_menu_ = menu;
    add_submenu(std::move(node), *menu, false);
    menu->open();
}

// A library_index of -1 keeps the menu's own starting library and skill, and skill_name is then
// not passed on. The name still counts for an external call, where a non-empty one sets
// close_on_description_close.
void SelectMenu::open_skill_menu(int library_index, const std::string& skill_name, bool external,
                                 int level_override) {
    if (skill_menu_) return;
    std::unique_ptr<eng::Node> node = MenuGlob::get().get_skill_menu();
    auto* menu = as_menu<SkillMenu>(node);
    if (!menu) return;
    if (library_index != -1) {
        menu->default_library_index = library_index;
        menu->default_skill_name = skill_name;
    }
    if (external && !skill_name.empty()) menu->close_on_description_close = true;
    if (external) menu->animate_open = true;
    menu->level_override = level_override;
    skill_menu_ = menu;
    add_submenu(std::move(node), *menu, external);
    menu->open();
    if (eng::Control* first = menu->first_library_button()) {
        menu->set_default_focus(first);
        first->grab_focus();
    }
}

}  // namespace quib
