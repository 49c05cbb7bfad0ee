/*
 * Describes Control and the container classes to the reflection system, which lets their layout,
 * appearance and theme overrides be read and written by name. Control carries nearly all of it,
 * and the containers inherit that through their base links and add a few settings each. Anchors
 * and offsets exist once per side, so a helper turns one side-taking getter and setter into a
 * separate property for each side. Theme overrides travel as typed dictionaries, rebuilt on each
 * read and applied entry by entry on each write.
 */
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
#include "engine/ui/tab_bar.h"
#include "engine/ui/tab_container.h"
#include "engine/ui/text_edit.h"

// The base control's fields and the containers'; the other widgets' are in ui_classes.cpp.

namespace eng {

namespace {

// Fixes one Side into a getter and setter that take it as an argument. The getter is a member
// function of Control, but the setter is a plain function pointer, so callers can pass a lambda
// that adapts a method with more parameters. Callers must spell out T and V, because a lambda does
// not convert to a function pointer while template arguments are being deduced.
template <class T, class V>
void side_property(ClassBuilder<T>& c, const char* name, V (Control::*get)(Side) const,
                   void (*set)(Control&, Side, V), Side side, V def) {
    // The pointers and the side are captured by value, since the accessors outlive this call.
    c.property(
        name, [get, side](const T& s) { return (s.*get)(side); }, [set, side](T& s, V v) { set(s, side, v); },
        def);
}

}  // namespace

ENG_DEFINE_CLASS(Control, "Control") {
    // set_anchor takes a third argument, which the three-parameter setter has no room for, so the
    // lambda supplies true. All four anchors pass the same value and should stay alike, or one
    // side would react differently to a write.
    side_property<Control, double>(
        c, "anchor_left", &Control::get_anchor,
        [](Control& s, Side d, double v) { s.set_anchor(d, v, true); }, Side::LEFT, 0.0);
    side_property<Control, double>(
        c, "anchor_top", &Control::get_anchor, [](Control& s, Side d, double v) { s.set_anchor(d, v, true); },
        Side::TOP, 0.0);
    side_property<Control, double>(
        c, "anchor_right", &Control::get_anchor,
        [](Control& s, Side d, double v) { s.set_anchor(d, v, true); }, Side::RIGHT, 0.0);
    side_property<Control, double>(
        c, "anchor_bottom", &Control::get_anchor,
        [](Control& s, Side d, double v) { s.set_anchor(d, v, true); }, Side::BOTTOM, 0.0);
    // Offsets use the same scheme, and their lambdas forward the side and the value unchanged.
    // They are declared after the anchors they are measured from.
    side_property<Control, double>(
        c, "offset_left", &Control::get_offset, [](Control& s, Side d, double v) { s.set_offset(d, v); },
        Side::LEFT, 0.0);
    side_property<Control, double>(
        c, "offset_top", &Control::get_offset, [](Control& s, Side d, double v) { s.set_offset(d, v); },
        Side::TOP, 0.0);
    side_property<Control, double>(
        c, "offset_right", &Control::get_offset, [](Control& s, Side d, double v) { s.set_offset(d, v); },
        Side::RIGHT, 0.0);
    side_property<Control, double>(
        c, "offset_bottom", &Control::get_offset, [](Control& s, Side d, double v) { s.set_offset(d, v); },
        Side::BOTTOM, 0.0);
    // layout_preset works as a command more than as stored state. Writing it sets anchors and
    // offsets, and reading it gives -1 whatever was applied, which equals the default. The lasting
    // result is found in the anchor and offset properties.
    c.property(
         "layout_preset", [](const Control&) { return int64_t(-1); },
         [](Control& s, int64_t p) {
             // Only values that name a preset get through, so the cast cannot produce an unknown
             // one: 0 to 15 are applied, while -1 and 16 do nothing. The check relies on FULL_RECT
             // being the last enumerator, so a preset added after it would be ignored.
             if (p >= 0 && p <= int64_t(LayoutPreset::FULL_RECT))
                 s.set_anchors_and_offsets_preset(LayoutPreset(p));
         },
         int64_t(-1))
        // Position and size move the offsets from where the anchors put them, as set_position does.
        .property("position", &Control::get_position, &Control::set_position, Vector2())
        .property("size", &Control::get_size, &Control::set_size, Vector2())
        .property("custom_minimum_size", &Control::get_custom_minimum_size, &Control::set_custom_minimum_size,
                  Vector2())
        .property("size_flags_horizontal", &Control::get_h_size_flags, &Control::set_h_size_flags,
                  SizeFlags::FILL)
        .property("size_flags_vertical", &Control::get_v_size_flags, &Control::set_v_size_flags,
                  SizeFlags::FILL)
        .property("size_flags_stretch_ratio", &Control::get_stretch_ratio, &Control::set_stretch_ratio, 1.0)
        .property("pivot_offset", &Control::get_pivot_offset, &Control::set_pivot_offset, Vector2())
        .property("rotation", &Control::get_rotation, &Control::set_rotation, 0.0)
        .property("scale", &Control::get_scale, &Control::set_scale, Vector2(1, 1))
        .property("clip_contents", &Control::is_clipping_contents, &Control::set_clip_contents, false)
        .property("mouse_filter", &Control::get_mouse_filter, &Control::set_mouse_filter, MouseFilter::STOP)
        .property("focus_mode", &Control::get_focus_mode, &Control::set_focus_mode, FocusMode::NONE)
        .property(
            "tooltip_text", [](const Control& s) { return s.get_tooltip_text(); },
            [](Control& s, std::string t) { s.set_tooltip_text(std::move(t)); }, std::string())
        .property(
            "theme_type_variation", [](const Control& s) { return s.get_theme_type_variation(); },
            [](Control& s, std::string v) { s.set_theme_type_variation(v); }, std::string())
        .property("visible", &Control::is_visible, &Control::set_visible, true)
        .property(
            "modulate", [](const Control& s) { return s.get_modulate(); },
            [](Control& s, Color v) { s.set_modulate(v); }, Color())
        .property(
            "self_modulate", [](const Control& s) { return s.get_self_modulate(); },
            [](Control& s, Color v) { s.set_self_modulate(v); }, Color())
        .property("z_index", &Control::get_z_index, &Control::set_z_index, 0)
        // Per-control theme values by item name ("font_size", "separation", "font_outline_color").
        .property(
            "theme_override_colors",
            [](const Control& s) {
                // Builds a fresh dictionary from the override map, so changing the returned one
                // does not alter the control; it has to be written back.
                Dictionary d = Dictionary::typed(Variant::STRING, Variant::COLOR);
                for (const auto& [name, v] : s.color_overrides_) d.set(name, v);
                return d;
            },
            [](Control& s, Dictionary d) {
                // Entries whose value is not a Color are skipped without stopping the rest. The
                // loop only adds, so overrides whose names are absent from the dictionary are not
                // touched by it.
                for (const auto& kv : d)
                    if (auto c = kv.value.get_if<Color>()) s.add_theme_color_override(kv.key.as_string(), *c);
            },
            Dictionary::typed(Variant::STRING, Variant::COLOR))
        .property(
            "theme_override_constants",
            [](const Control& s) {
                // Constants are exposed as floats, matching the double that the writer below
                // passes on.
                Dictionary d = Dictionary::typed(Variant::STRING, Variant::FLOAT);
                for (const auto& [name, v] : s.constant_overrides_) d.set(name, v);
                return d;
            },
            [](Control& s, Dictionary d) {
                // Uses a conversion to double where the colours use a plain type test. When the
                // conversion fails, the entry is skipped and the 0 that v starts with is never
                // stored.
                for (const auto& kv : d) {
                    double v = 0;
                    if (VariantTraits<double>::from(kv.value, v))
                        s.add_theme_constant_override(kv.key.as_string(), v);
                }
            },
            Dictionary::typed(Variant::STRING, Variant::FLOAT))
        .property(
            "theme_override_font_sizes",
            [](const Control& s) {
                // Sizes are widened to int64_t, the integer type the writer asks for, so a
                // dictionary read from here can be written back.
                Dictionary d = Dictionary::typed(Variant::STRING, Variant::INT);
                for (const auto& [name, v] : s.font_size_overrides_) d.set(name, int64_t(v));
                return d;
            },
            [](Control& s, Dictionary d) {
                // An entry is applied only if get_if yields an int64_t, and the value is then
                // narrowed to int, so sizes must fit in an int.
                for (const auto& kv : d)
                    if (auto v = kv.value.get_if<int64_t>())
                        s.add_theme_font_size_override(kv.key.as_string(), int(*v));
            },
            Dictionary::typed(Variant::STRING, Variant::INT))
        .base<CanvasItem>();
}

// Has no properties of its own, but gives the layout classes below a common base. Panel and TabBar
// are not among them and derive from Control directly.
ENG_DEFINE_CLASS(Container, "Container") { c.base<Control>(); }

// The default of false makes a plain BoxContainer horizontal, so HBoxContainer can inherit it as
// it stands.
ENG_DEFINE_CLASS(BoxContainer, "BoxContainer") {
    c.property("vertical", &BoxContainer::is_vertical, &BoxContainer::set_vertical, false)
        .property("alignment", &BoxContainer::get_alignment, &BoxContainer::set_alignment,
                  BoxAlignment::BEGIN)
        .base<Container>();
}
ENG_DEFINE_CLASS(HBoxContainer, "HBoxContainer") { c.base<BoxContainer>(); }
// Declares vertical again through BoxContainer's accessors, so no second flag is stored and just
// the default turns to true. Without this, the inherited default of false would be wrong for a
// vertical box.
ENG_DEFINE_CLASS(VBoxContainer, "VBoxContainer") {
    c.property("vertical", &BoxContainer::is_vertical, &BoxContainer::set_vertical, true)
        .base<BoxContainer>();
}
ENG_DEFINE_CLASS(GridContainer, "GridContainer") {
    c.property("columns", &GridContainer::get_columns, &GridContainer::set_columns, 1).base<Container>();
}
// Follows the same plan as BoxContainer: the horizontal variant inherits false and the vertical
// one declares true.
ENG_DEFINE_CLASS(FlowContainer, "FlowContainer") {
    c.property("vertical", &FlowContainer::is_vertical, &FlowContainer::set_vertical, false)
        .base<Container>();
}
ENG_DEFINE_CLASS(HFlowContainer, "HFlowContainer") { c.base<FlowContainer>(); }
ENG_DEFINE_CLASS(VFlowContainer, "VFlowContainer") {
    c.property("vertical", &FlowContainer::is_vertical, &FlowContainer::set_vertical, true)
        .base<FlowContainer>();
}
ENG_DEFINE_CLASS(MarginContainer, "MarginContainer") { c.base<Container>(); }
ENG_DEFINE_CLASS(CenterContainer, "CenterContainer") {
    c.property("use_top_left", &CenterContainer::is_using_top_left, &CenterContainer::set_use_top_left, false)
        .base<Container>();
}
ENG_DEFINE_CLASS(Panel, "Panel") { c.base<Control>(); }
ENG_DEFINE_CLASS(PanelContainer, "PanelContainer") { c.base<Container>(); }
// The scroll positions are doubles and are declared after the two modes, each axis having its own
// mode and position. Both modes start as AUTO.
ENG_DEFINE_CLASS(ScrollContainer, "ScrollContainer") {
    c.property("follow_focus", &ScrollContainer::is_following_focus, &ScrollContainer::set_follow_focus,
               false)
        .property("horizontal_scroll_mode", &ScrollContainer::get_horizontal_scroll_mode,
                  &ScrollContainer::set_horizontal_scroll_mode, ScrollMode::AUTO)
        .property("vertical_scroll_mode", &ScrollContainer::get_vertical_scroll_mode,
                  &ScrollContainer::set_vertical_scroll_mode, ScrollMode::AUTO)
        .property("scroll_horizontal", &ScrollContainer::get_h_scroll, &ScrollContainer::set_h_scroll, 0.0)
        .property("scroll_vertical", &ScrollContainer::get_v_scroll, &ScrollContainer::set_v_scroll, 0.0)
        .base<Container>();
}
// Starts at -1, meaning no tab, while TabContainer below starts at 0, its first tab. The two are
// unrelated by inheritance, so each declares its own current_tab.
ENG_DEFINE_CLASS(TabBar, "TabBar") {
    c.property("current_tab", &TabBar::get_current_tab, &TabBar::set_current_tab, -1).base<Control>();
}
ENG_DEFINE_CLASS(TabContainer, "TabContainer") {
    c.property("current_tab", &TabContainer::get_current_tab, &TabContainer::set_current_tab, 0)
        .base<Container>();
}

}  // namespace eng
