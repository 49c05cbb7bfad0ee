/*
 * Turns a frame of draw batches into OpenGL calls. The constructor builds the GL objects and sets
 * `ready` last; most methods test it and do nothing without it. A frame runs from begin_frame,
 * which picks the surface to draw into and starts the pass stack, through draws that wait in the
 * batch queue, to end_frame, which flushes the queue and copies an off-screen picture to the
 * window. begin_target and end_target push and pop passes in between, and the queue is flushed at
 * every such switch, so waiting draws land in the surface they were meant for.
 */
#include "engine/render/gl_backend.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/gl_backend_impl.h"
#include "engine/render/texture_atlas.h"

namespace eng {

GlBackend::GlBackend() : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    // epoxy gives the version as ten times the major number plus the minor, so 3.3 is 33. An
    // OpenGL ES context passes from 3.0. On this return, or when a program below fails to build,
    // `ready` stays false.
    if (epoxy_gl_version() < (epoxy_is_desktop_gl() ? 33 : 30)) {
        log_error(strf("[Render] OpenGL 3.3 is needed, the context offers %d.%d", epoxy_gl_version() / 10,
                       epoxy_gl_version() % 10));
        return;
    }
    // Empty bodies give the plain canvas program. program_for also falls back to it for a material
    // whose shader does not build.
    m.base = m.build("canvas", "", "");
    m.composite.id = build_light_composite();
    if (!m.base.id || !m.composite.id) return;

    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    // The element buffer binding belongs to the bound vertex array, whereas the array buffer
    // binding is captured by each glVertexAttribPointer call. The vertex array must therefore be
    // bound before either.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    auto attr = [](GLuint index, int size, size_t stride, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<void*>(offset));
    };
    attr(0, 2, sizeof(Vertex), offsetof(Vertex, x));
    attr(1, 2, sizeof(Vertex), offsetof(Vertex, u));
    attr(2, 4, sizeof(Vertex), offsetof(Vertex, r));
    attr(3, 4, sizeof(Vertex), offsetof(Vertex, c0));
    // Without the custom data the shaders read zeros for it.
    glGenVertexArrays(1, &m.compact_vao);
    glBindVertexArray(m.compact_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    attr(0, 2, sizeof(CompactVertex), offsetof(CompactVertex, x));
    attr(1, 2, sizeof(CompactVertex), offsetof(CompactVertex, u));
    attr(2, 4, sizeof(CompactVertex), offsetof(CompactVertex, r));
    // A disabled attribute takes the context's current value, which no vertex array stores.
    // Attribute 3 is not enabled in compact_vao, so this one call serves every compact draw.
    glVertexAttrib4f(3, 0, 0, 0, 0);
    // Only the name is made here; ensure_quad_indices fills the buffer when the first quads are
    // drawn.
    glGenBuffers(1, &m.quad_ebo);

    glGenVertexArrays(1, &m.quad_vao);
    glBindVertexArray(m.quad_vao);
    glGenBuffers(1, &m.quad_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.quad_vbo);
    // Corners in clip space, ordered for the four-vertex triangle strip that draw_quad_ndc draws.
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);

    // texture_handle answers with the white pixel for a batch without a texture, and with the
    // clear one for a texture that has no pixels yet.
    const uint8_t white_px[4] = {255, 255, 255, 255};
    glGenTextures(1, &m.white);
    glBindTexture(GL_TEXTURE_2D, m.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white_px);
    const uint8_t clear_px[4] = {0, 0, 0, 0};
    glGenTextures(1, &m.clear);
    glBindTexture(GL_TEXTURE_2D, m.clear);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear_px);

    // A soft round light for lights without a texture of their own.
    constexpr int N = 128;
    std::vector<uint8_t> fall(N * N * 4);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Pixel centres map to -1..1 on both axes. The distance is capped at 1, so the corners
            // outside the circle get alpha 0. Halfway out, d = 0.5 gives v = 0.25 and an alpha of
            // 64.
            double dx = (x + 0.5) / N * 2 - 1, dy = (y + 0.5) / N * 2 - 1;
            double d = std::min(1.0, std::sqrt(dx * dx + dy * dy));
            double v = (1.0 - d) * (1.0 - d);
            uint8_t b = static_cast<uint8_t>(v * 255.0 + 0.5);
            uint8_t* p = &fall[(y * N + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = b;
        }
    glGenTextures(1, &m.falloff);
    glBindTexture(GL_TEXTURE_2D, m.falloff);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, N, N, 0, GL_RGBA, GL_UNSIGNED_BYTE, fall.data());

    glGenSamplers(4, m.samplers);
    // The index is 2 for nearest plus 1 for repeat, so sampler 3 is nearest and repeating. issue
    // picks its sampler with the same sum, so the two must change together.
    for (int i = 0; i < 4; ++i) {
        bool nearest = i >= 2, repeat = i % 2 == 1;
        glSamplerParameteri(m.samplers[i], GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
        glSamplerParameteri(m.samplers[i], GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
        glSamplerParameteri(m.samplers[i], GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glSamplerParameteri(m.samplers[i], GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
    m.ready = true;
}

GlBackend::~GlBackend() {
    Impl& m = *impl_;
    if (!m.ready) return;
    for (auto& [t, s] : m.targets) s.release();
    m.screen_msaa.release();
    m.design_msaa.release();
    m.design_plain.release();
    for (auto& [key, set] : m.lit_sets) {
        set.scene.release();
        set.light.release();
        set.resolved.release();
    }
    for (auto& [id, p] : m.shader_programs) glDeleteProgram(p.id);
    glDeleteProgram(m.base.id);
    glDeleteProgram(m.composite.id);
    if (m.frame_fence) glDeleteSync(m.frame_fence);
    glDeleteSamplers(4, m.samplers);
    glDeleteTextures(1, &m.white);
    glDeleteTextures(1, &m.clear);
    glDeleteTextures(1, &m.falloff);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteBuffers(1, &m.quad_ebo);
    glDeleteVertexArrays(1, &m.compact_vao);
    glDeleteBuffers(1, &m.quad_vbo);
    glDeleteVertexArrays(1, &m.vao);
    glDeleteVertexArrays(1, &m.quad_vao);
}

bool GlBackend::is_ready() const { return impl_->ready; }

// Rounds down to 8, 4, 2 or 0 samples: 6 becomes 4 and 1 becomes 0. Change it between frames, as
// begin_frame chooses its surface by this value and end_frame reads it again to decide on the
// resolve.
void GlBackend::set_msaa(int samples) {
    int allowed = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
    if (allowed > 0) {
        GLint max_samples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
        if (max_samples < allowed) {
            log_warning(
                strf("[Render] %dx anti-aliasing is not offered here; using %dx", allowed, max_samples));
            allowed = max_samples >= 8 ? 8 : max_samples >= 4 ? 4 : max_samples >= 2 ? 2 : 0;
        }
    }
    impl_->msaa = allowed;
}

int GlBackend::get_msaa() const { return impl_->msaa; }
// The count is copied at end_frame, so during a frame this still answers for the one before.
int GlBackend::get_draw_calls() const { return impl_->last_draw_calls; }

// Waits for commands already given to GL. Draws still in the batch queue are not among them; after
// end_frame none are left there.
void GlBackend::finish() {
    if (impl_->ready) glFinish();
}

void GlBackend::warm_shader(const Shader& shader) {
    if (!impl_->ready) return;
    auto it = impl_->shader_programs.find(shader.get_id());
    if (it != impl_->shader_programs.end()) return;
    // A failed build is remembered by shader id, so program_for uses the plain program instead of
    // trying to build again in the middle of a frame.
    GlProgram p = impl_->build(shader.get_name(), shader.get_fragment(), shader.get_vertex());
    if (p.id)
        impl_->shader_programs.emplace(shader.get_id(), std::move(p));
    else
        impl_->failed_shaders[shader.get_id()] = true;
}

void GlBackend::begin_frame(const FrameInfo& info) {
    Impl& m = *impl_;
    m.frame = info;
    m.draw_calls = 0;
    if (!m.ready) return;
    if (m.frame_fence) glDeleteSync(m.frame_fence);
    // The new fence stands behind everything issued so far, so the old one is no longer needed.
    // stream_place waits on it before it starts over at the front of a buffer.
    m.frame_fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // stream_place goes round to the front only when the new data fits before this mark: with the
    // mark at 60, a draw of 20 may go there, while one of 70 makes the buffer take fresh storage.
    m.vbo_frame_start = m.vbo_used;
    m.ebo_frame_start = m.ebo_used;
    m.vbo_wrapped = m.ebo_wrapped = false;
    // Frames stream on after one another round the same buffer storage, never writing where an
    // earlier draw reads. Released textures of other (earlier) contexts went with their context.
    for (const ReleasedGpuTexture& r : take_released_gpu_textures())
        if (r.owner == m.id) glDeleteTextures(1, &r.handle);
    int ww = static_cast<int>(info.window_size.x), wh = static_cast<int>(info.window_size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one so that coverage adds up: half over half gives 0.5 +
    // 0.5 * 0.5 = 0.75. With the colour factors it would come out as 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GlPass pass;
    pass.width = ww;
    pass.height = wh;
    pass.design = info.design_size;
    pass.vp_x = static_cast<int>(info.viewport.position.x);
    pass.vp_w = static_cast<int>(info.viewport.size.x + 0.5);
    pass.vp_h = static_cast<int>(info.viewport.size.y + 0.5);
    // The viewport is given from the top of the window, but GL counts from the bottom. In a window
    // 600 high, a viewport 500 high starting at 20 gets y = 600 - 20 - 500 = 80.
    pass.vp_y = wh - static_cast<int>(info.viewport.position.y) - pass.vp_h;
    // Kept apart from the pass, whose size and viewport are replaced below when the design surface
    // is used. end_frame needs the window's rectangle to place the shrunken picture.
    m.screen_w = ww;
    m.screen_h = wh;
    m.screen_x = pass.vp_x;
    m.screen_y = pass.vp_y;
    m.screen_vw = pass.vp_w;
    m.screen_vh = pass.vp_h;
    int dw = static_cast<int>(info.design_size.x + 0.5), dh = static_cast<int>(info.design_size.y + 0.5);
    m.downscaled = false;
    // A minimised window has no pixels: nothing is drawn and no surface is made for it.
    bool has_pixels = ww > 0 && wh > 0;
    if (has_pixels && pass.vp_w < dw && dw > 0 && dh > 0) {
        GlSurface& design = m.msaa > 0 ? m.design_msaa : m.design_plain;
        // When the surface cannot be had, `downscaled` stays false and the frame is drawn at
        // window size instead.
        if (design.ensure(dw, dh, m.msaa, GL_RGBA8)) {
            m.downscaled = true;
            pass.fbo = design.fbo;
            pass.width = pass.vp_w = ww = dw;
            pass.height = pass.vp_h = wh = dh;
            pass.vp_x = pass.vp_y = 0;
        }
    }
    // Without this surface the pass keeps framebuffer 0: draws go straight to the window and
    // end_frame has nothing to copy.
    if (has_pixels && !m.downscaled && m.msaa > 0 && m.screen_msaa.ensure(ww, wh, m.msaa, GL_RGBA8))
        pass.fbo = m.screen_msaa.fbo;
    m.passes.clear();
    m.passes.push_back(pass);
    m.queue.set_area(pass.design);
    glBindFramebuffer(GL_FRAMEBUFFER, pass.fbo);
    // Bars outside the design area stay black; the design area gets the clear colour. Without bars
    // the window is cleared once.
    glViewport(0, 0, ww, wh);
    glDisable(GL_SCISSOR_TEST);
    // A downscaled pass fills its whole surface, so it has no bars here; end_frame blackens the
    // window around it.
    const bool bars = pass.vp_x > 0 || pass.vp_y > 0 || pass.vp_w < ww || pass.vp_h < wh;
    if (bars) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // glClear ignores the viewport and obeys the scissor, so the scissor is what keeps the
        // clear colour off the bars.
        glEnable(GL_SCISSOR_TEST);
        glScissor(pass.vp_x, pass.vp_y, pass.vp_w, pass.vp_h);
    }
    const Color& c = info.clear_color;
    glClearColor(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                 static_cast<float>(c.a));
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    m.bind_pass(pass);
}

void GlBackend::end_frame() {
    Impl& m = *impl_;
    if (!m.ready) return;
    // Waiting draws must reach their surface before it is copied below.
    m.flush();
    if (m.downscaled && !m.passes.empty()) {
        const GlPass& p = m.passes.front();
        GLuint src = p.fbo;
        // GL does not scale while resolving a multisampled surface, so the samples are first
        // resolved at equal size into the plain surface, and the blit to the window then does the
        // shrinking.
        if (m.msaa > 0 && m.design_plain.ensure(p.width, p.height, 0, GL_RGBA8)) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, p.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.design_plain.fbo);
            glBlitFramebuffer(0, 0, p.width, p.height, 0, 0, p.width, p.height, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            src = m.design_plain.fbo;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, m.screen_w, m.screen_h);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
        glBlitFramebuffer(0, 0, p.width, p.height, m.screen_x, m.screen_y, m.screen_x + m.screen_vw,
                          m.screen_y + m.screen_vh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else if (!m.passes.empty() && m.passes.front().fbo != 0) {
        // Both rectangles are the same size, so this blit resolves the samples straight into the
        // window.
        const GlPass& p = m.passes.front();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, p.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, p.width, p.height, 0, 0, p.width, p.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    m.last_draw_calls = m.draw_calls;
}

// Draws go to the target's own surface until end_target. When that surface cannot be made no pass
// is pushed, and the target check in end_target then keeps the outer pass from being popped.
void GlBackend::begin_target(RenderTarget& target, Color clear) {
    Impl& m = *impl_;
    if (!m.ready) return;
    Vector2i size = target.get_size();
    GlSurface& s = m.targets[&target];
    if (!s.ensure(static_cast<int>(size.x), static_cast<int>(size.y), 0, GL_RGBA8)) return;
    target.get_texture()->gpu_handle = s.color;
    GlPass pass;
    pass.fbo = s.fbo;
    pass.width = pass.vp_w = s.width;
    pass.height = pass.vp_h = s.height;
    pass.design = Vector2(s.width, s.height);
    // The flipped projection puts the top row first in memory, which is why read_target need not
    // turn its rows over.
    pass.flip = true;
    pass.target = &target;
    // Comes before the clear, since it flushes the outer pass's draws and binds this surface;
    // glClear acts on whatever is bound.
    m.push_pass(pass);
    glClearColor(static_cast<float>(clear.r), static_cast<float>(clear.g), static_cast<float>(clear.b),
                 static_cast<float>(clear.a));
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlBackend::end_target(RenderTarget& target) {
    Impl& m = *impl_;
    // The bottom pass belongs to the frame and is never popped here. Nested targets must end in
    // the reverse of the order they began, or the call does nothing.
    if (!m.ready || m.passes.size() < 2 || m.passes.back().target != &target) return;
    m.pop_pass();
}

namespace {

// Small images draw from their shared page, so neighbouring draws of different images batch. A
// repeat needs the image's own wrapping and a shader may read the uvs as the image's own.
bool packed_place(const DrawBatch& b, TextureAtlas::Place& place) {
    // The texture test must come before locate, which is handed the dereferenced pointer. `place`
    // has meaning only when the answer is true.
    return b.texture && !b.repeat && !b.material && TextureAtlas::shared().locate(*b.texture, place);
}

}  // namespace

void GlBackend::draw(const DrawBatch& b) {
    Impl& m = *impl_;
    if (!m.ready || b.index_count == 0) return;
    // A fully faded item leaves every pixel as it was under the plain shader (a hidden button's
    // frame, spent particles): the driver is spared its triangles.
    if (!b.material && b.modulate.a <= 0) return;
    TextureAtlas::Place place;
    bool packed = packed_place(b, place);
    // A packed image is queued under its page instead of its own texture, since batches are
    // gathered by texture.
    m.queue.add(b, packed ? place.page : b.texture, packed ? &place : nullptr);
}

// Answers true on every path, also when the draw is skipped as invisible. The determinant a * e -
// b * d is the area scale: 2 by 3 gives 6 and is drawn, while a zero on either axis gives 0 and is
// dropped.
bool GlBackend::draw_placed(const DrawBatch& b, const VertexPlacement& how) {
    Impl& m = *impl_;
    if (!m.ready || b.index_count == 0) return true;
    if (!b.material && b.modulate.a <= 0) return true;
    TextureAtlas::Place place;
    bool packed = packed_place(b, place);
    // An item scaled to nothing (a popup growing from a point) lays every triangle flat: no pixel. Its
    // image is still placed on its page above, so the images after it land where they always did.
    if (!b.material && how.a * how.e - how.b * how.d == 0.0f) return true;
    m.queue.add(b, packed ? place.page : b.texture, packed ? &place : nullptr, how);
    return true;
}

Image GlBackend::read_target(RenderTarget& target) {
    Impl& m = *impl_;
    auto it = m.targets.find(&target);
    if (!m.ready || it == m.targets.end() || !it->second.fbo) return {};
    // Draws still waiting may belong to this target, so they are issued before its pixels are
    // read.
    m.flush();
    GlSurface& s = it->second;
    std::vector<uint8_t> px(static_cast<size_t>(s.width) * s.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // Puts the current pass's framebuffer back for reading; the drawing side was not touched.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.passes.empty() ? 0 : m.passes.back().fbo);
    Image img;
    img.set_data(s.width, s.height, std::move(px));
    return img;
}

// Reads the window's back buffer without flushing, so call it after end_frame, which brings an
// off-screen picture there, and before the buffers are swapped, after which the contents are
// undefined.
Image GlBackend::read_screen() {
    Impl& m = *impl_;
    if (!m.ready) return {};
    int w = static_cast<int>(m.frame.window_size.x), h = static_cast<int>(m.frame.window_size.y);
    if (w <= 0 || h <= 0) return {};
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    Image img;
    img.set_data(w, h, std::move(px));
    // GL returns the bottom row first, while images here start at the top.
    img.flip_rows();
    // The window has no use for transparency in a screenshot.
    for (size_t i = 3; i < img.data().size(); i += 4) img.data_mut()[i] = 255;
    return img;
}

void GlBackend::release_target(RenderTarget& target) {
    Impl& m = *impl_;
    auto it = m.targets.find(&target);
    if (it == m.targets.end()) return;
    if (m.ready) it->second.release();
    // Surfaces are keyed by the target's address, so a leftover entry could be taken for that of a
    // later target at the same address. Once it is gone, texture_handle shows the target's texture
    // as clear.
    m.targets.erase(it);
}

}  // namespace eng
