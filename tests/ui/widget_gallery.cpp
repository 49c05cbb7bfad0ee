/*
 * Builds a sample screen of interface controls in code, together with a light theme to show it in.
 * Small helpers paint the textures pixel by pixel, so the screen needs no image files.
 * build_widget_gallery fills three columns under a margin container and returns that container,
 * while make_parchment_theme returns a separate theme that the caller applies. The two meet only
 * through the theme's type and entry names.
 */
#include "tests/ui/widget_gallery.h"

#include <cmath>

#include "engine/render/image.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/item_list.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/nine_patch_rect.h"
#include "engine/ui/option_button.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/slider.h"
#include "engine/ui/spin_box.h"
#include "engine/ui/tab_container.h"
#include "engine/ui/text_edit.h"

namespace eng::test {

namespace {

// A framed tile for the nine-patch samples: a bevelled border around a softer middle.
TextureRef frame_texture(Color edge, Color fill) {
    Image img(24, 24, fill);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // Distance to the nearest edge, from 0 to 11, picks the ring: 0 and 1 are border, 2
            // and 3 a half blend, the rest middle. Pixel (3, 10) gives 3 and so gets the blend. In
            // the middle, every sixth diagonal is lightened a little, which makes stretching and
            // tiling easy to tell apart.
            int d = std::min({x, y, 23 - x, 23 - y});
            if (d < 2)
                img.set_pixel(x, y, edge);
            else if (d < 4)
                img.set_pixel(x, y, edge.lerp(fill, 0.5));
            else if ((x + y) % 6 == 0)
                img.set_pixel(x, y, fill.lerp(Color(1, 1, 1, fill.a), 0.12));
        }
    // Clears the four outermost corner pixels, which takes the sharp point off the frame.
    for (int k : {0, 23})
        for (int j : {0, 23}) img.set_pixel(k, j, Color(0, 0, 0, 0));
    return Texture::from_image(std::move(img));
}

// Paints a diamond on a transparent ground, lit from the upper left.
TextureRef gem_texture(Color c) {
    Image img(32, 32, Color(0, 0, 0, 0));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The centre of 32 pixels lies between the two middle ones, at 15.5. Adding the
            // absolute offsets gives a distance whose outline is a diamond.
            double dx = x - 15.5, dy = y - 15.5;
            double r = std::abs(dx) + std::abs(dy);
            // The share of white falls along the diagonal: near 0.5 at the upper left edge, where
            // dx + dy is about -15, 0.25 around the centre, and near 0 at the lower right.
            if (r < 15) img.set_pixel(x, y, c.lerp(Color(1, 1, 1), std::max(0.0, 0.5 - (dx + dy + 15) / 60)));
        }
    return Texture::from_image(std::move(img));
}

// Makes either a solid bar with a lighter band over its top six rows, or a two-pixel outline with
// a transparent inside, so that an outline can lie over a bar and let it show through.
TextureRef bar_texture(Color c, bool frame) {
    Image img(64, 16, frame ? Color(0, 0, 0, 0) : c);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            if (frame) {
                bool edge = x < 2 || y < 2 || x > 61 || y > 13;
                if (edge) img.set_pixel(x, y, c);
            } else {
                img.set_pixel(x, y, c.lerp(Color(1, 1, 1), y < 6 ? 0.25 : 0.0));
            }
        }
    return Texture::from_image(std::move(img));
}

// Every widget is attached to its parent before its properties are set, and the pointer returned
// is only for that setting up; nothing here deletes it.
template <class T, class... A>
T* make(Node* parent, A&&... args) {
    return parent->create_child<T>(std::forward<A>(args)...);
}

// The size is an override on the label itself, so headings stay at 20 whichever theme is in force.
Label* heading(Node* parent, const char* text) {
    auto* l = make<Label>(parent, text);
    l->add_theme_font_size_override("font_size", 20);
    return l;
}

}  // namespace

// Adds the gallery under parent and returns its outermost container. Children are created in the
// order they should appear.
Node* build_widget_gallery(Node* parent) {
    auto* root = make<MarginContainer>(parent);
    root->set_name("Gallery");
    root->set_anchors_and_offsets_preset(LayoutPreset::FULL_RECT);
    root->set_margins(24, 20, 24, 20);
    auto* columns = make<HBoxContainer>(root);
    columns->add_theme_constant_override("separation", 24);

    // Text and buttons.
    auto* a = make<VBoxContainer>(columns);
    // All three columns carry this same flag, so none is favoured when the spare width is shared
    // out.
    a->set_h_size_flags(SizeFlags::EXPAND_FILL);
    a->add_theme_constant_override("separation", 10);
    heading(a, "Text and buttons");
    auto* plain = make<Label>(a, "A plain label that wraps at its width when the line runs long.");
    plain->set_autowrap(true);
    auto* rich = make<RichTextLabel>(a);
    // Markup is switched on before the text is set, so the text is never taken as plain with its
    // tags showing.
    rich->set_markup_enabled(true);
    rich->set_fit_content(true);
    rich->set_text(
        "[b]Bold[/b], [i]italic[/i], [color=#6fd08c]green[/color], [color=gold]gold[/color] and "
        "[font_size=22]large[/font_size] text; a [url=wiki]link[/url], [wave amp=40 freq=3]waving[/wave] and "
        "[rainbow]rainbow[/rainbow] words, "
        "[outline_size=2][outline_color=black][color=#ff7070]outlined[/color][/outline_color][/"
        "outline_size], "
        "an [unknown] tag kept as text.\n[center]Centred line[/center]");
    auto* buttons = make<HBoxContainer>(a);
    make<Button>(buttons, "Button");
    auto* toggle = make<Button>(buttons, "Toggle");
    toggle->set_toggle_mode(true);
    // Sets the starting state without announcing a press, as nobody has clicked anything.
    toggle->set_pressed_no_signal(true);
    auto* disabled = make<Button>(buttons, "Disabled");
    disabled->set_disabled(true);
    auto* focused = make<Button>(buttons, "Focused");
    // Nothing here gives the button focus; the name lets whoever shows the gallery find it and do
    // so.
    focused->set_name("FocusedButton");
    auto* checks = make<HBoxContainer>(a);
    auto* c1 = make<CheckBox>(checks, "Music");
    c1->set_pressed_no_signal(true);
    make<CheckBox>(checks, "Subtitles");
    auto* c3 = make<CheckBox>(checks, "Locked");
    c3->set_disabled(true);
    auto* art = make<HBoxContainer>(a);
    auto* tb = make<TextureButton>(art);
    tb->set_texture_normal(gem_texture(Color(0.3, 0.6, 0.95)));
    auto* tb2 = make<TextureButton>(art);
    tb2->set_texture_normal(gem_texture(Color(0.9, 0.35, 0.4)));
    auto* patch = make<NinePatchRect>(art);
    patch->set_texture(frame_texture(Color(0.85, 0.65, 0.3), Color(0.25, 0.18, 0.12)));
    // The painted frame is four pixels deep, so a margin of six keeps all of it in the corners and
    // edges. The centre left over is 24 - 12 = 12 pixels wide, two whole periods of the diagonal
    // stripes, so repeated tiles join without a seam.
    patch->set_patch_margins({6, 6, 6, 6});
    // By its margins alone the patch would need just 12 by 12 pixels, too small to show its
    // middle.
    patch->set_custom_minimum_size({140, 40});
    auto* tiled = make<NinePatchRect>(art);
    tiled->set_texture(frame_texture(Color(0.4, 0.75, 0.7), Color(0.1, 0.2, 0.22)));
    tiled->set_patch_margins({6, 6, 6, 6});
    tiled->set_h_axis_stretch_mode(AxisStretch::TILE);
    tiled->set_v_axis_stretch_mode(AxisStretch::TILE_FIT);
    tiled->set_custom_minimum_size({110, 40});
    auto* swatch = make<ColorRect>(art, Color(0.55, 0.2, 0.45));
    swatch->set_custom_minimum_size({40, 40});
    auto* icon = make<TextureRect>(art);
    icon->set_texture(gem_texture(Color(0.4, 0.85, 0.45)));
    // The size comes from the 40-pixel minimum set below and not from the 32-pixel texture, which
    // is then fitted into it with its proportions kept.
    icon->set_ignore_texture_size(true);
    icon->set_stretch_mode(TextureRect::StretchMode::KEEP_ASPECT_CENTERED);
    icon->set_custom_minimum_size({40, 40});
    heading(a, "Flow and grid");
    auto* flow = make<HFlowContainer>(a);
    for (const char* tag : {"fire", "ice", "storm", "earth", "shadow", "light", "poison", "blood"})
        make<Button>(flow, tag)->set_flat(false);
    auto* grid = make<GridContainer>(a);
    // Nine cells in three columns make three rows, each with a name, a value and a change.
    grid->set_columns(3);
    for (const char* cell : {"HP", "120", "+4", "MP", "45", "+2", "SPD", "9", "-1"}) make<Label>(grid, cell);
    auto* panel = make<PanelContainer>(a);
    auto* inside = make<Label>(panel, "A panel container holding a label");
    inside->set_horizontal_alignment(HAlign::CENTER);

    // Fields.
    auto* b = make<VBoxContainer>(columns);
    b->set_h_size_flags(SizeFlags::EXPAND_FILL);
    b->add_theme_constant_override("separation", 10);
    heading(b, "Fields");
    make<LineEdit>(b, "Sir Quibble the Bold");
    auto* empty = make<LineEdit>(b);
    empty->set_placeholder("Type a name…");
    auto* multi = make<TextEdit>(b, "A multi-line field\nwith a second line\nand a third.");
    // A zero width leaves the width to the column; just the height is held. The other minimum
    // sizes with a zero work the same way.
    multi->set_custom_minimum_size({0, 84});
    auto* spin = make<SpinBox>(b);
    // The limit goes in before the value, so 42 is judged against the final range.
    spin->set_max(99);
    spin->set_value(42);
    spin->set_suffix("gold");
    auto* option = make<OptionButton>(b);
    for (const char* o : {"Windowed", "Borderless", "Fullscreen"}) option->add_item(o);
    auto* slider = make<HSlider>(b);
    slider->set_value(65);
    auto* bar = make<ProgressBar>(b);
    bar->set_value(72);
    auto* tbar = make<TextureProgressBar>(b);
    // Three layers on the same 64 by 16 grid: a dark bar beneath, the red fill over it, and the
    // outline on top, whose transparent middle leaves the fill visible.
    tbar->texture_under = bar_texture(Color(0.15, 0.12, 0.18), false);
    tbar->texture_progress = bar_texture(Color(0.85, 0.25, 0.3), false);
    tbar->texture_over = bar_texture(Color(0.9, 0.8, 0.6), true);
    tbar->set_nine_patch_stretch(true);
    // Three pixels cover the two-pixel outline, so its thickness is kept when the bar grows wider
    // than its texture.
    tbar->set_stretch_margins({3, 3, 3, 3});
    tbar->set_custom_minimum_size({0, 18});
    tbar->set_value(40);
    auto* list = make<ItemList>(b);
    for (const char* s : {"Slot 1 — Prison cell", "Slot 2 — Forest road", "Slot 3 — empty",
                          "Slot 4 — Bonfire", "Slot 5 — Old mill"})
        list->add_item(s);
    // Indices start at 0, so this selects the slot labelled 2, and the next line disables the one
    // labelled 3. Both need the items to be there already.
    list->select(1);
    list->set_item_disabled(2, true);
    list->set_custom_minimum_size({0, 110});

    // Containers and the colour picker.
    auto* c = make<VBoxContainer>(columns);
    c->set_h_size_flags(SizeFlags::EXPAND_FILL);
    c->add_theme_constant_override("separation", 10);
    heading(c, "Tabs, scrolling, colour");
    auto* tabs = make<TabContainer>(c);
    tabs->set_custom_minimum_size({0, 120});
    auto* video = make<VBoxContainer>(tabs);
    video->set_name("Video");
    make<CheckBox>(video, "Vertical sync")->set_pressed_no_signal(true);
    make<HSlider>(video)->set_value(30);
    auto* audio = make<Label>(tabs, "Audio settings");
    audio->set_name("Audio");
    make<Label>(tabs, "Theme settings")->set_name("Theme");
    auto* scroll = make<ScrollContainer>(c);
    scroll->set_custom_minimum_size({0, 120});
    auto* rows = make<VBoxContainer>(scroll);
    rows->set_h_size_flags(SizeFlags::EXPAND_FILL);
    // Twelve rows are more than a 120-pixel viewport can show, so there is something to scroll.
    for (int i = 1; i <= 12; ++i) make<Button>(rows, "Scrolled row " + std::to_string(i));
    // The offset is set once the container sorts its children, since before that the rows have no
    // height to scroll over. ONE_SHOT drops the connection afterwards; otherwise each later layout
    // would pull the view back to 60. The captured pointer is the signal's own container, so it is
    // alive whenever the handler runs.
    scroll->sort_children.connect([scroll] { scroll->set_v_scroll(60); }, ConnectFlags::ONE_SHOT);
    auto* picker = make<ColorPicker>(c);
    picker->set_pick_color(Color(0.85, 0.45, 0.2));
    // The picker takes the height the column has left.
    picker->set_v_size_flags(SizeFlags::EXPAND_FILL);
    return root;
}

// Returns a new theme on each call, so a caller may alter its copy freely. What it leaves out is
// looked up elsewhere, down to the default theme.
ThemeRef make_parchment_theme() {
    auto t = std::make_shared<Theme>();
    const Color ink{0.20, 0.14, 0.10};
    // Each call makes a separate style box, so one entry can be adjusted without touching another.
    // The margins are the space between the box's edge and its content, the same left and right,
    // and the same top and bottom.
    auto box = [](Color bg, Color border, double radius, double margin_h = 8, double margin_v = 4) {
        auto s = std::make_shared<StyleBoxFlat>();
        s->bg_color = bg;
        s->border_color = border;
        s->set_border_width_all(1.5);
        s->set_corner_radius_all(radius);
        s->set_content_margin(Side::LEFT, margin_h);
        s->set_content_margin(Side::RIGHT, margin_h);
        s->set_content_margin(Side::TOP, margin_v);
        s->set_content_margin(Side::BOTTOM, margin_v);
        return s;
    };
    // Everything up to end_bulk_update counts as one change. The bracket must be closed before the
    // theme is handed out, or later changes would stay inside it.
    t->begin_bulk_update();
    // Each type receives the same set of colours, so a control finds ink-dark text under its own
    // type name and does not fall back to a colour meant for another background.
    for (const char* type : {"Label", "RichTextLabel", "Button", "CheckBox", "OptionButton", "LineEdit",
                             "TextEdit", "SpinBox", "ItemList", "PopupList", "TabBar", "ProgressBar"}) {
        t->set_color("font_color", type, ink);
        t->set_color("default_color", type, ink);
        t->set_color("font_hover_color", type, Color(0.45, 0.2, 0.05));
        t->set_color("font_focus_color", type, Color(0.45, 0.2, 0.05));
        t->set_color("font_pressed_color", type, Color(0.55, 0.15, 0.1));
        t->set_color("font_selected_color", type, Color(0.1, 0.05, 0.02));
        t->set_color("font_unselected_color", type, ink);
        t->set_color("font_outline_color", type, Color(1, 0.97, 0.9));
    }
    t->set_stylebox("normal", "Button", box(Color(0.93, 0.86, 0.70), Color(0.55, 0.40, 0.25), 3));
    t->set_stylebox("hover", "Button", box(Color(0.97, 0.90, 0.74), Color(0.65, 0.45, 0.25), 3));
    t->set_stylebox("pressed", "Button", box(Color(0.85, 0.72, 0.52), Color(0.55, 0.30, 0.15), 3));
    t->set_stylebox("disabled", "Button", box(Color(0.84, 0.78, 0.66), Color(0.70, 0.62, 0.50), 3));
    t->set_color("font_disabled_color", "Button", Color(0.55, 0.48, 0.40));
    t->set_color("font_disabled_color", "CheckBox", Color(0.55, 0.48, 0.40));
    auto bare = std::make_shared<StyleBoxEmpty>();
    bare->set_content_margin_all(2);
    // One empty box serves all four states, so a change to it would show in each. Equal margins
    // also keep a check box from shifting as its state changes.
    for (const char* s : {"normal", "hover", "pressed", "disabled"}) t->set_stylebox(s, "CheckBox", bare);
    t->set_color("box_color", "CheckBox", Color(1.0, 0.98, 0.93));
    t->set_color("box_border_color", "CheckBox", Color(0.55, 0.40, 0.25));
    t->set_color("check_color", "CheckBox", Color(0.6, 0.2, 0.1));
    // Only the normal state is set under this type; hover, pressed and disabled are left to the
    // lookup.
    t->set_stylebox("normal", "OptionButton", box(Color(0.93, 0.86, 0.70), Color(0.55, 0.40, 0.25), 3));
    // Kept in a variable because the shadow has to be added after the helper has built the box.
    auto panel = box(Color(0.96, 0.92, 0.80), Color(0.60, 0.45, 0.30), 8, 10, 10);
    panel->shadow_size = 8;
    panel->shadow_color = Color(0.2, 0.1, 0.0, 0.3);
    t->set_stylebox("panel", "PanelContainer", panel);
    t->set_stylebox("panel", "TabContainer", box(Color(0.96, 0.92, 0.80), Color(0.60, 0.45, 0.30), 4, 8, 8));
    // The selected tab has the same background as the TabContainer panel above, so the two read as
    // one sheet, while the unselected one is darker. Both share border, radius and margins, so
    // selecting a tab does not change its size.
    t->set_stylebox("tab_selected", "TabBar",
                    box(Color(0.96, 0.92, 0.80), Color(0.60, 0.45, 0.30), 4, 12, 5));
    t->set_stylebox("tab_unselected", "TabBar",
                    box(Color(0.85, 0.76, 0.58), Color(0.60, 0.45, 0.30), 4, 12, 5));
    for (const char* type : {"LineEdit", "TextEdit", "SpinBox"}) {
        t->set_stylebox("normal", type, box(Color(1.0, 0.98, 0.93), Color(0.60, 0.45, 0.30), 3, 6, 4));
        t->set_color("caret_color", type, Color(0.6, 0.2, 0.1));
        t->set_color("font_placeholder_color", type, Color(0.55, 0.48, 0.40));
    }
    t->set_stylebox("panel", "ItemList", box(Color(1.0, 0.98, 0.93), Color(0.60, 0.45, 0.30), 3, 4, 4));
    // The border is transparent but keeps its width of 1.5; only its colour is taken away. The
    // slider and progress fills below do the same.
    t->set_stylebox("selected", "ItemList", box(Color(0.90, 0.75, 0.50), Color(0, 0, 0, 0), 2, 4, 2));
    t->set_stylebox("slider", "HSlider", box(Color(0.85, 0.76, 0.58), Color(0.55, 0.40, 0.25), 3, 0, 3));
    t->set_stylebox("grabber_area", "HSlider", box(Color(0.60, 0.30, 0.15), Color(0, 0, 0, 0), 3, 0, 3));
    t->set_stylebox("background", "ProgressBar",
                    box(Color(0.85, 0.76, 0.58), Color(0.55, 0.40, 0.25), 3, 2, 2));
    // The fill repeats the background's radius and margins, so the corners of the two match.
    t->set_stylebox("fill", "ProgressBar", box(Color(0.45, 0.60, 0.30), Color(0, 0, 0, 0), 3, 2, 2));
    t->end_bulk_update();
    return t;
}

}  // namespace eng::test
