#include <gtest/gtest.h>

#include <string>

#include "engine/core/canvas_layer.h"
#include "engine/platform/app.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/base_button.h"
#include "main/chief/chief_glob.h"
#include "main/menu/destination/destination_menu.h"
#include "main/menu/item_shop/item_shop_menu.h"
#include "main/menu/menu_glob.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/zone/zone_system.h"
#include "tests/main/main_test_support.h"

namespace quib::main_test {
namespace {

// The travel map and the item shop of the real game drawn in a window. Set QUIB_SHOT_DIR to keep the
// shots and look at them.
class TravelAndShopWindowTest : public MainWindowTest {
protected:
    void shot(const char* name) {
        step_seconds(0.5);
        EXPECT_FALSE(MainWindowTest::shot(name).is_empty()) << name;
    }
};

TEST_F(TravelAndShopWindowTest, TheTravelMapAndTheShopDrawInAWindow) {
    if (!open()) GTEST_SKIP() << "no window can be opened here (run the tests under xvfb-run)";
    start_new_game_in_the_cell("Roads");

    // Drawn on the overlay layer where the zone system places it in a map's stead.
    auto travel = std::make_unique<DestinationMenu>();
    travel->current_location = "Prison";
    DestinationMenu* menu =
        static_cast<DestinationMenu*>(main->zone_system->map_overlay_canvas->add_child(std::move(travel)));
    step_frames(2);
    ASSERT_NE(menu, nullptr);
    eng::BaseButton* windmill = menu->travel_map()->button_named("WindmillButton");
    windmill->grab_focus();
    shot("quib_travel_map.png");
    windmill->press();
    shot("quib_travel_confirm.png");
    menu->back_button()->press();
    menu->queue_free();
    step_frames(2);

    ChiefGlob::get().token_tracker()->token_counts[ChiefTokens::Type::GEAR] = 4;
    auto owned = std::make_unique<ItemShopMenu>();
    owned->shop_name = "PRISON COMMISSARY";
    owned->add_item("iron_key", "Opens the yard's side gate.", 3, ChiefTokens::Type::GEAR, 1);
    owned->add_item("ration", "A day's bread.", 2, ChiefTokens::Type::ECON);
    owned->add_item("lucky_coin", "Said to turn a fight.", 9, ChiefTokens::Type::FAME, 0);
    ItemShopMenu* shop = owned.get();
    MenuGlob::get().add_custom_menu(std::move(owned), shop->closing);
    shot("quib_item_shop.png");
    shop->close_menu();
    step_seconds(0.5);
}

}  // namespace
}  // namespace quib::main_test
