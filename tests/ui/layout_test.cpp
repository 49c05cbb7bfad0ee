/*
 * Checks the sizes and positions that controls and containers end up with against rects worked out
 * by hand. A typical test builds a small tree through the fixture, calls frame() so that
 * containers place their children, then compares get_rect() or get_size() with exact numbers;
 * plain controls are read straight after a setter, with no frame between. Later tests drive
 * scrolling, focus and tabs with input, or compare the gui's sort count across frames to show that
 * an unchanged layout is left alone. Many expected numbers rest on a gap of 4 pixels between
 * children and on the 1408 x 792 screen, so changing either default moves them.
 */
#include <gtest/gtest.h>

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/tab_bar.h"
#include "engine/ui/tab_container.h"
#include "tests/ui/ui_fixture.h"

namespace eng::test {
namespace {

using LayoutTest = UiTest;

// The margin holds a control off the edges it is attached to, and a wide preset loses it on both
// sides: TOP_RIGHT with 10 gives x = 1408 - 100 - 10 = 1298, and FULL_RECT with 20 gives 1408 - 40
// = 1368 by 792 - 40 = 752. A centred axis halves what is left over: (1408 - 100) / 2 = 654.
TEST_F(LayoutTest, PresetsPlaceAControlOnTheScreen) {
    struct Case {
        LayoutPreset preset;
        double margin;
        Rect2 expected;
    };
    // A 100 x 40 control on the 1408 x 792 screen.
    const Case cases[] = {
        {LayoutPreset::TOP_LEFT, 0, {0, 0, 100, 40}},
        {LayoutPreset::TOP_RIGHT, 10, {1298, 10, 100, 40}},
        {LayoutPreset::BOTTOM_LEFT, 0, {0, 752, 100, 40}},
        {LayoutPreset::BOTTOM_RIGHT, 8, {1300, 744, 100, 40}},
        {LayoutPreset::CENTER, 0, {654, 376, 100, 40}},
        {LayoutPreset::CENTER_TOP, 0, {654, 0, 100, 40}},
        {LayoutPreset::TOP_WIDE, 0, {0, 0, 1408, 40}},
        {LayoutPreset::LEFT_WIDE, 4, {4, 4, 100, 784}},
        {LayoutPreset::FULL_RECT, 20, {20, 20, 1368, 752}},
        {LayoutPreset::HCENTER_WIDE, 0, {654, 0, 100, 792}},
    };
    for (const Case& c : cases) {
        auto* ctl = add<Control>();
        // The size has to be set before the preset, because KEEP_SIZE works from the size the
        // control already has.
        ctl->set_size({100, 40});
        ctl->set_anchors_and_offsets_preset(c.preset, PresetResize::KEEP_SIZE, c.margin);
        EXPECT_EQ(ctl->get_rect(), c.expected) << "preset " << int(c.preset);
        ctl->free();
    }
}

TEST_F(LayoutTest, AnchoredChildFollowsItsParentsResize) {
    auto* parent = add<Control>();
    parent->set_size({200, 100});
    auto* child = parent->create_child<Control>();
    child->set_anchor(Side::LEFT, 0.5, true);
    child->set_anchor(Side::RIGHT, 1.0, true);
    child->set_anchor(Side::BOTTOM, 1.0, true);
    child->set_offset(Side::LEFT, 10);
    child->set_offset(Side::TOP, 5);
    child->set_offset(Side::RIGHT, -10);
    child->set_offset(Side::BOTTOM, -5);
    EXPECT_EQ(child->get_rect(), Rect2(110, 5, 80, 90));
    // Only the parent changes, and the child is read without a frame: left 0.5 x 400 + 10 = 210,
    // right 390, bottom 50 - 5 = 45.
    parent->set_size({400, 50});
    EXPECT_EQ(child->get_rect(), Rect2(210, 5, 180, 40));
}

TEST_F(LayoutTest, AControlNeverShrinksBelowItsMinimumAndGrowsTheWayItIsTold) {
    struct Case {
        GrowDirection grow;
        double x;
    };
    // The rect asks for a width of 20 and the minimum demands 70, so 50 extra pixels must go
    // somewhere. END puts them on the right and x stays 100, BEGIN puts them on the left (100 -
    // 50), and BOTH splits them (100 - 25). The height of 20 already exceeds its minimum of 10 and
    // stays.
    for (Case c :
         {Case{GrowDirection::END, 100}, Case{GrowDirection::BEGIN, 50}, Case{GrowDirection::BOTH, 75}}) {
        auto* ctl = add<Control>();
        ctl->set_grow_direction_h(c.grow);
        ctl->set_rect({100, 0, 20, 20});
        // Raised after the rect is set, so this also covers a control that must grow in place when
        // its minimum goes up.
        ctl->set_custom_minimum_size({70, 10});
        EXPECT_EQ(ctl->get_rect(), Rect2(c.x, 0, 70, 20));
        ctl->free();
    }
}

// The pivot is in the control's own coordinates, so (20, 10) lies at (120, 110) on the screen, and
// scale and rotation both turn about that point. Comparisons are approximate because the sine of
// PI is not exactly zero in floating point.
TEST_F(LayoutTest, PivotScaleAndRotationShapeTheTransform) {
    auto* ctl = add<Control>();
    ctl->set_rect({100, 100, 40, 20});
    ctl->set_pivot_offset({20, 10});
    ctl->set_scale({2, 2});
    // Scaling about the centre keeps the centre in place.
    EXPECT_TRUE(ctl->get_global_transform().xform({20, 10}).is_equal_approx({120, 110}));
    // The corner is (-20, -10) from the pivot; doubled, that is (-40, -20), giving (80, 90).
    EXPECT_TRUE(ctl->get_global_transform().xform({0, 0}).is_equal_approx({80, 90}));
    // Scale goes back to 1 so that the next corner shows the rotation alone: half a turn flips
    // (-20, -10) to (20, 10), which gives (140, 120).
    ctl->set_scale({1, 1});
    ctl->set_rotation(PI);
    EXPECT_TRUE(ctl->get_global_transform().xform({0, 0}).is_equal_approx({140, 120}));
}

// One row of the box table. The four vectors run in parallel, one entry per child, and must have
// equal lengths, since the test loops over mins and indexes the others with the same number.
struct BoxCase {
    const char* what;
    bool vertical;
    BoxAlignment align;
    std::vector<Vector2> mins;
    std::vector<uint32_t> flags;
    std::vector<double> ratios;
    std::vector<Rect2> expected;
};

// Fixed children and gaps are taken out first, and alignment shifts the block only when nothing
// expands: 50 + 4 + 30 = 84, so centring starts at (300 - 84) / 2 = 108. Ratios 1 and 2 share 296
// as 98.67 and 197.33, placed on whole pixels as 99 and 197. With a minimum of 200, an equal third
// of 292 is too little, so that child keeps 200 and the other two split the remaining 92 into 46
// each.
TEST_F(LayoutTest, BoxesShareTheirLengthByMinimumSizeAndExpandFlags) {
    const uint32_t F = SizeFlags::FILL, E = SizeFlags::EXPAND_FILL;
    // A 300 x 100 box with separation 4.
    const BoxCase cases[] = {
        {"fixed children from the start",
         false,
         BoxAlignment::BEGIN,
         {{50, 10}, {30, 20}},
         {F, F},
         {1, 1},
         {{0, 0, 50, 100}, {54, 0, 30, 100}}},
        {"centred when nothing expands",
         false,
         BoxAlignment::CENTER,
         {{50, 10}, {30, 20}},
         {F, F},
         {1, 1},
         {{108, 0, 50, 100}, {162, 0, 30, 100}}},
        {"at the end",
         false,
         BoxAlignment::END,
         {{50, 10}, {30, 20}},
         {F, F},
         {1, 1},
         {{216, 0, 50, 100}, {270, 0, 30, 100}}},
        {"one expands into the rest",
         false,
         BoxAlignment::BEGIN,
         {{50, 10}, {30, 20}},
         {E, F},
         {1, 1},
         {{0, 0, 266, 100}, {270, 0, 30, 100}}},
        {"two expand by their ratios",
         false,
         BoxAlignment::BEGIN,
         {{0, 0}, {0, 0}},
         {E, E},
         {1, 2},
         {{0, 0, 99, 100}, {103, 0, 197, 100}}},
        {"a large minimum keeps its size and leaves the rest",
         false,
         BoxAlignment::BEGIN,
         {{200, 0}, {0, 0}, {0, 0}},
         {E, E, E},
         {1, 1, 1},
         {{0, 0, 200, 100}, {204, 0, 46, 100}, {254, 0, 46, 100}}},
        {"a column",
         true,
         BoxAlignment::BEGIN,
         {{10, 30}, {10, 20}},
         {F, E},
         {1, 1},
         {{0, 0, 300, 30}, {0, 34, 300, 66}}},
    };
    for (const BoxCase& c : cases) {
        auto* box = add<BoxContainer>(c.vertical);
        box->set_alignment(c.align);
        box->set_size({300, 100});
        std::vector<Control*> kids;
        // Size flags go to the axis the box runs along, vertical for a column and horizontal for a
        // row. The other axis keeps its default, which the expected rects show filling the box.
        for (size_t i = 0; i < c.mins.size(); ++i) {
            auto* k = box->create_child<Control>();
            k->set_custom_minimum_size(c.mins[i]);
            (k->*(c.vertical ? &Control::set_v_size_flags : &Control::set_h_size_flags))(c.flags[i]);
            k->set_stretch_ratio(c.ratios[i]);
            kids.push_back(k);
        }
        frame();
        for (size_t i = 0; i < kids.size(); ++i)
            EXPECT_EQ(kids[i]->get_rect(), c.expected[i]) << c.what << " #" << i;
        box->free();
    }
}

// Along the row the children sit at 0 and 40 + 4 = 44. Across it they keep their minimum height of
// 20 instead of filling 100, so centring gives y = (100 - 20) / 2 = 40 and the end gives 100 - 20
// = 80.
TEST_F(LayoutTest, ChildrenShrinkAcrossABoxByTheirFlags) {
    auto* box = add<HBoxContainer>();
    box->set_size({300, 100});
    auto* a = box->create_child<Control>();
    a->set_custom_minimum_size({40, 20});
    a->set_v_size_flags(SizeFlags::SHRINK_CENTER);
    auto* b = box->create_child<Control>();
    b->set_custom_minimum_size({40, 20});
    b->set_v_size_flags(SizeFlags::SHRINK_END);
    frame();
    EXPECT_EQ(a->get_rect(), Rect2(0, 40, 40, 20));
    EXPECT_EQ(b->get_rect(), Rect2(44, 80, 40, 20));
}

// The box is never given a size, so what it reports comes from its children: the widest one, 120,
// by 30 + 4 + 20 = 54.
TEST_F(LayoutTest, ABoxGrowsToWhatItsChildrenNeedAndReflowsWhenOneChanges) {
    auto* box = add<VBoxContainer>();
    auto* a = box->create_child<Control>();
    a->set_custom_minimum_size({120, 30});
    auto* b = box->create_child<Control>();
    b->set_custom_minimum_size({80, 20});
    frame();
    EXPECT_EQ(box->get_size(), Vector2(120, 54));
    a->set_custom_minimum_size({120, 50});
    frame();
    EXPECT_EQ(box->get_size(), Vector2(120, 74));
    EXPECT_EQ(b->get_rect(), Rect2(0, 54, 120, 20));
    // Hiding must drop the gap along with the child. The height falls from 74 to 50, not to 54, so
    // the box shrinks as well as grows.
    b->hide();
    frame();
    EXPECT_EQ(box->get_size(), Vector2(120, 50)) << "a hidden child takes no room";
}

TEST_F(LayoutTest, ABoxWhoseChildrenAreReplacedShrinksToTheNewOnes) {
    // A paged row frees its shown cards and adds the next page's in one frame.
    auto* row = add<HBoxContainer>();
    row->add_theme_constant_override("separation", 10);
    auto fill = [&](int count) {
        for (int i = 0; i < count; ++i) row->create_child<Control>()->set_custom_minimum_size({50, 20});
    };
    fill(3);
    frame();
    EXPECT_EQ(row->get_size().x, 170);
    // The old cards are queued for freeing and the new ones added before the next frame. Were the
    // old ones still counted afterwards, five cards would ask for 5 x 50 + 4 x 10 = 290 instead of
    // 2 x 50 + 10 = 110.
    for (Node* child : row->get_children()) child->queue_free();
    fill(2);
    frame();
    EXPECT_EQ(row->get_child_count(), 2);
    EXPECT_EQ(row->get_combined_minimum_size().x, 110) << "the freed cards leave no room behind";
    // An immediate free must show in the minimum at once, with no frame between: one card and no
    // gap leaves 50.
    row->get_child(0)->free();
    EXPECT_EQ(row->get_combined_minimum_size().x, 50);
}

// Children fill the grid row by row, so column 0 holds widths 30 and 40 and column 1 holds 50 and
// 20. The minimum is 40 + 4 + 50 = 94 by 20 + 4 + 15 = 39.
TEST_F(LayoutTest, GridColumnsTakeTheirWidestChildAndExpandingColumnsShareTheRest) {
    auto* grid = add<GridContainer>();
    grid->set_columns(2);
    grid->set_size({200, 100});
    Vector2 mins[] = {{30, 10}, {50, 20}, {40, 15}, {20, 5}};
    std::vector<Control*> kids;
    for (Vector2 m : mins) {
        auto* k = grid->create_child<Control>();
        k->set_custom_minimum_size(m);
        kids.push_back(k);
    }
    // One expanding child makes its whole column expand: column 1 takes 200 - 40 - 4 = 156, and
    // kids[3] gets that width without the flag. Rows have nothing expanding, so their heights stay
    // 20 and 15.
    kids[1]->set_h_size_flags(SizeFlags::EXPAND_FILL);
    frame();
    EXPECT_EQ(grid->get_combined_minimum_size(), Vector2(94, 39));
    EXPECT_EQ(kids[0]->get_rect(), Rect2(0, 0, 40, 20));
    EXPECT_EQ(kids[1]->get_rect(), Rect2(44, 0, 156, 20));
    EXPECT_EQ(kids[2]->get_rect(), Rect2(0, 24, 40, 15));
    EXPECT_EQ(kids[3]->get_rect(), Rect2(44, 24, 156, 15));
}

TEST_F(LayoutTest, MarginAndFlowContainers) {
    auto* margin = add<MarginContainer>();
    // The order is left, top, right, bottom, as the results show: 100 + 10 + 30 = 140 wide, 50 +
    // 20 + 40 = 110 high, and the child at (10, 20).
    margin->set_margins(10, 20, 30, 40);
    auto* inner = margin->create_child<Control>();
    inner->set_custom_minimum_size({100, 50});
    frame();
    EXPECT_EQ(margin->get_combined_minimum_size(), Vector2(140, 110));
    EXPECT_EQ(inner->get_rect(), Rect2(10, 20, 100, 50));

    auto* flow = add<HFlowContainer>();
    // Three children need 3 x 30 + 2 x 4 = 98 and fit into 100, while a fourth would need 132 and
    // wraps. The height of 10 is too small for two lines, so the container grows to 10 + 4 + 10 =
    // 24.
    flow->set_size({100, 10});
    std::vector<Control*> kids;
    for (int i = 0; i < 5; ++i) {
        auto* k = flow->create_child<Control>();
        k->set_custom_minimum_size({30, 10});
        kids.push_back(k);
    }
    frame();
    EXPECT_EQ(flow->get_line_count(), 2);
    EXPECT_EQ(kids[2]->get_rect(), Rect2(68, 0, 30, 10));
    EXPECT_EQ(kids[3]->get_rect(), Rect2(0, 14, 30, 10));
    EXPECT_EQ(flow->get_size().y, 24);
}

TEST_F(LayoutTest, AScrollContainerFollowsTheFocusedChild) {
    auto* scroll = add<ScrollContainer>();
    scroll->set_follow_focus(true);
    scroll->set_size({200, 100});
    auto* column = scroll->create_child<VBoxContainer>();
    std::vector<Control*> rows;
    for (int i = 0; i < 10; ++i) {
        auto* row = column->create_child<Control>();
        row->set_custom_minimum_size({100, 36});
        // Plain controls need a focus mode here so that grab_focus() and the ui_down action can
        // land on them.
        row->set_focus_mode(FocusMode::ALL);
        rows.push_back(row);
    }
    frame();
    EXPECT_EQ(scroll->get_max_scroll().y, 10 * 36 + 9 * 4 - 100);
    rows[5]->grab_focus();
    // Row 5 spans 200..236: it ends 4 pixels inside the bottom edge.
    EXPECT_EQ(scroll->get_v_scroll(), 236 - 100 + 4);
    EXPECT_EQ(rows[5]->get_global_rect().end().y, 96);
    // Row 1 spans 40..76 and lies above the view, which now starts at 140, so this time the top
    // edge decides and 4 pixels are left above it.
    rows[1]->grab_focus();
    EXPECT_EQ(scroll->get_v_scroll(), 40 - 4);
    press_action("ui_down");
    EXPECT_TRUE(rows[2]->has_focus());
}

TEST_F(LayoutTest, TheWheelScrollsAListOverTheButtonsInIt) {
    auto* scroll = add<ScrollContainer>();
    scroll->set_size({200, 100});
    auto* column = scroll->create_child<VBoxContainer>();
    for (int i = 0; i < 10; ++i) column->create_child<Button>("Row " + std::to_string(i));
    frame();
    // The pointer is over a button, not bare list, so the scroll only moves if the wheel event
    // gets past the button to the container.
    mouse_button({50, 10}, true, MouseButton::WHEEL_DOWN);
    EXPECT_EQ(scroll->get_v_scroll(), 48);
}

TEST_F(LayoutTest, AnIdleScreenSortsNothing) {
    auto* box = add<VBoxContainer>();
    for (int i = 0; i < 20; ++i) box->create_child<HBoxContainer>()->create_child<Control>();
    frame();
    uint64_t sorts = gui().get_sort_count();
    // Guards the comparison below, which would also hold if the counter never moved from zero.
    EXPECT_GT(sorts, 0u);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(gui().get_sort_count(), sorts);
}

// A queue slot sliding to its new place moves by fractions of a pixel every frame: it keeps its
// size to the last bit, so neither it nor what it holds is laid out again.
TEST_F(LayoutTest, ABoxSlidingByFractionsOfAPixelKeepsItsSizeAndIsNotLaidOutAgain) {
    auto* strip = add<Control>();
    strip->set_size({800, 200});
    auto* centred = strip->create_child<Control>();
    centred->set_anchor(Side::LEFT, 0.5);
    centred->set_anchor(Side::RIGHT, 0.5);
    auto* slot = centred->create_child<VBoxContainer>();
    slot->create_child<Control>()->set_custom_minimum_size({96, 96});
    slot->create_child<Control>()->set_custom_minimum_size({96, 12});
    // The slot starts at exactly its minimum, 96 by 96 + 4 + 12 = 112. That is the tightest case,
    // as any loss in the size would fall below the minimum.
    slot->set_size(slot->get_combined_minimum_size());
    frame();
    const Vector2 size = slot->get_size();
    const uint64_t sorts = gui().get_sort_count();
    // The steps give positions with long fractions on both sides of zero. A size worked out again
    // as far edge minus near edge could differ in its last bits from one place to the next, and a
    // changed size would mean another sort.
    for (double x = -271.7530864197; x < 500.0; x += 37.1234567891) {
        slot->set_position({x, 0.1 * x});
        frame();
        EXPECT_EQ(slot->get_size(), size) << x;
        EXPECT_EQ(slot->get_position(), Vector2(x, 0.1 * x)) << x;
    }
    EXPECT_EQ(gui().get_sort_count(), sorts);

    // A size asked for is the size taken, whatever the place.
    slot->set_size({120.3333333, 140.7777777});
    EXPECT_EQ(slot->get_size(), Vector2(120.3333333, 140.7777777));
    frame();
    // Exactly one more sort: the slot places its two children again, and nothing else in the tree
    // is a container.
    EXPECT_EQ(gui().get_sort_count(), sorts + 1);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST_F(LayoutTest, ATabContainerShowsOnePageAndSwitchesByClickOrKeys) {
    auto* tabs = add<TabContainer>();
    tabs->set_rect({0, 0, 400, 300});
    auto* video = tabs->create_child<Control>();
    video->set_name("Video");
    auto* audio = tabs->create_child<Control>();
    audio->set_name("Audio");
    auto* theme = tabs->create_child<Control>();
    theme->set_name("Theme");
    std::vector<int> changes;
    // Connected before the first frame, yet the final list starts with 2: showing the first page
    // at the start is not reported as a change.
    tabs->tab_changed.connect([&](int i) { changes.push_back(i); });
    frame();
    EXPECT_EQ(tabs->get_tab_count(), 3);
    EXPECT_EQ(tabs->get_tab_title(1), "Audio");
    EXPECT_TRUE(video->is_visible());
    EXPECT_FALSE(audio->is_visible());
    double bar_h = tabs->get_tab_bar()->get_size().y;
    EXPECT_EQ(video->get_rect().position.y, bar_h + 8) << "the page sits under the bar inside the panel";
    // The click also gives the bar the focus, which the ui_left press below depends on. The tab's
    // rect can serve as a click point unshifted because the container sits at the origin.
    click(tabs->get_tab_bar()->get_tab_rect(2).get_center());
    frame();
    EXPECT_TRUE(theme->is_visible());
    EXPECT_FALSE(video->is_visible());
    tabs->get_tab_bar()->set_tab_disabled(1, true);
    press_action("ui_left");
    frame();
    EXPECT_EQ(tabs->get_current_tab(), 0) << "the focused bar skips the disabled tab";
    tabs->set_current_tab(7);
    EXPECT_EQ(tabs->get_current_tab(), 2) << "out of range selects the last";
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 2}));
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// Content that draws itself, scrolled inside a clipping box, is drawn again where it now shows: the
// clip was cut where it stood before.
TEST_F(LayoutTest, ScrolledContentThatDrawsItselfShowsItsNewPart) {
    auto* scroll = add<ScrollContainer>();
    scroll->set_size({200, 100});
    scroll->set_horizontal_scroll_mode(ScrollMode::DISABLED);
    auto* page = scroll->create_child<ColorRect>();
    page->set_color(Color(1, 1, 1));
    page->set_custom_minimum_size({0, 400});
    frame();
    auto bounds = [&] {
        Rect2 all;
        // The first record replaces the empty rect instead of merging with it; otherwise the
        // origin would be pulled into the bounds wherever the content was drawn.
        for (const auto& r : of(page)) all = all.size == Vector2() ? r.bounds : all.merge(r.bounds);
        return all;
    };
    // The page is as wide as the box less its bar, and shows only the box's height.
    const Rect2 shown = bounds();
    EXPECT_EQ(shown.position, Vector2(0, 0));
    EXPECT_EQ(shown.size.y, 100);
    // 250 is within the range of 400 - 100 = 300. Geometry cut to 0..100 before the scroll would
    // now lie at -250..-150, outside the box, so equal bounds prove that the page was drawn again.
    scroll->set_v_scroll(250);
    frame();
    EXPECT_EQ(bounds(), shown) << "the part scrolled into view is drawn, clipped to the box";
}

}  // namespace
}  // namespace eng::test
