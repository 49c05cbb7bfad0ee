/*
 * Drives the text fields, slider, option button, number box, item list and colour picker with
 * simulated keys and pointer events, then compares their state and the signals they sent. The
 * fixture swaps the clipboard for a string of its own and gathers the text changes of the fields
 * it makes. Input goes to the control that holds the focus, so a test grabs it before typing.
 * Within a test the steps build on each other: text, caret, selection and recorded signals carry
 * over unless they are cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/clipboard.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/item_list.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "engine/ui/popup_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/spin_box.h"
#include "engine/ui/text_edit.h"
#include "tests/ui/ui_fixture.h"

namespace eng::test {
namespace {

// Keeps copy and paste inside the test: the provider reads and writes the clipboard member, so a
// test can look at what was copied or plant what will be pasted.
class FieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        set_clipboard_provider([this](const std::string& t) { clipboard = t; }, [this] { return clipboard; });
    }
    void TearDown() override {
        // The provider's lambdas hold this fixture, so they are taken out before it is destroyed;
        // otherwise a later clipboard call would reach a dead object.
        set_clipboard_provider({}, {});
        UiTest::TearDown();
    }
    // Makes a focused field at the top-left corner. The listener is connected last, so the
    // starting text does not appear in changes.
    LineEdit* field(std::string text = {}) {
        auto* f = add<LineEdit>(std::move(text));
        f->set_rect({0, 0, 300, 30});
        f->grab_focus();
        f->text_changed.connect([this](std::string t) { changes.push_back(t); });
        return f;
    }
    std::string clipboard;
    std::vector<std::string> changes;
};

// The steps run in order on one field, each starting from the text and caret the one before it
// left. The key helper takes shift and then ctrl after the key.
TEST_F(FieldTest, TypingAndEditingKeysChangeTheTextAroundTheCaret) {
    LineEdit* f = field();
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string text;
        int caret;
    };
    // From column 9 backspace removes the r and leaves the caret at 8; delete then removes the l
    // behind the caret without moving it. Ctrl+left goes to 6, where "wod" starts, and
    // ctrl+backspace removes "hello " with its space.
    const Step steps[] = {
        {"type", [&] { type("hello world"); }, "hello world", 11},
        {"left twice",
         [&] {
             key(Key::LEFT);
             key(Key::LEFT);
         },
         "hello world", 9},
        {"backspace", [&] { key(Key::BACKSPACE); }, "hello wold", 8},
        {"delete", [&] { key(Key::DELETE); }, "hello wod", 8},
        {"ctrl+left to the word start", [&] { key(Key::LEFT, false, true); }, "hello wod", 6},
        {"ctrl+backspace a word", [&] { key(Key::BACKSPACE, false, true); }, "wod", 0},
        {"end then type",
         [&] {
             key(Key::END);
             type("!");
         },
         "wod!", 4},
        {"home", [&] { key(Key::HOME); }, "wod!", 0},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(f->get_text(), s.text) << s.what;
        EXPECT_EQ(f->get_caret_column(), s.caret) << s.what;
    }
    EXPECT_EQ(changes.back(), "wod!");
    // The 11 are the letters of "hello world" with its space. The 4 are backspace, delete,
    // ctrl+backspace and the typed "!"; caret moves add nothing.
    EXPECT_EQ(changes.size(), 11u + 4u) << "one change per typed character or edit";
}

TEST_F(FieldTest, SelectionCopyCutAndPasteGoThroughTheClipboard) {
    LineEdit* f = field("fire bolt");
    key(Key::HOME);
    // Four steps right with shift held select columns 0 to 4, the word "fire" without its space.
    for (int i = 0; i < 4; ++i) key(Key::RIGHT, true);
    EXPECT_EQ(f->get_selected_text(), "fire");
    key(Key::C, false, true);
    EXPECT_EQ(clipboard, "fire");
    key(Key::X, false, true);
    EXPECT_EQ(f->get_text(), " bolt");
    key(Key::END);
    key(Key::V, false, true);
    EXPECT_EQ(f->get_text(), " boltfire");
    key(Key::A, false, true);
    // Only the first letter meets the selection; the other two are added behind it.
    type("ice");
    EXPECT_EQ(f->get_text(), "ice") << "typing replaces the selection";
    // A single-line field can't hold a line break, so the pasted one turns into a space.
    clipboard = "two\nlines";
    key(Key::V, false, true);
    EXPECT_EQ(f->get_text(), "icetwo lines");
}

TEST_F(FieldTest, MaxLengthPlaceholderSubmitAndReadOnly) {
    LineEdit* f = field();
    f->set_max_length(5);
    f->set_placeholder("Name");
    std::vector<std::string> rejected, submitted;
    f->text_change_rejected.connect([&](std::string t) { rejected.push_back(t); });
    f->text_submitted.connect([&](std::string t) { submitted.push_back(t); });
    clipboard = "Bartholomew";
    key(Key::V, false, true);
    // The paste is cut, not refused: 5 of the 11 letters fit, and the signal carries the other 6.
    EXPECT_EQ(f->get_text(), "Barth");
    EXPECT_EQ(rejected, std::vector<std::string>{"olomew"});
    type("x");
    EXPECT_EQ(f->get_text(), "Barth");
    EXPECT_EQ(rejected.back(), "x") << "a full field refuses what is typed";
    key(Key::ENTER);
    EXPECT_EQ(submitted, std::vector<std::string>{"Barth"});
    f->set_text("");
    // Both frames are drawn without focus, so the placeholder is the one thing that differs
    // between the two vertex counts.
    f->release_focus();
    frame();
    size_t with_placeholder = backend.total_vertices();
    f->set_placeholder("");
    frame();
    EXPECT_GT(with_placeholder, backend.total_vertices()) << "the placeholder shows while empty";
    f->grab_focus();
    f->set_editable(false);
    type("abc");
    key(Key::BACKSPACE);
    EXPECT_EQ(f->get_text(), "");
    f->set_text("set by code");
    // The last entry is still the one from the paste: neither the refused letter, nor the set_text
    // calls, nor the typing into the read-only field added one.
    EXPECT_EQ(changes.back(), "Barth") << "text set by code announces nothing";
}

TEST_F(FieldTest, TextThatExactlyFillsTheFieldIsNotReportedAsCut) {
    LineEdit* f = field();
    f->set_max_length(5);
    std::vector<std::string> rejected;
    f->text_change_rejected.connect([&](std::string t) { rejected.push_back(t); });
    // Over a selection or into the room left.
    const struct {
        const char *before, *pasted, *after;
        bool over_all;
    } fills[] = {{"Barth", "Dora!", "Dora!", true}, {"Al", "Ted", "AlTed", false}};
    for (const auto& c : fills) {
        f->set_text(c.before);
        if (c.over_all)
            f->select_all();
        else
            f->set_caret_column(2);
        clipboard = c.pasted;
        key(Key::V, false, true);
        EXPECT_EQ(f->get_text(), c.after);
    }
    EXPECT_EQ(rejected, std::vector<std::string>{});
}

TEST_F(FieldTest, TypingInAFieldDoesNotMoveFocusOrTriggerActions) {
    LineEdit* f = field();
    auto* other = add<LineEdit>();
    other->set_rect({0, 100, 300, 30});
    type(" ");
    // A bare key press without text, which could count as an action elsewhere. The field keeps the
    // focus, and its text stays at the single space that was typed.
    key(Key::SPACE);
    key(Key::LEFT);
    EXPECT_TRUE(f->has_focus());
    EXPECT_EQ(f->get_text(), " ");
    key(Key::DOWN);
    EXPECT_TRUE(other->has_focus()) << "up and down still move between fields";
}

TEST_F(FieldTest, AMultiLineFieldMovesBetweenLines) {
    auto* t = add<TextEdit>();
    t->set_rect({0, 0, 300, 200});
    t->grab_focus();
    type("first");
    key(Key::ENTER);
    type("second line");
    EXPECT_EQ(t->get_line_count(), 2);
    // The caret stands at column 11 of the second line; "first" has only 5 letters, so it lands at
    // column 5.
    key(Key::UP);
    EXPECT_EQ(t->get_caret_line(), 0);
    EXPECT_EQ(t->get_caret_column(), 5) << "the column is kept within the shorter line";
    // Shift and ctrl with End select up to the end of the whole text, so the line break is part of
    // the selection.
    key(Key::END, true, true);
    EXPECT_EQ(t->get_selected_text(), "\nsecond line");
    EXPECT_EQ(t->get_text(), "first\nsecond line");
}

TEST_F(FieldTest, ASliderStepsAndReportsItsValueAndDrags) {
    auto* s = add<HSlider>();
    s->set_rect({0, 0, 220, 20});
    s->set_min(0);
    s->set_max(10);
    s->set_step(2);
    std::vector<double> values;
    std::vector<bool> drags;
    int started = 0;
    s->value_changed.connect([&](double v) { values.push_back(v); });
    s->drag_started.connect([&] { ++started; });
    s->drag_ended.connect([&](bool changed) { drags.push_back(changed); });
    struct Case {
        double set;
        double expect;
    };
    // Values snap to the nearest multiple of 2, with the middle going up: 3 gives 4 and 7 gives 8.
    // 4.9 snaps to 4, which is already set, so four signals come from five calls. -5 and 11 are
    // held to the range's ends.
    for (Case c : {Case{3, 4}, Case{4.9, 4}, Case{-5, 0}, Case{11, 10}, Case{7, 8}}) {
        s->set_value(c.set);
        EXPECT_EQ(s->get_value(), c.expect) << c.set;
    }
    EXPECT_EQ(values, (std::vector<double>{4, 0, 10, 8})) << "no signal when the snapped value is the same";
    values.clear();
    s->grab_focus();
    press_action("ui_left");
    press_action("ui_right");
    press_action("ui_right");
    // The keys move by one step from 8, the last value set above: down to 6, then up to 8 and 10.
    EXPECT_EQ(values, (std::vector<double>{6, 8, 10}));
    values.clear();
    s->set_value_no_signal(0);
    EXPECT_TRUE(values.empty());
    // The grabber is 14 wide: the track's travel is 206 pixels.
    mouse_button({7, 10}, true);
    // 220 less the grabber's 14 leaves 206, and its centre starts at x = 7, half its width. The
    // drag ends at x = 110, the middle of the travel.
    move_mouse({7 + 206 * 0.5, 10});
    mouse_button({7 + 206 * 0.5, 10}, false);
    EXPECT_EQ(s->get_value(), 6) << "half way is 5, snapped to the step";
    EXPECT_EQ(started, 1);
    EXPECT_EQ(drags, std::vector<bool>{true});
    s->set_editable(false);
    press_action("ui_left");
    EXPECT_EQ(s->get_value(), 6);
}

TEST_F(FieldTest, AnOptionButtonOpensItsListAndChoosesByKeysOrPointer) {
    auto* o = add<OptionButton>();
    o->set_position({100, 100});
    for (const char* name : {"Small", "Medium", "Large"}) o->add_item(name);
    o->set_item_disabled(1, true);
    frame();
    std::vector<int> chosen;
    o->item_selected.connect([&](int i) { chosen.push_back(i); });
    EXPECT_EQ(o->get_text(), "Small");
    o->grab_focus();
    press_action("ui_accept");
    PopupList* list = o->get_popup();
    ASSERT_TRUE(list->is_open());
    EXPECT_TRUE(list->has_focus());
    press_action("ui_down");
    EXPECT_EQ(list->get_current(), 2) << "the disabled item is skipped";
    press_action("ui_accept");
    EXPECT_FALSE(list->is_open());
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(o->get_text(), "Large");
    EXPECT_TRUE(o->has_focus()) << "focus comes back to the button";

    click(o->get_global_rect().get_center());
    ASSERT_TRUE(list->is_open());
    // The list needs a frame after it opens before its position and row height are read for the
    // click.
    frame();
    Vector2 first_row = list->get_global_position() + Vector2(10, list->get_row_height() * 0.5 + 4);
    click(first_row);
    EXPECT_EQ(chosen, (std::vector<int>{2, 0}));
    click(o->get_global_rect().get_center());
    ASSERT_TRUE(list->is_open());
    click({1000, 700});
    EXPECT_FALSE(list->is_open()) << "a press outside closes the list and chooses nothing";
    EXPECT_EQ(chosen.size(), 2u);
    // The button has the focus again, so the accept action opens the list once more and cancel
    // closes it without a choice.
    press_action("ui_accept");
    press_action("ui_cancel");
    EXPECT_FALSE(list->is_open());
    o->select(1);
    EXPECT_EQ(chosen.size(), 2u) << "select announces nothing";
}

TEST_F(FieldTest, ANumberBoxReadsTypedNumbersAndStepsWithTheArrows) {
    auto* spin = add<SpinBox>();
    spin->set_rect({0, 0, 120, 30});
    spin->set_min(0);
    spin->set_max(50);
    spin->set_step(5);
    spin->set_suffix("px");
    std::vector<double> values;
    spin->value_changed.connect([&](double v) { values.push_back(v); });
    frame();
    LineEdit* f = spin->get_line_edit();
    f->grab_focus();
    // The field's text includes the suffix once a value is shown, so it is all selected before a
    // new number is typed.
    key(Key::A, false, true);
    type("23");
    key(Key::ENTER);
    // 23 is nearer to 25 than to 20, so it snaps up to a multiple of 5.
    EXPECT_EQ(spin->get_value(), 25);
    EXPECT_EQ(f->get_text(), "25 px");
    key(Key::A, false, true);
    type("lots");
    key(Key::ENTER);
    EXPECT_EQ(spin->get_value(), 25) << "not a number: the value stays";
    EXPECT_EQ(f->get_text(), "25 px");
    press_action("ui_up");
    click({115, 5});
    // The refused "lots" left no entry. The click at (115, 5) hits the upper half of the box's
    // right edge, the up arrow, and steps from 30 to 35.
    EXPECT_EQ(values, (std::vector<double>{25, 30, 35}));
}

TEST_F(FieldTest, AnItemListSelectsAndActivatesRows) {
    auto* list = add<ItemList>();
    list->set_rect({0, 0, 200, 100});
    for (int i = 0; i < 20; ++i) list->add_item("Save " + std::to_string(i));
    list->set_item_disabled(2, true);
    std::vector<std::string> log;
    list->item_selected.connect([&](int i) { log.push_back("sel " + std::to_string(i)); });
    list->item_activated.connect([&](int i) { log.push_back("act " + std::to_string(i)); });
    list->grab_focus();
    press_action("ui_down");
    press_action("ui_down");
    press_action("ui_accept");
    EXPECT_EQ(log, (std::vector<std::string>{"sel 0", "sel 1", "act 1"}));
    click({20, list->get_row_height() * 0.5 + 4});
    EXPECT_EQ(log.back(), "sel 0");
    // Starting at row 0, the first press reaches 1 and the second jumps over row 2 to 3. From
    // there each press adds one row, so 15 presses end at 16, not 15.
    for (int i = 0; i < 15; ++i) press_action("ui_down");
    EXPECT_EQ(list->get_selected_items(), std::vector<int>{16}) << "the disabled row is skipped";
    EXPECT_GE(list->get_item_at_position({20, 90}), 14) << "the list scrolled to the current row";
}

TEST_F(FieldTest, TheColourPickerReadsHexAndAnnouncesChanges) {
    auto* picker = add<ColorPicker>();
    picker->set_rect({0, 0, 240, 220});
    std::vector<Color> seen;
    picker->color_changed.connect([&](Color c) { seen.push_back(c); });
    frame();
    LineEdit* hex = picker->get_hex_field();
    hex->grab_focus();
    key(Key::A, false, true);
    type("ff8000");
    key(Key::ENTER);
    ASSERT_EQ(seen.size(), 1u);
    // The hex is accepted without its # sign, and 80 in hex is 128.
    EXPECT_EQ(seen[0], Color::from_rgba8(255, 128, 0));
    key(Key::A, false, true);
    type("#zz");
    key(Key::ENTER);
    EXPECT_EQ(hex->get_text(), "#ff8000") << "a bad colour puts the old one back";
    EXPECT_EQ(seen.size(), 1u);
    Rect2 sq = picker->square_rect();
    // One pixel up from the bottom edge, so that the click still falls inside the square.
    click(sq.position + Vector2(0, sq.size.y - 1));
    EXPECT_LT(picker->get_pick_color().r, 0.02) << "the bottom of the square is black";
    picker->set_pick_color(Color(0, 0, 1, 0.5));
    // An alpha of 0.5 adds a fourth pair of digits, 80, while the opaque colour above was written
    // with three. Setting the colour by code announces nothing, so the two entries are the typed
    // colour and the click.
    EXPECT_EQ(hex->get_text(), "#0000ff80");
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace eng::test
