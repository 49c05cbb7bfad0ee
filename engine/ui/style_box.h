#pragma once

#include <array>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/resource.h"
#include "engine/render/canvas.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_types.h"

namespace eng {

// How a nine-patch's edges and centre fill their length.
enum class AxisStretch { STRETCH, TILE, TILE_FIT };
constexpr EnumRange<AxisStretch> enum_range(AxisStretch) {
    return {AxisStretch::STRETCH, AxisStretch::TILE_FIT};
}

// The look of a control's box: drawn into a rectangle, with content margins that keep the
// control's content off the frame. Style boxes are resources, so a theme file defines or shares them.
class StyleBox : public Resource {
    ENG_CLASS(StyleBox)
public:
    // A negative content margin falls back to the box's own (its border or texture margin).
    void set_content_margin(Side side, double value) { content_margin_[static_cast<int>(side)] = value; }
    void set_content_margin_all(double value) { content_margin_.fill(value); }
    double get_content_margin(Side side) const { return content_margin_[static_cast<int>(side)]; }
    double get_margin(Side side) const;
    // Left + right, top + bottom.
    Vector2 get_minimum_size() const;
    // Where the content starts inside the box.
    Vector2 get_offset() const { return {get_margin(Side::LEFT), get_margin(Side::TOP)}; }
    Rect2 content_rect(const Rect2& rect) const;

    virtual void draw(Canvas& canvas, const Rect2& rect) const = 0;

protected:
    virtual double style_margin(Side) const { return 0.0; }

private:
    std::array<double, 4> content_margin_{-1, -1, -1, -1};
};

using StyleBoxRef = std::shared_ptr<StyleBox>;

class StyleBoxEmpty : public StyleBox {
    ENG_CLASS(StyleBoxEmpty)
public:
    void draw(Canvas&, const Rect2&) const override {}
};

// A filled box with rounded corners, a border and a soft shadow.
class StyleBoxFlat : public StyleBox {
    ENG_CLASS(StyleBoxFlat)
public:
    Color bg_color{0.6, 0.6, 0.6, 1};
    Color border_color{0.8, 0.8, 0.8, 1};
    std::array<double, 4> border_width{0, 0, 0, 0};  // by Side
    // Top left, top right, bottom right, bottom left.
    std::array<double, 4> corner_radius{0, 0, 0, 0};
    int corner_detail = 8;
    Color shadow_color{0, 0, 0, 0.6};
    double shadow_size = 0;
    Vector2 shadow_offset;
    // Grows the drawn box past the control's rectangle without moving its content.
    std::array<double, 4> expand_margin{0, 0, 0, 0};
    bool draw_center = true;
    bool anti_aliased = true;

    void set_border_width_all(double w) { border_width.fill(w); }
    void set_corner_radius_all(double r) { corner_radius.fill(r); }
    void draw(Canvas& canvas, const Rect2& rect) const override;

protected:
    double style_margin(Side side) const override { return border_width[static_cast<int>(side)]; }
};

// A texture drawn as a nine-patch: corners kept, edges and centre stretched or tiled.
class StyleBoxTexture : public StyleBox {
    ENG_CLASS(StyleBoxTexture)
public:
    TextureRef texture;
    Rect2 region_rect;  // empty: the whole texture
    NinePatchMargins texture_margin;
    std::array<double, 4> expand_margin{0, 0, 0, 0};
    AxisStretch axis_stretch_horizontal = AxisStretch::STRETCH;
    AxisStretch axis_stretch_vertical = AxisStretch::STRETCH;
    Color modulate_color;
    bool draw_center = true;

    void draw(Canvas& canvas, const Rect2& rect) const override;

protected:
    double style_margin(Side side) const override;
};

// Draws `src` of the texture (empty: all of it) into `rect` keeping the margins' corners; edges
// and centre stretch or tile per axis.
void draw_nine_patch_box(Canvas& canvas, const TextureRef& texture, const Rect2& rect, Rect2 src,
                         const NinePatchMargins& margins, AxisStretch horizontal, AxisStretch vertical,
                         bool draw_center, Color modulate);

}  // namespace eng
