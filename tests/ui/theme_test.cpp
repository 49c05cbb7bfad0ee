/*
 * Checks what the theme system, the clipping and the box drawing do, by reading values back from
 * controls or by examining what was drawn. The ThemeTest cases build controls under the fixture's
 * tree and call frame() whenever layout or drawing has to happen before they look; a frame's draw
 * records come from the null backend. The FlatBoxes cases need no tree: they draw a StyleBoxFlat
 * straight into a Canvas and measure its triangles. The last case reaches a control through its
 * reflected field table.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/nine_patch_rect.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/style_box.h"
#include "tests/ui/ui_fixture.h"

namespace eng::test {
namespace {

using ThemeTest = UiTest;

// Climbs the lookup one layer at a time on one button, checking the colour after each step:
// default theme, theme on the parent, override on the control, then a type variation.
TEST_F(ThemeTest, OverridesWinOverTheNearestThemeWhichWinsOverTheDefault) {
    auto* panel = add<VBoxContainer>();
    auto* button = panel->create_child<Button>("Attack");
    auto* check = panel->create_child<CheckBox>("Auto");
    // Reading the expected colour from the default theme keeps the test independent of the shade
    // chosen there; value() requires that the entry exists.
    Color fallback = Theme::get_default()->find_color("font_color", "Button").value();
    EXPECT_EQ(button->get_theme_color("font_color"), fallback);

    auto theme = std::make_shared<Theme>();
    theme->set_color("font_color", "Button", Color(1, 0, 0));
    panel->set_theme(theme);
    EXPECT_EQ(button->get_theme_color("font_color"), Color(1, 0, 0));
    EXPECT_EQ(check->get_theme_color("font_color"), Color(1, 0, 0))
        << "a check box reads the Button type too";
    button->add_theme_color_override("font_color", Color(0, 1, 0));
    EXPECT_EQ(button->get_theme_color("font_color"), Color(0, 1, 0));
    // Removing the override must bring back the panel theme's red, which shows that an override
    // covers the themed value and does not replace it.
    button->remove_theme_color_override("font_color");
    EXPECT_EQ(button->get_theme_color("font_color"), Color(1, 0, 0));

    // The variation defines only a colour. So font_color is found under DangerButton, while the
    // "normal" style box, absent there, has to come through the base type Button.
    theme->set_color("font_color", "DangerButton", Color(1, 0.5, 0));
    theme->set_type_variation("DangerButton", "Button");
    button->set_theme_type_variation("DangerButton");
    EXPECT_EQ(button->get_theme_color("font_color"), Color(1, 0.5, 0));
    EXPECT_EQ(button->get_theme_stylebox("normal"), Theme::get_default()->find_stylebox("normal", "Button"))
        << "what the variation lacks comes from its base type";
}

// Follows a change from the theme to a control's own handler, first through a theme set on an
// ancestor, then through the default theme.
TEST_F(ThemeTest, APaletteChangeReachesEveryControlUsingTheTheme) {
    // A game palette kept as named colours of its own type: widgets read their slot on each change.
    auto theme = std::make_shared<Theme>();
    theme->set_color("BUTTON", "Palette", Color::hex(0x69140EFF));
    auto* screen = add<VBoxContainer>();
    screen->set_theme(theme);
    auto* button = screen->create_child<Button>("Menu");
    int heard = 0;
    // Connected after set_theme, so heard counts only what happens from here on. The handler reads
    // the theme again on each announcement, as the modulate colour is a plain value that would
    // otherwise stay at the old palette entry.
    button->theme_changed.connect([&] {
        ++heard;
        button->set_self_modulate(button->get_theme_color("BUTTON", "Palette"));
    });
    frame();
    // Taken after a full frame, so that the later increase is measured from a button that has
    // already been through a step.
    uint64_t version = button->get_redraw_version();
    // Two entries change inside the bracket but heard must end at 1, not 2. The announcement comes
    // by end_bulk_update, since the checks follow with no frame in between.
    theme->begin_bulk_update();
    theme->set_color("BUTTON", "Palette", Color::hex(0x136F63FF));
    theme->set_color("ACCENT", "Palette", Color::hex(0xFFD147FF));
    theme->end_bulk_update();
    EXPECT_EQ(heard, 1) << "a bulk update announces once";
    EXPECT_EQ(button->get_self_modulate(), Color::hex(0x136F63FF));
    EXPECT_GT(button->get_redraw_version(), version);

    // The default theme's broadcast reaches controls without a theme of their own.
    auto* lone = add<Label>("lone");
    int lone_heard = 0;
    lone->theme_changed.connect([&] { ++lone_heard; });
    Theme::get_default()->set_constant("probe", "Label", 1);
    EXPECT_EQ(lone_heard, 1);
}

// A font size override has to travel from the label's minimum size to the height of the box around
// it.
TEST_F(ThemeTest, ThemeFontSizesChangeMinimumSizesAndRelayout) {
    auto* box = add<VBoxContainer>();
    auto* label = box->create_child<Label>("Level up");
    frame();
    double before = box->get_size().y;
    label->add_theme_font_size_override("font_size", 40);
    // The override alone does not show in the box's size yet; the frame runs the layout that
    // passes the larger minimum on to the parent.
    frame();
    EXPECT_GT(box->get_size().y, before * 2);
}

// Places eight rows in a viewport too short for them and checks the recorded bounds, before and
// after scrolling.
TEST_F(ThemeTest, ClippedChildrenDrawOnlyInsideTheirParent) {
    auto* scroll = add<ScrollContainer>();
    // The rectangle is position then size, so the viewport spans y from 100 to 200, the limits
    // used in the checks below.
    scroll->set_rect({100, 100, 200, 100});
    auto* column = scroll->create_child<VBoxContainer>();
    std::vector<Button*> rows;
    for (int i = 0; i < 8; ++i) rows.push_back(column->create_child<Button>("Row " + std::to_string(i)));
    frame();
    for (const auto& r : backend.records()) {
        // The scroll container's own record is left out; the rule tested is about what lies inside
        // it. The 0.01 below allows for rounding in the clipped bounds.
        if (r.item_id == scroll->get_instance_id()) continue;
        EXPECT_GE(r.bounds.position.y, 100 - 0.01);
        EXPECT_LE(r.bounds.end().y, 200 + 0.01);
    }
    EXPECT_TRUE(of(rows.back()).empty()) << "a row wholly outside draws nothing";
    // Far more than eight rows need, so the check on the last row holds only if the offset is
    // limited to the end of the content.
    scroll->set_v_scroll(1000);
    frame();
    EXPECT_FALSE(of(rows.back()).empty()) << "scrolled into view, it draws";
    EXPECT_TRUE(of(rows.front()).empty());
}

// Compares the draw records of one patch in its stretched and its tiled form.
TEST_F(ThemeTest, NinePatchesStretchOrTileTheirMiddle) {
    auto tex = Texture::from_image(Image(24, 24, Color(1, 1, 1)));
    auto* patch = add<NinePatchRect>();
    patch->set_texture(tex);
    patch->set_patch_margins({8, 8, 8, 8});
    patch->set_size({104, 40});
    // The minimum is the sum of opposite margins, 8 + 8 on each axis, so the corners always have
    // room.
    EXPECT_EQ(patch->get_combined_minimum_size(), Vector2(16, 16));
    frame();
    // Stretching hands the whole patch to the backend as one record, whereas tiling below breaks
    // it into separate texture draws.
    EXPECT_EQ(backend.count(DrawKind::NINE_PATCH), 1);
    patch->set_h_axis_stretch_mode(AxisStretch::TILE);
    frame();
    // The 88-pixel middle row tiles the 8-pixel centre 11 times: 3 columns of corners and edges
    // become 2 + 11 across, over 3 rows.
    EXPECT_EQ(backend.count(DrawKind::TEXTURE), 13 * 3);
}

// Where a corner has no radius (square corners, or an inner edge once the border is as wide as the
// radius) its outline points fall on one spot; the box still covers all of itself, with no triangle
// that covers nothing.
TEST(FlatBoxes, EveryTriangleCoversGroundAndTogetherTheyCoverTheBox) {
    // One box to draw: radius holds a value for each corner, and border and shadow apply to all
    // sides.
    struct Case {
        const char* name;
        std::array<double, 4> radius;
        double border;
        double shadow;
    };
    const Case cases[] = {
        {"rounded, no border", {6, 6, 6, 6}, 0, 0},
        {"border as wide as the radius", {6, 6, 6, 6}, 6, 0},
        {"only the top corners rounded", {8, 8, 0, 0}, 2, 0},
        {"square corners with a shadow", {0, 0, 0, 0}, 0, 4},
    };
    const Rect2 rect(10, 20, 40, 24);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StyleBoxFlat box;
        box.corner_radius = c.radius;
        box.set_border_width_all(c.border);
        box.shadow_size = c.shadow;
        Canvas canvas;
        box.draw(canvas, rect);
        // Indices count from their command's first_vertex, so that offset must be added before
        // looking a vertex up.
        const std::vector<Vertex>& v = canvas.vertices();
        const std::vector<uint32_t>& idx = canvas.indices();
        ASSERT_FALSE(idx.empty());
        double area = 0;
        int flat = 0;
        for (const DrawCommand& cmd : canvas.commands())
            for (size_t i = cmd.first_index; i + 2 < cmd.first_index + cmd.index_count; i += 3) {
                const Vertex &a = v[cmd.first_vertex + idx[i]], &b = v[cmd.first_vertex + idx[i + 1]],
                             &d = v[cmd.first_vertex + idx[i + 2]];
                // The cross product of two edges is twice the triangle's signed area. Taking its
                // absolute value makes winding irrelevant, and a value near zero means the three
                // points lie on one line.
                const double twice = (b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y);
                flat += std::abs(twice) < 1e-9 ? 1 : 0;
                area += std::abs(twice) * 0.5;
            }
        EXPECT_EQ(flat, 0);
        // Shadow triangles reach beyond the box and would spoil the area sum, so a shadowed case
        // is checked for flat triangles only.
        if (c.shadow > 0) continue;
        // A quarter turn of eight points falls short of the true arc by well under a tenth of r².
        double cut = 0, slack = 0;
        // Rounding a corner removes the square r² less the quarter circle. For radius 6 on all
        // corners that is about 30.9 of 40 × 24 = 960, so the sum must lie within 14.4 of 929.1.
        // Overlapping triangles would push it too high, and gaps too low.
        for (double r : c.radius) {
            cut += r * r * (1 - PI / 4);
            slack += r * r * 0.1;
        }
        EXPECT_NEAR(area, rect.size.x * rect.size.y - cut, slack + 1e-6);
    }
}

// A corner small on screen is as round with fewer points; zoomed in, it gets the detail it asks for.
TEST(FlatBoxes, RoundedCornersGetThePointsTheirSizeOnScreenNeeds) {
    StyleBoxFlat box;
    box.corner_radius = {12, 12, 12, 12};
    box.set_border_width_all(2);
    // The raster scale is static state shared by all canvases: it is set before drawing, because
    // the box picks its points while it draws, and put back to 1 so that later draws are
    // unaffected.
    auto points_at = [&box](double scale) {
        Canvas::set_text_raster_scale(scale);
        Canvas canvas;
        box.draw(canvas, Rect2(0, 0, 100, 60));
        Canvas::set_text_raster_scale(1.0);
        return canvas.vertices().size();
    };
    const size_t small = points_at(1.0), zoomed = points_at(4.0);
    EXPECT_LT(small, zoomed);
    // With the detail lowered to 3, even the fourfold zoom may not use more points than the
    // unzoomed box did.
    box.corner_detail = 3;
    EXPECT_LE(points_at(4.0), small) << "never more than the box's own detail";
}

// Registration has to come first, as find_class is expected to know these names afterwards.
TEST(UiClassTables, EveryControlTypeHasAFieldTableForScenes) {
    register_ui_classes();
    for (const char* name : {"Control", "Label", "RichTextLabel", "Button", "CheckBox", "HBoxContainer",
                             "LineEdit", "HSlider", "OptionButton", "ItemList", "ColorPicker", "TabContainer",
                             "NinePatchRect", "ColorRect", "TextureRect", "HFlowContainer"})
        EXPECT_NE(find_class(name), nullptr) << name;
    SceneTree tree;
    auto* label = tree.get_root()->create_child<Label>();
    FieldAccess access = FieldAccess::of(*static_cast<Reflected*>(label));
    EXPECT_EQ(access.info()->name(), StringName("Label"));
    EXPECT_TRUE(access.set("text", Variant(std::string("Hello"))));
    EXPECT_TRUE(access.set("custom_minimum_size", Variant(Vector2(50, 20))));
    // The enum travels as an integer variant. Reading the left anchor back as 0.5 shows that the
    // write took effect as a preset and was not merely stored.
    EXPECT_TRUE(access.set("layout_preset", Variant(int64_t(LayoutPreset::CENTER))));
    EXPECT_EQ(label->get_text(), "Hello");
    EXPECT_EQ(label->get_custom_minimum_size(), Vector2(50, 20));
    EXPECT_EQ(label->get_anchor(Side::LEFT), 0.5);
    EXPECT_FALSE(access.set("text", Variant(int64_t(3)))) << "a value of the wrong kind is refused";
}

}  // namespace
}  // namespace eng::test
