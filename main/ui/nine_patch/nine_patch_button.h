#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "main/ui/font_glob.h"
#include "main/ui/ui_glob.h"

namespace eng {
class ColorRect;
class Label;
class NinePatchRect;
}  // namespace eng

namespace quib {

// The game's standard button: a cream frame over a rectangle tinted from a palette slot, its text in the
// nine-patch font of its size, and a looping colour glow on the frame while it holds the focus.
class NinePatchButton : public eng::Button {
    ENG_CLASS(NinePatchButton)
public:
    static constexpr const char* DefaultText = "DEFAULTSTR";
    static constexpr double FOCUS_STEP_TIME = 0.55;
    static constexpr double FOCUS_RETURN_TIME = 0.25;
    using GlowColors = std::array<eng::Color, 3>;
    static GlowColors FOCUS_PALETTES(UiColor slot);

    NinePatchButton();
    ~NinePatchButton() override;
    std::string get_class_name() const override { return "NinePatchButton"; }

    // "DEFAULTSTR" stands for no label of its own: the text the button was built with stays.
    void set_button_text(std::string text);
    const std::string& get_button_text() const { return button_text_; }
    // Copies button_text into the shown text.
    void set_button_label_text();

    UiColor set_by_id = UiColor::BUTTON_INFO;
    bool should_override_id = false;
    void set_color_to_use(eng::Color colour);
    eng::Color get_color_to_use() const { return color_to_use_; }
    FontGlob::FontSize font_size_id = FontGlob::XX_MINI;
    void set_rect_visible(bool on);
    // A see-through button kept as a click zone: it still takes presses and focus but draws nothing,
    // where its frame, rectangle and text would cost the driver without changing a pixel.
    void hide_look();
    bool is_rect_visible() const { return rect_visible_; }
    // Applies the size at once (the ready step applies it too).
    void apply_font_size();

    eng::ColorRect* color_rect() const { return color_rect_; }
    eng::NinePatchRect* frame() const { return frame_; }
    eng::Label* text_label() const { return label_; }
    bool is_glowing() const { return glow_ && glow_->is_valid(); }

    std::span<const std::string_view> theme_types() const override;
    void _draw_control(eng::Canvas&) override;
    eng::Vector2 _get_minimum_size() const override;

protected:
    void _ready() override;
    void _focus_changed(bool on) override;
    void _hover_changed(bool on) override;
    void _theme_changed() override;

private:
    void on_focus_entered();
    void return_glow();
    void on_palette_changed();
    void refresh_look();

    std::string button_text_ = DefaultText;
    eng::Color color_to_use_ = eng::Color::hex(0x69140EFF);
    bool rect_visible_ = true;
    eng::ColorRect* color_rect_ = nullptr;
    eng::NinePatchRect* frame_ = nullptr;
    eng::Label* label_ = nullptr;
    std::shared_ptr<eng::Tween> glow_;
    std::shared_ptr<eng::Tween> glow_return_;
};

}  // namespace quib
