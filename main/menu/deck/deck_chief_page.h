#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/box_container.h"

namespace eng {
class CheckBox;
}

namespace quib {

class ChiefCard;
class NinePatchButton;
class QuibTextLabel;

// The deck menu's Commander tab: the chief's cards, or the whole chief card library, five to a page,
// filtered by rarity. A card opens the wiki page of what it does.
class DeckChiefPage : public eng::VBoxContainer {
public:
    static constexpr int CardsPerPage = 5;
    static constexpr const char* ShowLoadoutCaption = "Show Chief Loadout";
    static constexpr const char* ShowLibraryCaption = "Show Full Library";

    DeckChiefPage();
    ~DeckChiefPage() override;
    std::string get_class_name() const override { return "DeckChiefPage"; }

    bool show_full_library = false;
    // The view's cards sorted by rarity, and those the rarity boxes let through.
    std::vector<eng::WeakRef<ChiefCard>> all_cards;
    std::vector<eng::WeakRef<ChiefCard>> cards;
    int current_page = 0;

    void build_list();
    void toggle_library();
    void apply_filter();
    void show_page();
    void prev_page();
    void next_page();
    // The cards this page made for its view; freed with the view.
    size_t own_card_count() const;

    eng::HBoxContainer* card_hbox() const { return card_hbox_; }
    NinePatchButton* prev_button() const { return prev_; }
    NinePatchButton* next_button() const { return next_; }
    QuibTextLabel* index_label() const { return index_label_; }
    NinePatchButton* library_button() const { return library_button_; }
    eng::CheckBox* all_check() const { return all_; }
    // Common, uncommon, rare.
    eng::CheckBox* rarity_check(int rarity) const { return rarity_checks_[static_cast<size_t>(rarity)]; }

protected:
    void _ready() override;

private:
    void on_all_toggled(bool on);
    void on_rarity_toggled();
    void free_own_cards();

    eng::HBoxContainer* card_hbox_ = nullptr;
    NinePatchButton* prev_ = nullptr;
    NinePatchButton* next_ = nullptr;
    QuibTextLabel* index_label_ = nullptr;
    NinePatchButton* library_button_ = nullptr;
    eng::CheckBox* all_ = nullptr;
    std::array<eng::CheckBox*, 3> rarity_checks_{};
    eng::Node* own_cards_ = nullptr;
};

}  // namespace quib
