/*
 * Builds the deck popup and switches between its views: the Party page with a hero list and skill
 * icons, the description of one skill, and the Commander page. The constructor creates the parts;
 * _ready connects them, adds a row for each hero of the active loadout and chooses the first.
 * Pressing a hero row refills the two skill rows, and pressing an icon swaps the page for a
 * description until Back is pressed. The chosen row and the open description are weak references,
 * so the handlers test them for null before use.
 */
#include "main/menu/deck/deck_menu.h"

#include "main/glob.h"
#include "main/menu/deck/deck_chief_page.h"
#include "main/menu/deck/deck_menu_hero_button.h"
#include "main/menu/menu_frame.h"
#include "main/party/party_glob.h"
#include "main/skill/description/skill_description_box.h"
#include "main/skill/skill.h"
#include "main/skill/skill_glob.h"
#include "main/skill/ui/framed_skill.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/widget/on_off_indicator/on_off_ui_indicator.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_root.h"

namespace quib {

namespace {

constexpr ScaledMenuPopup::Motion Opening{eng::TransitionType::SINE, eng::EaseType::IN};
constexpr ScaledMenuPopup::Motion Closing{eng::TransitionType::SINE, eng::EaseType::IN_OUT};

// Returns the button and hands the lamp back through the reference, so one call fills both members
// of a tab. The box that holds them side by side gets no name of its own.
NinePatchButton* add_tab(eng::Node& owner, eng::Node& parent, const char* name, const char* caption,
                         OnOffUiIndicator*& lamp, const char* lamp_name) {
    auto* tab = parent.create_child<eng::HBoxContainer>();
    tab->add_theme_constant_override("separation", 8);
    lamp = add_unique<OnOffUiIndicator>(owner, *tab, lamp_name);
    lamp->set_custom_minimum_size({28.0, 28.0});
    lamp->set_v_size_flags(eng::SizeFlags::SHRINK_CENTER);
    auto* button = add_unique<NinePatchButton>(owner, *tab, name);
    button->font_size_id = FontGlob::SMALL;
    button->set_button_text(caption);
    button->set_text(caption);
    button->set_custom_minimum_size({240.0, 56.0});
    return button;
}

// The minimum height keeps the row from collapsing while it has no icons, so the captions do not
// jump when another hero is chosen.
eng::HBoxContainer* add_skill_row(eng::Node& owner, eng::Node& parent, const char* name) {
    auto* row = add_unique<eng::HBoxContainer>(owner, parent, name);
    row->set_custom_minimum_size({0.0, 150.0});
    row->add_theme_constant_override("separation", 12);
    return row;
}

}  // namespace

// Only builds the parts. Nothing is connected or hidden until _ready, and the hero list and skill
// rows start empty.
DeckMenu::DeckMenu() : ScaledMenuPopup(ScaleTime, Opening, Closing) {
    set_name("DeckMenu");
    eng::VBoxContainer* column = add_menu_frame(*this, *content(), {1240.0, 680.0});
    auto* tabs = column->create_child<eng::HBoxContainer>();
    tabs->add_theme_constant_override("separation", 28);
    party_button_ = add_tab(*this, *tabs, "PartyButton", "Party", party_indicator_, "PartyIndicator");
    commander_button_ =
        add_tab(*this, *tabs, "CommanderButton", "Commander", commander_indicator_, "CommanderIndicator");

    page_rect_ = add_unique<eng::HBoxContainer>(*this, *column, "PageRect");
    page_rect_->add_theme_constant_override("separation", 28);
    hero_buttons_ = add_unique<eng::VBoxContainer>(*this, *page_rect_, "HeroButtons");
    hero_buttons_->add_theme_constant_override("separation", 10);
    auto* skills = page_rect_->create_child<eng::VBoxContainer>();
    skills->set_h_size_flags(eng::SizeFlags::EXPAND_FILL);
    skills->add_theme_constant_override("separation", 12);
    hero_name_label_ = add_menu_text(*this, *skills, "HeroNameLabel", FontGlob::MED);
    add_menu_text(*this, *skills, "BaseSkillsCaption", FontGlob::X_SMALL)->set_text("Base skills");
    base_skill_holder_ = add_skill_row(*this, *skills, "BaseSkillHolder");
    add_menu_text(*this, *skills, "SkillsCaption", FontGlob::X_SMALL)->set_text("Skills");
    skill_holder_ = add_skill_row(*this, *skills, "SkillHolder");

    description_panel_ = add_unique<eng::VBoxContainer>(*this, *column, "DescriptionPanel");
    description_holder_ = add_unique<eng::VBoxContainer>(*this, *description_panel_, "DescriptionHolder");
    description_holder_->set_h_size_flags(eng::SizeFlags::SHRINK_CENTER);
    close_description_button_ =
        add_unique<NinePatchButton>(*this, *description_panel_, "CloseDescriptionButton");
    close_description_button_->font_size_id = FontGlob::SMALL;
    close_description_button_->set_button_text("Back");
    close_description_button_->set_text("Back");
    close_description_button_->set_custom_minimum_size({200.0, 56.0});
    close_description_button_->set_h_size_flags(eng::SizeFlags::SHRINK_CENTER);

    // The column takes ownership of the page, and the menu keeps the pointer that add_child
    // returns, cast back to its real type. The owner and the unique name are set by hand because
    // the page does not go through add_unique.
    chief_page_ = static_cast<DeckChiefPage*>(column->add_child(std::make_unique<DeckChiefPage>()));
    chief_page_->set_owner(this);
    chief_page_->set_unique_name_in_owner(true);
}

DeckMenu::~DeckMenu() = default;

// Starts on the Party page, with the other two views hidden, then fills the hero list from the
// active loadout.
void DeckMenu::_ready() {
    ScaledMenuPopup::_ready();
    page_rect_->show();
    chief_page_->hide();
    description_panel_->hide();
    party_button_->pressed.connect(this, &DeckMenu::show_party_tab);
    commander_button_->pressed.connect(this, &DeckMenu::show_commander_tab);
    close_description_button_->pressed.connect(this, &DeckMenu::close_description);
    for (UnitRoot* hero : PartyGlob::get().get_active_loadout_hero_roots()) {
        auto row = std::make_unique<DeckMenuHeroButton>();
        // The unit must be set before add_child, because the row's own _ready reads it to caption
        // the button.
        row->unit = eng::WeakRef<UnitRoot>(hero);
        auto* button = static_cast<DeckMenuHeroButton*>(hero_buttons_->add_child(std::move(row)));
        // The handler holds the row weakly; if the row is gone it receives null, and
        // hero_button_pressed then does nothing.
        eng::WeakRef<DeckMenuHeroButton> ref(button);
        button->pressed.connect(this, [this, ref](UnitRoot* unit) { hero_button_pressed(unit, ref.get()); });
    }
    party_indicator_->set_is_active(true);
    commander_indicator_->set_is_active(false);
    const std::vector<eng::Node*> rows = hero_buttons_->get_children();
    // With no heroes in the loadout nothing is chosen, both skill rows stay empty and no default
    // focus is set here.
    if (auto* first = rows.empty() ? nullptr : dynamic_cast<DeckMenuHeroButton*>(rows.front())) {
        // A real press flips the row's lamp before the menu hears of it, so this simulated press
        // does the same. No row was chosen before, so nothing flips it back: is_active goes from
        // false to true and stays there.
        first->toggle_active();
        hero_button_pressed(first->unit.get(), first);
        set_default_focus(first->button());
    }
}

// Makes the button the chosen row and shows its hero's name and skills. It relies on the button
// having flipped its lamp first: with A chosen, pressing B lights B and then this call darkens A,
// while pressing A darkens it and this call lights it again.
void DeckMenu::hero_button_pressed(UnitRoot* hero, DeckMenuHeroButton* button) {
    if (!button) return;
    // The pressed button flipped its own lamp; flipping the one chosen before leaves exactly the
    // chosen hero lit, also when it is pressed again.
    if (DeckMenuHeroButton* previous = active_hero_button_.get()) previous->toggle_active();
    active_hero_button_ = button;
    if (!hero) return;
    hero_name_label_->set_text(Glob::pretty_enum(deck_hero_display_name(*hero)));
    // Both rows are emptied before the deck is read, so a hero without a deck shows no icons
    // rather than those of the hero before.
    Glob::free_children(*skill_holder_);
    Glob::free_children(*base_skill_holder_);
    SkillDeck* deck = hero->get_skill_deck();
    if (!deck) return;
    for (Skill* skill : deck->skill_list) {
        if (!skill) continue;
        std::unique_ptr<FramedSkill> framed =
            SkillGlob::get().get_framed_skill(skill->library_id, skill->skill_name);
        // A skill for which no framed icon can be made is left out, and the rest of the deck still
        // shows.
        if (!framed) continue;
        framed->enable_name();
        framed->set_h_size_flags(eng::SizeFlags::EXPAND | eng::SizeFlags::SHRINK_CENTER);
        // The icon may outlive the skill, so its handler keeps a weak reference and skill_pressed
        // ignores null. The handler is connected before the icon is moved into its row, since
        // framed is empty after that.
        eng::WeakRef<Skill> own(skill);
        framed->pressed.connect(this, [this, own] { skill_pressed(own.get()); });
        (skill->is_base_skill() ? base_skill_holder_ : skill_holder_)->add_child(std::move(framed));
    }
}

// Swaps the page for the skill's description. An earlier box is freed first, so the holder never
// gathers more than one.
void DeckMenu::skill_pressed(Skill* skill) {
    if (!skill) return;
    if (SkillDescriptionBox* old = description_.get()) old->free();
    description_panel_->show();
    page_rect_->hide();
    std::unique_ptr<SkillDescriptionBox> box = SkillGlob::get().get_description_box(*skill);
    if (!box) return;
    box->set_custom_minimum_size(SkillDescriptionBox::BoxSize);
    description_ = static_cast<SkillDescriptionBox*>(description_holder_->add_child(std::move(box)));
    // The icon that was pressed sits on the page now hidden, so the focus moves to Back.
    set_default_focus(close_description_button_);
    close_description_button_->grab_focus();
}

// Also works with no description open: the box is then null and only the visibility and the focus
// change. The focus returns to the chosen hero's button, if there is one.
void DeckMenu::close_description() {
    if (SkillDescriptionBox* box = description_.get()) box->free();
    description_ = nullptr;
    description_panel_->hide();
    page_rect_->show();
    if (DeckMenuHeroButton* active = active_hero_button_.get()) {
        set_default_focus(active->button());
        active->button()->grab_focus();
    }
}

// The lamps are set outright rather than toggled, so pressing the same tab twice leaves them
// right.
void DeckMenu::show_party_tab() {
    party_indicator_->set_is_active(true);
    commander_indicator_->set_is_active(false);
    page_rect_->show();
    chief_page_->hide();
}

// An open description is dropped, not kept for later. The chosen hero and the skill rows are left
// alone, so the Party tab comes back with the same hero.
void DeckMenu::show_commander_tab() {
    party_indicator_->set_is_active(false);
    commander_indicator_->set_is_active(true);
    if (SkillDescriptionBox* box = description_.get()) box->free();
    description_ = nullptr;
    description_panel_->hide();
    page_rect_->hide();
    chief_page_->show();
}

}  // namespace quib
