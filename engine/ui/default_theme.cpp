/*
 * Fills a Theme with a dark palette, fonts, spacing constants and style boxes, and hands out one
 * shared instance of it. Two helpers make most of the boxes, one for general use and one for focus
 * outlines, and a builder sets the items from a handful of base colours. The builder runs on the
 * first call of Theme::get_default; later calls return the same pointer. Items are keyed by item
 * name and control type name, and those strings are the link to the controls: EditField, for one,
 * asks for "normal", "read_only" and "focus", so a renamed item here is no longer found there.
 */
#include <memory>

#include "engine/render/font.h"
#include "engine/ui/theme.h"

namespace eng {

namespace {

// Each call makes a new box, so a caller can change the result, as the panel shadow and the focus
// ring do, without altering other items. The trailing numbers are radius, border colour, border
// width, then horizontal and vertical margin: flat(field, 4, c, 1, 6, 4) has a border 1 wide, 6 of
// space left and right, and 4 above and below.
std::shared_ptr<StyleBoxFlat> flat(Color bg, double radius = 4, Color border = {}, double border_width = 0,
                                   double margin_h = 8, double margin_v = 4) {
    auto box = std::make_shared<StyleBoxFlat>();
    box->bg_color = bg;
    box->set_corner_radius_all(radius);
    box->border_color = border;
    box->set_border_width_all(border_width);
    box->set_content_margin(Side::LEFT, margin_h);
    box->set_content_margin(Side::RIGHT, margin_h);
    box->set_content_margin(Side::TOP, margin_v);
    box->set_content_margin(Side::BOTTOM, margin_v);
    return box;
}

// Just the border of 2 is visible. EditField::draw_clipped draws this box after the text, so an
// opaque centre would cover what was typed.
std::shared_ptr<StyleBoxFlat> focus_ring(Color c) {
    auto box = flat(Color(0, 0, 0, 0), 4, c, 2);
    box->draw_center = false;
    // Equal to the border width, so the ring lies around the rect it is drawn for and not over its
    // edge.
    box->expand_margin = {2, 2, 2, 2};
    return box;
}

void build(Theme& t) {
    const Color text{0.92, 0.90, 0.86};
    const Color dim{0.55, 0.54, 0.52};
    const Color accent{0.95, 0.72, 0.30};
    const Color panel{0.13, 0.12, 0.16};
    const Color raised{0.22, 0.20, 0.26};
    const Color hover{0.30, 0.27, 0.35};
    const Color pressed{0.42, 0.30, 0.20};
    const Color field{0.08, 0.08, 0.10};

    // Paired with end_bulk_update in the last line of this function; a return added in between
    // would leave the bulk update open.
    t.begin_bulk_update();
    t.set_default_font(Font::get_default());
    t.set_default_font_size(16);

    // The same box goes to Panel and PanelContainer, so the two look alike. TabContainer gets its
    // own, with a smaller radius and no shadow.
    auto panel_box = flat(panel, 6, Color(0.32, 0.29, 0.36), 1, 8, 8);
    panel_box->shadow_size = 6;
    panel_box->shadow_color = Color(0, 0, 0, 0.35);
    panel_box->shadow_offset = {0, 2};
    t.set_stylebox("panel", "Panel", panel_box);
    t.set_stylebox("panel", "PanelContainer", panel_box);
    t.set_stylebox("panel", "TabContainer", flat(panel, 4, Color(0.32, 0.29, 0.36), 1, 8, 8));
    t.set_stylebox("panel", "ScrollContainer", std::make_shared<StyleBoxEmpty>());
    t.set_stylebox("panel", "PopupPanel", flat(Color(0.10, 0.09, 0.12), 4, Color(0.45, 0.40, 0.50), 1, 4, 4));

    t.set_constant("separation", "BoxContainer", 4);
    t.set_constant("h_separation", "GridContainer", 4);
    t.set_constant("v_separation", "GridContainer", 4);
    t.set_constant("h_separation", "FlowContainer", 4);
    t.set_constant("v_separation", "FlowContainer", 4);
    for (const char* m : {"margin_left", "margin_top", "margin_right", "margin_bottom"})
        t.set_constant(m, "MarginContainer", 0);
    t.set_constant("scrollbar_width", "ScrollContainer", 6);
    t.set_constant("focus_margin", "ScrollContainer", 4);
    // White at low alpha lightens whatever lies behind it, so track and grabber show on any of the
    // dark fills; 0.35 against 0.06 makes the grabber stand out from its track.
    t.set_color("scroll_track_color", "ScrollContainer", Color(1, 1, 1, 0.06));
    t.set_color("scroll_grabber_color", "ScrollContainer", Color(1, 1, 1, 0.35));

    for (const char* type : {"Label", "RichTextLabel"}) {
        t.set_color("font_color", type, text);
        // The outline is off through outline_size 0, though its colour is opaque, so raising the
        // size is enough to get a black one. The shadow is off through its zero alpha, so it needs
        // a new colour.
        t.set_color("font_outline_color", type, Color(0, 0, 0, 1));
        t.set_color("font_shadow_color", type, Color(0, 0, 0, 0));
        t.set_constant("outline_size", type, 0);
        t.set_constant("line_spacing", type, 0);
    }
    t.set_color("default_color", "RichTextLabel", text);
    // The bold face is looked up by file name and loaded while the theme is built, so this is part
    // of the cost of the first get_default call.
    t.set_font("bold_font", "RichTextLabel", Font::load(Font::find_font_file("DejaVuSans-Bold.ttf")));

    // Shared text colours for the clickable types. TabBar gets a different h_separation further
    // down, so this loop has to stay ahead of that block.
    for (const char* type : {"Button", "OptionButton", "CheckBox", "TabBar"}) {
        t.set_color("font_color", type, text);
        t.set_color("font_hover_color", type, Color(1, 1, 1));
        t.set_color("font_pressed_color", type, accent);
        t.set_color("font_focus_color", type, Color(1, 1, 1));
        t.set_color("font_disabled_color", type, dim);
        t.set_constant("h_separation", type, 6);
    }
    // The four state boxes differ in fill and border colour but share radius 5, border 1 and the
    // default margins, so a button's content does not shift when its state changes.
    t.set_stylebox("normal", "Button", flat(raised, 5, Color(0.38, 0.34, 0.42), 1));
    t.set_stylebox("hover", "Button", flat(hover, 5, Color(0.55, 0.50, 0.60), 1));
    t.set_stylebox("pressed", "Button", flat(pressed, 5, accent, 1));
    t.set_stylebox("disabled", "Button", flat(Color(0.16, 0.15, 0.18), 5, Color(0.25, 0.24, 0.27), 1));
    t.set_stylebox("focus", "Button", focus_ring(accent));
    t.set_stylebox("normal", "OptionButton", flat(raised, 5, Color(0.38, 0.34, 0.42), 1, 8, 4));
    // A box with margins and nothing to draw, used for all four states, so the content stays 2 in
    // from the edge whatever the state.
    auto plain = std::make_shared<StyleBoxEmpty>();
    plain->set_content_margin_all(2);
    for (const char* s : {"normal", "hover", "pressed", "disabled"}) t.set_stylebox(s, "CheckBox", plain);
    t.set_stylebox("focus", "CheckBox", focus_ring(accent));
    t.set_color("check_color", "CheckBox", accent);
    t.set_color("box_color", "CheckBox", field);
    t.set_color("box_border_color", "CheckBox", Color(0.5, 0.46, 0.55));
    t.set_constant("check_size", "CheckBox", 18);

    // All four tab boxes have margins of 12 and 5, so a tab needs the same space whether selected,
    // hovered or disabled.
    t.set_stylebox("tab_selected", "TabBar", flat(hover, 4, accent, 0, 12, 5));
    t.set_stylebox("tab_unselected", "TabBar", flat(raised, 4, {}, 0, 12, 5));
    t.set_stylebox("tab_hovered", "TabBar", flat(Color(0.26, 0.24, 0.30), 4, {}, 0, 12, 5));
    t.set_stylebox("tab_disabled", "TabBar", flat(Color(0.16, 0.15, 0.18), 4, {}, 0, 12, 5));
    t.set_stylebox("focus", "TabBar", focus_ring(accent));
    t.set_color("font_selected_color", "TabBar", Color(1, 1, 1));
    t.set_color("font_unselected_color", "TabBar", text);
    t.set_color("font_hovered_color", "TabBar", Color(1, 1, 1));
    t.set_color("font_disabled_color", "TabBar", dim);
    // Replaces the 6 set for TabBar by the loop above.
    t.set_constant("h_separation", "TabBar", 2);

    // "normal" and "read_only" have the same border width and margins, so the area that
    // EditField::draw_frame returns, and the text in it, stays put when a field is switched
    // between the two.
    for (const char* type : {"LineEdit", "TextEdit", "SpinBox"}) {
        t.set_stylebox("normal", type, flat(field, 4, Color(0.35, 0.32, 0.40), 1, 6, 4));
        t.set_stylebox("focus", type, focus_ring(accent));
        t.set_stylebox("read_only", type, flat(Color(0.12, 0.12, 0.14), 4, Color(0.25, 0.24, 0.27), 1, 6, 4));
        t.set_color("font_color", type, text);
        t.set_color("font_placeholder_color", type, dim);
        t.set_color("font_selected_color", type, Color(1, 1, 1));
        t.set_color("font_uneditable_color", type, dim);
        t.set_color("caret_color", type, accent);
        t.set_color("selection_color", type, Color(0.35, 0.45, 0.75, 0.6));
        t.set_constant("caret_width", type, 2);
        t.set_constant("minimum_character_width", type, 4);
    }

    // The margins add up to 0 by 6: the box asks for a height of 6 and leaves the width to the
    // slider.
    t.set_stylebox("slider", "HSlider", flat(field, 3, Color(0.35, 0.32, 0.40), 1, 0, 3));
    t.set_stylebox("grabber_area", "HSlider", flat(Color(0.30, 0.55, 0.50), 3, {}, 0, 0, 3));
    // Margins of 7 on each side add up to 14 by 14, and the radius is half of that, so a grabber
    // of this size is a circle. The highlighted and disabled ones keep the same measures.
    t.set_stylebox("grabber", "HSlider", flat(accent, 7, Color(0.2, 0.15, 0.1), 1, 7, 7));
    t.set_stylebox("grabber_highlight", "HSlider",
                   flat(Color(1, 0.85, 0.5), 7, Color(0.2, 0.15, 0.1), 1, 7, 7));
    t.set_stylebox("grabber_disabled", "HSlider", flat(dim, 7, {}, 0, 7, 7));
    t.set_stylebox("focus", "HSlider", focus_ring(accent));

    t.set_stylebox("background", "ProgressBar", flat(field, 3, Color(0.35, 0.32, 0.40), 1, 2, 2));
    t.set_stylebox("fill", "ProgressBar", flat(Color(0.35, 0.65, 0.40), 3, {}, 0, 2, 2));
    t.set_color("font_color", "ProgressBar", text);
    t.set_color("font_outline_color", "ProgressBar", Color(0, 0, 0));
    t.set_font_size("font_size", "ProgressBar", 13);

    t.set_stylebox("panel", "ItemList", flat(field, 4, Color(0.35, 0.32, 0.40), 1, 4, 4));
    t.set_stylebox("focus", "ItemList", focus_ring(accent));
    t.set_stylebox("selected", "ItemList", flat(Color(0.35, 0.30, 0.45), 3, {}, 0, 4, 2));
    t.set_stylebox("hovered", "ItemList", flat(Color(0.22, 0.20, 0.27), 3, {}, 0, 4, 2));
    t.set_stylebox("cursor", "ItemList", focus_ring(accent));
    t.set_color("font_color", "ItemList", text);
    t.set_color("font_selected_color", "ItemList", Color(1, 1, 1));
    t.set_color("font_disabled_color", "ItemList", dim);
    t.set_constant("v_separation", "ItemList", 2);
    t.set_constant("h_separation", "ItemList", 6);
    t.set_constant("item_margin", "ItemList", 6);

    t.set_color("font_color", "PopupList", text);
    t.set_color("font_hover_color", "PopupList", Color(1, 1, 1));
    t.set_stylebox("hover", "PopupList", flat(Color(0.35, 0.30, 0.45), 3, {}, 0, 8, 3));
    // Invisible, but with the margins of the "hover" box, so an entry's text does not move when
    // the highlight reaches it.
    t.set_stylebox("item", "PopupList", flat(Color(0, 0, 0, 0), 3, {}, 0, 8, 3));

    t.set_color("font_color", "ColorPicker", text);
    t.set_stylebox("focus", "ColorPicker", focus_ring(accent));
    t.end_bulk_update();
}

}  // namespace

// The static is initialised once, even when several threads make the first call together. Nothing
// run by build may call this function, since re-entering the initialiser is undefined behaviour.
// The Theme is not const: a change made through the pointer is seen by everyone who holds it.
const std::shared_ptr<Theme>& Theme::get_default() {
    static const std::shared_ptr<Theme> theme = [] {
        auto t = std::make_shared<Theme>();
        build(*t);
        return t;
    }();
    return theme;
}

}  // namespace eng
