/*
 * Draws the game's widgets in a real OpenGL window and judges each picture by how many sample
 * points differ from the theme's backdrop colour. A builder lays out the gallery under one
 * backdrop, and a small class owns the window, backend, tree and renderer and steps them together.
 * The tests skip where no window or context can be had. Otherwise they build their screen once,
 * switch the theme on the live tree, run frames until the change has settled, and only then read
 * the screen back. The theme is set through a shared facade, so the switch reaches widgets that
 * already exist.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/anim/skeletal_sprite.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_events.h"
#include "engine/platform/window.h"
#include "engine/render/gl_backend.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "main/game_types.h"
#include "main/glob.h"
#include "main/ui/cursor/mouse_cursor.h"
#include "main/ui/cursor_glob.h"
#include "main/ui/glyph/input_key.h"
#include "main/ui/glyph/input_mouse.h"
#include "main/ui/info_boxes.h"
#include "main/ui/modal_info_popup.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_line_edit.h"
#include "main/ui/nine_patch/nine_patch_option_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/nine_patch/nine_patch_slider.h"
#include "main/ui/nine_patch/nine_patch_tabs.h"
#include "main/ui/quib_line_2d.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/widget/close_menu_button.h"

namespace quib::kit_test {
namespace {

// The parent takes ownership and the caller gets a borrowed pointer of the node's own type. The
// static cast holds because add_child hands back the node it was given.
template <class T>
T* put(eng::Node* parent, std::unique_ptr<T> node) {
    return static_cast<T*>(parent->add_child(std::move(node)));
}

// The size goes in as a minimum because these buttons live in a box container, which places its
// children itself. Colour slot and font are ids, looked up in the theme, so a button can follow a
// change of preset.
std::unique_ptr<NinePatchButton> button(const char* text, UiColor slot,
                                        FontGlob::FontSize size = FontGlob::SMALL) {
    auto b = std::make_unique<NinePatchButton>();
    b->set_button_text(text);
    b->set_by_id = slot;
    b->font_size_id = size;
    b->set_custom_minimum_size({170, 46});
    return b;
}

std::unique_ptr<QuibTextLabel> label(const std::string& text, FontGlob::FontSize size) {
    auto l = std::make_unique<QuibTextLabel>(text);
    l->set_font_size_id(size);
    l->set_fit_content(true);
    return l;
}

// One screen of every game widget over the palette's backdrop.
eng::Control* build_kit_gallery(eng::Node* parent) {
    // White, so that the tint set below comes out as the palette colour itself: a channel of 1
    // times the tint leaves the tint unchanged.
    auto* backdrop = put(parent, std::make_unique<eng::ColorRect>(eng::Color(1, 1, 1)));
    backdrop->set_size({1408, 792});
    auto follow_backdrop = [backdrop] {
        backdrop->set_self_modulate(UiGlob::get().get_color_from_enum(UiColor::BACKDROP));
    };
    // Run once by hand for the palette in force now, since the signal covers only later changes.
    // The backdrop has to keep up with the theme: drawn() compares against the current backdrop
    // colour, and a stale one would make the bare background count as drawn.
    follow_backdrop();
    UiGlob::get().palette_changed.connect(backdrop, follow_backdrop);

    auto outer_node = std::make_unique<NinePatchPanel>();
    outer_node->set_by_id = UiColor::MENU_OUTER;
    auto* outer = put<NinePatchPanel>(backdrop, std::move(outer_node));
    // A margin of 24 on each side fills the backdrop exactly: 24 + 1360 + 24 = 1408 and 24 + 744 +
    // 24 = 792.
    outer->set_position({24, 24});
    outer->set_size({1360, 744});

    auto* title = put(outer, label("[b]Quibrebro Outfitters[/b]  [color=#FFD56B]the interface kit[/color]",
                                   FontGlob::LARGE));
    title->set_position({40, 26});
    title->set_size({1200, 60});

    auto* close = put(outer, std::make_unique<CloseMenuButton>());
    close->font_size_id = FontGlob::MED_MINUS;
    // Ends at 1290 + 46 = 1336, which leaves the same 24 to the panel's right edge as above the
    // button.
    close->set_position({1290, 24});
    close->set_size({46, 46});

    // Left column: the four button colours, a focused one, a disabled one, the option button.
    auto* column = put(outer, std::make_unique<eng::VBoxContainer>());
    // The three columns share the panel's 1360 with gaps of 40: this one spans 40 to 240, the tabs
    // 280 to 920 and the right panel 960 to 1320. Widening one means moving its neighbours.
    column->set_position({40, 100});
    column->set_size({200, 600});
    // Seven rows at their minimum height of 46 with six gaps of 10 take 382 of the column's 600.
    column->add_theme_constant_override("separation", 10);
    put(column, button("Accept", UiColor::BUTTON_ACCEPT));
    auto* hovered = put(column, button("Hovered", UiColor::BUTTON_CANCEL));
    // The test finds this button by name, as it does FocusedButton and ScreenMode. Its lookups
    // pass over a missing node without failing, so a renamed one would merely lose its special
    // look in the picture.
    hovered->set_name("HoveredButton");
    auto* toggled = put(column, button("Toggled", UiColor::BUTTON_CANCEL));
    // Toggle mode comes first, so that the button can stay down. The pressed state is then set
    // without a signal, as only its look is wanted.
    toggled->set_toggle_mode(true);
    toggled->set_pressed_no_signal(true);
    auto* focused = put(column, button("Focused", UiColor::BUTTON_INFO));
    focused->set_name("FocusedButton");
    put(column, button("Neutral", UiColor::BUTTON_NEUTRAL));
    auto* disabled = put(column, button("Disabled", UiColor::BUTTON));
    disabled->set_disabled(true);
    auto option_node = std::make_unique<NinePatchOptionButton>();
    option_node->font_size_id = FontGlob::XX_SMALL;
    option_node->set_by_id = UiColor::BUTTON;
    option_node->set_items({"Windowed", "Borderless", "Fullscreen"});
    option_node->set_custom_minimum_size({170, 46});
    option_node->set_name("ScreenMode");
    put(column, std::move(option_node));

    // Middle: tabs over a page holding the text, slider, bars and field.
    auto tabs_node = std::make_unique<NinePatchTabs>();
    tabs_node->set_tab_titles({"Video", "Audio", "Theme"});
    tabs_node->set_tab_font_size(FontGlob::X_SMALL);
    tabs_node->set_tab_min_width(120);
    auto* tabs = put(outer, std::move(tabs_node));
    tabs->set_position({280, 100});
    tabs->set_size({640, 600});
    auto page_node = std::make_unique<NinePatchPanel>();
    page_node->set_by_id = UiColor::MENU_INNER;
    // The first page goes straight into the content area, and the loop below adds two empty ones,
    // which makes three pages for the three titles.
    auto* page = static_cast<NinePatchPanel*>(tabs->content()->add_child(std::move(page_node)));
    // The page fills the content area, so the fixed positions of its children count from that
    // area's corner.
    page->set_anchors_preset(eng::LayoutPreset::FULL_RECT, true);
    for (int i = 0; i < 2; ++i) tabs->add_tab_page(std::make_unique<eng::Control>());
    auto* text =
        put(page, label("The [b]Heat[/b] of a foe rises with every blow. [color=#F08080]Danger:[/color] "
                        "an [i]overcast[/i] unit loses its turn. Read more in the "
                        "[url=wiki/heat][color=#FFD56B]wiki[/color][/url].",
                        FontGlob::X_SMALL));
    text->set_position({24, 20});
    // Text, slider, bars, field and the long stroke all end at x = 614, here 24 + 590 and for the
    // bars 140 + 474.
    text->set_size({590, 90});
    auto* volume = put(page, label("Music volume", FontGlob::XX_SMALL));
    volume->set_position({24, 130});
    volume->set_size({300, 30});
    auto slider_node = std::make_unique<NinePatchSlider>();
    slider_node->set_value(62);
    auto* slider = put(page, std::move(slider_node));
    slider->set_position({24, 162});
    slider->set_size({590, 30});
    // The value of 62 lies below this cap, so the slider shows both without the cap cutting into
    // the value.
    slider->set_cap_value(80);
    const struct {
        const char* what;
        double value;
        eng::Color tint;
    } bars[] = {{"Health", 72, {0.86, 0.28, 0.24}},
                {"Stagger", 35, {0.95, 0.75, 0.25}},
                {"Energy", 90, {0.35, 0.7, 0.95}}};
    // Rows start at 214, 254 and 294. The last label ends at 322, clear of the field at 350; a
    // fourth row would start at 334 and run into it.
    double y = 214;
    for (const auto& b : bars) {
        auto* name = put(page, label(b.what, FontGlob::XX_SMALL));
        name->set_position({24, y});
        name->set_size({110, 28});
        auto* bar = put(page, std::make_unique<NinePatchProgressBar>());
        // A fixed colour for each bar, not a palette slot, so the three stay distinct under either
        // theme.
        bar->tint_progress = b.tint;
        bar->set_value(b.value);
        bar->set_position({140, y + 2});
        bar->set_size({474, 22});
        y += 40;
    }
    auto field_node = std::make_unique<NinePatchLineEdit>();
    field_node->font_size_id = FontGlob::XX_SMALL;
    field_node->set_placeholder("Name your save slot");
    auto* field = put(page, std::move(field_node));
    field->set_text("Quibrebro's journey");
    field->set_position({24, 350});
    field->set_size({590, 44});

    // Styled strokes under the field, from the shipped variants: a long thin one and a short bold one.
    register_game_types();
    // Both lines get the same four variants and pick for themselves. The game types are registered
    // first because the files hold one of them.
    std::vector<QuibLineVariantRef> strokes;
    for (const char* file : {"assets/ui/line/stroke_w3_l30", "assets/ui/line/stroke_w3_l120",
                             "assets/ui/line/stroke_w8_l30", "assets/ui/line/stroke_w8_l120"})
        strokes.push_back(eng::ResourceLoader::load_as<QuibLineVariant>(file));
    // Width is matched before length. The first line is 4 wide, nearer to 3 (ratio 1.33) than to 8
    // (2.0), and about 594 long, so it tiles the long thin stroke. The second is 8 wide and about
    // 110 long, nearest to 120, so it stretches the long bold one once.
    for (auto [points, width] :
         {std::pair{std::vector<eng::Vector2>{{24, 430}, {200, 410}, {400, 440}, {614, 420}}, 4.0},
          std::pair{std::vector<eng::Vector2>{{40, 470}, {150, 466}}, 8.0}}) {
        auto line = std::make_unique<QuibLine2D>();
        line->set_points(points);
        line->set_width(width);
        line->default_color = eng::Color(1, 0.84, 0.42);
        line->set_variants(strokes);
        put(page, std::move(line));
    }

    // Right column: the glyphs and the cursor in each context.
    auto right_node = std::make_unique<NinePatchPanel>();
    right_node->set_by_id = UiColor::POPUP;
    auto* right = put(outer, std::move(right_node));
    right->set_position({960, 100});
    right->set_size({360, 600});
    auto* keys_title = put(right, label("Press to continue", FontGlob::X_SMALL));
    keys_title->set_position({24, 20});
    keys_title->set_size({300, 30});
    double kx = 50;
    for (const char* k : {"a", "e", "1", "4"}) {
        auto key = std::make_unique<InputKey>();
        key->key_skin_name = k;
        // Without the intro the caps stand at full size from the first frame, and the glow on "e"
        // starts at once.
        key->skip_init = true;
        // Wrapped in a string so that the text is compared; two char pointers would be compared by
        // address.
        key->should_glow = std::string(k) == "e";
        key->set_position({kx, 90});
        put(right, std::move(key));
        kx += 64;
    }
    // The same class as the keys above, but this name selects the space bar's own figure. It keeps
    // its intro, unlike the row of caps.
    auto space = std::make_unique<InputKey>();
    space->key_skin_name = InputKey::SpacebarName;
    space->should_glow = true;
    space->set_position({180, 170});
    put(right, std::move(space));
    double mx = 70;
    for (InputMouse::Mice m : {InputMouse::LEFT, InputMouse::MIDDLE, InputMouse::RIGHT}) {
        auto mouse = std::make_unique<InputMouse>();
        mouse->mouse_to_use = m;
        mouse->set_position({mx, 270});
        put(right, std::move(mouse));
        mx += 100;
    }
    auto* cursor_title = put(right, label("Pointer", FontGlob::X_SMALL));
    cursor_title->set_position({24, 330});
    cursor_title->set_size({300, 30});
    double cx = 30;
    for (const char* anim : {"idle", "hover", "targeting", "dragging", "busy"}) {
        // Bare sprites on the cursor's figure, so that five poses can stand side by side without
        // any of them acting as the pointer. The figure is set before the animation is asked for,
        // since the name is looked up in it.
        auto sample = std::make_unique<eng::SkeletalSprite>();
        sample->set_figure_path(MouseCursor::CursorFigurePath);
        sample->get_animation_state()->set_animation(MouseCursor::MAIN, anim, true);
        sample->set_position({cx, 380});
        put(right, std::move(sample));
        cx += 64;
    }
    // Borrowed from the tree; the test uses it as the starting point for its lookups by name.
    return backdrop;
}

// A real window with a renderer drawing a fresh tree; with QUIB_UI_SHOT_DIR set, shots are saved
// there as PNGs to look at.
class GalleryWindow {
public:
    // Each stage needs the one before it, so construction stops at the first that fails and leaves
    // the later members null. Ask unavailable() before touching tree. The backend is made active
    // before the tree exists, and so before any widget is built.
    GalleryWindow() {
        eng::WindowSettings settings;
        settings.title = "QuibRPG game widgets";
        // Swaps need not wait for the display, since the animations run on a fixed time step and
        // not on the clock.
        settings.vsync = false;
        settings.sound = false;
        window_ = eng::Window::create(settings);
        if (!window_) return;
        backend_ = std::make_unique<eng::GlBackend>();
        if (!backend_->is_ready()) return;
        window_->make_current();
        eng::set_active_backend(backend_.get());
        tree = std::make_unique<eng::SceneTree>();
        renderer_ = std::make_unique<eng::Renderer>(*backend_);
        renderer_->set_window_size(window_->get_drawable_size());
        renderer_->attach(*tree);
    }
    // Taken down in reverse: the renderer first, as it is attached to the tree and refers to the
    // backend, then the tree with its widgets. The active backend is cleared while the object
    // still lives. The members then go in reverse order of declaration, so the backend is
    // destroyed before its window.
    ~GalleryWindow() {
        renderer_.reset();
        tree.reset();
        if (backend_) eng::set_active_backend(nullptr);
    }
    // Why the window cannot draw here, or nullptr when it can.
    const char* unavailable() const {
        // The window is tested first because backend_ is still null when there is none.
        if (!window_) return "no window can be opened here (run under xvfb-run)";
        if (!backend_->is_ready()) return "no OpenGL 3.3 context";
        return nullptr;
    }
    // Every step counts as 1/60 s whatever the real time, so 40 frames always mean about 0.67 s of
    // animation.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            tree->step(1.0 / 60);
            window_->swap();
        }
    }
    // Reads back what the last frames drew, so run frames after a change before calling it. A file
    // is written only when the variable is set and the picture has content; an empty picture still
    // reaches the caller, which asserts on it.
    eng::Image shot(const std::string& name) {
        eng::Image image = backend_->read_screen();
        if (const char* dir = std::getenv("QUIB_UI_SHOT_DIR"); dir && !image.is_empty())
            image.save_png(std::string(dir) + "/" + name + ".png");
        return image;
    }
    // Sample points that differ from the palette's backdrop.
    static int drawn(const eng::Image& shot) {
        // The colour is read at the time of the call, so count a shot before switching to the next
        // theme. Sampling every 16 pixels gives 88 by 50 points, 4400 in all, for a picture of
        // 1408 by 792; the tests ask for more than 2000.
        const eng::Color backdrop = UiGlob::get().get_color_from_enum(UiColor::BACKDROP);
        int count = 0;
        for (int y = 0; y < shot.get_height(); y += 16)
            for (int x = 0; x < shot.get_width(); x += 16)
                if (!shot.get_pixel(x, y).is_equal_approx(backdrop)) ++count;
        return count;
    }

    // Null unless construction ran to its end.
    std::unique_ptr<eng::SceneTree> tree;

private:
    std::unique_ptr<eng::Window> window_;
    std::unique_ptr<eng::GlBackend> backend_;
    std::unique_ptr<eng::Renderer> renderer_;
};

// The name ends up in the picture's file name and in the failure message, so it has to be unique
// and fit for a file name.
struct Look {
    const char* name;
    ThemePreset preset;
};
// Nord comes last because its pass opens the option list, which would otherwise still be open in
// the default shot.
constexpr Look Looks[] = {{"default", ThemePreset::DEFAULT}, {"nord", ThemePreset::NORD}};

// Every game widget under the default and the Nord theme, switched live. The Nord shot has the option
// list open.
TEST(KitGalleryWindow, DrawsEveryGameWidgetInTwoThemes) {
    GalleryWindow window;
    if (const char* why = window.unavailable()) GTEST_SKIP() << why;
    eng::SceneTree& tree = *window.tree;
    eng::Control* screen = build_kit_gallery(tree.get_root());
    if (auto* b = dynamic_cast<eng::Control*>(screen->find_child("FocusedButton"))) b->grab_focus();
    // The pointer rests on one button, which shows its hover look and the hover cursor.
    auto cursor_node = std::make_unique<MouseCursor>();
    // The test places the cursor itself, so the real mouse cannot move it out of the picture.
    cursor_node->follow_pointer = false;
    auto* cursor = put(tree.get_root(), std::move(cursor_node));
    // One step lets the column lay out its buttons; before that the rectangle read below would not
    // be the final one.
    tree.step(1.0 / 60);
    if (auto* b = dynamic_cast<eng::Control*>(screen->find_child("HoveredButton"))) {
        // Attached before the motion is sent, so that the cursor hears of the pointer entering.
        CursorGlob::get().attach_hover_to(*b);
        // Still inside the button: at its least size of 170 by 46 it reaches 85 and 23 from the
        // centre.
        const eng::Vector2 at = b->get_global_rect().get_center() + eng::Vector2(30, 4);
        tree.push_input(std::make_shared<eng::InputEventMouseMotion>(at));
        cursor->set_position(at);
    }
    for (const Look& look : Looks) {
        UiGlob::get().set_active_preset(look.preset);
        if (look.preset == ThemePreset::NORD) {
            if (auto* option = dynamic_cast<NinePatchOptionButton*>(screen->find_child("ScreenMode")))
                option->press();
        }
        window.frames(40);
        eng::Image shot = window.shot(std::string("kit_gallery_") + look.name);
        ASSERT_FALSE(shot.is_empty());
        // The backdrop, the panels' tints and the frames differ across the screen.
        EXPECT_GT(GalleryWindow::drawn(shot), 2000) << look.name;
    }
}

// The facade's hint banners with their key glyphs, a sliding text box and an information popup, all in
// the kit's panels, in both themes.
TEST(KitGalleryWindow, DrawsTheInfoBoxesAndTheInfoPopupInTwoThemes) {
    GalleryWindow window;
    if (const char* why = window.unavailable()) GTEST_SKIP() << why;
    eng::SceneTree& tree = *window.tree;
    auto* backdrop = put(tree.get_root(), std::make_unique<eng::ColorRect>(eng::Color(1, 1, 1)));
    backdrop->set_size({1408, 792});
    auto follow_backdrop = [backdrop] {
        backdrop->set_self_modulate(UiGlob::get().get_color_from_enum(UiColor::BACKDROP));
    };
    follow_backdrop();
    UiGlob::get().palette_changed.connect(backdrop, follow_backdrop);
    auto move = std::make_unique<TopInfoBox>();
    move->selected_preset = TopInfoBox::MOVE;
    put(backdrop, std::move(move));
    // The second banner hangs lower so both show.
    auto* lower = put(backdrop, std::make_unique<eng::Control>());
    // The banner takes its place relative to its parent, so moving this plain holder by 150 moves
    // the banner with it.
    lower->set_position({0, 150});
    auto interact = std::make_unique<TopInfoBox>();
    interact->selected_preset = TopInfoBox::INTERACT;
    interact->selected_align = TopInfoBox::RIGHT;
    put(lower, std::move(interact));
    auto text = std::make_unique<TextInfoBox>();
    text->set_text_to_use(
        "The bridge is out. Find [color=#FFD56B]another way[/color] across the river, or "
        "ask the ferryman.");
    put(backdrop, std::move(text));
    auto* info = put(backdrop, std::make_unique<ModalInfoPopup>());
    info->set_size({1408, 792});
    info->configure("Old Signpost",
                    "The words are worn, but you can still read them: [i]Quibrebro's camp, two "
                    "days east[/i]. Someone has scratched a [b]warning[/b] beneath.");
    info->open();
    // Two seconds, enough for the banners, the sliding box and the popup to arrive before the
    // first shot. The passes below run only 20 frames each, as nothing but the theme changes
    // there.
    window.frames(120);
    for (const Look& look : Looks) {
        UiGlob::get().set_active_preset(look.preset);
        window.frames(20);
        eng::Image shot = window.shot(std::string("info_boxes_") + look.name);
        ASSERT_FALSE(shot.is_empty());
        EXPECT_GT(GalleryWindow::drawn(shot), 2000) << look.name;
    }
}

}  // namespace
}  // namespace quib::kit_test
