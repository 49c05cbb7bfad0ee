/*
 * Exercises NinePatchOptionButton and the list popup it opens. The button keeps the items and a
 * selected index, where -1 means no selection and shows the placeholder. Pressing it opens the
 * popup, a chosen row comes back through the popup's item_chosen signal, and the button passes it
 * on through item_selected only when the choice may be reported. Tests that read the list's rows,
 * layout or focus run two frames after the press, so that the list has settled.
 */
#include <gtest/gtest.h>

#include "engine/ui/color_rect.h"
#include "main/ui/nine_patch/nine_patch_option_button.h"
#include "main/ui/nine_patch/nine_patch_option_popup.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "tests/game_ui/kit_fixture.h"

namespace quib::kit_test {
namespace {

class OptionButtonTest : public KitTest {
protected:
    // The items are set before the button enters the tree. The empty default leaves nothing
    // selected, while a non-empty list selects its first item.
    NinePatchOptionButton* add_option(std::vector<std::string> items = {}) {
        auto node = std::make_unique<NinePatchOptionButton>();
        node->set_placeholder_text("Pick one");
        node->set_items(std::move(items));
        return add(std::move(node));
    }
    // GoogleTest builds a new fixture for each test, so the record starts empty every time.
    std::vector<int> picked;
};

TEST_F(OptionButtonTest, TheSelectionStaysValidAsItemsChange) {
    auto* option = add_option();
    EXPECT_EQ(option->get_selected(), -1);
    EXPECT_EQ(option->get_text(), "Pick one");
    struct Step {
        const char* what;
        std::function<void()> act;
        int selected;
        const char* shown;
    };
    // Each step acts on the state left by the one before, so the order matters. After index 2 is
    // chosen, a list of two items makes it invalid and the selection falls back to 0. Then 5 and
    // -2 are no valid choices and 0 stays selected, whereas -1 is accepted and means no selection.
    const std::vector<Step> steps{
        {"three items on an empty button",
         [&] {
             option->set_items({"Windowed", "Borderless", "Fullscreen"});
         },
         0, "Windowed"},
        {"the third chosen", [&] { option->select(2); }, 2, "Fullscreen"},
        {"a shorter list",
         [&] {
             option->set_items({"Nord", "Gruvbox"});
         },
         0, "Nord"},
        {"select(5) on two items", [&] { option->select(5); }, 0, "Nord"},
        {"select(-2)", [&] { option->select(-2); }, 0, "Nord"},
        {"select(-1)", [&] { option->select(-1); }, -1, "Pick one"},
        {"an empty list", [&] { option->set_items({}); }, -1, "Pick one"},
        {"clear, then one item",
         [&] {
             option->clear();
             option->add_item("Dracula");
         },
         0, "Dracula"},
        {"a second item keeps the first", [&] { option->add_item("Midnight"); }, 0, "Dracula"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(option->get_selected(), s.selected);
        EXPECT_EQ(option->get_text(), s.shown);
    }
    // The steps end with the items Dracula and Midnight, so index 1 is the last valid one and 7
    // gives an empty text instead of failing.
    EXPECT_EQ(option->get_item_text(1), "Midnight");
    EXPECT_EQ(option->get_item_text(7), "");
}

TEST_F(OptionButtonTest, ChoosingARowReportsOnlyAChangeUnlessReselectIsAllowed) {
    auto* option = add_option({"One", "Two", "Three"});
    option->item_selected.connect([&](int i) { picked.push_back(i); });
    // Emitting the popup's signal stands in for pressing a row without opening the list. Row 0 is
    // already selected, since the first item is taken by default, so nothing is reported.
    option->popup()->item_chosen.emit(0);
    EXPECT_TRUE(picked.empty());
    option->popup()->item_chosen.emit(2);
    EXPECT_EQ(picked, std::vector<int>{2});
    EXPECT_EQ(option->get_text(), "Three");
    // Row 2 is selected by now, so without this flag the next choice of it would go unreported.
    option->allow_reselect = true;
    option->popup()->item_chosen.emit(2);
    EXPECT_EQ(picked, (std::vector<int>{2, 2}));
    // select() never reports.
    option->select(1);
    EXPECT_EQ(picked.size(), 2u);
}

TEST_F(OptionButtonTest, PressingOpensTheListWithTheSelectedRowHighlightedAndFocused) {
    auto* empty = add_option();
    empty->press();
    frame();
    EXPECT_FALSE(empty->popup()->is_visible()) << "no items, no list";

    auto* option = add_option({"Default", "Midnight", "Dracula"});
    option->set_position({100, 100});
    option->set_size({200, 40});
    // Row 1 is chosen so that the highlight and the focus cannot pass by chance on the default row
    // 0.
    option->select(1);
    option->item_selected.connect([&](int i) { picked.push_back(i); });
    option->press();
    frame();
    frame();
    NinePatchOptionPopup* popup = option->popup();
    ASSERT_TRUE(popup->is_visible());
    ASSERT_EQ(popup->rows().size(), 3u);
    EXPECT_EQ(popup->rows()[1]->color_rect()->get_self_modulate(),
              UiGlob::get().get_color_from_enum(UiColor::ACCENT));
    EXPECT_EQ(popup->rows()[0]->color_rect()->get_self_modulate(),
              UiGlob::get().get_color_from_enum(UiColor::BUTTON_NEUTRAL));
    EXPECT_TRUE(popup->rows()[1]->has_focus());
    EXPECT_FALSE(popup->is_placed_above());
    // The list hangs from the button's bottom edge: the button starts at y 100 and is 40 high,
    // which gives 140. It also takes the button's width of 200, and its height may not exceed 320.
    EXPECT_EQ(popup->body()->get_global_position(), eng::Vector2(100, 140));
    EXPECT_EQ(popup->body()->get_size().x, 200);
    EXPECT_LE(popup->body()->get_size().y, 320);

    // Pressing a row closes the list within the call, with no frame in between, and reports 2
    // because the selection was 1.
    popup->rows()[2]->press();
    EXPECT_FALSE(popup->is_visible());
    EXPECT_EQ(picked, std::vector<int>{2});
}

TEST_F(OptionButtonTest, CancelClosesTheOpenListAndIsNotTakenWhileItIsClosed) {
    auto* option = add_option({"A", "B"});
    option->set_size({120, 40});
    option->press();
    frame();
    frame();
    ASSERT_TRUE(option->popup()->is_visible());
    press_action("ui_cancel");
    frame();
    EXPECT_FALSE(option->popup()->is_visible());
    EXPECT_EQ(option->get_selected(), 0);

    // Closed, it leaves ui_cancel to the game.
    struct Probe : eng::Node {
        int cancels = 0;
        // Counts cancels that no other node has consumed. An open or greedy list would keep the
        // count at 0.
        void _unhandled_input(eng::InputEvent& e) override {
            if (e.is_action_pressed("ui_cancel")) ++cancels;
        }
    };
    auto* probe = tree.get_root()->create_child<Probe>();
    // Drops the focus so that no focused control can take the action before it gets to the probe.
    gui().release_focus();
    press_action("ui_cancel");
    frame();
    EXPECT_EQ(probe->cancels, 1);
}

TEST_F(OptionButtonTest, ALongListNearTheBottomOpensWhereThereIsMoreRoom) {
    struct Case {
        const char* what;
        double anchor_top;
        int items;
        bool above;
        double height;  // negative: the natural height
    };
    // Rows are 28 px high with 4 px between them; the viewport is 792 px high.
    const Case cases[] = {
        {"a short list with room below", 100, 3, false, -1},
        {"a long list near the bottom", 600, 30, true, 320},
        {"a long list with little room either side", 396 - 20, 30, false, 320},
        {"a medium list low on the screen", 700, 8, true, -1},
    };
    // With 30 rows the list would need 30 * 28 + 29 * 4 = 956 px, so it is cut to 320. At 600
    // there are 152 px below the button and 600 above, so it opens above. At 376 both sides have
    // 376 px, and the tie goes to below. Eight rows need at least 252 px, but only 52 remain under
    // a button at 700, so that list opens above too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> items;
        for (int i = 0; i < c.items; ++i) items.push_back("Item " + std::to_string(i));
        auto* option = add_option(items);
        option->set_position({40, c.anchor_top});
        option->set_size({160, 40});
        option->press();
        frame();
        frame();
        NinePatchOptionPopup* popup = option->popup();
        ASSERT_TRUE(popup->is_visible());
        EXPECT_EQ(popup->is_placed_above(), c.above);
        const double h = popup->body()->get_size().y;
        if (c.height > 0) EXPECT_EQ(h, c.height);
        EXPECT_LE(h, 320);
        const eng::Rect2 body = popup->body()->get_global_rect();
        if (c.above) {
            // Opened above, the list's bottom edge touches the button's top; opened below, its top
            // edge touches the button's bottom, 40 px further down.
            EXPECT_DOUBLE_EQ(body.position.y + body.size.y, c.anchor_top);
        } else {
            EXPECT_DOUBLE_EQ(body.position.y, c.anchor_top + 40);
        }
        // The list keeps 4 px clear of the top and bottom of the viewport. The 1e-9 allows for
        // rounding in the floating-point sums.
        EXPECT_GE(body.position.y, 4 - 1e-9);
        EXPECT_LE(body.position.y + body.size.y, 792 - 4 + 1e-9);
        // The list is closed and the button freed before the next case, so that no backdrop or
        // button from this one lies over the next.
        popup->close();
        option->queue_free();
        frame();
    }
}

TEST_F(OptionButtonTest, APressOnTheBackdropClosesWithoutAChoice) {
    auto* option = add_option({"A", "B"});
    option->set_position({300, 300});
    option->set_size({120, 40});
    option->item_selected.connect([&](int i) { picked.push_back(i); });
    option->press();
    frame();
    frame();
    ASSERT_TRUE(option->popup()->is_visible());
    // This point lies outside both the button at (300, 300) and its list, so only the backdrop can
    // receive the press.
    click({20, 20});
    frame();
    EXPECT_FALSE(option->popup()->is_visible());
    EXPECT_TRUE(picked.empty());
}

}  // namespace
}  // namespace quib::kit_test
