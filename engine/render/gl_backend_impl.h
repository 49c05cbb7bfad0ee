#pragma once

// The GL backend's private state, shared by its source files; it pulls in the GL loader.
#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/batch_queue.h"
#include "engine/render/gl_backend.h"
#include "engine/render/gl_resources.h"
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
    std::vector<GlPass> passes;
    int draw_calls = 0;
    int last_draw_calls = 0;
    Color pending_ambient;

    // Draws waiting for their draw calls, and a single draw issued at once (a light).
    BatchQueue queue{[this](BatchQueue::Batch& b) { issue(b); }};
    BatchQueue::Batch lone;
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

    // One GPU draw call for the batch.
    void issue(BatchQueue::Batch& b) {
        if (b.indices.empty()) return;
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
        draw_streamed(b.vertices.data(), b.vertices.size(), b.indices.data(), b.indices.size());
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
