/*
 * Builds the developer menu from the static Tools table and wires it up once it enters the tree.
 * The constructor creates a named button for each tool that has a matching category, and _ready
 * finds those buttons again by name, so both sides depend on the same label-to-name mapping. A
 * press leads to use_tool. Nothing here pauses the tree: the close button and the QUIBREBRO tool
 * only lift a pause, so whoever frees the menu another way must lift it too.
 */
#include "main/debug/debug_menu.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui.h"
#include "main/debug/debug_funcs.h"
#include "main/glob.h"
#include "main/main.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/quib_text_label.h"
#include "main/ui/ui_build.h"
#include "main/ui/ui_glob.h"

namespace quib {

namespace {

constexpr eng::Vector2 Screen{1408, 792};
constexpr eng::Vector2 PanelSize{1240, 640};
constexpr double ColumnWidth = 280;

// Turns a label into a node name, so "MAP SWITCHER" becomes "MAP_SWITCHER_Button". Two labels that
// differ only in a space and an underscore would collide.
std::string button_name(const char* label) {
    std::string name;
    for (const char* c = label; *c; ++c) name += *c == ' ' ? '_' : *c;
    return name + "_Button";
}

QuibTextLabel* text_at(eng::Node& owner, eng::Node& parent, std::string_view name, const char* text,
                       FontGlob::FontSize size, eng::Vector2 pos, eng::Vector2 extent) {
    auto* label = add_unique<QuibTextLabel>(owner, parent, name, text);
    label->set_font_size_id(size);
    label->set_horizontal_alignment(eng::HAlign::CENTER);
    label->set_position(pos);
    label->set_size(extent);
    label->set_mouse_filter(eng::MouseFilter::IGNORE);
    return label;
}

NinePatchButton* button_in(eng::Node& owner, eng::Node& parent, const std::string& name, const char* text,
                           UiColor colour) {
    auto* b = add_unique<NinePatchButton>(owner, parent, name);
    b->set_button_text(text);
    b->set_by_id = colour;
    b->font_size_id = FontGlob::XX_SMALL;
    b->set_focus_mode(eng::FocusMode::ALL);
    b->set_custom_minimum_size({ColumnWidth - 20, 56});
    b->set_h_size_flags(eng::SizeFlags::SHRINK_CENTER);
    return b;
}

}  // namespace

DebugMenu::DebugMenu() {
    set_name("DebugMenu");
    set_position({0, 0});
    set_size(Screen);
    // The menu answers while the tree it paused stands still.
    set_process_mode(ProcessMode::ALWAYS);
    auto* panel = add_dimmed_panel(*this, 0.6, UiColor::MENU_OUTER, PanelSize);
    text_at(*this, *panel, "TitleLabel", Title, FontGlob::LARGE, {0, 20}, {PanelSize.x, 70});
    text_at(*this, *panel, "PausedLabel", PausedNote, FontGlob::XX_SMALL, {0, 90}, {PanelSize.x, 36});

    // Centres the row of columns: four of 280 take 1120 of the 1240 width, which leaves a margin
    // of 60 and puts the columns at x = 60, 340, 620 and 900. Adding a category shifts them all.
    const double left = (PanelSize.x - ColumnWidth * Categories.size()) / 2.0;
    for (size_t c = 0; c < Categories.size(); ++c) {
        const char* category = Categories[c];
        const eng::Vector2 at{left + ColumnWidth * static_cast<double>(c), 140};
        text_at(*this, *panel, std::string(category) + "_Caption", category, FontGlob::SMALL, at,
                {ColumnWidth, 44});
        auto* column = add_unique<eng::VBoxContainer>(*this, *panel, std::string(category) + "_Buttons");
        column->set_position(at + eng::Vector2{0, 52});
        // Four buttons of 56 with gaps of 12 need 260 of these 300; a fifth would need 328 and run
        // past the column.
        column->set_size({ColumnWidth, 300});
        column->add_theme_constant_override("separation", 12);
        column->set_mouse_filter(eng::MouseFilter::IGNORE);
        for (const Tool& tool : Tools) {
            // Wrapping one side in a string_view compares the characters; two bare const char
            // pointers would compare addresses. A tool whose category is missing from Categories
            // gets no button.
            if (std::string_view(tool.category) != category) continue;
            button_in(*this, *column, button_name(tool.label), tool.label,
                      tool.built ? UiColor::BUTTON_INFO : UiColor::BUTTON_NEUTRAL);
        }
    }
    auto* close = button_in(*this, *panel, "CloseButton", "CLOSE", UiColor::BUTTON_CANCEL);
    close->set_position({(PanelSize.x - (ColumnWidth - 20)) / 2.0, PanelSize.y - 90});
    close->set_size({ColumnWidth - 20, 56});
}

NinePatchButton* DebugMenu::tool_button(const std::string& label) const {
    return get_node_as<NinePatchButton>("%" + button_name(label.c_str()));
}

NinePatchButton* DebugMenu::close_button() const { return get_node_as<NinePatchButton>("%CloseButton"); }

void DebugMenu::_ready() {
    NinePatchButton* first = nullptr;
    for (const Tool& tool : Tools) {
        NinePatchButton* b = tool_button(tool.label);
        // A tool that got no button in the constructor is passed over.
        if (!b) continue;
        if (!tool.built) {
            // A disabled button is never connected either, so use_tool is reached from here only
            // for built tools.
            UiGlob::disable_button(*b);
            continue;
        }
        const std::string label = tool.label;
        b->pressed.connect(this, [this, label] { use_tool(label); });
        if (!first) first = b;
    }
    close_button()->pressed.connect(this, [this] {
        if (eng::SceneTree* tree = get_tree()) tree->set_pause(false);
        queue_free();
    });
    // The keys stay in the menu while it is up, whatever screen lies under it.
    if (eng::SceneTree* tree = get_tree()) eng::Gui::of(*tree).push_focus_trap(this);
    (first ? first : close_button())->grab_focus();
}

void DebugMenu::_exit_tree() {
    // The trap holds this menu, so it is taken off while the tree can still be asked for, before
    // the base class handles the exit.
    if (eng::SceneTree* tree = get_tree()) eng::Gui::of(*tree).remove_focus_trap(this);
    eng::Control::_exit_tree();
}

void DebugMenu::use_tool(const std::string& tool) {
    if (tool == "QUIBREBRO") {
        if (eng::SceneTree* tree = get_tree()) tree->set_pause(false);
        queue_free();
        // With no Main registered the tool just unpauses and closes the menu.
        if (Main* main = Glob::get().main()) main->switch_to_quibrebro();
        return;
    }
    DebugFuncs::Log.warning(eng::strf("the developer tool %s is not built yet", tool.c_str()));
}

}  // namespace quib
