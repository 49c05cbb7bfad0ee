/*
 * Checks that the game's scenes are built from their packaged files, and that a missing, broken or
 * incomplete file is logged without stopping the game. Most tests put an edited or invented file
 * in a ResourceOverlay, load it through the game's own path and compare the built nodes and the
 * captured log with what the file says. The tables of cases pair one kind of damage with the line
 * expected for it. The overlay and the log capture are local to each case, and have to exist
 * before the load they are meant to affect.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/scene/node_registry.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/box_container.h"
#include "main/battle/interface/portrait/portrait_cache.h"
#include "main/game_types.h"
#include "main/net/net_system.h"
#include "main/render/shader_warmup.h"
#include "main/save/save_system.h"
#include "main/save/slot_select/slot_select.h"
#include "main/skill/ui/skill_cast_view.h"
#include "main/ui/glyph/input_key.h"
#include "main/ui/glyph/input_mouse.h"
#include "main/ui/glyph/key_control_node.h"
#include "main/ui/modal_popup.h"
#include "main/ui/nine_patch/interact_button.h"
#include "main/ui/nine_patch/nine_patch_option_button.h"
#include "main/ui/nine_patch/nine_patch_progress_bar.h"
#include "main/ui/nine_patch/nine_patch_tabs.h"
#include "main/ui/unit_feedback/unit_feedback_view.h"
#include "main/ui/widget/close_menu_button.h"
#include "main/zone/map/map.h"
#include "tests/main/main_test_support.h"
#include "tests/support/resource_overlay.h"

namespace quib::main_test {
namespace {

namespace fs = std::filesystem;

using test::ResourceOverlay;

TEST_F(MainTest, TheRootSceneIsBuiltFromItsPackagedFile) {
    std::unique_ptr<Main> loaded = load_root_scene();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->get_scene_file_path(), "main/main.scene.json");
    // The number counts the root's direct children, so adding or removing a node at the top level
    // of the file means changing it here.
    EXPECT_EQ(loaded->get_child_count(), 26);
    EXPECT_EQ(loaded->get_node_as<SaveSystem>("%SaveSystem")->get_owner(), loaded.get());
    // The views over the units and the portraits' faces live as long as the root scene.
    EXPECT_NE(dynamic_cast<UnitFeedbackView*>(loaded->get_node_or_null("%UnitFeedbackView")), nullptr);
    EXPECT_NE(dynamic_cast<SkillCastView*>(loaded->get_node_or_null("%SkillCastView")), nullptr);
    EXPECT_NE(dynamic_cast<PortraitCache*>(loaded->get_node_or_null("%PortraitCache")), nullptr);
    // The co-op session's role goes with the root scene too.
    EXPECT_NE(dynamic_cast<NetSystem*>(loaded->get_node_or_null("%NetSystem")), nullptr);

    // The developer fields are the file's to set: a named slot to skip to starts its session at once.
    ResourceOverlay resources;
    // The edit starts from the real file's text, so the rest of the scene stays as packaged and
    // only the root's properties differ.
    std::string scene = resources.read_real("main/main.scene.json");
    const std::string root = R"("type": "Main",)";
    // Stops the test if the root is spelled differently in the file, since the replace below needs
    // a valid position.
    ASSERT_NE(scene.find(root), std::string::npos);
    scene.replace(scene.find(root), root.size(),
                  R"("type": "Main", "properties": {"skip_slot_select": true, "slot_to_skip_to": 1},)");
    resources.write("main/main.scene.json", scene);
    write_slot(1, "Named", true);
    Main& m = start();
    EXPECT_TRUE(m.skip_slot_select);
    // The slot choice is already over right after start, before a single frame has been stepped.
    EXPECT_FALSE(m.is_awaiting_slot_select());
    EXPECT_EQ(m.save_system->active_save_slot, 1);
    step_frames(10);
    EXPECT_EQ(map_live_count, 1);
}

TEST_F(MainTest, ARootSceneFileLackingASystemIsReportedByName) {
    // The packaged file holds every node the root keeps a field for, each named after its type.
    std::unique_ptr<Main> whole = load_root_scene();
    ASSERT_TRUE(whole);
    EXPECT_TRUE(whole->missing_nodes().empty());

    ResourceOverlay resources;
    std::string scene = resources.read_real("main/main.scene.json");
    // The trailing comma is part of the text, so cutting it out leaves the list of children as
    // valid JSON and only the node is missing.
    const std::string party = R"({"type": "PartySystem", "unique": true},)";
    ASSERT_NE(scene.find(party), std::string::npos);
    scene.erase(scene.find(party), party.size());
    resources.write("main/main.scene.json", scene);
    std::vector<std::string> checks;
    // The handler writes into the local `checks`, so it is removed right after the load, before
    // that vector can go out of scope.
    eng::set_dev_check_handler([&](std::string_view text) { checks.emplace_back(text); });
    eng::LogCapture log;
    std::unique_ptr<Main> lacking = load_root_scene();
    eng::set_dev_check_handler(nullptr);
    // A missing system does not make the load fail: the root is still built, and the gap is told
    // by missing_nodes and one error line.
    ASSERT_TRUE(lacking);
    EXPECT_EQ(lacking->missing_nodes(), std::vector<std::string>{"PartySystem"});
    EXPECT_TRUE(log.contains("the root scene main/main has no PartySystem node", eng::LogLevel::ERROR));
    EXPECT_EQ(log.count(eng::LogLevel::ERROR), 1u);
#if defined(QUIB_DEV_CHECKS)
    // The handler's count is checked only in builds that define QUIB_DEV_CHECKS; the log line
    // above is expected in every build.
    EXPECT_EQ(checks.size(), 1u);
#endif
}

TEST_F(MainTest, TheCoopIndicatorJoinsTheTopLayerOnlyWhenItsSceneLoads) {
    struct Case {
        const char* what;
        const char* file;  // nullptr: not packaged
        bool shown;
        const char* line;
        eng::LogLevel level;
    };
    const Case cases[] = {
        {"packaged", R"({"scene": 1, "root": {"name": "CoopIndicator", "type": "Node2D"}})", true, nullptr,
         eng::LogLevel::DEBUG},
        {"not packaged", nullptr, false, "co-op indicator main/net/coop_indicator is not packaged",
         eng::LogLevel::INFO},
        {"broken", R"({"scene": 1, "root": )", false, "[Scene] main/net/coop_indicator.scene.json: bad JSON",
         eng::LogLevel::ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh tree for each case, so the indicator or root scene of the case before cannot
        // answer for this one.
        tree = std::make_unique<eng::SceneTree>();
        ResourceOverlay resources;
        // The case without a file writes nothing, which leaves the indicator out of the resources;
        // the log then gets an INFO line, while a file that is there but broken is an ERROR.
        if (c.file) resources.write("main/net/coop_indicator.scene.json", c.file);
        eng::LogCapture log;
        Main& m = start();
        EXPECT_EQ(m.max_layer->has_node("CoopIndicator"), c.shown);
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line, c.level));
        }
        EXPECT_TRUE(m.is_awaiting_slot_select()) << "start-up goes on to the slot choice";
    }
}

// A slot-select screen whose file is missing, broken or lacks a part the screen uses is not shown: the
// reason is logged and the game stands, waiting for a slot choice.
TEST_F(MainTest, ASlotSelectScreenThatDoesNotLoadIsLoggedAndTheGameStands) {
    const std::string file = "main/save/slot_select/slot_select.scene.json";
    // Read through a temporary overlay that is gone after this line, so the cases below start from
    // the packaged text.
    const std::string real = ResourceOverlay().read_real(file);
    // Returns a copy of the real file with the first match of `from` replaced. It throws when the
    // text is not found, because an unedited file would load well and the case would no longer
    // test any damage.
    auto edited = [&real](const std::string& from, const std::string& to) {
        std::string text = real;
        const size_t at = text.find(from);
        if (at == std::string::npos) throw std::logic_error("the screen's file has no " + from);
        return text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;  // empty: not packaged
        const char* line;
    };
    // The damage goes from the outside in: no file, text cut off halfway, a root of another type,
    // a slider under another name, and a slider's name on a node of another type. The last two
    // give the same kind of message, since a part counts as there only when both its name and its
    // type fit.
    const Case cases[] = {
        {"not packaged", "", "the slot-select screen main/save/slot_select/slot_select builds no SlotSelect"},
        {"bad JSON", real.substr(0, real.size() / 2),
         "[Scene] main/save/slot_select/slot_select.scene.json: bad JSON"},
        {"another root", edited(R"("type": "SlotSelect")", R"("type": "Control")"),
         "the slot-select screen main/save/slot_select/slot_select builds no SlotSelect"},
        {"a part missing", edited(R"("name": "Music")", R"("name": "Tunes")"),
         "the slot-select screen main/save/slot_select/slot_select lacks %Music (a slider)"},
        {"a part of another kind",
         edited(R"("name": "Audio", "type": "NinePatchSlider")", R"("name": "Audio", "type": "ProgressBar")"),
         "the slot-select screen main/save/slot_select/slot_select lacks %Audio (a slider)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tree = std::make_unique<eng::SceneTree>();
        ResourceOverlay resources;
        if (c.text.empty()) {
            // The real file is packaged, so the case has to hide it; writing an empty text would
            // test bad JSON instead.
            resources.remove(file);
        } else {
            resources.write(file, c.text);
        }
        eng::LogCapture log;
        Main& m = start();
        step_frames(3);
        EXPECT_TRUE(log.contains(c.line, eng::LogLevel::ERROR));
        EXPECT_EQ(m.first_child_of<SlotSelect>(), nullptr);
        EXPECT_TRUE(m.is_awaiting_slot_select());
    }
}

// A menu made in a file from the kit's widgets that screens build on: tabs over pages the file places,
// a drop-down, a bar, the interact and close buttons, key and mouse glyphs and the shader warm-up. Each
// takes the file's fields, and the close button's signal reaches the menu.
TEST_F(MainTest, AScreenFilePlacesEveryKitWidgetWithItsFields) {
    // The scene is loaded here without starting the game, so the node types that the file names
    // have to be registered first.
    register_game_types();
    ResourceOverlay resources;
    resources.write("main/ui/kit_menu.scene.json", R"({"scene": 1, "root":
      {"name": "Menu", "type": "ModalPopup", "properties": {"size": [1408, 792]}, "children": [
        {"name": "Tabs", "type": "NinePatchTabs", "unique": true, "properties": {"position": [40, 40],
          "size": [600, 400], "tab_titles": ["VIDEO", "AUDIO", "THEME"], "tab_font_size": 3,
          "tab_min_width": 120, "header_alignment": 1, "tab_color_active": 9, "current_tab": 1}, "children": [
          {"name": "VideoPage", "type": "Control"},
          {"name": "AudioPage", "type": "Control", "properties": {"position": [0, 8]}, "children": [
            {"name": "Volume", "type": "NinePatchProgressBar", "unique": true,
             "properties": {"size": [300, 22], "value": 40, "tint_progress": "#dc4a3c"}}]},
          {"name": "ThemePage", "type": "Control"}]},
        {"name": "ScreenMode", "type": "NinePatchOptionButton", "unique": true, "properties": {
          "position": [700, 40], "size": [220, 46], "items": ["WINDOWED", "BORDERLESS"], "selected": 1,
          "placeholder_text": "PICK ONE", "popup_max_height": 200, "allow_reselect": true, "set_by_id": 12,
          "font_size_id": 3}},
        {"name": "Interact", "type": "InteractButton", "unique": true,
         "properties": {"button_text": "USE", "size": [120, 60]}},
        {"name": "Close", "type": "CloseMenuButton", "unique": true,
         "properties": {"button_text": "X", "position": [1340, 20], "size": [46, 46]}},
        {"name": "SpaceSlot", "type": "KeyControlNode", "unique": true, "children": [
          {"name": "Space", "type": "InputKey", "unique": true,
           "properties": {"key_skin_name": "spacebar", "should_glow": true}}]},
        {"name": "Help", "type": "InputKey", "unique": true,
         "properties": {"key_skin_name": "f1", "skip_init": true, "should_idle": true, "position": [30, 700]}},
        {"name": "Mouse", "type": "InputMouse", "unique": true,
         "properties": {"mouse_to_use": 2, "position": [90, 700]}},
        {"name": "Warmup", "type": "ShaderWarmup", "unique": true, "properties": {"disabled": false}}]},
      "connections": [{"from": "%Close", "signal": "pressed_complete", "to": ".", "method": "close"}]})");
    auto scene = eng::ResourceLoader::load_scene("main/ui/kit_menu");
    ASSERT_TRUE(scene);
    std::unique_ptr<eng::Node> built = scene->instantiate();
    // The plain pointer is taken before `built` is moved into the tree, which owns the menu from
    // then on and keeps the pointer valid.
    auto* menu = dynamic_cast<ModalPopup*>(built.get());
    ASSERT_TRUE(menu);
    tree->get_root()->add_child(std::move(built));
    menu->open();
    step_frames(1);

    auto& tabs = *menu->get_node_as<NinePatchTabs>("%Tabs");
    EXPECT_EQ(tabs.get_tab_titles(), (std::vector<std::string>{"VIDEO", "AUDIO", "THEME"}));
    ASSERT_EQ(tabs.get_tab_count(), 3) << "the pages the file placed under the tabs are its pages";
    EXPECT_EQ(tabs.get_current_tab(), 1);
    EXPECT_EQ(tabs.get_tab_control(1)->get_name(), "AudioPage");
    EXPECT_EQ(tabs.get_tab_control(1)->get_position(), eng::Vector2(0, 8));
    // Only the page at index 1 may be visible, as the file sets current_tab to 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs.get_tab_control(i)->is_visible(), i == 1) << i;
    EXPECT_EQ(tabs.header()->get_alignment(), eng::BoxAlignment::CENTER);
    ASSERT_EQ(tabs.tab_buttons().size(), 3u);
    // The enum fields are written as numbers in the file: tab_font_size 3 has to arrive as
    // XX_SMALL, as header_alignment 1 arrives as CENTER above.
    EXPECT_EQ(tabs.tab_buttons()[0]->font_size_id, FontGlob::XX_SMALL);
    EXPECT_EQ(tabs.tab_buttons()[0]->get_custom_minimum_size().x, 120);
    // Button 1 belongs to the current tab, so it wears the active colour, which the file gives as
    // 9.
    EXPECT_EQ(tabs.tab_buttons()[1]->get_color_to_use(),
              UiGlob::get().get_color_from_enum(UiColor::BUTTON_ACCEPT));
    auto& volume = *menu->get_node_as<NinePatchProgressBar>("%Volume");
    EXPECT_DOUBLE_EQ(volume.get_value(), 40);
    // The file's colour has six digits and no alpha, and it has to be read as fully opaque.
    EXPECT_EQ(volume.tint_progress, eng::Color::hex(0xDC4A3CFF));

    auto& mode = *menu->get_node_as<NinePatchOptionButton>("%ScreenMode");
    EXPECT_EQ(mode.get_item_count(), 2);
    EXPECT_EQ(mode.get_selected(), 1);
    // The button shows the text of the selected item, index 1 of the two, and not the placeholder,
    // which is still stored.
    EXPECT_EQ(mode.get_button_text(), "BORDERLESS");
    EXPECT_EQ(mode.get_placeholder_text(), "PICK ONE");
    EXPECT_EQ(mode.popup_max_height, 200);
    EXPECT_TRUE(mode.allow_reselect);
    EXPECT_EQ(mode.set_by_id, UiColor::BUTTON_NEUTRAL);
    // A scene file can connect only signals the registry knows by name, so the drop-down's own
    // signal is looked up there.
    EXPECT_NE(eng::node_registry().find("NinePatchOptionButton")->find_signal("item_selected"), nullptr);

    auto& interact = *menu->get_node_as<InteractButton>("%Interact");
    EXPECT_EQ(interact.get_button_text(), "USE");
    EXPECT_FALSE(interact.is_visible()) << "it waits for an interactable area";

    // The key placed beside the holder is adopted: its outro takes the whole slot with it.
    auto& slot = *menu->get_node_as<KeyControlNode>("%SpaceSlot");
    auto* space = menu->get_node_as<InputKey>("%Space");
    ASSERT_EQ(slot.key_inst(), space);
    EXPECT_EQ(space->get_parent(), slot.holder());
    EXPECT_EQ(space->get_figure_path(), InputKey::SpacebarFigurePath);
    // A weak reference, because the slot is expected to free itself when the key's outro ends.
    // After the wait neither `slot` nor `space` may be used.
    eng::WeakRef<KeyControlNode> slot_ref(&slot);
    space->do_single_glow_and_close();
    step_seconds(1.5);
    EXPECT_FALSE(slot_ref.is_valid());

    auto& help = *menu->get_node_as<InputKey>("%Help");
    EXPECT_EQ(help.get_skin_name(), "f1");
    EXPECT_EQ(help.get_position(), eng::Vector2(30, 700));
    // This key sets both skip_init and should_idle, so the idle animation has to be running
    // already.
    ASSERT_NE(help.get_animation_state()->get_current(InputKey::IDLE), nullptr) << "the intro was skipped";
    EXPECT_EQ(menu->get_node_as<InputMouse>("%Mouse")->get_skin_name(), "R");
    EXPECT_EQ(menu->get_node_as<ShaderWarmup>("%Warmup")->get_child_count(), 2);

    auto& close = *menu->get_node_as<CloseMenuButton>("%Close");
    EXPECT_EQ(close.get_button_text(), "X");
    // The press goes through the connection at the end of the file, from pressed_complete to the
    // menu's close. That signal comes after the shrink, so the menu is still open at 0.1 seconds
    // and closed by 0.4.
    close.press();
    step_seconds(0.1);
    EXPECT_TRUE(menu->is_open()) << "the menu waits for the button's shrink";
    step_seconds(0.3);
    EXPECT_FALSE(menu->is_open());
}

TEST_F(MainTest, AMapIsBuiltFromItsSceneFileOrStartsEmpty) {
    register_game_types();
    ResourceOverlay resources;
    resources.write("main/zone/zones/debug_zone/glade/map.scene.json", R"({"scene": 1, "root": {
        "name": "GladeRoot", "type": "Map", "properties": {"display_name": "The Glade", "exit_maps": ["cave"]},
        "children": [{"name": "Marker", "type": "Node2D", "properties": {"position": [40, 8]}}]}})");
    // This file sets no display name, so the name checked below can come only from the map's own
    // name: glade_pass becomes Glade Pass.
    resources.write("main/zone/zones/debug_zone/glade_pass/map.scene.json",
                    R"({"scene": 1, "root": {"name": "Pass", "type": "Map"}})");
    // A well-formed scene with the wrong type at its root, to tell that error apart from a scene
    // that does not exist, as with fen.
    resources.write("main/zone/zones/debug_zone/meadow/map.scene.json",
                    R"({"scene": 1, "root": {"name": "Meadow", "type": "Node2D"}})");
    struct Case {
        const char* map_name;
        const char* display_name;
        bool has_marker;
        const char* line;
        eng::LogLevel level;
    };
    const Case cases[] = {
        // The banner shows the map's own name, whatever the scene set.
        {"glade", "Glade", true, nullptr, eng::LogLevel::DEBUG},
        {"glade_pass", "Glade Pass", false, nullptr, eng::LogLevel::DEBUG},
        {"meadow", "Meadow", false,
         "the map scene main/zone/zones/debug_zone/meadow/map has no Map at its root", eng::LogLevel::ERROR},
        {"fen", "Fen", false, "the map scene main/zone/zones/debug_zone/fen/map is not built yet",
         eng::LogLevel::WARNING},
        {"../../../main", "", false, "'../../../main' is no map name", eng::LogLevel::ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map_name);
        eng::LogCapture log;
        // A map comes back in every case, even for a refused name or a missing scene, so callers
        // get an empty map with the name they asked for and the reason is in the log.
        std::unique_ptr<Map> map = ZoneGlob::create_map(Zone::DEBUG_ZONE, c.map_name);
        ASSERT_TRUE(map);
        EXPECT_EQ(map->get_map_name(), c.map_name);
        // An empty display name in the table means that it is not checked for that case.
        if (*c.display_name) {
            EXPECT_EQ(map->display_name, c.display_name);
        }
        EXPECT_EQ(map->has_node("Marker"), c.has_marker);
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line, c.level));
        } else {
            // A case without an expected line has to load without a warning.
            EXPECT_EQ(log.count(eng::LogLevel::WARNING), 0u);
        }
    }
    // The quest graph reads a map's exits without building it.
    auto exits = eng::ResourceLoader::read_root_properties(ZoneGlob::get_map_path(Zone::DEBUG_ZONE, "glade"));
    ASSERT_TRUE(exits);
    // The one exit is the cave that the glade's file lists, read from the root's properties alone.
    EXPECT_EQ(exits->get("exit_maps").as_array().size(), 1u);
}

}  // namespace
}  // namespace quib::main_test
