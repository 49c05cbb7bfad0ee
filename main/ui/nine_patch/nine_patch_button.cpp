/*
 * Composes the button from three children, tint rectangle, frame and label, and replaces the base
 * class's own drawing with them. Text, colour and rectangle visibility set before the button
 * enters the tree are only stored; _ready() then applies them. After that, hover, theme changes
 * and redraws all lead to refresh_look(), which derives the look from the draw mode. Focus is
 * handled apart from this, by two tweens on the frame's modulation of which one at most runs at a
 * time.
 */
#include "main/ui/nine_patch/nine_patch_button.h"

#include <cstdio>

#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/nine_patch_rect.h"
#include "main/ui/nine_patch/nine_patch_art.h"

namespace quib {

namespace {

// Static storage matters here: theme_types() returns a span over this array.
constexpr std::string_view NinePatchButtonTypes[] = {"NinePatchButton", "Button"};
constexpr eng::Color White{1, 1, 1, 1};
// The tint sits inside the frame's rim so the rounded corners stay clean.
constexpr double RectInset = 3.0;

// Clamping keeps each channel to two digits, so eight digits and the terminator fill the buffer. A
// channel of 0.5 becomes 127.5, rounds to 128 and prints as 80.
std::string rgba_hex(eng::Color c) {
    auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    char out[9];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return out;
}

}  // namespace

NinePatchButton::GlowColors NinePatchButton::FOCUS_PALETTES(UiColor slot) {
    // Appends an opaque alpha byte: 0xFFD147 becomes 0xFFD147FF.
    auto rgb = [](uint32_t hex) { return eng::Color::hex((hex << 8) | 0xFF); };
    switch (slot) {
        case UiColor::BUTTON_ACCEPT: return {rgb(0xE0FFC8), rgb(0xB8FF96), rgb(0xFFFFE0)};
        case UiColor::BUTTON_NEUTRAL: return {rgb(0xC8E0FF), rgb(0x96B8FF), rgb(0xE0F0FF)};
        // BUTTON_CANCEL, BUTTON_INFO and every other slot glow gold, amber and cream.
        default: return {rgb(0xFFD147), rgb(0xFF8C1A), rgb(0xFFEDCC)};
    }
}

NinePatchButton::NinePatchButton() {
    set_theme(UiGlob::get().main_theme());
    // The order of creation is the order of drawing: tint, then frame, then text on top.
    color_rect_ = nine_patch_art::add_tint_rect(*this, RectInset, color_to_use_);
    frame_ =
        nine_patch_art::add_frame(*this, "NinePatchRect", nine_patch_art::load(nine_patch_art::ButtonFrame),
                                  nine_patch_art::ButtonMargins);
    label_ = create_child<eng::Label>();
    label_->set_name("Label");
    label_->set_mouse_filter(eng::MouseFilter::IGNORE);
    label_->set_anchors_preset(eng::LayoutPreset::FULL_RECT, true);
    label_->set_horizontal_alignment(eng::HAlign::CENTER);
    label_->set_vertical_alignment(eng::VAlign::CENTER);
    label_->add_theme_color_override("font_outline_color",
                                     UiGlob::get().get_font_color_from_enum(FontColor::OUTLINE));
    label_->add_theme_constant_override("outline_size", 3);
    apply_font_size();
}

// A tween is shared and could outlive the button, so both are stopped before the frame they write
// to is destroyed.
NinePatchButton::~NinePatchButton() {
    if (glow_) glow_->kill();
    if (glow_return_) glow_return_->kill();
}

std::span<const std::string_view> NinePatchButton::theme_types() const { return NinePatchButtonTypes; }

eng::Vector2 NinePatchButton::_get_minimum_size() const {
    eng::Vector2 text = Button::_get_minimum_size();
    // Adds the left margin twice, 20 in all, to the width. The height has a floor of 28: text 15
    // high gives 23 and is raised to 28, while 24 gives 32.
    return {text.x + 2 * nine_patch_art::ButtonMargins.left, std::max(text.y + 8, 28.0)};
}

void NinePatchButton::set_button_text(std::string text) {
    button_text_ = std::move(text);
    if (is_inside_tree()) set_button_label_text();
}

void NinePatchButton::set_button_label_text() {
    // The base text feeds the minimum size, while the label is what gets drawn, so both must
    // change together.
    set_text(button_text_);
    label_->set_text(button_text_);
}

void NinePatchButton::set_color_to_use(eng::Color colour) {
    color_to_use_ = colour;
    if (is_inside_tree()) color_rect_->set_self_modulate(colour);
}

void NinePatchButton::hide_look() {
    // Goes through the stored flag because _ready() sets the rectangle's visibility from it;
    // hiding the rectangle directly would be undone there.
    set_rect_visible(false);
    frame_->hide();
    label_->hide();
}

void NinePatchButton::set_rect_visible(bool on) {
    rect_visible_ = on;
    if (is_inside_tree()) color_rect_->set_visible(on);
}

void NinePatchButton::apply_font_size() {
    // Set on the button for measuring and on the label for drawing; a mismatch would size the
    // button for the wrong text.
    const eng::FontRef& font = FontGlob::get().NpbVariations(font_size_id);
    const int size = FontGlob::pixel_size(font_size_id);
    add_theme_font_override("font", font);
    add_theme_font_size_override("font_size", size);
    label_->add_theme_font_override("font", font);
    label_->add_theme_font_size_override("font_size", size);
}

void NinePatchButton::_ready() {
    apply_font_size();
    if (button_text_ != DefaultText) {
        set_button_label_text();
    } else {
        label_->set_text(get_text());
    }
    // Without the override flag the palette slot replaces any colour set earlier, and palette
    // changes are followed below. The flag therefore has to be set before the button is ready.
    if (!should_override_id) color_to_use_ = UiGlob::get().get_color_from_enum(set_by_id);
    // Compared at eight bits a channel, so differences too small to show do not cause a write.
    if (rgba_hex(color_rect_->get_self_modulate()) != rgba_hex(color_to_use_))
        color_rect_->set_self_modulate(color_to_use_);
    color_rect_->set_visible(rect_visible_);
    if (!should_override_id)
        UiGlob::get().palette_changed.connect(this, &NinePatchButton::on_palette_changed);
    refresh_look();
}

void NinePatchButton::on_palette_changed() { set_color_to_use(UiGlob::get().get_color_from_enum(set_by_id)); }

void NinePatchButton::_focus_changed(bool on) {
    Button::_focus_changed(on);
    if (on) {
        on_focus_entered();
    } else {
        return_glow();
    }
}

void NinePatchButton::on_focus_entered() {
    // A disabled button gets no glow even when it receives focus.
    if (is_disabled()) return;
    if (glow_) glow_->kill();
    // Both tweens write the frame's modulation, so the fade back must stop before the glow starts.
    if (glow_return_) glow_return_->kill();
    const GlowColors colours = FOCUS_PALETTES(set_by_id);
    glow_ = create_tween();
    glow_->set_loops(0).set_trans(eng::TransitionType::SINE).set_ease(eng::EaseType::IN_OUT);
    // Three steps of 0.55 s make one round of 1.65 s.
    for (const eng::Color& c : colours)
        glow_->tween_property(frame_, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate, c,
                              FOCUS_STEP_TIME);
}

void NinePatchButton::return_glow() {
    if (glow_) glow_->kill();
    // Dropping the pointer makes is_glowing() false at once, while the frame is still fading back
    // to white.
    glow_.reset();
    if (glow_return_) glow_return_->kill();
    glow_return_ = create_tween();
    glow_return_->set_trans(eng::TransitionType::SINE).set_ease(eng::EaseType::IN_OUT);
    glow_return_->tween_property(frame_, &eng::CanvasItem::get_modulate, &eng::CanvasItem::set_modulate,
                                 White, FOCUS_RETURN_TIME);
}

void NinePatchButton::_hover_changed(bool on) {
    Button::_hover_changed(on);
    refresh_look();
}

void NinePatchButton::_theme_changed() { refresh_look(); }

void NinePatchButton::_draw_control(eng::Canvas&) {
    // Every change of state (hover, held, toggled, disabled) redraws the button; its look follows here.
    refresh_look();
}

void NinePatchButton::refresh_look() {
    // The theme is set before the children are created, so a theme change can arrive too early.
    // The label is created last; once it exists, the other two do as well.
    if (!label_) return;
    const DrawMode mode = get_draw_mode();
    const bool down = mode == DrawMode::PRESSED || mode == DrawMode::HOVER_PRESSED;
    // Hover lifts the tint and the text, a held or toggled button sinks, a disabled one greys out. The
    // tint's colour stays in its self-modulation and the glow in the frame's modulation.
    const char* slot = mode == DrawMode::DISABLED ? "font_disabled_color"
                       : down                     ? "font_pressed_color"
                       : mode == DrawMode::HOVER  ? "font_hover_color"
                                                  : "font_color";
    label_->add_theme_color_override("font_color", get_theme_color(slot));
    // HOVER_PRESSED is tested before `down`, which covers it too and would otherwise hide its
    // lighter shade. A tint channel of 105 shows as about 134 on hover and 76 when held.
    const double shade = mode == DrawMode::DISABLED        ? 0.5
                         : mode == DrawMode::HOVER_PRESSED ? 0.82
                         : down                            ? 0.72
                         : mode == DrawMode::HOVER         ? 1.28
                                                           : 1.0;
    color_rect_->set_modulate(eng::Color(shade, shade, shade, 1.0));
    frame_->set_self_modulate(mode == DrawMode::DISABLED ? eng::Color(0.62, 0.62, 0.62, 1.0) : White);
    // Moving top and bottom by the same amount shifts the text down without changing the label's
    // height.
    const double sink = down ? 2.0 : 0.0;
    label_->set_offset(eng::Side::TOP, sink);
    label_->set_offset(eng::Side::BOTTOM, sink);
}

}  // namespace quib
