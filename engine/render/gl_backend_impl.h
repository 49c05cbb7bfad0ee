#pragma once

// The GL backend's private state, shared by its source files; it pulls in the GL loader.
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/batch_queue.h"
#include "engine/render/gl_backend.h"
#include "engine/render/gl_resources.h"
#include "engine/render/quad_list.h"
#include "engine/render/render_target.h"

namespace eng {

// Where drawing currently goes: framebuffer, its pixel size and the design area inside it.
struct GlPass {
    GLuint fbo = 0;
    int width = 0, height = 0;
    int vp_x = 0, vp_y = 0, vp_w = 0, vp_h = 0;
    Vector2 design;
    bool flip = false;  // off-screen views keep their top row first in memory
    RenderTarget* target = nullptr;
};

inline uint64_t next_gl_backend_id() {
    static uint64_t next = 1;
    return next++;
}

struct GlBackend::Impl {
    // Textures remember which backend uploaded them: a handle from an earlier context means nothing here.
    uint64_t id = next_gl_backend_id();
    bool ready = false;
    // The wide layout carries the custom data for shaders that read it; both read the same buffer.
    GLuint vao = 0, compact_vao = 0, vbo = 0, ebo = 0;
    // Two triangles per four vertices, shared by every batch of quads.
    GLuint quad_ebo = 0;
    size_t quad_indices = 0;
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
    std::vector<GlPass> passes;
    int draw_calls = 0;
    int last_draw_calls = 0;
    Color pending_ambient;

    // Draws waiting for their draw calls, and a single draw issued at once (a light).
    BatchQueue queue{[this](BatchQueue::Batch& b) { issue(b); },
                     [this](size_t count, size_t& room) { return open_stream(count, room); }};
    BatchQueue::Batch lone;
    // The stream buffers, in bytes and indices: capacity and how much this frame has used.
    size_t vbo_capacity = 0, ebo_capacity = 0;
    size_t vbo_used = 0, ebo_used = 0;
    // Where this frame's data starts, whether it has gone round to the front, and a fence behind
    // the earlier frames' draws.
    size_t vbo_frame_start = 0, ebo_frame_start = 0;
    bool vbo_wrapped = false, ebo_wrapped = false;
    GLsync frame_fence = nullptr;
    // Where the vertex buffer is mapped for the oldest waiting batch to write into, until it is drawn.
    bool vbo_mapped = false;
    size_t mapped_offset = 0;
    std::vector<Vertex> staging;  // only when the driver will not map the buffer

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
        const GlPass& pass = passes.back();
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

    void ensure_quad_indices(size_t count) {
        if (count <= quad_indices) return;
        quad_indices = std::max(count, size_t(6) << 14);
        std::vector<uint32_t> idx(quad_indices);
        for (size_t i = 0; i < quad_indices; ++i) idx[i] = quad_list_index(i);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad_ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quad_indices * sizeof(uint32_t)),
                     idx.data(), GL_STATIC_DRAW);
    }

    // Moves `offset` (where the buffer's use ends) to where a draw's `bytes` go: after what earlier
    // draws use, so writing never waits for the GPU to finish with them. At the end it starts over from the
    // front once the frames before this one are drawn, as long as this frame's own data is not
    // there: the same storage goes round, never fresh pages each lap. Answers false when the frame
    // alone needs more, and the buffer then takes fresh, larger storage.
    bool stream_place(size_t& offset, size_t bytes, size_t capacity, size_t frame_start, bool& wrapped) {
        if (offset + bytes <= capacity) return true;
        if (wrapped || bytes > frame_start) return false;
        if (frame_fence) {
            while (glClientWaitSync(frame_fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000) ==
                   GL_TIMEOUT_EXPIRED) {
            }
        }
        offset = 0;
        wrapped = true;
        return true;
    }

    // Vertices go straight into the mapped buffer, with the custom data beside them only where a
    // shader reads it (`custom`); no `idx` means quads, drawn from the shared quad list.
    void draw_streamed(const CompactVertex* verts, size_t vertex_count, const uint32_t* idx,
                       size_t index_count, const CustomData* custom) {
        const bool wide = custom != nullptr;
        const size_t stride = wide ? sizeof(Vertex) : sizeof(CompactVertex);
        const size_t bytes = vertex_count * stride;
        GLuint array = wide ? vao : compact_vao;
        glBindVertexArray(array);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // The first vertex sits on a whole number of strides, so the draw finds it by its number.
        size_t offset = (vbo_used + stride - 1) / stride * stride;
        if (!stream_place(offset, bytes, vbo_capacity, vbo_frame_start, vbo_wrapped)) {
            vbo_capacity = std::max({bytes * 2, vbo_capacity, size_t(1) << 23});
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_capacity), nullptr, GL_STREAM_DRAW);
            offset = vbo_frame_start = 0;
            vbo_wrapped = false;
        }
        void* dst =
            glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                             GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        if (!wide) {
            if (dst)
                std::memcpy(dst, verts, bytes);
            else
                glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                                static_cast<GLsizeiptr>(bytes), verts);
        } else {
            Vertex* out = static_cast<Vertex*>(dst);
            if (!out) {
                staging.resize(vertex_count);
                out = staging.data();
            }
            for (size_t i = 0; i < vertex_count; ++i) {
                const CompactVertex& v = verts[i];
                const CustomData& c = custom[i];
                out[i] = {v.x, v.y, v.u, v.v, v.r, v.g, v.b, v.a, c.c0, c.c1, c.c2, c.c3};
            }
            if (!dst)
                glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                                static_cast<GLsizeiptr>(bytes), staging.data());
        }
        if (dst) glUnmapBuffer(GL_ARRAY_BUFFER);
        draw_indexed(offset / stride, idx, index_count);
        vbo_used = offset + bytes;
    }

    // Room in the vertex buffer from where this frame's vertices stand, mapped for writing; null
    // when the rest of the buffer is too small (the batch then keeps its vertices and streams them
    // when drawn, going round or growing the buffer as it must).
    CompactVertex* open_stream(size_t count, size_t& room) {
        constexpr size_t stride = sizeof(CompactVertex);
        const size_t offset = (vbo_used + stride - 1) / stride * stride;
        if (vbo_mapped || offset >= vbo_capacity) return nullptr;
        room = std::min((vbo_capacity - offset) / stride, BatchQueue::MAX_BATCH_VERTICES);
        // A batch too big for what is left streams the old way and sends the buffer round.
        if (room < count || room < 1024) return nullptr;
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        void* at = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                                    static_cast<GLsizeiptr>(room * stride),
                                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT |
                                        GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_FLUSH_EXPLICIT_BIT);
        if (!at) return nullptr;
        vbo_mapped = true;
        mapped_offset = offset;
        return static_cast<CompactVertex*>(at);
    }

    // Ends the mapping a batch wrote its vertices into, keeping the `count` it wrote.
    void close_stream(size_t count) {
        if (!vbo_mapped) return;
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glFlushMappedBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(CompactVertex)));
        glUnmapBuffer(GL_ARRAY_BUFFER);
        vbo_mapped = false;
        vbo_used = mapped_offset + count * sizeof(CompactVertex);
    }

    // The draw call for vertices from `base_vertex` of the bound vertex buffer; no `idx` means
    // quads, drawn from the shared quad list.
    void draw_indexed(size_t base_vertex, const uint32_t* idx, size_t index_count) {
        const void* first_index = nullptr;
        if (!idx) {
            ensure_quad_indices(index_count);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad_ebo);
        } else {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
            if (!stream_place(ebo_used, index_count, ebo_capacity, ebo_frame_start, ebo_wrapped)) {
                ebo_capacity = std::max({index_count * 2, ebo_capacity, size_t(1) << 20});
                glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                             static_cast<GLsizeiptr>(ebo_capacity * sizeof(uint32_t)), nullptr,
                             GL_STREAM_DRAW);
                ebo_used = ebo_frame_start = 0;
                ebo_wrapped = false;
            }
            const GLintptr at = static_cast<GLintptr>(ebo_used * sizeof(uint32_t));
            const GLsizeiptr size = static_cast<GLsizeiptr>(index_count * sizeof(uint32_t));
            if (void* out = glMapBufferRange(
                    GL_ELEMENT_ARRAY_BUFFER, at, size,
                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT)) {
                std::memcpy(out, idx, static_cast<size_t>(size));
                glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
            } else {
                glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, at, size, idx);
            }
            first_index = reinterpret_cast<const void*>(ebo_used * sizeof(uint32_t));
            ebo_used += index_count;
        }
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(index_count), GL_UNSIGNED_INT,
                                 const_cast<void*>(first_index), static_cast<GLint>(base_vertex));
        ++draw_calls;
    }

    // One GPU draw call for the batch.
    void issue(BatchQueue::Batch& b) {
        // A batch written into the mapped buffer ends the mapping first, drawn or not.
        if (b.direct) close_stream(b.direct_count);
        if (b.vertex_count() == 0 || b.index_count() == 0) return;
        GlProgram& p = *program_for(b.material);
        glUseProgram(p.id);
        set_projection(p);
        glUniform1f(p.time, static_cast<float>(frame.time));
        int tw = b.texture ? std::max(1, b.texture->get_width()) : 1;
        int th = b.texture ? std::max(1, b.texture->get_height()) : 1;
        glUniform2f(p.texel, 1.0f / tw, 1.0f / th);
        glUniform1i(p.texture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_handle(b.texture));
        bool nearest = b.texture && b.texture->is_filter_nearest();
        glBindSampler(0, samplers[(nearest ? 2 : 0) + (b.repeat ? 1 : 0)]);
        if (b.material && b.material->get_shader()) {
            int unit = 1;
            for (const auto& [name, value] : b.material->get_shader()->get_default_parameters()) {
                if (b.material->get_shader_parameter(name)) continue;
                std::visit([&](const auto& v) { apply_param(p, name, ShaderParam(v), unit); }, value);
            }
            for (const auto& [name, value] : b.material->get_parameters()) apply_param(p, name, value, unit);
        }
        if (b.direct) {
            glBindVertexArray(compact_vao);
            glBindBuffer(GL_ARRAY_BUFFER, vbo);
            draw_indexed(mapped_offset / sizeof(CompactVertex), b.quads ? nullptr : b.indices.data(),
                         b.index_count());
            return;
        }
        bool wide = b.wide && b.custom.size() == b.vertices.size();
        draw_streamed(b.vertices.data(), b.vertices.size(), b.quads ? nullptr : b.indices.data(),
                      b.index_count(), wide ? b.custom.data() : nullptr);
    }

    void flush() { queue.flush(); }

    void bind_pass(const GlPass& pass) {
        glBindFramebuffer(GL_FRAMEBUFFER, pass.fbo);
        glViewport(pass.vp_x, pass.vp_y, pass.vp_w, pass.vp_h);
    }

    void push_pass(const GlPass& pass) {
        flush();
        passes.push_back(pass);
        bind_pass(pass);
        queue.set_area(pass.design);
    }

    void pop_pass() {
        flush();
        passes.pop_back();
        if (passes.empty()) return;
        bind_pass(passes.back());
        queue.set_area(passes.back().design);
    }

    void draw_quad_ndc() {
        glBindVertexArray(quad_vao);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++draw_calls;
    }
};

}  // namespace eng
