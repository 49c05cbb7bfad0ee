#pragma once

// For the GL backend's own sources only: it pulls in the GL loader.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace eng {

// A linked canvas program with its common uniforms; a material's own uniforms are looked up once each.
struct GlProgram {
    GLuint id = 0;
    GLint proj = -1, time = -1, texel = -1, texture = -1;
    std::unordered_map<std::string, GLint> locations;
    GLint location(const std::string& name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        GLint loc = glGetUniformLocation(id, name.c_str());
        locations.emplace(name, loc);
        return loc;
    }
};

// A drawing surface: a framebuffer with a colour texture, or a multisampled colour buffer.
struct GlSurface {
    GLuint fbo = 0;
    GLuint color = 0;  // texture
    GLuint rbo = 0;    // multisampled colour buffer
    int width = 0, height = 0, samples = 0;
    GLenum format = GL_RGBA8;

    void release();
    // Keeps the surface when it already has this size, sample count and format; false (logged) when the
    // driver cannot make it.
    bool ensure(int w, int h, int s, GLenum fmt);
};

// The canvas program around a material's `shade` (and optional `displace`) body; id 0 when it fails.
GlProgram build_canvas_program(const std::string& name, const std::string& frag_body,
                               const std::string& vert_body);
// The program that multiplies a lit layer by its light buffer.
GLuint build_light_composite();

}  // namespace eng
