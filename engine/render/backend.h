#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"

namespace eng {

class RenderTarget;

// One draw handed to a backend: vertices already in the target's design-space pixels with the item's
// modulate applied; indices index `vertices` directly.
struct DrawBatch {
    DrawKind kind = DrawKind::POLYGON;
    const Texture* texture = nullptr;
    const ShaderMaterial* material = nullptr;
    bool repeat = false;
    const Vertex* vertices = nullptr;
    size_t vertex_count = 0;
    const uint32_t* indices = nullptr;
    size_t index_count = 0;
    bool quads = false;    // the indices are two triangles (0 1 2, 0 2 3) per four vertices
    uint64_t item_id = 0;  // the canvas item that drew it
    int layer = 0;
    int z = 0;       // the item's z index inside its layer
    Color modulate;  // the item's final modulate, for inspection
    Rect2 bounds;    // of the vertices, as placed; a shader may still move them
};

// How a draw's vertices reach the screen from the item's own: moved by the transform (x' = a x + b y
// + c, y' = d x + e y + f), shifted by (dx, dy) when `shift`, and tinted. A backend that places them
// itself writes each vertex once, straight where it draws from.
struct VertexPlacement {
    const Vertex* source = nullptr;
    float a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
    float dx = 0, dy = 0;
    bool shift = false;
    float r = 1, g = 1, bl = 1, al = 1;
    // Bytes from one source vertex to the next. Less than a Vertex for vertices kept without their
    // custom data (only for draws without a shader): their fields up to the colour lie as a Vertex's,
    // and `place` must not be used on them.
    uint32_t stride = sizeof(Vertex);

    template <bool Shift>
    Vertex place(const Vertex& in) const {
        // Built from its parts, so a caller that reads some of them computes only those.
        float x = a * in.x + b * in.y + c;
        float y = d * in.x + e * in.y + f;
        if constexpr (Shift) {
            x += dx;
            y += dy;
        }
        return {x, y, in.u, in.v, in.r * r, in.g * g, in.b * bl, in.a * al, in.c0, in.c1, in.c2, in.c3};
    }
};

struct LightData {
    Vector2 position;                  // in the layer's design-space pixels
    const Texture* texture = nullptr;  // empty: a soft round falloff
    Color color;
    double energy = 1.0;
    double radius = 128.0;  // half the light's drawn size in pixels
};

struct FrameInfo {
    Vector2 design_size{1408, 792};
    Vector2i window_size{1408, 792};
    Rect2 viewport;  // where the design area lands in the window (aspect kept)
    Color clear_color{0, 0, 0, 1};
    double time = 0.0;  // seconds, for animated shaders
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void begin_frame(const FrameInfo& info) = 0;
    virtual void end_frame() = 0;

    // Drawing between these goes to the target instead of the screen.
    virtual void begin_target(RenderTarget& target, Color clear_color) = 0;
    virtual void end_target(RenderTarget& target) = 0;

    // A layer lit by lights over an ambient modulation; unlit layers skip these.
    virtual void begin_lit_layer(Color ambient) = 0;
    virtual void end_lit_layer(const std::vector<LightData>& lights) = 0;

    virtual void draw(const DrawBatch& batch) = 0;
    // The same draw with its vertices still to be placed by `how` (`batch.vertices` and
    // `batch.bounds` unset). False when this backend takes placed vertices only; the caller then
    // measures them and uses `draw`.
    virtual bool draw_placed(const DrawBatch& batch, const VertexPlacement& how) {
        (void)batch;
        (void)how;
        return false;
    }

    // The target's pixels as last drawn (top row first); empty when never drawn.
    virtual Image read_target(RenderTarget& target) = 0;
    // The whole window as last drawn.
    virtual Image read_screen() = 0;
    virtual void release_target(RenderTarget& target) = 0;

    // 0, 2, 4 or 8 samples.
    virtual void set_msaa(int samples) = 0;
    virtual int get_msaa() const = 0;

    virtual bool is_headless() const = 0;
};

// The process's active backend, used by render targets to read back their pixels.
RenderBackend* get_active_backend();
void set_active_backend(RenderBackend* backend);

}  // namespace eng
