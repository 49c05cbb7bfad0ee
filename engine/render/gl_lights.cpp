// Lit layers: the layer draws into its own surface, the lights into a light buffer over the ambient,
// and the two are multiplied onto the pass below.
#include "engine/render/gl_backend_impl.h"

namespace eng {

void GlBackend::begin_lit_layer(Color ambient) {
    Impl& m = *impl_;
    if (!m.ready) return;
    m.pending_ambient = ambient;
    const GlPass& outer = m.passes.back();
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
    GlPass pass = outer;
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
    GlPass scene_pass = m.passes.back();
    // The light buffer: ambient plus every light, in floating point so sums above 1 brighten.
    if (!set.light.ensure(scene_pass.width, scene_pass.height, 0, GL_RGBA16F)) {
        m.pop_pass();
        return;
    }
    GlPass light_pass = scene_pass;
    light_pass.fbo = set.light.fbo;
    m.passes.back() = light_pass;
    m.bind_pass(light_pass);
    glClearColor(static_cast<float>(m.pending_ambient.r), static_cast<float>(m.pending_ambient.g),
                 static_cast<float>(m.pending_ambient.b), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    for (const LightData& l : lights) {
        CompactVertex quad[4];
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
                       static_cast<float>(l.color.a)};
        if (!l.texture) {
            // The built-in falloff has no Texture object; bind it by hand for this one draw.
            GlProgram& p = m.base;
            glUseProgram(p.id);
            m.set_projection(p);
            glUniform1i(p.texture, 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, m.falloff);
            glBindSampler(0, m.samplers[0]);
            m.draw_streamed(quad, 4, nullptr, 6, nullptr);
        } else {
            BatchQueue::Batch& lone = m.lone;
            lone.texture = l.texture;
            lone.material = nullptr;
            lone.repeat = false;
            lone.clear();
            lone.wide = false;
            lone.vertices.assign(quad, quad + 4);
            m.issue(lone);
        }
    }
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m.passes.pop_back();
    const GlPass& outer = m.passes.back();
    GLuint scene_texture = set.scene.color;
    if (set.scene.samples > 0) {
        if (!set.resolved.ensure(set.scene.width, set.scene.height, 0, GL_RGBA8)) {
            m.bind_pass(outer);
            return;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, set.scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, set.resolved.fbo);
        glBlitFramebuffer(0, 0, set.scene.width, set.scene.height, 0, 0, set.scene.width, set.scene.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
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

}  // namespace eng
