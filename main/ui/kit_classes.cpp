// The fields screens' scene files set on the kit's widgets, in the order a scene applies them. Palette
// slots and font sizes are the numbers of UiColor and FontGlob::FontSize.

#include "main/ui/glyph/input_key.h"
#include "main/ui/glyph/input_mouse.h"
#include "main/ui/modal_popup.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_line_edit.h"
#include "main/ui/nine_patch/nine_patch_option_button.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/nine_patch/nine_patch_slider.h"
#include "main/ui/nine_patch/nine_patch_tabs.h"
#include "main/ui/palette_rect.h"
#include "main/ui/quib_line_2d.h"
#include "main/ui/quib_text_label.h"

namespace quib {

namespace {
// Scene files give sizes as numbers, so the setters below check them here first. FontSizeCount is
// the count and not a size, hence the strict upper bound.
bool is_font_size(FontGlob::FontSize size) { return size >= 0 && size < FontGlob::FontSizeCount; }
}  // namespace

// Entries made with field write the member directly, while those made with property go through a
// setter. set_by_id and should_override_id are thus stored without running any button code, and
// the text, colour and visibility setters can react at once.
ENG_DEFINE_CLASS(NinePatchButton, "NinePatchButton") {
    c.property(
         "button_text", [](const NinePatchButton& s) { return s.get_button_text(); },
         [](NinePatchButton& s, std::string t) { s.set_button_text(std::move(t)); }, std::string(DefaultText))
        .field("set_by_id", &NinePatchButton::set_by_id, UiColor::BUTTON_INFO)
        .field("should_override_id", &NinePatchButton::should_override_id, false)
        .property("color_to_use", &NinePatchButton::get_color_to_use, &NinePatchButton::set_color_to_use,
                  eng::Color::hex(0x69140EFF))
        .property(
            "font_size_id", [](const NinePatchButton& s) { return s.font_size_id; },
            [](NinePatchButton& s, FontGlob::FontSize size) {
                // A number outside the range leaves both the stored size and the shown one as they
                // were.
                if (!is_font_size(size)) return;
                s.font_size_id = size;
                // font_size_id is a plain member, so assigning it does not restyle the button; the
                // setter has to ask for that itself.
                s.apply_font_size();
            },
            FontGlob::XX_MINI)
        .property("rect_visible", &NinePatchButton::is_rect_visible, &NinePatchButton::set_rect_visible, true)
        .base<eng::Button>();
}

// The items come before the selection, so a file can select one of its own items.
ENG_DEFINE_CLASS(NinePatchOptionButton, "NinePatchOptionButton") {
    // With items "A" and "B" and a selection of 1, set_items runs first and index 1 already has an
    // item when select runs. The button's fields come in through the base at the end, so an
    // inherited button_text is applied after the selection.
    c.field("allow_reselect", &NinePatchOptionButton::allow_reselect, false)
        .field("popup_max_height", &NinePatchOptionButton::popup_max_height, 320)
        .property("placeholder_text", &NinePatchOptionButton::get_placeholder_text,
                  &NinePatchOptionButton::set_placeholder_text, std::string())
        .property("items", &NinePatchOptionButton::get_items, &NinePatchOptionButton::set_items,
                  std::vector<std::string>())
        .property("selected", &NinePatchOptionButton::get_selected, &NinePatchOptionButton::select, -1)
        .base<NinePatchButton>();
}

// The titles come before the current tab, which is clamped to them until the pages are in.
ENG_DEFINE_CLASS(NinePatchTabs, "NinePatchTabs") {
    // With three titles and a current_tab of 2, setting the tab first would clamp it to 1 against
    // the default pair "One" and "Two". The colours, font size, width and alignment also precede
    // current_tab, so the tab is chosen with the header's look already set.
    c.property("tab_titles", &NinePatchTabs::get_tab_titles, &NinePatchTabs::set_tab_titles,
               std::vector<std::string>{"One", "Two"})
        .field("tab_color_inactive", &NinePatchTabs::tab_color_inactive, UiColor::BUTTON_INFO)
        .field("tab_color_active", &NinePatchTabs::tab_color_active, UiColor::ACCENT)
        .property(
            "tab_font_size", &NinePatchTabs::get_tab_font_size,
            [](NinePatchTabs& s, FontGlob::FontSize size) {
                // An invalid size is dropped and the tabs keep the one they have.
                if (is_font_size(size)) s.set_tab_font_size(size);
            },
            FontGlob::SMALL)
        .property("tab_min_width", &NinePatchTabs::get_tab_min_width, &NinePatchTabs::set_tab_min_width, 0)
        .property(
            "header_alignment", &NinePatchTabs::get_header_alignment,
            [](NinePatchTabs& s, eng::BoxAlignment a) {
                // The check relies on BEGIN and END being the lowest and highest alignments; a
                // value added after END would be refused here until the bound moves.
                if (a >= eng::BoxAlignment::BEGIN && a <= eng::BoxAlignment::END) s.set_header_alignment(a);
            },
            eng::BoxAlignment::BEGIN)
        .property("current_tab", &NinePatchTabs::get_current_tab, &NinePatchTabs::set_current_tab, 0)
        .base<eng::Control>();
}

ENG_DEFINE_CLASS(NinePatchPanel, "NinePatchPanel") {
    // The colour is applied through its setter before set_by_id and should_override_id are in, so
    // set_color runs while those two still hold their earlier values.
    c.property("color", &NinePatchPanel::get_color, &NinePatchPanel::set_color, eng::Color::hex(0x5E1815FF))
        .property("rect_visible", &NinePatchPanel::is_rect_visible, &NinePatchPanel::set_rect_visible, true)
        .field("set_by_id", &NinePatchPanel::set_by_id, UiColor::BUTTON)
        .field("should_override_id", &NinePatchPanel::should_override_id, false)
        .base<eng::NinePatchRect>();
}

ENG_DEFINE_CLASS(NinePatchSlider, "NinePatchSlider") {
    // Unlike the panel's set_by_id, the three palette slots go through setters. They are applied
    // first, then the override flag, then the explicit colours, so each setter runs while the
    // entries below it still hold their earlier values. A setter must not count on a later entry
    // being final.
    c.property("track_color_id", &NinePatchSlider::get_track_color_id, &NinePatchSlider::set_track_color_id,
               UiColor::MENU_INNER)
        .property("fill_color_id", &NinePatchSlider::get_fill_color_id, &NinePatchSlider::set_fill_color_id,
                  UiColor::ACCENT)
        .property("grabber_color_id", &NinePatchSlider::get_grabber_color_id,
                  &NinePatchSlider::set_grabber_color_id, UiColor::BUTTON)
        .property("should_override_ids", &NinePatchSlider::get_should_override_ids,
                  &NinePatchSlider::set_should_override_ids, false)
        .property("track_color", &NinePatchSlider::get_track_color, &NinePatchSlider::set_track_color,
                  eng::Color::hex(0x302B3BFF))
        .property("fill_color", &NinePatchSlider::get_fill_color, &NinePatchSlider::set_fill_color,
                  eng::Color::hex(0x136F63FF))
        .property("grabber_color", &NinePatchSlider::get_grabber_color, &NinePatchSlider::set_grabber_color,
                  eng::Color::hex(0x69140EFF))
        .field("focus_glow", &NinePatchSlider::focus_glow, true)
        .base<eng::HSlider>();
}

ENG_DEFINE_CLASS(NinePatchLineEdit, "NinePatchLineEdit") {
    c.property("color_to_use", &NinePatchLineEdit::get_color_to_use, &NinePatchLineEdit::set_color_to_use,
               eng::Color::hex(0x69140EFF))
        .property(
            "font_size_id", [](const NinePatchLineEdit& s) { return s.font_size_id; },
            [](NinePatchLineEdit& s, FontGlob::FontSize size) {
                // Only stores the size, with no apply step like the button's, so a change made
                // through this property restyles nothing by itself.
                if (is_font_size(size)) s.font_size_id = size;
            },
            FontGlob::XX_MINI)
        .base<eng::LineEdit>();
}

ENG_DEFINE_CLASS(QuibTextLabel, "QuibTextLabel") {
    // The size is set before shrink_to_fit and fit_width, so set_font_size_id cannot count on
    // either flag from the scene yet. Both flags are plain fields, and assigning them triggers no
    // new fit.
    c.property(
         "font_size_id", &QuibTextLabel::get_font_size_id,
         [](QuibTextLabel& s, FontGlob::FontSize size) {
             if (is_font_size(size)) s.set_font_size_id(size);
         },
         FontGlob::XX_MINI)
        .field("shrink_to_fit", &QuibTextLabel::shrink_to_fit, false)
        .field("fit_width", &QuibTextLabel::fit_width, false)
        .base<eng::RichTextLabel>();
}

// The glyphs' figures and skins follow from their own fields; the sprite's fields come after.
ENG_DEFINE_CLASS(InputKey, "InputKey") {
    // The skin name is written straight to the field, without the figure switch and intro that
    // set_from_string starts. close_after_glow and free_on_deinit are not registered, so they are
    // set from code, as KeyControlNode does with the latter. The defaults repeat the initialisers
    // in input_key.h, and a change to one belongs in both.
    c.field("key_skin_name", &InputKey::key_skin_name, std::string("a"))
        .field("skip_init", &InputKey::skip_init, false)
        .field("should_idle", &InputKey::should_idle, false)
        .field("should_glow", &InputKey::should_glow, false)
        .base<eng::SkeletalSprite>();
}

ENG_DEFINE_CLASS(InputMouse, "InputMouse") {
    // The setter only stores the button. InputMouse reads it in _ready, so the value has to be
    // applied before the node becomes ready.
    c.property(
         "mouse_to_use", [](const InputMouse& s) { return s.mouse_to_use; },
         [](InputMouse& s, InputMouse::Mice mice) {
             // The enum runs from 0 to 2, so a 3 in a scene is ignored and the earlier button
             // stays.
             if (mice >= InputMouse::LEFT && mice <= InputMouse::RIGHT) s.mouse_to_use = mice;
         },
         InputMouse::LEFT)
        .base<eng::SkeletalSprite>();
}

ENG_DEFINE_CLASS(ModalPopup, "ModalPopup") {
    // modal_enabled comes after the two closing flags and the backdrop colour, so
    // set_modal_enabled finds them already set. open and close are registered by name as well,
    // which lets them be reached without the C++ type; renaming either string breaks such uses.
    c.field("close_on_backdrop_click", &ModalPopup::close_on_backdrop_click, true)
        .field("close_on_ui_cancel", &ModalPopup::close_on_ui_cancel, true)
        .field("backdrop_color", &ModalPopup::backdrop_color, eng::Color(0, 0, 0, 0.5))
        .property("modal_enabled", &ModalPopup::is_modal_enabled, &ModalPopup::set_modal_enabled, true)
        .method("open", &ModalPopup::open)
        .method("close", &ModalPopup::close)
        .base<eng::Control>();
}

ENG_DEFINE_CLASS(PaletteRect, "PaletteRect") {
    c.field("set_by_id", &PaletteRect::set_by_id, UiColor::MENU_INNER).base<eng::ColorRect>();
}

ENG_DEFINE_CLASS(QuibLineVariant, "QuibLineVariant") {
    c.field("design_width", &QuibLineVariant::design_width, 3.0)
        .field("design_length", &QuibLineVariant::design_length, 30.0)
        .field("texture", &QuibLineVariant::texture)
        .base<eng::Resource>();
}

// The variants come last: assigning them picks the texture for the points and width already set.
ENG_DEFINE_CLASS(QuibLine2D, "QuibLine2D") {
    // The variants' pick comes after an explicit texture, so where a scene gives both, the pick is
    // the later one. This class names no base, so no inherited fields follow the variants.
    c.property("points", &QuibLine2D::get_points, &QuibLine2D::set_points)
        .property("width", &QuibLine2D::get_width, &QuibLine2D::set_width, 10.0)
        .property("texture", &QuibLine2D::get_texture, &QuibLine2D::set_texture)
        .field("texture_mode", &QuibLine2D::texture_mode, QuibLine2D::TextureMode::STRETCH)
        .field("texture_repeat", &QuibLine2D::texture_repeat, false)
        .field("default_color", &QuibLine2D::default_color, eng::Color(1, 1, 1, 1))
        .property("variants", &QuibLine2D::get_variants, &QuibLine2D::set_variants);
}

}  // namespace quib
