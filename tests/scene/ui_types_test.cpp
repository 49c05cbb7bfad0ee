/*
 * Builds a settings form from one JSON scene and checks that its layout, theme overrides and
 * signals come out as the file describes. FormLog is the form's root: the file connects the
 * controls' signals to its methods, and each call adds a line, so the test drives the controls and
 * then compares the lines in order. The type must be registered before the scene is loaded,
 * because the file names it. A second test checks that a theme colour of the wrong kind fails the
 * load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/slider.h"
#include "tests/scene/scene_test_support.h"

namespace {

using eng::Vector2;
using scene_test::SceneFiles;

// What a form's controls told it, in order.
class FormLog : public eng::Control {
    ENG_CLASS(FormLog)
public:
    std::vector<std::string> lines;
    void note(std::string what) { lines.push_back(what); }
    // A signal's own argument comes first and the text bound in the file second, so "Ada" with the
    // bind "typed" is noted as "typed Ada".
    void note_text(std::string text, std::string what) { lines.push_back(what + " " + text); }
    void note_value(double value) { lines.push_back("value " + eng::real_to_text(value)); }
    void note_toggle(bool on, std::string what) { lines.push_back(what + (on ? " on" : " off")); }
};

ENG_DEFINE_CLASS(FormLog, "TestFormLog") {
    // The connections in FORM call these methods by the names given here, so a name changed here
    // has to change there too.
    c.method("note", &FormLog::note, {"what"})
        .method("note_text", &FormLog::note_text, {"text", "what"})
        .method("note_value", &FormLog::note_value, {"value"})
        .method("note_toggle", &FormLog::note_toggle, {"on", "what"})
        .base<eng::Control>();
}

void register_form_types() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::node_registry().add<FormLog>("FormLog");
}

// A settings form: a column of a caption, a name field, a volume slider and two buttons.
const char* FORM = R"({
  "scene": 1,
  "root": {"name": "Form", "type": "FormLog", "properties": {"size": [400, 300], "mouse_filter": 2}, "children": [
    {"name": "Column", "type": "VBoxContainer", "properties": {"position": [20, 10], "size": [300, 280],
      "theme_override_constants": {"separation": 12}}, "children": [
      {"name": "Caption", "type": "Label", "unique": true, "properties": {"text": "SETTINGS",
        "horizontal_alignment": 1, "custom_minimum_size": [0, 40], "theme_override_font_sizes": {"font_size": 30},
        "theme_override_colors": {"font_outline_color": "#102030"}, "theme_override_constants": {"outline_size": 4}}},
      {"name": "Name", "type": "LineEdit", "unique": true, "properties": {"placeholder_text": "YOUR NAME",
        "max_length": 12, "focus_mode": 2, "custom_minimum_size": [0, 30]}},
      {"name": "Volume", "type": "HSlider", "unique": true, "properties": {"min_value": 0, "max_value": 1,
        "step": 0.25, "value": 0.5, "custom_minimum_size": [0, 20]}},
      {"name": "Mute", "type": "Button", "unique": true, "properties": {"text": "MUTE", "toggle_mode": true,
        "focus_mode": 2}},
      {"name": "Hidden", "type": "Button", "properties": {"text": "SECRET", "visible": false}}
    ]},
    {"name": "Ok", "type": "Button", "unique": true, "properties": {"text": "OK", "anchor_left": 1, "anchor_right": 1,
      "offset_left": -80, "offset_right": -10, "offset_top": 250, "offset_bottom": 290, "focus_mode": 2}}
  ]},
  "connections": [
    {"from": "%Ok", "signal": "pressed", "to": ".", "method": "note", "binds": ["ok"]},
    {"from": "%Mute", "signal": "toggled", "to": ".", "method": "note_toggle", "binds": ["mute"]},
    {"from": "%Name", "signal": "text_submitted", "to": ".", "method": "note_text", "binds": ["submitted"]},
    {"from": "%Name", "signal": "text_changed", "to": ".", "method": "note_text", "binds": ["typed"]},
    {"from": "%Name", "signal": "focus_entered", "to": ".", "method": "note", "binds": ["name focused"]},
    {"from": "%Volume", "signal": "value_changed", "to": ".", "method": "note_value"}
  ]
})";

// An interface screen is a scene file: the controls take their layout, texts, theme values and focus
// rules from it, the column lays them out with its separation, and their signals reach the screen.
TEST_F(SceneFiles, AnInterfaceScreenIsBuiltFromItsFileAndItsSignalsReachTheScreen) {
    register_form_types();
    write("ui/form.scene.json", FORM);
    auto scene = eng::ResourceLoader::load_scene("ui/form");
    ASSERT_TRUE(scene);
    std::unique_ptr<eng::Node> built = scene->instantiate();
    // Moving the unique_ptr into the tree hands over ownership but leaves the node where it is, so
    // this pointer stays good while the tree lives.
    auto* form = dynamic_cast<FormLog*>(built.get());
    ASSERT_TRUE(form);
    eng::SceneTree tree;
    tree.get_root()->add_child(std::move(built));
    // Positions are read only after one step, which gives the containers a frame to place their
    // children.
    tree.step(1.0 / 60);

    auto* caption = form->get_node_as<eng::Label>("%Caption");
    auto* name = form->get_node_as<eng::LineEdit>("%Name");
    auto* volume = form->get_node_as<eng::HSlider>("%Volume");
    auto* mute = form->get_node_as<eng::Button>("%Mute");
    auto* ok = form->get_node_as<eng::Button>("%Ok");
    ASSERT_TRUE(caption && name && volume && mute && ok);
    EXPECT_EQ(caption->get_text(), "SETTINGS");
    // The file writes enums as numbers: alignment 1 is CENTER, and the form's mouse_filter 2 is
    // IGNORE.
    EXPECT_EQ(caption->get_horizontal_alignment(), eng::HAlign::CENTER);
    EXPECT_EQ(caption->get_theme_font_size("font_size"), 30);
    EXPECT_EQ(caption->get_theme_color("font_outline_color"), eng::Color::hex(0x102030FF));
    EXPECT_DOUBLE_EQ(caption->get_theme_constant("outline_size"), 4.0);
    EXPECT_EQ(name->get_placeholder(), "YOUR NAME");
    EXPECT_EQ(name->get_max_length(), 12);
    EXPECT_DOUBLE_EQ(volume->get_max(), 1.0);
    EXPECT_DOUBLE_EQ(volume->get_value(), 0.5);
    // Hidden is not marked unique in the file, so it is reached by its path and not with "%".
    EXPECT_FALSE(form->get_node_as<eng::Control>("Column/Hidden")->is_visible());
    EXPECT_EQ(form->get_mouse_filter(), eng::MouseFilter::IGNORE);

    // The column stacks its children with the file's separation; the button hangs from the right edge.
    auto* column = form->get_node_as<eng::VBoxContainer>("Column");
    EXPECT_EQ(column->get_position(), Vector2(20, 10));
    // Name begins 12 below the caption's lower edge. The caption's height is read from the node,
    // since 40 is only its minimum and the font may need more.
    EXPECT_DOUBLE_EQ(name->get_position().y, caption->get_position().y + caption->get_size().y + 12);
    // Both side anchors are 1, so the offsets count from the form's right edge at 400: 400 - 80 =
    // 320 and 400 - 10 = 390, a width of 70. The offsets 250 and 290 count from the top and give a
    // height of 40.
    EXPECT_EQ(ok->get_rect(), eng::Rect2(320, 250, 70, 40));

    // These calls run in the order the lines are expected in. Focus adds one line, as only Name
    // has focus_entered connected.
    name->grab_focus();
    // The text signals are emitted by hand, so this tests the connections and not the typing of
    // text.
    name->text_changed.emit("Ada");
    name->text_submitted.emit("Ada");
    // 0.75 lies on the slider's 0.25 step, so it is kept as it is, and it differs from the
    // starting 0.5, so there is a change to report.
    volume->set_value(0.75);
    // Mute is a toggle button that starts off, so a single press turns it on and note_toggle
    // receives true.
    mute->press();
    ok->press();
    EXPECT_EQ(form->lines, (std::vector<std::string>{"name focused", "typed Ada", "submitted Ada", "value 0.75",
                                                     "mute on", "ok"}));
}

TEST_F(SceneFiles, AThemeValueOfTheWrongKindIsRefused) {
    write("ui/bad.scene.json", R"({"scene": 1, "root": {"name": "L", "type": "Label",
        "properties": {"theme_override_colors": {"font_color": 3}}}})");
    eng::LogCapture log;
    // The bad colour must cost the whole scene; a label that loads without the override would fail
    // this.
    EXPECT_FALSE(eng::ResourceLoader::load_scene("ui/bad"));
    EXPECT_TRUE(log.contains("[Scene] ui/bad.scene.json:", eng::LogLevel::ERROR));
}

}  // namespace
