/*
 * Declares the deck popup, which keeps one chosen hero row and at most one open skill description.
 * The public handlers serve the button signals and can also be called directly, and the accessors
 * expose the parts without giving up ownership. The parts exist once the constructor has run,
 * while the hero rows and the first choice come with _ready.
 */
#pragma once

#include "engine/core/class_info.h"
#include "engine/core/object.h"
#include "main/menu/deck/deck_menu_hero_button.h"
#include "main/menu/scaled_menu_popup.h"
#include "main/skill/description/skill_description_box.h"

namespace eng {
class HBoxContainer;
class VBoxContainer;
}  // namespace eng

namespace quib {

class DeckChiefPage;
class DeckMenuHeroButton;
class NinePatchButton;
class OnOffUiIndicator;
class QuibTextLabel;
class Skill;
class SkillDescriptionBox;
class UnitRoot;

// The party's skill decks and, on the Commander tab, the chief's cards. A hero's base skills and
// other skills show as framed icons; a skill opens its description.
class DeckMenu : public ScaledMenuPopup {
    ENG_CLASS(DeckMenu)
public:
    // Handed to the ScaledMenuPopup constructor together with the opening and closing motions.
    static constexpr double ScaleTime = 0.28;

    DeckMenu();
    ~DeckMenu() override;
    std::string get_class_name() const override { return "DeckMenu"; }

    // A null button is ignored. Otherwise the button must have flipped its own lamp before the
    // call, as its press handler does.
    void hero_button_pressed(UnitRoot* hero, DeckMenuHeroButton* button);
    void skill_pressed(Skill* skill);
    void close_description();
    void show_party_tab();
    void show_commander_tab();

    // Null until a hero is chosen, and again once that row has been freed.
    DeckMenuHeroButton* active_hero_button() const { return active_hero_button_.get(); }
    // Null while no description is open.
    SkillDescriptionBox* description() const { return description_.get(); }
    eng::VBoxContainer* hero_buttons() const { return hero_buttons_; }
    QuibTextLabel* hero_name_label() const { return hero_name_label_; }
    eng::HBoxContainer* skill_holder() const { return skill_holder_; }
    eng::HBoxContainer* base_skill_holder() const { return base_skill_holder_; }
    eng::Control* description_panel() const { return description_panel_; }
    eng::Control* page_rect() const { return page_rect_; }
    OnOffUiIndicator* party_indicator() const { return party_indicator_; }
    OnOffUiIndicator* commander_indicator() const { return commander_indicator_; }
    DeckChiefPage* chief_page() const { return chief_page_; }
    NinePatchButton* party_button() const { return party_button_; }
    NinePatchButton* commander_button() const { return commander_button_; }

protected:
    void _ready() override;

private:
    // These plain pointers do not own anything: the node tree does. The constructor sets them all,
    // so the null defaults last only until then.
    eng::VBoxContainer* hero_buttons_ = nullptr;
    QuibTextLabel* hero_name_label_ = nullptr;
    eng::HBoxContainer* skill_holder_ = nullptr;
    eng::HBoxContainer* base_skill_holder_ = nullptr;
    eng::Control* description_panel_ = nullptr;
    eng::VBoxContainer* description_holder_ = nullptr;
    NinePatchButton* close_description_button_ = nullptr;
    eng::Control* page_rect_ = nullptr;
    OnOffUiIndicator* party_indicator_ = nullptr;
    OnOffUiIndicator* commander_indicator_ = nullptr;
    NinePatchButton* party_button_ = nullptr;
    NinePatchButton* commander_button_ = nullptr;
    DeckChiefPage* chief_page_ = nullptr;
    // Weak, because hero rows and description boxes are nodes that can be freed while the menu
    // lives on.
    eng::WeakRef<DeckMenuHeroButton> active_hero_button_;
    eng::WeakRef<SkillDescriptionBox> description_;
};

}  // namespace quib
