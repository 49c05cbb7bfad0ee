#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"
#include "main/chief/chief_glob.h"

namespace eng {
class BaseButton;
class Label;
class VBoxContainer;
}  // namespace eng

namespace quib {

class NinePatchButton;
class QuibTextLabel;
class ItemShopMenu;

// One card of the shop: the item's picture, name, line, stock and its Buy button.
class ShopItemUi : public eng::Control {
public:
    static constexpr const char* StockString = "STOCK: %s";
    static constexpr eng::Vector2 CardSize{1000.0, 112.0};

    ShopItemUi();
    ~ShopItemUi() override;
    std::string get_class_name() const override { return "ShopItemUi"; }

    eng::WeakRef<ItemShopMenu> shop_menu;
    // The item's display scene; none when the item has no picture.
    std::unique_ptr<eng::Node> item_node;
    std::string item_key;
    std::string item_desc;

    // "iron_key" reads "Iron Key".
    static std::string title_of(const std::string& key);

    void update_stock_and_button();
    void on_item_updated(const std::string& key);
    void on_buy_pressed();

    QuibTextLabel* name_label() const { return name_; }
    QuibTextLabel* desc_label() const { return desc_; }
    QuibTextLabel* stock_label() const { return stock_; }
    NinePatchButton* buy_button() const { return buy_; }
    // The caption on the Buy button.
    std::string button_label() const;

protected:
    void _ready() override;

private:
    eng::Control* holder_ = nullptr;
    QuibTextLabel* name_ = nullptr;
    QuibTextLabel* desc_ = nullptr;
    QuibTextLabel* stock_ = nullptr;
    NinePatchButton* buy_ = nullptr;
};

// A shop where the chief buys items with tokens. Its caller fills the inventory before it enters
// the tree; stock changes live in the shop only.
class ItemShopMenu : public eng::Control {
public:
    static constexpr const char* ItemSceneFolder = "main/menu/item_shop/item/";
    static constexpr const char* TitleFormat = "[center]%s[/center]";
    static constexpr double ScaleTime = 0.3;

    struct ShopItem {
        std::string key;
        std::string label;
        int price = 0;
        ChiefTokens::Type token_type = ChiefTokens::Type::ECON;
        // -1 for unlimited.
        int stock = -1;
    };

    ItemShopMenu();
    ~ItemShopMenu() override;
    std::string get_class_name() const override { return "ItemShopMenu"; }

    eng::Signal<> closing;
    eng::Signal<const std::string&> item_purchased;

    std::string shop_name = "BLANK";
    std::string zone_name;

    void add_item(const std::string& key, const std::string& label, int price, ChiefTokens::Type token_type,
                  int stock = -1);
    void remove_item(const std::string& key);
    void clear_inventory();
    const std::vector<ShopItem>& get_items() const { return inventory_; }
    // The key must name an item.
    const ShopItem& find_item(const std::string& key) const;
    void set_price(const std::string& key, int price);
    void set_token_type(const std::string& key, ChiefTokens::Type token_type);
    void restock(const std::string& key, int amount);
    bool is_in_stock(const std::string& key) const;
    bool can_purchase(const std::string& key) const;
    bool purchase_item(const std::string& key);
    void close_menu();
    void refresh_ui() {}

    // The packaged display scene of an item in this shop's zone.
    std::string item_scene_path(const std::string& key) const;
    std::vector<ShopItemUi*> cards() const;
    QuibTextLabel* title_label() const { return title_; }
    NinePatchButton* close_button() const { return close_; }

protected:
    void _ready() override;

private:
    ShopItem* item(const std::string& key);
    const ShopItem* item(const std::string& key) const;
    eng::Task<void> scale_out();

    std::vector<ShopItem> inventory_;
    QuibTextLabel* title_ = nullptr;
    eng::VBoxContainer* items_ = nullptr;
    NinePatchButton* close_ = nullptr;
    bool closed_ = false;
};

}  // namespace quib
