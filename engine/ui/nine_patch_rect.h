#pragma once

#include "engine/ui/control.h"
#include "engine/ui/style_box.h"

namespace eng {

// A texture region drawn as a nine-patch across the control: the margins' corners keep their
// size, edges and centre stretch or tile. Tinted through self-modulate.
class NinePatchRect : public Control {
    ENG_CLASS(NinePatchRect)
public:
    NinePatchRect() { set_mouse_filter(MouseFilter::IGNORE); }
    std::string get_class_name() const override { return "NinePatchRect"; }

    void set_texture(TextureRef t);
    const TextureRef& get_texture() const { return texture_; }
    void set_region_rect(Rect2 r);
    Rect2 get_region_rect() const { return region_; }
    void set_patch_margin(Side side, double v);
    double get_patch_margin(Side side) const;
    void set_patch_margins(NinePatchMargins m);
    void set_draw_center(bool on);
    bool is_draw_center_enabled() const { return draw_center_; }
    void set_h_axis_stretch_mode(AxisStretch m);
    AxisStretch get_h_axis_stretch_mode() const { return h_mode_; }
    void set_v_axis_stretch_mode(AxisStretch m);
    AxisStretch get_v_axis_stretch_mode() const { return v_mode_; }

    Vector2 _get_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

private:
    TextureRef texture_;
    Rect2 region_;
    NinePatchMargins margins_;
    AxisStretch h_mode_ = AxisStretch::STRETCH;
    AxisStretch v_mode_ = AxisStretch::STRETCH;
    bool draw_center_ = true;
};

}  // namespace eng
