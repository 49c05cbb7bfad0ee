// The interface controls as scene node types. Their field tables are engine/ui's own
// (ui_classes.cpp); the signals a screen's file connects are named here.

#include "engine/scene/node_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/control.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/item_list.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/nine_patch_rect.h"
#include "engine/ui/option_button.h"
#include "engine/ui/popup_list.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/slider.h"
#include "engine/ui/spin_box.h"
#include "engine/ui/style_box.h"
#include "engine/ui/tab_bar.h"
#include "engine/ui/tab_container.h"
#include "engine/ui/text_edit.h"
#include "engine/ui/theme.h"

namespace eng {

// Ties each type name to its C++ class, and each signal name to the member that emits it. A wrong
// member pointer fails to compile, but a changed string does not, and files that still use the old
// name would no longer match. A chained signal belongs to the type added at the start of the same
// statement, so keep the chain unbroken up to its semicolon.
void register_ui_types(NodeRegistry& r) {
    r.add<Control>("Control")
        .signal("resized", &Control::resized)
        .signal("focus_entered", &Control::focus_entered)
        .signal("focus_exited", &Control::focus_exited)
        .signal("mouse_entered", &Control::mouse_entered)
        .signal("mouse_exited", &Control::mouse_exited);
    r.add<Container>("Container").signal("sort_children", &Container::sort_children);
    // BoxContainer takes its direction as a constructor argument that defaults to horizontal,
    // while HBoxContainer and VBoxContainer fix it.
    r.add<BoxContainer>("BoxContainer");
    r.add<HBoxContainer>("HBoxContainer");
    r.add<VBoxContainer>("VBoxContainer");
    r.add<GridContainer>("GridContainer");
    r.add<FlowContainer>("FlowContainer");
    r.add<HFlowContainer>("HFlowContainer");
    r.add<VFlowContainer>("VFlowContainer");
    r.add<MarginContainer>("MarginContainer");
    r.add<CenterContainer>("CenterContainer");
    r.add<Panel>("Panel");
    r.add<PanelContainer>("PanelContainer");
    r.add<ScrollContainer>("ScrollContainer").signal("scrolled", &ScrollContainer::scrolled);
    // Signal names are given per type, so tab_changed here and on TabContainer are separate
    // entries, as are the two item_selected and the two text_changed signals.
    r.add<TabBar>("TabBar")
        .signal("tab_changed", &TabBar::tab_changed)
        .signal("tab_clicked", &TabBar::tab_clicked)
        .signal("tab_selected", &TabBar::tab_selected);
    r.add<TabContainer>("TabContainer").signal("tab_changed", &TabContainer::tab_changed);
    r.add<Label>("Label");
    r.add<RichTextLabel>("RichTextLabel").signal("meta_clicked", &RichTextLabel::meta_clicked);
    // One full click emits button_down, then toggled if the state changed, then pressed, then
    // button_up. The order is the same for both action modes; only the moment of toggled and
    // pressed moves from the release to the press.
    r.add<BaseButton>("BaseButton")
        .signal("pressed", &BaseButton::pressed)
        .signal("toggled", &BaseButton::toggled)
        .signal("button_down", &BaseButton::button_down)
        .signal("button_up", &BaseButton::button_up);
    // Button and CheckBox name no signals in their own entries; theirs are the members inherited
    // from BaseButton.
    r.add<Button>("Button");
    r.add<CheckBox>("CheckBox");
    r.add<TextureButton>("TextureButton");
    r.add<OptionButton>("OptionButton").signal("item_selected", &OptionButton::item_selected);
    r.add<NinePatchRect>("NinePatchRect");
    r.add<ColorRect>("ColorRect");
    r.add<TextureRect>("TextureRect");
    r.add<LineEdit>("LineEdit")
        .signal("text_changed", &LineEdit::text_changed)
        .signal("text_submitted", &LineEdit::text_submitted);
    r.add<TextEdit>("TextEdit").signal("text_changed", &TextEdit::text_changed);
    r.add<Range>("Range").signal("value_changed", &Range::value_changed).signal("changed", &Range::changed);
    r.add<HSlider>("HSlider")
        .signal("drag_started", &HSlider::drag_started)
        .signal("drag_ended", &HSlider::drag_ended);
    r.add<ProgressBar>("ProgressBar");
    r.add<TextureProgressBar>("TextureProgressBar");
    r.add<SpinBox>("SpinBox");
    r.add<PopupList>("PopupList")
        .signal("index_pressed", &PopupList::index_pressed)
        .signal("closed", &PopupList::closed);
    r.add<ItemList>("ItemList")
        .signal("item_selected", &ItemList::item_selected)
        .signal("item_activated", &ItemList::item_activated)
        .signal("item_clicked", &ItemList::item_clicked);
    r.add<ColorPicker>("ColorPicker").signal("color_changed", &ColorPicker::color_changed);

    // Themes and style boxes are not nodes, so they go through add_resource. Controls fetch them
    // by role, as Button does with its "normal", "hover", "pressed", "disabled" and "focus" boxes.
    r.add_resource<Theme>("Theme");
    r.add_resource<StyleBoxEmpty>("StyleBoxEmpty");
    r.add_resource<StyleBoxFlat>("StyleBoxFlat");
    r.add_resource<StyleBoxTexture>("StyleBoxTexture");
}

}  // namespace eng
