/*
 * Declares the chief selection screen, its paged deck of starting cards, and a list view of the
 * same cards made of name and text rows. The widget pointers refer to nodes owned by the scene
 * tree and are set in the constructors, so the accessors work before the screen is shown. Cards
 * and the chief sprite come and go with the selection and are held by weak references instead.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/box_container.h"
#include "main/chief/chief_glob.h"

namespace eng {
class Node2D;
}

namespace quib {

class ChiefCard;
class ChiefCardUI;
class NinePatchButton;
class NinePatchPanel;
class QuibTextLabel;

// A chief's starting deck in pages of three cards.
class ChiefSelectMenuDeckPaged : public eng::VBoxContainer {
public:
    // Used for the page count, for the index of a page's first card and for the number of widgets
    // built, so the three stay in step.
    static constexpr int CardsPerPage = 3;

    ChiefSelectMenuDeckPaged();
    ~ChiefSelectMenuDeckPaged() override;
    std::string get_class_name() const override { return "ChiefSelectMenuDeckPaged"; }

    // A rarity outside 0 to 2 reads as "COMMON".
    static const char* rarity_name(int rarity);

    void setup(ChiefGlob::ChiefType chief_type);
    void grab_first_card_focus();
    void show_page(int page);
    // No bounds check is needed here or in next_page: show_page ignores a page that does not
    // exist.
    void previous_page() { show_page(page_ - 1); }
    void next_page() { show_page(page_ + 1); }
    int page() const { return page_; }
    int page_count() const;

    const std::vector<eng::WeakRef<ChiefCard>>& cards() const { return cards_; }
    std::vector<ChiefCardUI*> shown_cards() const;
    NinePatchButton* prev_button() const { return prev_; }
    NinePatchButton* next_button() const { return next_; }
    QuibTextLabel* page_label() const { return page_label_; }
    eng::Control* nav_row() const { return nav_; }

private:
    void on_card_pressed(eng::WeakRef<ChiefCard> card);

    // The cards are child nodes of this deck, which owns them; setup frees the old ones before it
    // clears the list.
    std::vector<eng::WeakRef<ChiefCard>> cards_;
    // Counted from 0, and written through show_page apart from the reset in setup.
    int page_ = 0;
    eng::HBoxContainer* cards_box_ = nullptr;
    eng::HBoxContainer* nav_ = nullptr;
    NinePatchButton* prev_ = nullptr;
    NinePatchButton* next_ = nullptr;
    QuibTextLabel* page_label_ = nullptr;
};

// One line of the list view: a card's name and its text.
class ChiefSelectMenuDeckRow : public eng::HBoxContainer {
public:
    ChiefSelectMenuDeckRow();
    std::string get_class_name() const override { return "ChiefSelectMenuDeckRow"; }
    // "amp_up" reads "Amp Up".
    static std::string pretty_card_name(const std::string& card_name);
    void setup(const std::string& card_name, const std::string& rarity_color, const std::string& description);
    QuibTextLabel* name_label() const { return name_; }
    QuibTextLabel* desc_label() const { return desc_; }

private:
    QuibTextLabel* name_ = nullptr;
    QuibTextLabel* desc_ = nullptr;
};

// A chief's starting deck listed by rarity, rarest first.
class ChiefSelectMenuDeck : public eng::VBoxContainer {
public:
    ChiefSelectMenuDeck();
    std::string get_class_name() const override { return "ChiefSelectMenuDeck"; }
    void setup(ChiefGlob::ChiefType chief_type);
};

// The choice of chief when a run first enters a zone that offers one.
class ChiefSelectMenu : public eng::Control {
public:
    static constexpr const char* Scene = "main/chief/chief_select/chief_select_menu";
    // The placeholder takes the zone's name when the screen becomes ready.
    static constexpr const char* TitleFormat = "[center]CHOOSE YOUR CHIEF - %s[/center]";
    static constexpr int SelectorCount = 3;

    ChiefSelectMenu();
    ~ChiefSelectMenu() override;
    std::string get_class_name() const override { return "ChiefSelectMenu"; }

    // Emitted at most once, just before the screen queues itself for deletion.
    eng::Signal<ChiefGlob::ChiefType> chief_selected;
    // The zone, set before the screen enters the tree (`ZoneGlob::Zone` as a number).
    int zone_id = 0;

    struct Offer {
        ChiefGlob::ChiefType type;
        // A locked offer is displayed but cannot be picked with its button.
        bool locked;
    };
    static std::vector<Offer> chiefs_of_zone(int zone_id);

    // Does not look at the locks: those are enforced by _ready, which connects only the unlocked
    // offers.
    void select(ChiefGlob::ChiefType chief_type);
    void proceed();
    ChiefGlob::ChiefType selected_chief() const { return selected_; }

    QuibTextLabel* title_label() const { return title_; }
    // The caller keeps i between 0 and SelectorCount - 1, as the index is not checked. Buttons
    // without an offer are hidden but still present.
    NinePatchButton* selector(int i) const { return selectors_[static_cast<size_t>(i)]; }
    ChiefSelectMenuDeckPaged* paged_deck() const { return paged_; }
    NinePatchButton* proceed_button() const { return proceed_; }
    // Null when the selected chief has no scene that exists and has a Node2D as its root.
    eng::Node* chief_sprite() const { return chief_sprite_.get(); }

protected:
    void _ready() override;

private:
    void centre_sprite();

    // This is what proceed emits if nothing has been selected.
    ChiefGlob::ChiefType selected_ = ChiefGlob::ChiefType::GHOSTLY_GAMBLER;
    QuibTextLabel* title_ = nullptr;
    eng::HBoxContainer* selector_box_ = nullptr;
    std::vector<NinePatchButton*> selectors_;
    NinePatchPanel* sprite_holder_ = nullptr;
    ChiefSelectMenuDeckPaged* paged_ = nullptr;
    NinePatchButton* proceed_ = nullptr;
    eng::WeakRef<eng::Node2D> chief_sprite_;
    bool done_ = false;
};

}  // namespace quib
