// The item shop over a live map: cards bought with the chief's tokens by keys and pointer, refused
// without them, and the focus handed back when the shop closes.
#include <gtest/gtest.h>

#include "engine/ui/control.h"
#include "main/chief/chief_glob.h"
#include "main/menu/item_shop/item_shop_menu.h"
#include "main/menu/menu_glob.h"
#include "main/menu/menu_system.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/quib_text_label.h"
#include "main/zone/zone_glob.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

using Type = ChiefTokens::Type;

// Opens a shop over the running game. Tests fill the inventory through a callback and set the
// token counts directly, so each price can be met exactly or missed by one.
class ItemShopTest : public MainTest {
protected:
    void start_on_a_map() {
        start_new_game_in_the_cell("Shopper");
        // A control of the map's interface that held the focus before the shop opened.
        auto before = std::make_unique<NinePatchButton>();
        before->set_focus_mode(eng::FocusMode::ALL);
        // The canvas takes ownership of the button. held_before only points at it, and the pointer
        // holds as long as the canvas keeps its child.
        held_before = static_cast<eng::Control*>(ZoneGlob::get().ui_canvas()->add_child(std::move(before)));
        held_before->grab_focus();
    }
    // The callback stocks the shop before it joins the game, then 30 frames pass for it to open.
    // The returned pointer does not own the shop and must not be used once the shop has closed and
    // freed itself.
    ItemShopMenu* open(void (*fill)(ItemShopMenu&)) {
        auto owned = std::make_unique<ItemShopMenu>();
        owned->shop_name = "PRISON COMMISSARY";
        fill(*owned);
        ItemShopMenu* shop = owned.get();
        // The signal is reached through `shop`, not `owned`: the order in which arguments are
        // evaluated is not fixed, so `owned` may already be empty by then.
        MenuGlob::get().add_custom_menu(std::move(owned), shop->closing);
        step_seconds(0.5);
        return shop;
    }
    // Overwrites the count rather than adding to it, so a test knows its balance whatever the new
    // game handed out.
    static void set_tokens(Type type, int count) {
        ChiefGlob::get().token_tracker()->token_counts[type] = count;
    }
    static int tokens(Type type) { return ChiefGlob::get().token_tracker()->get_count(type); }

    eng::Control* held_before = nullptr;
};

TEST_F(ItemShopTest, KeysBuyTheLastOneThenRefuseAndCloseHandsTheFocusBack) {
    start_on_a_map();
    // Three GEAR tokens match the key's price of 3 exactly, while one ECON token falls one short
    // of the ration's price of 2. One opening thus shows both a sale and a refusal.
    set_tokens(Type::GEAR, 3);
    set_tokens(Type::ECON, 1);
    ItemShopMenu* shop = open([](ItemShopMenu& s) {
        s.add_item("iron_key", "Opens the yard's side gate.", 3, Type::GEAR, 1);
        // With no stock given the item is unlimited, held as -1, which the stock label shows as it
        // is.
        s.add_item("ration", "A day's bread.", 2, Type::ECON);
    });
    ASSERT_EQ(shop->cards().size(), 2u);
    EXPECT_EQ(shop->title_label()->get_text(), "[center]PRISON COMMISSARY[/center]");
    EXPECT_EQ(shop->zone_name, "imperium_prison");
    EXPECT_EQ(focused(), shop->close_button()) << "Close holds the focus on open";
    EXPECT_EQ(main->menu_system->active_menu_count, 1);

    ShopItemUi* key = shop->cards()[0];
    ShopItemUi* ration = shop->cards()[1];
    EXPECT_EQ(key->name_label()->get_text(), "Iron Key");
    EXPECT_EQ(key->stock_label()->get_text(), "STOCK: 1");
    EXPECT_EQ(key->button_label(), "BUY");
    EXPECT_EQ(ration->stock_label()->get_text(), "STOCK: -1");
    EXPECT_EQ(ration->button_label(), "NO TOKENS");
    EXPECT_TRUE(ration->buy_button()->is_disabled());

    std::vector<std::string> bought;
    // The handler writes to the local `bought` by reference, so that vector has to outlive every
    // purchase made through this shop.
    shop->item_purchased.connect(shop, [&bought](const std::string& k) { bought.push_back(k); });
    press("ui_focus_next");
    ASSERT_EQ(focused(), key->buy_button());
    press_enter();
    EXPECT_EQ(bought, std::vector<std::string>{"iron_key"});
    EXPECT_EQ(tokens(Type::GEAR), 0) << "exactly the price: bought, nothing left";
    EXPECT_EQ(key->stock_label()->get_text(), "STOCK: 0");
    EXPECT_EQ(key->button_label(), "OUTTA STOCK");

    // Calling the shop directly goes round the disabled button, which shows that the shop tests
    // the tokens itself.
    EXPECT_FALSE(shop->purchase_item("ration")) << "one token short: refused";
    EXPECT_EQ(tokens(Type::ECON), 1);
    EXPECT_EQ(bought.size(), 1u);

    // Taken while the shop still lives, because the plain pointer cannot tell when the shop has
    // been freed.
    eng::WeakRef<ItemShopMenu> gone(shop);
    shop->close_button()->grab_focus();
    press_enter();
    // Closing has two stages. The menu count and the focus change within the two frames of the key
    // press, while the object itself goes only during the half second stepped below.
    EXPECT_EQ(main->menu_system->active_menu_count, 0);
    EXPECT_EQ(focused(), held_before) << "the focus goes back where it was";
    step_seconds(0.5);
    EXPECT_EQ(gone.get(), nullptr) << "the shop shrinks away and frees itself";
}

// Both cards cost 3 from a purse of 5. The first sale leaves 2, too few for the second, but the
// second card still says BUY until its own button is pressed.
TEST_F(ItemShopTest, ACardRewritesItselfOnlyWhenItsOwnBuyIsPressed) {
    start_on_a_map();
    set_tokens(Type::FAME, 5);
    ItemShopMenu* shop = open([](ItemShopMenu& s) {
        s.add_item("banner", "Raises the yard's spirits.", 3, Type::FAME);
        s.add_item("bell", "Rings at dawn.", 3, Type::FAME);
    });
    ShopItemUi* banner = shop->cards()[0];
    ShopItemUi* bell = shop->cards()[1];
    banner->buy_button()->press();
    EXPECT_EQ(tokens(Type::FAME), 2);
    EXPECT_EQ(banner->button_label(), "NO TOKENS") << "unlimited stock: only the tokens stop it";
    EXPECT_EQ(bell->button_label(), "BUY") << "the other card keeps its old caption";
    bell->buy_button()->press();
    EXPECT_EQ(tokens(Type::FAME), 2) << "tested again when pressed: nothing bought";
    EXPECT_EQ(bell->button_label(), "NO TOKENS");
}

TEST_F(ItemShopTest, RestockMakesASoldOutItemBuyableAgain) {
    start_on_a_map();
    set_tokens(Type::HERO, 10);
    ItemShopMenu* shop =
        open([](ItemShopMenu& s) { s.add_item("hood", "Keeps the rain off.", 1, Type::HERO, 1); });
    ShopItemUi* hood = shop->cards()[0];
    hood->buy_button()->press();
    ASSERT_EQ(hood->button_label(), "OUTTA STOCK");
    shop->restock("hood", 2);
    shop->restock("nothing", 2);
    hood->update_stock_and_button();
    EXPECT_EQ(hood->stock_label()->get_text(), "STOCK: 2");
    EXPECT_EQ(hood->button_label(), "BUY");
    // One of the ten tokens went on the first hood, so 9 are left: enough for the old price of 1,
    // too few for 20.
    shop->set_price("hood", 20);
    EXPECT_FALSE(shop->can_purchase("hood"));
    shop->close_menu();
    EXPECT_EQ(main->menu_system->active_menu_count, 0);
}

// Needs no game: the inventory is used on a shop that never enters a tree.
TEST(ItemShopInventory, ItemsKeepTheirOrderAndAReAddReplacesInPlace) {
    ItemShopMenu shop;
    shop.add_item("a", "first", 1, Type::ECON, 2);
    shop.add_item("b", "second", 1, Type::GEAR);
    // Adding "a" again keeps it first in the list but replaces all its values, so its stock goes
    // from 2 to unlimited.
    shop.add_item("a", "again", 4, Type::FAME, -1);
    ASSERT_EQ(shop.get_items().size(), 2u);
    EXPECT_EQ(shop.get_items()[0].label, "again");
    EXPECT_EQ(shop.get_items()[0].price, 4);
    shop.restock("a", 3);
    // Plain addition would turn -1 into 2 and quietly limit the item.
    EXPECT_EQ(shop.find_item("a").stock, -1) << "an unlimited stock is left alone";
    shop.set_token_type("missing", Type::HERO);
    shop.remove_item("a");
    EXPECT_FALSE(shop.is_in_stock("a"));
    EXPECT_EQ(shop.get_items()[0].key, "b");
    shop.clear_inventory();
    EXPECT_TRUE(shop.get_items().empty());
    EXPECT_EQ(ShopItemUi::title_of("iron_key"), "Iron Key");
}

}  // namespace
}  // namespace quib::main_test
