/*
 * Assembles shader source from text pieces, compiles and links it into GL programs, and allocates
 * the framebuffers that layers draw into. A canvas program is header, declarations, optional
 * material body, then a fixed main that calls that body, so a body can use whatever was declared
 * before it. Failures are logged and come back as id 0 or false, with the GL objects made on the
 * way deleted. Everything here needs a current GL context, releasing included.
 */
#include "engine/render/gl_resources.h"

#include "engine/core/log.h"

namespace eng {

namespace {

// GLSL ES 3.0 bodies; desktop builds prepend a 3.3 core header, a browser build the ES one.
const char* ShaderHeader = "#version 330 core\n";

const char* VertexTemplate = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec4 u_proj;
uniform float u_time;
uniform vec2 u_texel;
uniform sampler2D u_texture;
out vec2 v_uv;
out vec4 v_color;
#ifdef HAS_CUSTOM
layout(location = 3) in vec4 a_custom;
out vec4 v_custom;
#endif
)";

// u_proj holds scale in xy and offset in zw: with a scale of 2/800 and an offset of -1, x = 400
// lands on 0, the middle of clip space. Displacement happens before this, in the same units as
// a_pos.
const char* VertexMain = R"(
void main() {
    vec2 p = a_pos;
#ifdef HAS_DISPLACE
    p = displace(p, a_uv, a_custom);
#endif
    gl_Position = vec4(p * u_proj.xy + u_proj.zw, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
#ifdef HAS_CUSTOM
    v_custom = a_custom;
#endif
}
)";

const char* FragmentTemplate = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
#ifdef HAS_CUSTOM
in vec4 v_custom;
uniform vec2 u_texel;
uniform float u_time;
#endif
)";

// Stands in for a missing material body, so a material's own shade must have this same signature.
const char* DefaultShade = "vec4 shade(vec4 tex, vec4 color, vec2 uv) { return tex * color; }\n";

const char* FragmentMain = R"(
void main() {
    frag_color = shade(texture(u_texture, v_uv), v_color, v_uv);
}
)";

// Takes corners already in clip space, -1 to 1, and maps them to 0 to 1 for sampling.
const char* CompositeVertex = R"(
layout(location = 0) in vec2 a_pos;
out vec2 v_uv;
void main() {
    v_uv = a_pos * 0.5 + 0.5;
    gl_Position = vec4(a_pos, 0.0, 1.0);
}
)";

const char* CompositeFragment = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_scene;
uniform sampler2D u_light;
out vec4 frag_color;
void main() {
    vec4 s = texture(u_scene, v_uv);
    vec3 l = texture(u_light, v_uv).rgb;
    frag_color = vec4(s.rgb * l, s.a);
}
)";

GLuint compile(GLenum type, const std::string& src, const std::string& name) {
    GLuint sh = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(sh, 1, &p, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(sh, sizeof buf, nullptr, buf);
        log_error(strf("[Render] shader \"%s\" does not compile: %s", name.c_str(), buf));
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

// Both stages are compiled before either is checked, so one run logs the errors of both.
GLuint link(const std::string& vs, const std::string& fs, const std::string& name) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, name);
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, name);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, v);
    glAttachShader(prog, f);
    glLinkProgram(prog);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetProgramInfoLog(prog, sizeof buf, nullptr, buf);
        log_error(strf("[Render] shader \"%s\" does not link: %s", name.c_str(), buf));
        glDeleteProgram(prog);
        return 0;
    }
    return prog;
}

}  // namespace

GlProgram build_canvas_program(const std::string& name, const std::string& frag_body,
                               const std::string& vert_body) {
    GlProgram p;
    // The plain textured draw carries nothing a material reads: no custom data passed to each pixel.
    const bool plain = frag_body.empty() && vert_body.empty();
    // The #version line must come first in GLSL, so the define follows it. Both stages share this
    // header, which keeps v_custom declared on both sides even when a material supplies only one
    // body.
    const std::string header = std::string(ShaderHeader) + (plain ? "" : "#define HAS_CUSTOM 1\n");
    std::string vs = header + VertexTemplate;
    if (!vert_body.empty()) vs += "#define HAS_DISPLACE 1\n" + vert_body;
    vs += VertexMain;
    std::string fs =
        header + FragmentTemplate + (frag_body.empty() ? DefaultShade : frag_body) + FragmentMain;
    p.id = link(vs, fs, name);
    // A uniform the linker dropped as unused gets location -1, which glUniform calls silently
    // ignore.
    if (p.id) {
        p.proj = glGetUniformLocation(p.id, "u_proj");
        p.time = glGetUniformLocation(p.id, "u_time");
        p.texel = glGetUniformLocation(p.id, "u_texel");
        p.texture = glGetUniformLocation(p.id, "u_texture");
    }
    return p;
}

GLuint build_light_composite() {
    return link(std::string(ShaderHeader) + CompositeVertex, std::string(ShaderHeader) + CompositeFragment,
                "light composite");
}

// Zeroed ids make a second call harmless, and a zero fbo makes the next ensure build afresh.
void GlSurface::release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (rbo) glDeleteRenderbuffers(1, &rbo);
    fbo = color = rbo = 0;
    width = height = samples = 0;
}

// Rebuilding leaves the new framebuffer bound and its contents undefined, while a kept surface
// changes no binding, so callers bind and clear for themselves.
bool GlSurface::ensure(int w, int h, int s, GLenum fmt) {
    if (fbo && w == width && h == height && s == samples && fmt == format) return true;
    release();
    width = w;
    height = h;
    samples = s;
    format = fmt;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // A multisampled surface has no texture and color stays 0; it must be blitted to a
    // single-sample surface before a shader can read it.
    if (s > 0) {
        glGenRenderbuffers(1, &rbo);
        glBindRenderbuffer(GL_RENDERBUFFER, rbo);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, fmt, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rbo);
    } else {
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        // The pixel type has to suit the internal format even though no data is uploaded; OpenGL
        // ES rejects mismatched pairs.
        GLenum type = fmt == GL_RGBA16F ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE;
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(fmt), w, h, 0, GL_RGBA, type, nullptr);
        // The default minifying filter expects mipmaps, and this texture has none.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) {
        log_error(strf("[Render] cannot make a %dx%d drawing surface (%d samples)", w, h, s));
        release();
    }
    return ok;
}

}  // namespace eng
