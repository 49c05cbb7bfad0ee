#pragma once

#include <memory>

#include "engine/render/backend.h"

namespace eng {

// The OpenGL 3.3 core backend. Needs a current context when created and whenever it is used; draws
// are gathered into large vertex batches by texture, material and wrap; a draw joins an earlier batch
// of its texture past others when it covers none of their draws, so the picture never changes.
class GlBackend : public RenderBackend {
public:
    GlBackend();
    ~GlBackend() override;

    // False when the context lacks what the renderer needs (the reason is logged).
    bool is_ready() const;

    void begin_frame(const FrameInfo& info) override;
    void end_frame() override;
    void begin_target(RenderTarget& target, Color clear_color) override;
    void end_target(RenderTarget& target) override;
    void begin_lit_layer(Color ambient) override;
    void end_lit_layer(const std::vector<LightData>& lights) override;
    void draw(const DrawBatch& batch) override;
    bool draw_placed(const DrawBatch& batch, const VertexPlacement& how) override;
    Image read_target(RenderTarget& target) override;
    Image read_screen() override;
    void release_target(RenderTarget& target) override;
    void set_msaa(int samples) override;
    int get_msaa() const override;
    bool is_headless() const override { return false; }

    // GPU draw calls issued in the last frame.
    int get_draw_calls() const;
    // Waits until the GPU has carried out every command so far (benchmarks time whole frames).
    void finish();

    // Builds the shader's program now so its first real use does not stall a frame.
    void warm_shader(const Shader& shader);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
