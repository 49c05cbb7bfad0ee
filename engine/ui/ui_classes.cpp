/*
 * Describes the non-container widgets to the reflection system: each class gets named properties,
 * each with a reader, a writer and a default, and then a link to its base class. Properties shared
 * by several widgets sit on a common base such as BaseButton or Range, so a derived class lists
 * just what it adds or what needs another default. Most values go through member function
 * pointers, while text goes through small lambdas. register_ui_classes then asks for the class
 * info of these widgets and of the controls and containers, bases before the classes derived from
 * them.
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

namespace eng {

// A lambda with no stated return type returns by value, so the reader never hands out a reference
// to the label's own string. The writer takes its string by value and moves it on, which spares a
// copy when the caller passes a temporary. The other text properties below follow the same
// pattern.
ENG_DEFINE_CLASS(Label, "Label") {
    c.property(
         "text", [](const Label& s) { return s.get_text(); },
         [](Label& s, std::string t) { s.set_text(std::move(t)); }, std::string())
        .property("horizontal_alignment", &Label::get_horizontal_alignment, &Label::set_horizontal_alignment,
                  HAlign::LEFT)
        .property("vertical_alignment", &Label::get_vertical_alignment, &Label::set_vertical_alignment,
                  VAlign::TOP)
        .property("autowrap", &Label::is_autowrap, &Label::set_autowrap, false)
        .property("clip_text", &Label::is_clipping_text, &Label::set_clip_text, false)
        .property("visible_characters", &Label::get_visible_characters, &Label::set_visible_characters, -1)
        .base<Control>();
}
// Writing button_pressed goes through set_pressed_no_signal, so restoring a saved state is not
// treated as a press. Code that must react to a change made through the property cannot count on a
// signal for it.
ENG_DEFINE_CLASS(BaseButton, "BaseButton") {
    c.property("toggle_mode", &BaseButton::is_toggle_mode, &BaseButton::set_toggle_mode, false)
        .property("button_pressed", &BaseButton::is_pressed, &BaseButton::set_pressed_no_signal, false)
        .property("disabled", &BaseButton::is_disabled, &BaseButton::set_disabled, false)
        .property("action_mode", &BaseButton::get_action_mode, &BaseButton::set_action_mode,
                  BaseButton::ActionMode::BUTTON_RELEASE)
        .base<Control>();
}
// Text starts centred here, whereas Label and LineEdit start at the left. CheckBox and
// OptionButton build on this class, so a changed default or a renamed property reaches them too.
ENG_DEFINE_CLASS(Button, "Button") {
    c.property(
         "text", [](const Button& s) { return s.get_text(); },
         [](Button& s, std::string t) { s.set_text(std::move(t)); }, std::string())
        .property("flat", &Button::is_flat, &Button::set_flat, false)
        .property("alignment", &Button::get_text_alignment, &Button::set_text_alignment, HAlign::CENTER)
        .base<BaseButton>();
}
// Adds nothing of its own: the checked state is BaseButton's button_pressed, reached through
// Button.
ENG_DEFINE_CLASS(CheckBox, "CheckBox") { c.base<Button>(); }
ENG_DEFINE_CLASS(TextureButton, "TextureButton") {
    c.property(
         "ignore_texture_size", [](const TextureButton&) { return false; },
         &TextureButton::set_ignore_texture_size, false)
        .base<BaseButton>();
}
ENG_DEFINE_CLASS(NinePatchRect, "NinePatchRect") {
    // Declares one margin property for one side, so the four share a single reader and writer. The
    // accessors capture side by value because they are kept in the class info and run after this
    // body has returned. The builder is captured by reference, which is enough because margin is
    // called only inside this body.
    auto margin = [&c](const char* name, Side side) {
        c.property(
            name, [side](const NinePatchRect& s) { return s.get_patch_margin(side); },
            [side](NinePatchRect& s, double v) { s.set_patch_margin(side, v); }, 0.0);
    };
    // The name and the Side are passed separately and nothing checks that they agree. A mismatched
    // pair would compile and store one side's margin under another side's name.
    margin("patch_margin_left", Side::LEFT);
    margin("patch_margin_top", Side::TOP);
    margin("patch_margin_right", Side::RIGHT);
    margin("patch_margin_bottom", Side::BOTTOM);
    c.property("region_rect", &NinePatchRect::get_region_rect, &NinePatchRect::set_region_rect, Rect2())
        .property("draw_center", &NinePatchRect::is_draw_center_enabled, &NinePatchRect::set_draw_center,
                  true)
        .property("axis_stretch_horizontal", &NinePatchRect::get_h_axis_stretch_mode,
                  &NinePatchRect::set_h_axis_stretch_mode, AxisStretch::STRETCH)
        .property("axis_stretch_vertical", &NinePatchRect::get_v_axis_stretch_mode,
                  &NinePatchRect::set_v_axis_stretch_mode, AxisStretch::STRETCH)
        .base<Control>();
}

// Derives from Control and not from Label, so text, alignment and visible_characters are declared
// again. The defaults are not all shared: autowrap starts as true here and as false on Label.
ENG_DEFINE_CLASS(RichTextLabel, "RichTextLabel") {
    c.property("bbcode_enabled", &RichTextLabel::is_markup_enabled, &RichTextLabel::set_markup_enabled, false)
        .property(
            "text", [](const RichTextLabel& s) { return s.get_text(); },
            [](RichTextLabel& s, std::string t) { s.set_text(std::move(t)); }, std::string())
        .property("autowrap", &RichTextLabel::is_autowrap, &RichTextLabel::set_autowrap, true)
        .property("fit_content", &RichTextLabel::is_fit_content, &RichTextLabel::set_fit_content, false)
        .property("horizontal_alignment", &RichTextLabel::get_horizontal_alignment,
                  &RichTextLabel::set_horizontal_alignment, HAlign::LEFT)
        .property("visible_characters", &RichTextLabel::get_visible_characters,
                  &RichTextLabel::set_visible_characters, -1)
        .base<Control>();
}

// Editable text is a property of its own here and on TextEdit, since the two have only Control in
// common. A change to how one handles text does not carry over to the other.
ENG_DEFINE_CLASS(LineEdit, "LineEdit") {
    c.property(
         "text", [](const LineEdit& s) { return s.get_text(); },
         [](LineEdit& s, std::string t) { s.set_text(std::move(t)); }, std::string())
        .property(
            "placeholder_text", [](const LineEdit& s) { return s.get_placeholder(); },
            [](LineEdit& s, std::string t) { s.set_placeholder(std::move(t)); }, std::string())
        .property("max_length", &LineEdit::get_max_length, &LineEdit::set_max_length, 0)
        .property("editable", &LineEdit::is_editable, &LineEdit::set_editable, true)
        .property("alignment", &LineEdit::get_alignment, &LineEdit::set_alignment, HAlign::LEFT)
        .base<Control>();
}
ENG_DEFINE_CLASS(TextEdit, "TextEdit") {
    c.property(
         "text", [](const TextEdit& s) { return s.get_text(); },
         [](TextEdit& s, std::string t) { s.set_text(std::move(t)); }, std::string())
        .property("editable", &TextEdit::is_editable, &TextEdit::set_editable, true)
        .base<Control>();
}
// The limits are declared ahead of value. For code that writes properties in declared order this
// matters: with a max_value of 250 and a value of 180, the new limit is in place before 180
// arrives, where the default limit would still be 100. As with button_pressed, value is written
// through the setter without a signal.
ENG_DEFINE_CLASS(Range, "Range") {
    c.property("min_value", &Range::get_min, &Range::set_min, 0.0)
        .property("max_value", &Range::get_max, &Range::set_max, 100.0)
        .property("step", &Range::get_step, &Range::set_step, 1.0)
        .property("page", &Range::get_page, &Range::set_page, 0.0)
        .property("value", &Range::get_value, &Range::set_value_no_signal, 0.0)
        .base<Control>();
}
// Range has no editable property because bars derive from it as well; HSlider and SpinBox, which
// take input, each declare their own.
ENG_DEFINE_CLASS(HSlider, "HSlider") {
    c.property("editable", &HSlider::is_editable, &HSlider::set_editable, true).base<Range>();
}
// Declares step a second time with Range's own accessors, so there is still one stored step and
// only the declared default differs. Over the default span of 0 to 100, Range's step of 1 gives
// 100 steps, while 0.01 gives 10,000, fine enough for a bar to move smoothly.
ENG_DEFINE_CLASS(ProgressBar, "ProgressBar") {
    c.property("fill_mode", &ProgressBar::get_fill_mode, &ProgressBar::set_fill_mode, FillMode::LEFT_TO_RIGHT)
        .property("show_percentage", &ProgressBar::is_percentage_shown, &ProgressBar::set_show_percentage,
                  true)
        .property("step", &Range::get_step, &Range::set_step, 0.01)
        .base<Range>();
}
// The tints and the offset are bound as fields, straight to the data members, so writing them runs
// no setter. Anything that has to happen when one changes needs a property with a writer instead.
// The step default is overridden for the same reason as on ProgressBar.
ENG_DEFINE_CLASS(TextureProgressBar, "TextureProgressBar") {
    c.property("fill_mode", &TextureProgressBar::get_fill_mode, &TextureProgressBar::set_fill_mode,
               FillMode::LEFT_TO_RIGHT)
        .property("nine_patch_stretch", &TextureProgressBar::is_nine_patch_stretch,
                  &TextureProgressBar::set_nine_patch_stretch, false)
        .field("tint_under", &TextureProgressBar::tint_under, Color())
        .field("tint_progress", &TextureProgressBar::tint_progress, Color())
        .field("tint_over", &TextureProgressBar::tint_over, Color())
        .field("texture_progress_offset", &TextureProgressBar::texture_progress_offset, Vector2())
        .property("step", &Range::get_step, &Range::set_step, 0.01)
        .base<Range>();
}
ENG_DEFINE_CLASS(SpinBox, "SpinBox") {
    c.property("editable", &SpinBox::is_editable, &SpinBox::set_editable, true).base<Range>();
}
// Declares no properties beyond Control's, so its entries cannot be set through reflection; the
// same holds for ItemList below.
ENG_DEFINE_CLASS(PopupList, "PopupList") { c.base<Control>(); }
// A write calls select, the same method code uses to choose an entry, so both routes have the same
// effects. The default of -1 is not a valid position in a list counted from zero and stands for no
// choice.
ENG_DEFINE_CLASS(OptionButton, "OptionButton") {
    c.property("selected", &OptionButton::get_selected, &OptionButton::select, -1).base<Button>();
}
ENG_DEFINE_CLASS(ItemList, "ItemList") { c.base<Control>(); }
// The colour and the switch for editing its alpha are independent properties, so turning
// edit_alpha off here does not by itself rewrite the colour.
ENG_DEFINE_CLASS(ColorPicker, "ColorPicker") {
    c.property("color", &ColorPicker::get_pick_color, &ColorPicker::set_pick_color, Color())
        .property("edit_alpha", &ColorPicker::is_editing_alpha, &ColorPicker::set_edit_alpha, true)
        .base<Control>();
}

ENG_DEFINE_CLASS(ColorRect, "ColorRect") {
    c.property("color", &ColorRect::get_color, &ColorRect::set_color, Color()).base<Control>();
}
ENG_DEFINE_CLASS(TextureRect, "TextureRect") {
    c.property("stretch_mode", &TextureRect::get_stretch_mode, &TextureRect::set_stretch_mode,
               TextureRect::StretchMode::SCALE)
        .property("ignore_texture_size", &TextureRect::is_ignoring_texture_size,
                  &TextureRect::set_ignore_texture_size, false)
        .property("flip_h", &TextureRect::is_flipped_h, &TextureRect::set_flip_h, false)
        .base<Control>();
}

// The work is done by the static_class_info calls that fill the array; the array is not read
// afterwards, and the cast to void only keeps the compiler from warning about that. A new widget
// class needs its own entry here as well as its ENG_DEFINE_CLASS block, or this function will not
// touch it. Keep a base ahead of its derived classes, as with Range before HSlider.
void register_ui_classes() {
    const ClassInfo* all[] = {
        &Control::static_class_info(),
        &Container::static_class_info(),
        &BoxContainer::static_class_info(),
        &HBoxContainer::static_class_info(),
        &VBoxContainer::static_class_info(),
        &GridContainer::static_class_info(),
        &FlowContainer::static_class_info(),
        &HFlowContainer::static_class_info(),
        &VFlowContainer::static_class_info(),
        &MarginContainer::static_class_info(),
        &CenterContainer::static_class_info(),
        &Panel::static_class_info(),
        &PanelContainer::static_class_info(),
        &ScrollContainer::static_class_info(),
        &TabBar::static_class_info(),
        &TabContainer::static_class_info(),
        &Label::static_class_info(),
        &BaseButton::static_class_info(),
        &Button::static_class_info(),
        &CheckBox::static_class_info(),
        &TextureButton::static_class_info(),
        &NinePatchRect::static_class_info(),
        &RichTextLabel::static_class_info(),
        &LineEdit::static_class_info(),
        &TextEdit::static_class_info(),
        &Range::static_class_info(),
        &HSlider::static_class_info(),
        &ProgressBar::static_class_info(),
        &TextureProgressBar::static_class_info(),
        &SpinBox::static_class_info(),
        &PopupList::static_class_info(),
        &OptionButton::static_class_info(),
        &ItemList::static_class_info(),
        &ColorPicker::static_class_info(),
        &ColorRect::static_class_info(),
        &TextureRect::static_class_info(),
    };
    (void)all;
}

}  // namespace eng
