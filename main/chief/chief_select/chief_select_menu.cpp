/*
 * Builds the screen where the player picks a chief, a paged view of that chief's starting cards,
 * and a separate list view grouped by rarity. When ChiefSelectMenu enters the tree it fills its
 * buttons from the offers of its zone and selects the first unlocked one. Selecting records the
 * chief, passes it to the paged deck and swaps the sprite. The paged deck makes its own ChiefCard
 * children once per chief and builds fresh widgets for them on each page shown. Proceeding emits
 * the recorded chief and then frees the screen.
 */
#include "main/chief/chief_select/chief_select_menu.h"

#include <cctype>

#include "engine/core/node2d.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resource_loader.h"
#include "main/chief/chief_card.h"
#include "main/chief/chief_glob.h"
#include "main/chief/controls/chief_card_ui.h"
#include "main/glob.h"
#include "main/skill/skill_enums.h"
#include "main/skill/skill_glob.h"
#include "main/skill/sub_event_defs.h"
#include "main/ui/font_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"
#include "main/ui/ui_glob.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {

// Both tables are indexed by rarity, 0 to 2. A new rarity needs an entry in each, a higher bound
// in rarity_name, and a further pool and a higher loop start in ChiefSelectMenuDeck::setup.
constexpr const char* ListRarityColors[] = {"CCCCCC", "A0C4FF", "FFD700"};
constexpr const char* RarityLabels[] = {"COMMON", "UNCOMMON", "RARE"};

QuibTextLabel* text_label(eng::Node& owner, eng::Control& parent, const std::string& name,
                          FontGlob::FontSize size) {
    auto* label = add_unique<QuibTextLabel>(owner, parent, name);
    label->set_font_size_id(size);
    label->set_fit_content(true);
    // Labels let the mouse through, so they never take a click meant for a control beneath them.
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    return label;
}

}  // namespace

ChiefSelectMenuDeckPaged::ChiefSelectMenuDeckPaged() {
    set_name("PagedDeck");
    add_theme_constant_override("separation", 40);
    cards_box_ = add_unique<eng::HBoxContainer>(*this, *this, "CardsHBox");
    cards_box_->set_alignment(eng::BoxAlignment::CENTER);
    cards_box_->add_theme_constant_override("separation", 24);
    // The row keeps a card's height even while it is empty, so the page buttons below it do not
    // jump.
    cards_box_->set_custom_minimum_size({0, ChiefCardUI::CardSize.y});
    nav_ = add_unique<eng::HBoxContainer>(*this, *this, "NavHBox");
    nav_->set_alignment(eng::BoxAlignment::CENTER);
    nav_->add_theme_constant_override("separation", 24);
    prev_ = add_unique<NinePatchButton>(*this, *nav_, "PrevButton");
    prev_->set_button_text("<");
    prev_->set_custom_minimum_size({60, 40});
    page_label_ = text_label(*this, *nav_, "PageLabel", FontGlob::X_MINI);
    page_label_->set_custom_minimum_size({260, 0});
    next_ = add_unique<NinePatchButton>(*this, *nav_, "NextButton");
    next_->set_button_text(">");
    next_->set_custom_minimum_size({60, 40});
    prev_->pressed.connect(this, &ChiefSelectMenuDeckPaged::previous_page);
    next_->pressed.connect(this, &ChiefSelectMenuDeckPaged::next_page);
}

ChiefSelectMenuDeckPaged::~ChiefSelectMenuDeckPaged() = default;

const char* ChiefSelectMenuDeckPaged::rarity_name(int rarity) {
    return rarity >= 0 && rarity < 3 ? RarityLabels[rarity] : RarityLabels[0];
}

// Rounds up: 7 cards give (7 + 2) / 3 = 3 pages, 6 give 2, and an empty deck gives 0, which
// show_page treats as a case of its own.
int ChiefSelectMenuDeckPaged::page_count() const {
    return static_cast<int>((cards_.size() + CardsPerPage - 1) / CardsPerPage);
}

// Can be called again for another chief: the old cards are freed and the references cleared before
// the new ones are made. The cards must exist before page_count and show_page run, as both read
// cards_.
void ChiefSelectMenuDeckPaged::setup(ChiefGlob::ChiefType chief_type) {
    for (auto& ref : cards_) {
        if (ChiefCard* card = ref.get()) card->free();
    }
    cards_.clear();
    page_ = 0;
    for (const std::string& name : ChiefGlob::chief_starting_cards(chief_type))
        cards_.emplace_back(create_child<ChiefCard>(name));
    // With three cards or fewer there is nothing to turn to, so the whole row goes, page label
    // included.
    nav_->set_visible(page_count() > 1);
    show_page(0);
}

// Reads the widgets back from the tree instead of keeping a second list. A widget queued for
// deletion can still be a child of the box, so it is skipped; otherwise focus could land on a card
// of the previous page.
std::vector<ChiefCardUI*> ChiefSelectMenuDeckPaged::shown_cards() const {
    std::vector<ChiefCardUI*> shown;
    for (eng::Node* child : cards_box_->get_children()) {
        auto* widget = dynamic_cast<ChiefCardUI*>(child);
        if (widget && !widget->is_queued_for_deletion()) shown.push_back(widget);
    }
    return shown;
}

// A page out of range is refused and the current one stays, which lets previous_page and next_page
// pass page_ - 1 and page_ + 1 unchecked. An empty deck has no valid page, yet it still runs
// through here so that the old widgets go and both buttons are disabled.
void ChiefSelectMenuDeckPaged::show_page(int page) {
    const int count = page_count();
    if (count > 0 && (page < 0 || page >= count)) return;
    page_ = std::max(page, 0);
    Glob::free_children(*cards_box_);
    std::vector<std::string> rarities;
    for (int position = 0; position < CardsPerPage; ++position) {
        // On page 2 of a 7-card deck, position 0 gives index 6, the last card; position 1 gives 7
        // and ends the loop.
        const size_t at = static_cast<size_t>(page_ * CardsPerPage + position);
        if (at >= cards_.size()) break;
        ChiefCard* card = cards_[at].get();
        if (!card) continue;
        std::unique_ptr<ChiefCardUI> widget = ChiefGlob::get().get_card_ui_inst(card, position);
        // The raw pointer is taken first because add_child below moves the widget's ownership into
        // the tree.
        ChiefCardUI* shown = widget.get();
        // The handler holds the card weakly, so a press that comes after the card has been freed
        // finds an empty reference in on_card_pressed.
        eng::WeakRef<ChiefCard> pressed(card);
        shown->pressed.connect(this, [this, pressed] { on_card_pressed(pressed); });
        // Number keys choose no card here.
        shown->scaled_up.connect(
            shown, [shown] { shown->disable_input(); }, eng::ConnectFlags::ONE_SHOT);
        cards_box_->add_child(std::move(widget));
        const std::string rarity = rarity_name(static_cast<int>(card->get_rarity()));
        // Keeps each rarity once, in order of first appearance: a page of common, rare, common is
        // labelled "COMMON / RARE".
        if (std::find(rarities.begin(), rarities.end(), rarity) == rarities.end()) rarities.push_back(rarity);
    }
    if (page_ == 0) {
        UiGlob::disable_button(*prev_);
    } else {
        UiGlob::enable_button(*prev_);
    }
    // For an empty deck count - 1 is -1, so page 0 passes this test too and the button is
    // disabled.
    if (page_ >= count - 1) {
        UiGlob::disable_button(*next_);
    } else {
        UiGlob::enable_button(*next_);
    }
    std::string label;
    for (const std::string& rarity : rarities) label += (label.empty() ? "" : " / ") + rarity;
    page_label_->set_text("[center]" + label + "[/center]");
    grab_first_card_focus();
}

void ChiefSelectMenuDeckPaged::grab_first_card_focus() {
    std::vector<ChiefCardUI*> shown = shown_cards();
    if (!shown.empty()) shown.front()->grab_button_focus();
}

// Asks for the wiki page named after the type of the first sub-event of the card's first event, in
// lower case. A card with no definition, event or sub-event asks for nothing.
void ChiefSelectMenuDeckPaged::on_card_pressed(eng::WeakRef<ChiefCard> card) {
    // The nullptr branch makes the conditional yield a temporary, whose life the const reference
    // extends to the end of the function.
    const SkillDefPtr& def = card ? card.get()->skill_def() : nullptr;
    if (!def || def->events.empty() || !def->events.front() || def->events.front()->sub_events.empty())
        return;
    const std::shared_ptr<SkillSubEventDef>& sub = def->events.front()->sub_events.front();
    if (!sub) return;
    std::string page(EnumNames<SubEventType>::names[static_cast<size_t>(sub->event_type)]);
    // The cast to unsigned char matters: tolower is undefined for a negative char value. The same
    // holds for toupper in pretty_card_name.
    for (char& c : page) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ChiefGlob::get().wiki_page_requested.emit(page);
}

ChiefSelectMenuDeckRow::ChiefSelectMenuDeckRow() {
    set_name("ChiefSelectMenuDeckRow");
    add_theme_constant_override("separation", 12);
    name_ = text_label(*this, *this, "NameLabel", FontGlob::XX_SMALL);
    desc_ = text_label(*this, *this, "DescLabel", FontGlob::X_MINI);
}

std::string ChiefSelectMenuDeckRow::pretty_card_name(const std::string& card_name) {
    std::string out;
    bool start = true;
    for (char c : card_name) {
        if (c == '_') {
            out += ' ';
            start = true;
            continue;
        }
        // Only the first character of a word changes, the rest is copied as it is. Each underscore
        // becomes a space of its own, so two in a row give two spaces.
        out += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        start = false;
    }
    return out;
}

void ChiefSelectMenuDeckRow::setup(const std::string& card_name, const std::string& rarity_color,
                                   const std::string& description) {
    // Only the mark before the name takes the rarity colour; the name itself stands outside the
    // tag.
    name_->set_text(eng::strf("[color=%s]\xe2\x96\xa0[/color] %s", rarity_color.c_str(),
                              pretty_card_name(card_name).c_str()));
    desc_->set_text(eng::strf("[color=aaaaaa]%s[/color]", description.c_str()));
    desc_->set_visible(!description.empty());
}

ChiefSelectMenuDeck::ChiefSelectMenuDeck() { set_name("ChiefSelectMenuDeck"); }

// Sorts the starting cards into one pool per rarity, then builds a header and its rows for each
// pool that is not empty. Within a pool the cards keep the order of the starting list, and a name
// listed twice gets two rows. Old rows are freed first, so a repeated call does not pile up.
void ChiefSelectMenuDeck::setup(ChiefGlob::ChiefType chief_type) {
    Glob::free_children(*this);
    std::vector<std::pair<std::string, SkillDefPtr>> pools[3];
    for (const std::string& name : ChiefGlob::chief_starting_cards(chief_type)) {
        SkillDefPtr def = SkillGlob::get().find_skill_def(SkillGlob::ChiefSkillIndex, name);
        // A name without a definition in the chief library has no rarity to sort by and is left
        // out of the list.
        if (!def) continue;
        const int rarity = static_cast<int>(ChiefCard::rarity_of(def));
        pools[rarity].emplace_back(name, def);
    }
    for (int rarity = 2; rarity >= 0; --rarity) {
        if (pools[rarity].empty()) continue;
        auto* header =
            text_label(*this, *this, std::string("Header") + RarityLabels[rarity], FontGlob::XX_SMALL);
        header->set_text(eng::strf("[color=%s]%s[/color]", ListRarityColors[rarity], RarityLabels[rarity]));
        header->set_custom_minimum_size({0, 26});
        for (const auto& [name, def] : pools[rarity]) {
            auto* row = create_child<ChiefSelectMenuDeckRow>();
            // The description is optional metadata; without it the empty text makes the row hide
            // its second label.
            const std::string description = def->has_metadata("chief_description")
                                                ? def->get_metadata("chief_description").as_string()
                                                : "";
            row->setup(name, ListRarityColors[rarity], description);
        }
    }
}

ChiefSelectMenu::ChiefSelectMenu() {
    set_name("ChiefSelectMenu");
    set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    auto* backdrop = add_unique<NinePatchPanel>(*this, *this, "Backdrop");
    backdrop->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    auto* column = create_child<eng::VBoxContainer>();
    column->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT, eng::PresetResize::MINSIZE, 36);
    column->add_theme_constant_override("separation", 20);
    title_ = text_label(*this, *column, "TitleLabel", FontGlob::MED);
    selector_box_ = add_unique<eng::HBoxContainer>(*this, *column, "ChiefSelectorHBox");
    selector_box_->set_alignment(eng::BoxAlignment::CENTER);
    selector_box_->add_theme_constant_override("separation", 24);
    // All the buttons are made here, before the zone is known; _ready hides those that have no
    // offer.
    for (int i = 0; i < SelectorCount; ++i) {
        auto* button = selector_box_->create_child<NinePatchButton>();
        button->set_name("ChiefButton" + std::to_string(i));
        button->set_custom_minimum_size({240, 48});
        selectors_.push_back(button);
    }
    auto* middle = column->create_child<eng::HBoxContainer>();
    middle->set_alignment(eng::BoxAlignment::CENTER);
    middle->add_theme_constant_override("separation", 40);
    sprite_holder_ = add_unique<NinePatchPanel>(*this, *middle, "ChiefSpriteHolder");
    sprite_holder_->set_custom_minimum_size({300, 380});
    paged_ = add_unique<ChiefSelectMenuDeckPaged>(*this, *middle, "PagedDeck");
    proceed_ = add_unique<NinePatchButton>(*this, *column, "ProceedButton");
    proceed_->set_button_text("PROCEED");
    proceed_->set_custom_minimum_size({220, 52});
    proceed_->set_h_size_flags(eng::SizeFlags::SHRINK_CENTER);
}

ChiefSelectMenu::~ChiefSelectMenu() = default;

// A zone not named here offers no chief, and the empty list then hides all the buttons in _ready.
std::vector<ChiefSelectMenu::Offer> ChiefSelectMenu::chiefs_of_zone(int zone_id) {
    if (zone_id == static_cast<int>(ZoneGlob::Zone::IMPERIUM_PRISON))
        return {{ChiefGlob::ChiefType::GHOSTLY_GAMBLER, false}, {ChiefGlob::ChiefType::OLD_RED, true}};
    return {};
}

void ChiefSelectMenu::_ready() {
    title_->set_text(eng::strf(TitleFormat, ZoneGlob::zone_name(static_cast<ZoneGlob::Zone>(zone_id))));
    sprite_holder_->resized.connect(this, &ChiefSelectMenu::centre_sprite);
    proceed_->pressed.connect(this, &ChiefSelectMenu::proceed);
    const std::vector<Offer> offers = chiefs_of_zone(zone_id);
    for (size_t i = 0; i < selectors_.size(); ++i) {
        NinePatchButton* button = selectors_[i];
        // With two offers the third button is hidden. An offer past SelectorCount would get no
        // button at all.
        if (i >= offers.size()) {
            button->set_visible(false);
            continue;
        }
        const Offer offer = offers[i];
        button->set_text(ChiefGlob::chief_name(offer.type));
        button->set_button_text(ChiefGlob::chief_name(offer.type));
        // A locked chief still shows its name, but its button takes neither focus nor mouse and is
        // never connected to select.
        if (offer.locked) {
            button->set_disabled(true);
            button->set_focus_mode(eng::FocusMode::NONE);
            button->set_mouse_filter(eng::MouseFilter::IGNORE);
            continue;
        }
        // The offer is captured by value because the offers list ends with this function while the
        // handler lives on.
        button->pressed.connect(this, [this, offer] { select(offer.type); });
    }
    // Opens with a chief already chosen. If no offer is unlocked, selected_ keeps its initial
    // value and the deck is never set up.
    for (const Offer& offer : offers) {
        if (!offer.locked) {
            select(offer.type);
            break;
        }
    }
}

void ChiefSelectMenu::select(ChiefGlob::ChiefType chief_type) {
    selected_ = chief_type;
    paged_->setup(chief_type);
    if (eng::Node2D* old = chief_sprite_.get()) old->queue_free();
    // Cleared before the early returns below, so a chief without a usable scene leaves no
    // reference to the sprite on its way out.
    chief_sprite_.reset();
    const std::string path = ChiefGlob::chief_scene(chief_type);
    if (path.empty() || !eng::ResourceLoader::exists(path)) return;
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(path);
    std::unique_ptr<eng::Node> node = scene ? scene->instantiate() : nullptr;
    // The type is checked while node still owns the instance: a scene with another root is
    // destroyed on return, and the static_cast below relies on this check.
    if (!dynamic_cast<eng::Node2D*>(node.get())) return;
    chief_sprite_ =
        eng::WeakRef<eng::Node2D>(static_cast<eng::Node2D*>(sprite_holder_->add_child(std::move(node))));
    centre_sprite();
}

// Runs after a selection and again whenever the holder is resized, since its size may change after
// the sprite was placed. At 300 by 380 the sprite goes to (150, 270), 80 below the middle.
void ChiefSelectMenu::centre_sprite() {
    if (eng::Node2D* sprite = chief_sprite_.get())
        sprite->set_position(sprite_holder_->get_size() * 0.5 + eng::Vector2(0, 80));
}

void ChiefSelectMenu::proceed() {
    // queue_free is deferred, so a second press can arrive while the screen still exists; the flag
    // keeps chief_selected to one emission.
    if (done_) return;
    done_ = true;
    chief_selected.emit(selected_);
    queue_free();
}

}  // namespace quib
