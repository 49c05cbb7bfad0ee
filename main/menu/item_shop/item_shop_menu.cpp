/*
 * Runs a shop whose inventory is a list of items keyed by name, shown as one card per item. The
 * caller fills the inventory and the shop's name first; when the shop enters the tree, its
 * _ready() blocks the party's input, traps the focus and builds the cards. A card keeps only a
 * weak reference and its item's key, and asks the shop anew for stock and affordability whenever
 * it refreshes. A purchase runs from the card's button to purchase_item(), which takes the tokens,
 * lowers the stock and signals the sale. Closing hands input and focus back at once, then shrinks
 * the shop and frees it.
 */
#include "main/menu/item_shop/item_shop_menu.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/scene/packed_scene.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui.h"
#include "main/glob.h"
#include "main/party/party_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_glob.h"
#include "main/ui/unique_part.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {

// The fixed spots in the constructor count on this size: the list is 1000 wide, as a card is, and
// starts at 50, so 50 is left at either side. Four cards of 112 with gaps of 12 take 484 of its
// 580 in height.
constexpr eng::Vector2 PanelSize{1100.0, 700.0};

// Makes a wrapping label that lets the pointer through to what lies beneath. It has no parent yet;
// place_unique_part takes it over.
std::unique_ptr<QuibTextLabel> text(FontGlob::FontSize size) {
    auto label = std::make_unique<QuibTextLabel>();
    label->set_font_size_id(size);
    label->set_autowrap(true);
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    return label;
}

std::unique_ptr<NinePatchButton> menu_button(const char* caption, UiColor slot, FontGlob::FontSize size) {
    auto button = std::make_unique<NinePatchButton>();
    button->set_button_text(caption);
    button->set_by_id = slot;
    button->font_size_id = size;
    button->set_focus_mode(eng::FocusMode::ALL);
    return button;
}

}  // namespace

// Builds the empty card only. Its key, description and picture are assigned after construction, so
// the texts are filled in by _ready().
ShopItemUi::ShopItemUi() {
    set_name("ShopItemUi");
    // The minimum keeps the list from laying the card out smaller than the parts placed at fixed
    // spots inside it.
    set_custom_minimum_size(CardSize);
    set_size(CardSize);
    auto frame = std::make_unique<NinePatchPanel>();
    frame->set_by_id = UiColor::MENU_INNER;
    frame->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* panel = place_unique_part(*this, *this, "CardPanel", std::move(frame), {0, 0}, CardSize);
    auto holder = std::make_unique<eng::Control>();
    holder->set_mouse_filter(eng::MouseFilter::IGNORE);
    holder_ = place_unique_part(*this, *panel, "ItemHolder", std::move(holder), {16, 12}, {88, 88});
    name_ = place_unique_part(*this, *panel, "ItemNameLabel", text(FontGlob::SMALL), {120, 10}, {560, 40});
    desc_ = place_unique_part(*this, *panel, "ItemDescLabel", text(FontGlob::X_SMALL), {120, 52}, {560, 54});
    stock_ =
        place_unique_part(*this, *panel, "ItemStockLabel", text(FontGlob::X_SMALL), {650, 40}, {150, 36});
    // The stock is a short one-line text in a narrow box, so the wrapping that text() turns on is
    // taken back.
    stock_->set_autowrap(false);
    buy_ = place_unique_part(*this, *panel, "BuyButton",
                             menu_button("BUY", UiColor::BUTTON_ACCEPT, FontGlob::XX_SMALL), {810, 22},
                             {174, 68});
    buy_->pressed.connect(this, &ShopItemUi::on_buy_pressed);
}

ShopItemUi::~ShopItemUi() = default;

// Each underscore becomes a space, and the letter after a space is raised while the others are
// lowered: "OLD_map" reads "Old Map". A space already in the key starts a new word too.
std::string ShopItemUi::title_of(const std::string& key) {
    std::string title = key;
    bool word_start = true;
    for (char& c : title) {
        if (c == '_') {
            c = ' ';
            word_start = true;
            continue;
        }
        // toupper and tolower are undefined for negative values, which a plain char may hold.
        const auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(word_start ? std::toupper(u) : std::tolower(u));
        word_start = c == ' ';
    }
    return title;
}

std::string ShopItemUi::button_label() const { return buy_->get_button_text(); }

// Reads the fields the shop assigns, so they must be set before the card is added to the tree; a
// later change of item_key or item_desc does not reach the name and description labels.
void ShopItemUi::_ready() {
    name_->set_text(title_of(item_key));
    desc_->set_text(item_desc);
    // Ownership of the picture passes to the holder and item_node is null from here on.
    if (item_node) holder_->add_child(std::move(item_node));
    update_stock_and_button();
}

void ShopItemUi::update_stock_and_button() {
    ItemShopMenu* shop = shop_menu.get();
    if (!shop) return;
    // find_item() demands an existing key, and the item may have been removed while its card is
    // still up. Such a card shows a stock of 0 and a disabled button.
    const bool known = std::any_of(shop->get_items().begin(), shop->get_items().end(),
                                   [this](const ItemShopMenu::ShopItem& i) { return i.key == item_key; });
    const int stock = known ? shop->find_item(item_key).stock : 0;
    stock_->set_text(eng::strf(StockString, std::to_string(stock).c_str()));
    if (shop->can_purchase(item_key)) {
        UiGlob::enable_button(*buy_);
        buy_->set_button_text("BUY");
    } else {
        UiGlob::disable_button(*buy_);
        // Running out is told before lack of tokens: with stock 0 the button reads "OUTTA STOCK"
        // whatever the chief owns, while with stock 2, price 5 and 3 tokens it reads "NO TOKENS".
        buy_->set_button_text(shop->is_in_stock(item_key) ? "NO TOKENS" : "OUTTA STOCK");
    }
}

void ShopItemUi::on_item_updated(const std::string& key) {
    if (key == item_key) update_stock_and_button();
}

// The purchase checks stock and tokens again itself, so a button state that has gone stale cannot
// force a sale. The card refreshes whether or not the sale went through, which corrects such a
// state.
void ShopItemUi::on_buy_pressed() {
    ItemShopMenu* shop = shop_menu.get();
    if (!shop) return;
    shop->purchase_item(item_key);
    update_stock_and_button();
}

ItemShopMenu::ItemShopMenu() {
    set_name("ItemShopMenu");
    set_theme(UiGlob::get().main_theme());
    set_size(Glob::FullGameSizeVector);
    // Scaling works around the pivot, so the opening and closing animations grow from and shrink
    // to the middle.
    set_pivot_offset(Glob::FullGameSizeVector / 2.0);
    auto frame = std::make_unique<NinePatchPanel>();
    frame->set_by_id = UiColor::MENU_OUTER;
    frame->set_mouse_filter(eng::MouseFilter::STOP);
    auto* panel = place_unique_part(*this, *this, "ShopPanel", std::move(frame),
                                    (Glob::FullGameSizeVector - PanelSize) / 2.0, PanelSize);
    title_ = place_unique_part(*this, *panel, "TitleLabel", text(FontGlob::MED), {40, 20}, {860, 56});
    // The label holds the raw format until _ready() puts the shop's name into it.
    title_->set_text(TitleFormat);
    close_ = place_unique_part(*this, *panel, "CloseMenuButton",
                               menu_button("CLOSE", UiColor::BUTTON_CANCEL, FontGlob::SMALL), {910, 16},
                               {170, 64});
    close_->pressed.connect(this, &ItemShopMenu::close_menu);
    auto list = std::make_unique<eng::VBoxContainer>();
    list->add_theme_constant_override("separation", 12);
    list->set_mouse_filter(eng::MouseFilter::IGNORE);
    items_ = place_unique_part(*this, *panel, "ItemContainer", std::move(list), {50, 100}, {1000, 580});
}

ItemShopMenu::~ItemShopMenu() = default;

// Returns a pointer into the vector, or null for an unknown key. Adding or removing items can
// invalidate it, so it must not be kept across such a call.
ItemShopMenu::ShopItem* ItemShopMenu::item(const std::string& key) {
    auto it = std::find_if(inventory_.begin(), inventory_.end(),
                           [&key](const ShopItem& i) { return i.key == key; });
    return it == inventory_.end() ? nullptr : &*it;
}

const ItemShopMenu::ShopItem* ItemShopMenu::item(const std::string& key) const {
    // The cast only lets the two versions share one search; the non-const one changes nothing
    // itself.
    return const_cast<ItemShopMenu*>(this)->item(key);
}

// A key already present is overwritten where it stands, which keeps keys unique and the order
// unchanged. Cards are made in _ready() alone, so an item added after that gets no card.
void ItemShopMenu::add_item(const std::string& key, const std::string& label, int price,
                            ChiefTokens::Type token_type, int stock) {
    ShopItem entry{key, label, price, token_type, stock};
    if (ShopItem* same = item(key))
        *same = std::move(entry);
    else
        inventory_.push_back(std::move(entry));
}

void ItemShopMenu::remove_item(const std::string& key) {
    std::erase_if(inventory_, [&key](const ShopItem& i) { return i.key == key; });
}

void ItemShopMenu::clear_inventory() { inventory_.clear(); }

// Where the check lets execution go on, an unknown key yields a shared blank item, static so that
// the reference stays valid. Its stock is the default -1, which reads as unlimited, so the stock
// and purchase tests use item() and its null instead.
const ItemShopMenu::ShopItem& ItemShopMenu::find_item(const std::string& key) const {
    static const ShopItem none;
    const ShopItem* found = item(key);
    ENG_DEV_CHECK(found, "find_item: no item under that key");
    return found ? *found : none;
}

void ItemShopMenu::set_price(const std::string& key, int price) {
    if (ShopItem* i = item(key)) i->price = price;
}

void ItemShopMenu::set_token_type(const std::string& key, ChiefTokens::Type token_type) {
    if (ShopItem* i = item(key)) i->token_type = token_type;
}

// Unlimited stock is skipped because -1 is a marker, not a number: adding 5 to it would leave a
// limited stock of 4.
void ItemShopMenu::restock(const std::string& key, int amount) {
    if (ShopItem* i = item(key); i && i->stock != -1) i->stock += amount;
}

bool ItemShopMenu::is_in_stock(const std::string& key) const {
    const ShopItem* i = item(key);
    return i && (i->stock == -1 || i->stock > 0);
}

// The stock test comes first and also proves the key exists, which is why item(key) is used below
// without a null check. With no token tracker nothing can be bought.
bool ItemShopMenu::can_purchase(const std::string& key) const {
    if (!is_in_stock(key)) return false;
    const ChiefTokens* tokens = ChiefGlob::get().token_tracker();
    return tokens && tokens->get_count(item(key)->token_type) >= item(key)->price;
}

// Tokens are taken before the stock drops, so a refused payment leaves the item untouched. For
// price 3 and stock 1, the count changes by -3, the stock becomes 0 and the next call returns
// false. Unlimited stock stays at -1.
bool ItemShopMenu::purchase_item(const std::string& key) {
    if (!can_purchase(key)) return false;
    ShopItem& bought = *item(key);
    if (!ChiefGlob::get().token_tracker()->alter_token_count(bought.token_type, -bought.price)) return false;
    if (bought.stock != -1) --bought.stock;
    // Copied: a handler may change the inventory.
    const std::string bought_key = bought.key;
    item_purchased.emit(bought_key);
    return true;
}

// Depends on zone_name, which _ready() sets before it asks for the first path.
std::string ItemShopMenu::item_scene_path(const std::string& key) const {
    return ItemSceneFolder + zone_name + "/" + key;
}

// Lists the cards in display order, which is the inventory's order when the shop opened. The list
// keeps ownership of them.
std::vector<ShopItemUi*> ItemShopMenu::cards() const {
    std::vector<ShopItemUi*> found;
    for (eng::Node* child : items_->get_children())
        if (auto* card = dynamic_cast<ShopItemUi*>(child)) found.push_back(card);
    return found;
}

void ItemShopMenu::_ready() {
    // Starts at nothing and grows to full size over ScaleTime.
    set_scale({0, 0});
    create_tween()
        ->tween_property(this, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2{1, 1},
                         ScaleTime)
        .set_trans(eng::TransitionType::CUBIC)
        .set_ease(eng::EaseType::OUT);
    // The label's own text is the format here, so shop_name must be set before the shop enters the
    // tree; the default name would give "[center]BLANK[/center]".
    title_->set_text(eng::strf(title_->get_text().c_str(), shop_name.c_str()));
    // close_menu() holds the matching unblock, so a shop that is opened has to be closed through
    // it to give input back.
    PartyGlob::get().block_input_controller();
    // The shop holds the keys while open; the focus goes back where it was when it closes.
    eng::Gui::of(*get_tree()).push_focus_trap(this);
    close_->grab_focus();
    zone_name = Glob::dir_enum(ZoneGlob::zone_key(ZoneGlob::get().get_current_zone()));
    for (const ShopItem& entry : inventory_) {
        // The card joins the list last, since its _ready() reads the fields set here.
        auto card = std::make_unique<ShopItemUi>();
        card->shop_menu = eng::WeakRef<ItemShopMenu>(this);
        card->item_key = entry.key;
        card->item_desc = entry.label;
        const std::string path = item_scene_path(entry.key);
        // An item without a display scene is no error: the scene stays null and the card's picture
        // area stays empty.
        std::shared_ptr<eng::PackedScene> scene =
            eng::ResourceLoader::exists(path) ? eng::ResourceLoader::load_scene(path) : nullptr;
        if (scene) card->item_node = scene->instantiate();
        items_->add_child(std::move(card));
    }
}

void ItemShopMenu::close_menu() {
    // The shop stays in the tree while it shrinks, so the close button can be pressed again in
    // those 0.3 seconds. This flag keeps that from unblocking the input and emitting the signal
    // twice.
    if (closed_) return;
    closed_ = true;
    PartyGlob::get().unblock_input_controller();
    if (eng::SceneTree* tree = get_tree()) eng::Gui::of(*tree).remove_focus_trap(this);
    // Handlers run with input and focus already given back and the shop still in the tree.
    closing.emit();
    scale_out();
}

eng::Task<void> ItemShopMenu::scale_out() {
    std::shared_ptr<eng::Tween> shrink = create_tween();
    shrink
        ->tween_property(this, &eng::Control::get_scale, &eng::Control::set_scale, eng::Vector2{0, 0},
                         ScaleTime)
        .set_trans(eng::TransitionType::CUBIC)
        .set_ease(eng::EaseType::OUT);
    // Freeing waits for the tween; without the wait the shop would be queued for deletion before
    // it could shrink.
    co_await *shrink;
    queue_free();
}

}  // namespace quib
