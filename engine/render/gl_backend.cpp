#include "engine/render/gl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/gl_resources.h"
#include "engine/render/render_target.h"

namespace eng {

namespace {

// Where drawing currently goes: framebuffer, its pixel size and the design area inside it.
struct Pass {
    GLuint fbo = 0;
    int width = 0, height = 0;
    int vp_x = 0, vp_y = 0, vp_w = 0, vp_h = 0;
    Vector2 design;
    bool flip = false;  // off-screen views keep their top row first in memory
    RenderTarget* target = nullptr;
};

uint64_t next_backend_id() {
    static uint64_t next = 1;
    return next++;
}

}  // namespace

struct GlBackend::Impl {
    // Textures remember which backend uploaded them: a handle from an earlier context means nothing here.
    uint64_t id = next_backend_id();
    bool ready = false;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLuint quad_vao = 0, quad_vbo = 0;
    GLuint white = 0, clear = 0, falloff = 0;
    GLuint samplers[4] = {};  // [nearest][repeat]
    GlProgram base;
    GlProgram composite;
    std::map<uint64_t, GlProgram> shader_programs;
    std::map<uint64_t, bool> failed_shaders;
    FrameInfo frame;
    int msaa = 0;
    GlSurface screen_msaa;
    // A window smaller than the design draws the design at full size and shrinks it smoothly, so thin
    // lines do not break up into dashes.
    GlSurface design_msaa, design_plain;
    bool downscaled = false;
    int screen_w = 0, screen_h = 0, screen_x = 0, screen_y = 0, screen_vw = 0, screen_vh = 0;
    // Surfaces of lit layers, one set per pass size, so lit layers in views and on screen in the same
    // frame do not re-create each other's.
    struct LitSurfaces {
        GlSurface scene, light;
        GlSurface resolved;  // the multisampled lit scene as a texture for the composite
    };
    std::map<std::tuple<int, int, int>, LitSurfaces> lit_sets;
    LitSurfaces* lit = nullptr;  // the set of the lit layer being drawn
    std::map<RenderTarget*, GlSurface> targets;
    std::vector<Pass> passes;
    int draw_calls = 0;
    int last_draw_calls = 0;
    Color pending_ambient;

    // The batch being gathered.
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    const Texture* batch_texture = nullptr;
    const ShaderMaterial* batch_material = nullptr;
    bool batch_repeat = false;
    bool batch_open = false;
    // The stream buffers, in vertices and indices: capacity and how much this frame has used.
    size_t vbo_capacity = 0, ebo_capacity = 0;
    size_t vbo_used = 0, ebo_used = 0;

    GlProgram build(const std::string& name, const std::string& frag_body, const std::string& vert_body) {
        return build_canvas_program(name, frag_body, vert_body);
    }

    GlProgram* program_for(const ShaderMaterial* material) {
        if (!material || !material->get_shader()) return &base;
        const Shader& sh = *material->get_shader();
        auto it = shader_programs.find(sh.get_id());
        if (it != shader_programs.end()) return &it->second;
        if (failed_shaders.count(sh.get_id())) return &base;
        GlProgram p = build(sh.get_name(), sh.get_fragment(), sh.get_vertex());
        if (!p.id) {
            failed_shaders[sh.get_id()] = true;
            return &base;
        }
        return &shader_programs.emplace(sh.get_id(), std::move(p)).first->second;
    }

    GLuint texture_handle(const Texture* t) {
        if (!t) return white;
        // A texture without pixels (a view not drawn yet, or freed) shows nothing, not a white box.
        if (t->get_render_target()) {
            auto it = targets.find(t->get_render_target());
            return it != targets.end() && it->second.color ? it->second.color : clear;
        }
        const Image& img = t->get_image();
        if (img.is_empty()) return clear;
        if (t->gpu_owner != id) {
            t->gpu_owner = id;
            t->gpu_handle = 0;
            t->gpu_version = 0;
        }
        if (t->gpu_handle == 0) glGenTextures(1, &t->gpu_handle);
        if (t->gpu_version != t->get_version()) {
            glBindTexture(GL_TEXTURE_2D, t->gpu_handle);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            Texture::Region r;
            if (t->gpu_version != 0 && t->get_changes_since(t->gpu_version, r)) {
                // Only the pasted pixels (a font atlas gaining glyphs) travel again.
                if (r.width > 0 && r.height > 0) {
                    glPixelStorei(GL_UNPACK_ROW_LENGTH, img.get_width());
                    glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
                    glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
                    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE,
                                    img.data().data());
                    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
                    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
                    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
                }
            } else {
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.get_width(), img.get_height(), 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, img.data().data());
            }
            t->gpu_version = t->get_version();
            t->clear_changes();
        }
        return t->gpu_handle;
    }

    void set_projection(GlProgram& p) {
        const Pass& pass = passes.back();
        double sy = pass.flip ? 2.0 / pass.design.y : -2.0 / pass.design.y;
        glUniform4f(p.proj, static_cast<float>(2.0 / pass.design.x), static_cast<float>(sy), -1.0f,
                    pass.flip ? -1.0f : 1.0f);
    }

    void apply_param(GlProgram& p, const std::string& name, const ShaderParam& value, int& unit) {
        GLint loc = p.location(name);
        if (loc < 0) return;
        if (auto* d = std::get_if<double>(&value))
            glUniform1f(loc, static_cast<float>(*d));
        else if (auto* v = std::get_if<Vector2>(&value))
            glUniform2f(loc, static_cast<float>(v->x), static_cast<float>(v->y));
        else if (auto* c = std::get_if<Color>(&value))
            glUniform4f(loc, static_cast<float>(c->r), static_cast<float>(c->g), static_cast<float>(c->b),
                        static_cast<float>(c->a));
        else if (auto* t = std::get_if<TextureRef>(&value)) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, texture_handle(t->get()));
            glBindSampler(unit, samplers[0]);
            glUniform1i(loc, unit);
            ++unit;
            glActiveTexture(GL_TEXTURE0);
        }
    }

    // Appends the draw's data after what this frame's earlier draws use, so writing never waits for
    // the GPU to finish with them; a full buffer gets fresh storage (the old one lives on for the
    // draws that still read it). Index values are moved by the vertices already in the buffer.
    void draw_streamed(const Vertex* verts, size_t vertex_count, uint32_t* idx, size_t index_count) {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        if (vbo_used + vertex_count > vbo_capacity) {
            vbo_capacity = std::max({vertex_count * 2, vbo_capacity, size_t(1) << 16});
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_capacity * sizeof(Vertex)), nullptr,
                         GL_STREAM_DRAW);
            vbo_used = 0;
        }
        if (ebo_used + index_count > ebo_capacity) {
            ebo_capacity = std::max({index_count * 2, ebo_capacity, size_t(1) << 17});
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ebo_capacity * sizeof(uint32_t)),
                         nullptr, GL_STREAM_DRAW);
            ebo_used = 0;
        }
        uint32_t base = static_cast<uint32_t>(vbo_used);
        if (base)
            for (size_t i = 0; i < index_count; ++i) idx[i] += base;
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(vbo_used * sizeof(Vertex)),
                        static_cast<GLsizeiptr>(vertex_count * sizeof(Vertex)), verts);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(ebo_used * sizeof(uint32_t)),
                        static_cast<GLsizeiptr>(index_count * sizeof(uint32_t)), idx);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(index_count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(ebo_used * sizeof(uint32_t)));
        vbo_used += vertex_count;
        ebo_used += index_count;
        ++draw_calls;
    }

    void flush() {
        if (!batch_open || indices.empty()) {
            vertices.clear();
            indices.clear();
            batch_open = false;
            return;
        }
        GlProgram& p = *program_for(batch_material);
        glUseProgram(p.id);
        set_projection(p);
        glUniform1f(p.time, static_cast<float>(frame.time));
        int tw = batch_texture ? std::max(1, batch_texture->get_width()) : 1;
        int th = batch_texture ? std::max(1, batch_texture->get_height()) : 1;
        glUniform2f(p.texel, 1.0f / tw, 1.0f / th);
        glUniform1i(p.texture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_handle(batch_texture));
        bool nearest = batch_texture && batch_texture->is_filter_nearest();
        glBindSampler(0, samplers[(nearest ? 2 : 0) + (batch_repeat ? 1 : 0)]);
        if (batch_material && batch_material->get_shader()) {
            int unit = 1;
            for (const auto& [name, value] : batch_material->get_shader()->get_default_parameters()) {
                if (batch_material->get_shader_parameter(name)) continue;
                std::visit([&](const auto& v) { apply_param(p, name, ShaderParam(v), unit); }, value);
            }
            for (const auto& [name, value] : batch_material->get_parameters())
                apply_param(p, name, value, unit);
        }
        draw_streamed(vertices.data(), vertices.size(), indices.data(), indices.size());
        vertices.clear();
        indices.clear();
        batch_open = false;
    }

    void bind_pass(const Pass& pass) {
        glBindFramebuffer(GL_FRAMEBUFFER, pass.fbo);
        glViewport(pass.vp_x, pass.vp_y, pass.vp_w, pass.vp_h);
    }

    void push_pass(const Pass& pass) {
        flush();
        passes.push_back(pass);
        bind_pass(pass);
    }

    void pop_pass() {
        flush();
        passes.pop_back();
        if (!passes.empty()) bind_pass(passes.back());
    }

    void draw_quad_ndc() {
        glBindVertexArray(quad_vao);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++draw_calls;
    }
};

GlBackend::GlBackend() : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    if (epoxy_gl_version() < (epoxy_is_desktop_gl() ? 33 : 30)) {
        log_error(strf("[Render] OpenGL 3.3 is needed, the context offers %d.%d", epoxy_gl_version() / 10,
                       epoxy_gl_version() % 10));
        return;
    }
    m.base = m.build("canvas", "", "");
    m.composite.id = build_light_composite();
    if (!m.base.id || !m.composite.id) return;

    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    auto attr = [](GLuint index, int size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offset));
    };
    attr(0, 2, offsetof(Vertex, x));
    attr(1, 2, offsetof(Vertex, u));
    attr(2, 4, offsetof(Vertex, r));
    attr(3, 4, offsetof(Vertex, c0));

    glGenVertexArrays(1, &m.quad_vao);
    glBindVertexArray(m.quad_vao);
    glGenBuffers(1, &m.quad_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.quad_vbo);
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);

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
    glDeleteSamplers(4, m.samplers);
    glDeleteTextures(1, &m.white);
    glDeleteTextures(1, &m.clear);
    glDeleteTextures(1, &m.falloff);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteBuffers(1, &m.quad_vbo);
    glDeleteVertexArrays(1, &m.vao);
    glDeleteVertexArrays(1, &m.quad_vao);
}

bool GlBackend::is_ready() const { return impl_->ready; }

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
int GlBackend::get_draw_calls() const { return impl_->last_draw_calls; }

void GlBackend::finish() {
    if (impl_->ready) glFinish();
}

void GlBackend::warm_shader(const Shader& shader) {
    if (!impl_->ready) return;
    auto it = impl_->shader_programs.find(shader.get_id());
    if (it != impl_->shader_programs.end()) return;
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
    // Each frame streams into fresh buffer storage.
    m.vbo_used = m.vbo_capacity;
    m.ebo_used = m.ebo_capacity;
    // Released textures of other (earlier) contexts went with their context.
    for (const ReleasedGpuTexture& r : take_released_gpu_textures())
        if (r.owner == m.id) glDeleteTextures(1, &r.handle);
    int ww = static_cast<int>(info.window_size.x), wh = static_cast<int>(info.window_size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Pass pass;
    pass.width = ww;
    pass.height = wh;
    pass.design = info.design_size;
    pass.vp_x = static_cast<int>(info.viewport.position.x);
    pass.vp_w = static_cast<int>(info.viewport.size.x + 0.5);
    pass.vp_h = static_cast<int>(info.viewport.size.y + 0.5);
    pass.vp_y = wh - static_cast<int>(info.viewport.position.y) - pass.vp_h;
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
        if (design.ensure(dw, dh, m.msaa, GL_RGBA8)) {
            m.downscaled = true;
            pass.fbo = design.fbo;
            pass.width = pass.vp_w = ww = dw;
            pass.height = pass.vp_h = wh = dh;
            pass.vp_x = pass.vp_y = 0;
        }
    }
    if (has_pixels && !m.downscaled && m.msaa > 0 && m.screen_msaa.ensure(ww, wh, m.msaa, GL_RGBA8))
        pass.fbo = m.screen_msaa.fbo;
    m.passes.clear();
    m.passes.push_back(pass);
    glBindFramebuffer(GL_FRAMEBUFFER, pass.fbo);
    // Bars outside the design area stay black; the design area gets the clear colour.
    glViewport(0, 0, ww, wh);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.vp_x, pass.vp_y, pass.vp_w, pass.vp_h);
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
    m.flush();
    if (m.downscaled && !m.passes.empty()) {
        const Pass& p = m.passes.front();
        GLuint src = p.fbo;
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
        const Pass& p = m.passes.front();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, p.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, p.width, p.height, 0, 0, p.width, p.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    m.last_draw_calls = m.draw_calls;
}

void GlBackend::begin_target(RenderTarget& target, Color clear) {
    Impl& m = *impl_;
    if (!m.ready) return;
    Vector2i size = target.get_size();
    GlSurface& s = m.targets[&target];
    if (!s.ensure(static_cast<int>(size.x), static_cast<int>(size.y), 0, GL_RGBA8)) return;
    target.get_texture()->gpu_handle = s.color;
    Pass pass;
    pass.fbo = s.fbo;
    pass.width = pass.vp_w = s.width;
    pass.height = pass.vp_h = s.height;
    pass.design = Vector2(s.width, s.height);
    pass.flip = true;
    pass.target = &target;
    m.push_pass(pass);
    glClearColor(static_cast<float>(clear.r), static_cast<float>(clear.g), static_cast<float>(clear.b),
                 static_cast<float>(clear.a));
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlBackend::end_target(RenderTarget& target) {
    Impl& m = *impl_;
    if (!m.ready || m.passes.size() < 2 || m.passes.back().target != &target) return;
    m.pop_pass();
}

void GlBackend::begin_lit_layer(Color ambient) {
    Impl& m = *impl_;
    if (!m.ready) return;
    m.pending_ambient = ambient;
    const Pass& outer = m.passes.back();
    if (outer.width <= 0 || outer.height <= 0) return;
    // Lit layers on the screen keep its anti-aliasing; off-screen views have none.
    int samples = outer.target ? 0 : m.msaa;
    auto key = std::make_tuple(outer.width, outer.height, samples);
    if (m.lit_sets.size() >= 8 && !m.lit_sets.count(key)) {
        for (auto& [k, set] : m.lit_sets) {
            set.scene.release();
            set.light.release();
            set.resolved.release();
        }
        m.lit_sets.clear();
    }
    m.lit = &m.lit_sets[key];
    if (!m.lit->scene.ensure(outer.width, outer.height, samples, GL_RGBA8)) {
        m.lit = nullptr;
        return;
    }
    Pass pass = outer;
    pass.fbo = m.lit->scene.fbo;
    pass.target = nullptr;
    m.push_pass(pass);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // Straight alpha over a transparent surface would darken edges; keep colour and add coverage.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlBackend::end_lit_layer(const std::vector<LightData>& lights) {
    Impl& m = *impl_;
    if (!m.ready || !m.lit || m.passes.size() < 2 || m.passes.back().fbo != m.lit->scene.fbo) return;
    Impl::LitSurfaces& set = *m.lit;
    m.lit = nullptr;
    m.flush();
    Pass scene_pass = m.passes.back();
    // The light buffer: ambient plus every light, in floating point so sums above 1 brighten.
    if (!set.light.ensure(scene_pass.width, scene_pass.height, 0, GL_RGBA16F)) {
        m.pop_pass();
        return;
    }
    Pass light_pass = scene_pass;
    light_pass.fbo = set.light.fbo;
    m.passes.back() = light_pass;
    m.bind_pass(light_pass);
    glClearColor(static_cast<float>(m.pending_ambient.r), static_cast<float>(m.pending_ambient.g),
                 static_cast<float>(m.pending_ambient.b), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    for (const LightData& l : lights) {
        Vertex quad[4];
        double r = l.radius;
        Vector2 pts[4] = {{l.position.x - r, l.position.y - r},
                          {l.position.x + r, l.position.y - r},
                          {l.position.x + r, l.position.y + r},
                          {l.position.x - r, l.position.y + r}};
        Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i)
            quad[i] = {static_cast<float>(pts[i].x),
                       static_cast<float>(pts[i].y),
                       static_cast<float>(uvs[i].x),
                       static_cast<float>(uvs[i].y),
                       static_cast<float>(l.color.r * l.energy),
                       static_cast<float>(l.color.g * l.energy),
                       static_cast<float>(l.color.b * l.energy),
                       static_cast<float>(l.color.a),
                       0,
                       0,
                       0,
                       0};
        const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        m.vertices.assign(quad, quad + 4);
        m.indices.assign(idx, idx + 6);
        m.batch_texture = l.texture;
        m.batch_material = nullptr;
        m.batch_repeat = false;
        m.batch_open = true;
        if (!l.texture) {
            // The built-in falloff has no Texture object; bind it by hand for this one draw.
            GlProgram& p = m.base;
            glUseProgram(p.id);
            m.set_projection(p);
            glUniform1i(p.texture, 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, m.falloff);
            glBindSampler(0, m.samplers[0]);
            m.draw_streamed(quad, 4, m.indices.data(), 6);
            m.vertices.clear();
            m.indices.clear();
            m.batch_open = false;
        } else {
            m.flush();
        }
    }
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m.passes.pop_back();
    const Pass& outer = m.passes.back();
    GLuint scene_texture = set.scene.color;
    if (set.scene.samples > 0) {
        if (!set.resolved.ensure(set.scene.width, set.scene.height, 0, GL_RGBA8)) {
            m.bind_pass(outer);
            return;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, set.scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, set.resolved.fbo);
        glBlitFramebuffer(0, 0, set.scene.width, set.scene.height, 0, 0, set.scene.width,
                          set.scene.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        scene_texture = set.resolved.color;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, outer.fbo);
    glViewport(0, 0, outer.width, outer.height);
    glUseProgram(m.composite.id);
    glUniform1i(glGetUniformLocation(m.composite.id, "u_scene"), 0);
    glUniform1i(glGetUniformLocation(m.composite.id, "u_light"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_texture);
    glBindSampler(0, m.samplers[2]);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, set.light.color);
    glBindSampler(1, m.samplers[2]);
    // The lit surface holds colour already multiplied by coverage; blending by alpha again would
    // darken every soft edge.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m.draw_quad_ndc();
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    m.bind_pass(outer);
}

void GlBackend::draw(const DrawBatch& b) {
    Impl& m = *impl_;
    if (!m.ready || b.index_count == 0) return;
    // Plain-colour draws and draws from a texture with a white block (text) share one batch: the
    // plain ones sample the white block.
    bool plain_batch = m.batch_open && !m.batch_material && !m.batch_repeat;
    bool plain_draw = !b.material && !b.repeat;
    const Texture* white_from = nullptr;
    if (plain_batch && plain_draw) {
        if (!b.texture && m.batch_texture && m.batch_texture->has_white_texel()) {
            white_from = m.batch_texture;
        } else if (b.texture && !m.batch_texture && b.texture->has_white_texel()) {
            Vector2 uv = b.texture->get_white_uv();
            for (Vertex& v : m.vertices) {
                v.u = static_cast<float>(uv.x);
                v.v = static_cast<float>(uv.y);
            }
            m.batch_texture = b.texture;
        }
    }
    if (!white_from && m.batch_open &&
        (m.batch_texture != b.texture || m.batch_material != b.material || m.batch_repeat != b.repeat))
        m.flush();
    // Keep batches within a size the driver streams comfortably.
    if (m.vertices.size() + b.vertex_count > (1u << 20)) {
        m.flush();
        white_from = nullptr;
    }
    if (!white_from) m.batch_texture = b.texture;
    m.batch_material = b.material;
    m.batch_repeat = b.repeat;
    m.batch_open = true;
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), b.vertices, b.vertices + b.vertex_count);
    if (white_from) {
        Vector2 uv = white_from->get_white_uv();
        for (size_t i = base; i < m.vertices.size(); ++i) {
            m.vertices[i].u = static_cast<float>(uv.x);
            m.vertices[i].v = static_cast<float>(uv.y);
        }
    }
    size_t first = m.indices.size();
    m.indices.resize(first + b.index_count);
    for (size_t i = 0; i < b.index_count; ++i) m.indices[first + i] = b.indices[i] + base;
}

Image GlBackend::read_target(RenderTarget& target) {
    Impl& m = *impl_;
    auto it = m.targets.find(&target);
    if (!m.ready || it == m.targets.end() || !it->second.fbo) return {};
    m.flush();
    GlSurface& s = it->second;
    std::vector<uint8_t> px(static_cast<size_t>(s.width) * s.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.passes.empty() ? 0 : m.passes.back().fbo);
    Image img;
    img.set_data(s.width, s.height, std::move(px));
    return img;
}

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
    m.targets.erase(it);
}

}  // namespace eng
