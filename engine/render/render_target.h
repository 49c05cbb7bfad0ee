#pragma once

#include "engine/core/node.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace eng {

// An off-screen view: the canvas items below it draw into its texture instead of the screen, in
// their own layers, with the view's top-left as the origin. Its picture can be read back after it
// has been drawn.
class RenderTarget : public Node {
public:
    enum class UpdateMode { DISABLED, ONCE, ALWAYS };

    explicit RenderTarget(Vector2i size = {64, 64});
    ~RenderTarget() override;
    std::string get_class_name() const override { return "RenderTarget"; }
    static const ClassInfo& static_class_info();

    // Sizes are clamped to 1..8192 pixels a side.
    void set_size(Vector2i size);
    Vector2i get_size() const { return size_; }
    void set_clear_color(Color c) { clear_color_ = c; }
    Color get_clear_color() const { return clear_color_; }
    // ONCE draws at the next frame and then goes back to DISABLED.
    void set_update_mode(UpdateMode mode) { update_mode_ = mode; }
    UpdateMode get_update_mode() const { return update_mode_; }

    // Usable in draw commands of other items; shows the last drawn picture.
    const TextureRef& get_texture() const { return texture_; }
    // The picture as last drawn, top row first; empty before the first draw or without a backend.
    Image get_image();
    // Frames in which this view was drawn.
    uint64_t get_frames_drawn() const { return frames_drawn_; }

    // Renderer bookkeeping.
    void mark_drawn();
    uint32_t gpu_framebuffer = 0;
    Vector2i gpu_size;

private:
    Vector2i size_;
    Color clear_color_{0, 0, 0, 0};
    UpdateMode update_mode_ = UpdateMode::ALWAYS;
    TextureRef texture_;
    uint64_t frames_drawn_ = 0;
};

}  // namespace eng
