#pragma once

#include "engine/core/node2d.h"
#include "engine/render/texture.h"

namespace eng {

// A picture placed on the map: the whole texture or a region of it, centred on the node or with its
// top left there, optionally mirrored.
class Sprite2D : public Node2D {
public:
    std::string get_class_name() const override { return "Sprite2D"; }
    static const ClassInfo& static_class_info();

    void set_texture(TextureRef t);
    const TextureRef& get_texture() const { return texture_; }
    void set_centered(bool on);
    bool is_centered() const { return centered_; }
    void set_offset(Vector2 offset);
    Vector2 get_offset() const { return offset_; }
    void set_flip_h(bool on);
    bool is_flipped_h() const { return flip_h_; }
    void set_flip_v(bool on);
    bool is_flipped_v() const { return flip_v_; }
    // The part of the texture shown, in texels; an empty rectangle shows the whole texture.
    void set_region_rect(Rect2 region);
    Rect2 get_region_rect() const { return region_; }

    // Where the picture lies in the node's space.
    Rect2 get_rect() const;

    void _draw(Canvas& canvas) override;

private:
    TextureRef texture_;
    bool centered_ = true;
    Vector2 offset_;
    bool flip_h_ = false;
    bool flip_v_ = false;
    Rect2 region_;
};

}  // namespace eng
