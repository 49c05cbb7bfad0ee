#pragma once

#include <string>

#include "engine/ui/nine_patch_rect.h"
#include "main/ui/ui_glob.h"

namespace eng {
class ColorRect;
}

namespace quib {

// The framed, tinted panel behind menus, pop-ups, cards and unit widgets; its tint follows a palette
// slot unless overridden.
class NinePatchPanel : public eng::NinePatchRect {
    ENG_CLASS(NinePatchPanel)
public:
    NinePatchPanel();
    std::string get_class_name() const override { return "NinePatchPanel"; }

    void set_color(eng::Color colour);
    eng::Color get_color() const { return color_; }
    void set_rect_visible(bool on);
    bool is_rect_visible() const { return rect_visible_; }
    UiColor set_by_id = UiColor::BUTTON;
    bool should_override_id = false;

    // Tints at once without touching `color`; the next palette change recolours from the slot.
    void change_color(eng::Color colour);

    eng::ColorRect* color_rect() const { return color_rect_; }
    eng::NinePatchRect* frame() const { return frame_; }

    // The frame is drawn by a child above the tint, so the panel itself draws nothing.
    void _draw_control(eng::Canvas&) override {}

protected:
    void _ready() override;

private:
    void on_palette_changed();

    eng::Color color_ = eng::Color::hex(0x5E1815FF);
    bool rect_visible_ = true;
    eng::ColorRect* color_rect_ = nullptr;
    eng::NinePatchRect* frame_ = nullptr;
};

}  // namespace quib
