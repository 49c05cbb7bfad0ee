/*
 * Shows the chief's cards page by page with rarity filters. Data runs one way: build_list gathers
 * and sorts all_cards, apply_filter copies the ticked rarities into cards, and show_page makes
 * widgets for one slice of them. Each step calls the next, so a handler enters at the earliest
 * step its change affects: the library switch at the first, a filter box at the second, the arrows
 * at the last. The lists hold weak references; cards made only for this view belong to own_cards_.
 */
#include "main/menu/deck/deck_chief_page.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "main/chief/chief_card.h"
#include "main/chief/chief_glob.h"
#include "main/chief/chief_system.h"
#include "main/chief/controls/chief_card_ui.h"
#include "main/glob.h"
#include "main/menu/menu_frame.h"
#include "main/menu/menu_glob.h"
#include "main/skill/skill_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/ui_glob.h"

namespace quib {

namespace {

NinePatchButton* add_button(eng::Node& owner, eng::Node& parent, const char* name, const char* caption,
                            eng::Vector2 size) {
    auto* button = add_unique<NinePatchButton>(owner, parent, name);
    button->font_size_id = FontGlob::X_SMALL;
    button->set_button_text(caption);
    button->set_text(caption);
    button->set_custom_minimum_size(size);
    return button;
}

eng::CheckBox* add_check(eng::Node& owner, eng::Node& parent, const char* name, const char* caption) {
    auto* check = add_unique<eng::CheckBox>(owner, parent, name, caption);
    check->set_toggle_mode(true);
    // Boxes start ticked, so the first list is unfiltered.
    check->set_pressed_no_signal(true);
    return check;
}

void set_usable(NinePatchButton& button, bool usable) {
    if (usable)
        UiGlob::enable_button(button);
    else
        UiGlob::disable_button(button);
}

}  // namespace

DeckChiefPage::DeckChiefPage() {
    set_name("ChiefPage");
    add_theme_constant_override("separation", 14);
    auto* filters = create_child<eng::HBoxContainer>();
    filters->add_theme_constant_override("separation", 20);
    library_button_ = add_button(*this, *filters, "LibraryButton", ShowLibraryCaption, {300.0, 52.0});
    all_ = add_check(*this, *filters, "AllCheck", "All");
    // The position in the array is compared with the card's rarity value, so the boxes must stay
    // in the enum's order.
    rarity_checks_[0] = add_check(*this, *filters, "CommonCheck", "Common");
    rarity_checks_[1] = add_check(*this, *filters, "UncommonCheck", "Uncommon");
    rarity_checks_[2] = add_check(*this, *filters, "RareCheck", "Rare");
    card_hbox_ = add_unique<eng::HBoxContainer>(*this, *this, "CardHBox");
    card_hbox_->set_custom_minimum_size({0.0, 380.0});
    card_hbox_->set_alignment(eng::BoxAlignment::CENTER);
    card_hbox_->add_theme_constant_override("separation", 16);
    auto* nav = create_child<eng::HBoxContainer>();
    nav->set_alignment(eng::BoxAlignment::CENTER);
    nav->add_theme_constant_override("separation", 24);
    prev_ = add_button(*this, *nav, "PrevButton", "<", {72.0, 52.0});
    index_label_ = add_menu_text(*this, *nav, "IndexLabel", FontGlob::SMALL);
    index_label_->set_custom_minimum_size({90.0, 0.0});
    next_ = add_button(*this, *nav, "NextButton", ">", {72.0, 52.0});
    // A holder for cards the page creates itself. It is separate from card_hbox_, whose children
    // are widgets and are replaced on each page.
    own_cards_ = create_child<eng::Node>();
    own_cards_->set_name("OwnCards");
}

DeckChiefPage::~DeckChiefPage() = default;

void DeckChiefPage::_ready() {
    library_button_->pressed.connect(this, &DeckChiefPage::toggle_library);
    prev_->pressed.connect(this, &DeckChiefPage::prev_page);
    next_->pressed.connect(this, &DeckChiefPage::next_page);
    all_->toggled.connect(this, &DeckChiefPage::on_all_toggled);
    for (eng::CheckBox* check : rarity_checks_)
        check->toggled.connect(this, [this](bool) { on_rarity_toggled(); });
    // The first fill, made once the controls are connected.
    build_list();
}

size_t DeckChiefPage::own_card_count() const { return own_cards_->get_children().size(); }

void DeckChiefPage::free_own_cards() {
    for (eng::Node* card : own_cards_->get_children()) card->free();
}

// Cards from the previous view are freed before the new ones are gathered. With no chief system
// the list stays empty and the page shows no cards.
void DeckChiefPage::build_list() {
    free_own_cards();
    all_cards.clear();
    ChiefSystem* chief = ChiefGlob::get().system();
    if (chief) {
        // Makes a card from a skill name under own_cards_, so the next build frees it. Cards taken
        // from the chief's piles skip this, because the page must not free them.
        auto own = [this](const std::string& name) {
            all_cards.emplace_back(own_cards_->create_child<ChiefCard>(name));
        };
        if (show_full_library) {
            if (const SkillLibrary* library =
                    SkillGlob::get().get_skill_library_for(SkillGlob::ChiefSkillIndex)) {
                for (const SkillDefPtr& def : library->skill_defs) {
                    if (def) own(def->skill_name);
                }
            }
        } else {
            for (const auto* pile : {&chief->deck, &chief->discard, &chief->exhaust}) {
                for (const eng::WeakRef<ChiefCard>& card : *pile) {
                    if (card) all_cards.push_back(card);
                }
            }
            // With no card in the three piles, the saved loadout's names stand in for them.
            if (all_cards.empty()) {
                for (const std::string& name : chief->save_loadout) own(name);
            }
        }
    }
    // A stable sort keeps cards of equal rarity in the order they were gathered. The comparison
    // dereferences without a check, which relies on the entries having been tested or created just
    // above.
    std::stable_sort(all_cards.begin(), all_cards.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a.get()->get_rarity()) < static_cast<int>(b.get()->get_rarity());
    });
    apply_filter();
}

void DeckChiefPage::toggle_library() {
    show_full_library = !show_full_library;
    const char* caption = show_full_library ? ShowLoadoutCaption : ShowLibraryCaption;
    library_button_->set_button_text(caption);
    library_button_->set_text(caption);
    current_page = 0;
    build_list();
}

void DeckChiefPage::on_all_toggled(bool on) {
    // Set silently, so the filter runs once below instead of once for each box.
    for (eng::CheckBox* check : rarity_checks_) check->set_pressed_no_signal(on);
    current_page = 0;
    apply_filter();
}

void DeckChiefPage::on_rarity_toggled() {
    const bool all_on = std::all_of(rarity_checks_.begin(), rarity_checks_.end(),
                                    [](const eng::CheckBox* c) { return c->is_pressed(); });
    // Must be silent. Unticking Rare turns All off, and with a signal on_all_toggled(false) would
    // then untick Common and Uncommon too.
    all_->set_pressed_no_signal(all_on);
    current_page = 0;
    apply_filter();
}

void DeckChiefPage::apply_filter() {
    cards.clear();
    for (const eng::WeakRef<ChiefCard>& card : all_cards) {
        if (!card) continue;
        // A negative rarity becomes a huge number here, so the range test below drops it together
        // with values that have no box.
        const auto rarity = static_cast<size_t>(card.get()->get_rarity());
        if (rarity < rarity_checks_.size() && rarity_checks_[rarity]->is_pressed()) cards.push_back(card);
    }
    show_page();
}

void DeckChiefPage::show_page() {
    Glob::free_children(*card_hbox_);
    // Returning early also keeps the page count below at 1 or more, so the clamp has a valid
    // range.
    if (cards.empty()) {
        index_label_->set_text("");
        set_usable(*prev_, false);
        set_usable(*next_, false);
        return;
    }
    // Rounds up: 11 cards give (11 + 4) / 5 = 3 pages, and the third starts at index 10 and shows
    // one card.
    const int count = static_cast<int>((cards.size() + CardsPerPage - 1) / CardsPerPage);
    // The single place that bounds the page, for the arrows as well as for a list that has become
    // shorter.
    current_page = std::clamp(current_page, 0, count - 1);
    const size_t first = static_cast<size_t>(current_page) * CardsPerPage;
    for (size_t at = first; at < cards.size() && at < first + CardsPerPage; ++at) {
        ChiefCard* card = cards[at].get();
        if (!card) continue;
        std::unique_ptr<ChiefCardUI> widget = ChiefGlob::get().get_card_ui_inst(card, static_cast<int>(at));
        ChiefCardUI* shown = widget.get();
        // The handler holds a weak reference, so a click after the card has been freed does
        // nothing.
        eng::WeakRef<ChiefCard> pressed(card);
        shown->pressed.connect(this, [pressed] {
            if (ChiefCard* c = pressed.get())
                MenuGlob::get().open_wiki_to_page(ChiefGlob::get_card_wiki_key(*c));
        });
        // The number keys pick no card in the deck menu.
        shown->scaled_up.connect(
            shown, [shown] { shown->disable_input(); }, eng::ConnectFlags::ONE_SHOT);
        // Ownership moves to the container here. The raw pointer shown was taken beforehand so
        // that the handlers could be connected first.
        card_hbox_->add_child(std::move(widget));
    }
    index_label_->set_text(std::to_string(current_page + 1) + "/" + std::to_string(count));
    set_usable(*prev_, current_page > 0);
    set_usable(*next_, current_page < count - 1);
}

// Steps without a check, like next_page; show_page clamps the result and disables the arrow at
// either end.
void DeckChiefPage::prev_page() {
    --current_page;
    show_page();
}

void DeckChiefPage::next_page() {
    ++current_page;
    show_page();
}

}  // namespace quib
