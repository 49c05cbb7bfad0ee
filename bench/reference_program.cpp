/*
 * Draws rotating textured quads and lines of text straight through OpenGL in a hidden window, as a
 * baseline to set beside the engine's frames. Window, context, glyph atlas and buffers are built
 * once, on first use, and kept in one shared state. Each frame then rebuilds the quads' vertices
 * on the CPU, appends the cached text and sends it all in a single draw call from one texture.
 * Callers must get the program through get() and check it for null before drawing, because the
 * drawing itself assumes that the state exists.
 */
#include "bench/reference_program.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace reference {
namespace {

// The vertex shader has half of Width and Height written into it as 704 and 396, so a new window
// size has to be changed there too.
constexpr int Width = 1408, Height = 792, AtlasSize = 1024, QuadSide = 32, FontSize = 16;

// Eight packed floats, 32 bytes. The attribute offsets in start() rely on this order: position at
// 0, uv at 8, colour at 16.
struct Vertex {
    float x, y, u, v, r, g, b, a;
};

// The box is in pixels with y growing downwards, so the part above the baseline is negative; the
// uvs are fractions of the atlas.
struct Glyph {
    float x0, y0, x1, y1;  // box from the pen on the baseline
    float u0, v0, u1, v1;
    float advance;
};

// Takes pixels with the origin at the top left: (0, 0) becomes (-1, 1) and (1408, 792) becomes (1,
// -1).
const char* VertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = vec4(a_pos.x / 704.0 - 1.0, 1.0 - a_pos.y / 396.0, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
})";

const char* FragmentShader = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() { frag_color = texture(u_texture, v_uv) * v_color; })";

GLuint compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint program = 0, vao = 0, vbo = 0, texture = 0;
    std::vector<Glyph> glyphs;   // printable ASCII by code point; slot 1 holds ★, slot 2 holds →
    std::vector<Vertex> labels;  // laid out once: text does not change
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // No real count equals -1, so the first frame lays the labels out.
    int label_count = -1;

    // Returns false as soon as the window, context or font is missing; state() then discards the
    // whole object.
    bool start() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || (!TTF_WasInit() && TTF_Init() != 0)) return false;
        // SDL reads these attributes when it creates the window and context, so they have to be
        // set first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("reference", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Width,
                                  Height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window || !(context = SDL_GL_CreateContext(window))) return false;
        // Without vertical sync the swap does not wait for the display, which would hide the cost
        // of drawing.
        SDL_GL_SetSwapInterval(0);
        TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", FontSize);
        if (!font) return false;

        // The atlas: the quads' checker at the top left, the glyphs in rows after it.
        std::vector<uint8_t> atlas(AtlasSize * AtlasSize * 4, 0);
        for (int y = 0; y < QuadSide; ++y)
            for (int x = 0; x < QuadSide; ++x) {
                // Squares of 4 texels: (0, 0) is on, (4, 0) off and (4, 4) on again. The off
                // squares are partly transparent, so blending has work to do.
                bool on = (x / 4 + y / 4) % 2 == 0;
                uint8_t px[4] = {uint8_t(on ? 230 : 51), uint8_t(on ? 77 : 51), uint8_t(on ? 51 : 153),
                                 uint8_t(on ? 255 : 204)};
                std::copy(px, px + 4, &atlas[(y * AtlasSize + x) * 4]);
            }
        // Slots that never get a glyph keep an empty box and no advance, so text using them draws
        // nothing there.
        glyphs.assign(128, Glyph{});
        // The row height starts at the checker's, so the first wrap moves down to y = 33, clear of
        // it.
        int pen_x = QuadSide + 2, pen_y = 0, row_h = QuadSide;
        std::vector<std::pair<uint32_t, uint32_t>> wanted{{0x2605, 1}, {0x2192, 2}};
        for (uint32_t cp = 32; cp < 127; ++cp) wanted.emplace_back(cp, cp);
        for (auto [cp, slot] : wanted) {
            int minx, maxx, miny, maxy, advance;
            if (!TTF_GlyphIsProvided32(font, cp) ||
                TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0)
                continue;
            SDL_Color white{255, 255, 255, 255};
            SDL_Surface* s = TTF_RenderGlyph32_Blended(font, cp, white);
            if (!s) continue;
            // In this format the bytes lie as R, G, B, A on a little-endian machine, which is what
            // the GL_RGBA upload expects and why alpha is read at offset 3.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(s);
            // The rendered glyph spans the whole line height: only its inked box is kept.
            auto* px = static_cast<const uint8_t*>(rgba->pixels);
            // The box starts inside out. A glyph without ink, such as the space, leaves it so, and
            // only its advance is kept.
            int bx0 = rgba->w, by0 = rgba->h, bx1 = 0, by1 = 0;
            for (int y = 0; y < rgba->h; ++y)
                for (int x = 0; x < rgba->w; ++x)
                    if (px[y * rgba->pitch + x * 4 + 3] != 0) {
                        bx0 = std::min(bx0, x), by0 = std::min(by0, y);
                        bx1 = std::max(bx1, x + 1), by1 = std::max(by1, y + 1);
                    }
            Glyph g{};
            g.advance = float(advance);
            if (bx1 > bx0) {
                // Ink in columns 3 to 9 gives bx0 = 3 and bx1 = 10, so w = 9 and the copy starts
                // at column 2.
                int w = bx1 - bx0 + 2, h = by1 - by0 + 2;  // a clear texel around for filtering
                bx0 -= 1, by0 -= 1;
                if (pen_x + w > AtlasSize) pen_x = 0, pen_y += row_h + 1, row_h = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        int sx = bx0 + x, sy = by0 + y;
                        // The clear border can fall outside the surface; those texels are skipped
                        // and stay zero in the atlas.
                        if (sx < 0 || sy < 0 || sx >= rgba->w || sy >= rgba->h) continue;
                        std::copy_n(px + sy * rgba->pitch + sx * 4, 4,
                                    &atlas[((pen_y + y) * AtlasSize + pen_x + x) * 4]);
                    }
                // The surface's top row lies one ascent above the baseline. With an ascent of 15,
                // a box starting at row 4 gets y0 = -11.
                int ascent = TTF_FontAscent(font);
                g = Glyph{float(bx0),
                          float(by0 - ascent),
                          float(bx0 + w),
                          float(by0 + h - ascent),
                          float(pen_x) / AtlasSize,
                          float(pen_y) / AtlasSize,
                          float(pen_x + w) / AtlasSize,
                          float(pen_y + h) / AtlasSize,
                          float(advance)};
                pen_x += w + 1;
                row_h = std::max(row_h, h);
            }
            glyphs[slot] = g;
            SDL_FreeSurface(rgba);
        }
        TTF_CloseFont(font);

        program = glCreateProgram();
        glAttachShader(program, compile(GL_VERTEX_SHADER, VertexShader));
        glAttachShader(program, compile(GL_FRAGMENT_SHADER, FragmentShader));
        glLinkProgram(program);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Rows go up from the top, so v grows downwards just as y does on screen and nothing needs
        // flipping.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, AtlasSize, AtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     atlas.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        GLuint ebo;
        glGenBuffers(1, &ebo);
        // The vertex array, bound above, remembers this index buffer. No other handle to it is
        // kept, so draw_frame reaches it by binding the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        glEnableVertexAttribArray(0);
        // Each pointer call also records the vertex buffer bound at that moment, so vbo has to be
        // bound before these.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));
        return glGetError() == GL_NO_ERROR;
    }

    // Corners go round from the top left; the index pattern 0, 1, 2, 0, 2, 3 depends on that
    // order.
    void quad(float x0, float y0, float x1, float y1, const Glyph& g, float r, float gr, float b, float a) {
        vertices.push_back({x0, y0, g.u0, g.v0, r, gr, b, a});
        vertices.push_back({x1, y0, g.u1, g.v0, r, gr, b, a});
        vertices.push_back({x1, y1, g.u1, g.v1, r, gr, b, a});
        vertices.push_back({x0, y1, g.u0, g.v1, r, gr, b, a});
    }

    // Builds in the shared vertices buffer and copies the result to labels, so it must run before
    // a frame puts its quads there.
    void lay_out_labels(int count) {
        vertices.clear();
        for (int i = 0; i < count; ++i) {
            // The same lines as the engine's benchmark, "★ →" included.
            std::string text = "Hero " + std::to_string(i) + " hits for " + std::to_string(i * 7 % 300) + " ";
            // ASCII characters are their own slots in glyphs; 1 and 2 pick the star and the arrow.
            std::vector<uint32_t> cps(text.begin(), text.end());
            cps.push_back(1);
            cps.push_back(' ');
            cps.push_back(2);
            // Five columns 270 pixels apart, rows 19 apart: label 7 sits in column 2, row 1, at
            // pen 560 and baseline 49.
            float pen = 20.0f + (i % 5) * 270.0f, base = 30.0f + (i / 5) * 19.0f;
            for (uint32_t cp : cps) {
                const Glyph& g = glyphs[cp];
                // The space has an empty box and gets no quad, but still moves the pen on.
                if (g.x1 > g.x0) quad(pen + g.x0, base + g.y0, pen + g.x1, base + g.y1, g, 1, 1, 0.8f, 1);
                pen += g.advance;
            }
        }
        labels = vertices;
        label_count = count;
    }
};

State* state() {
    // Runs once. A failure is remembered as null and not tried again during the run.
    static std::unique_ptr<State> s = [] {
        auto st = std::make_unique<State>();
        if (!st->start()) {
            std::fprintf(stderr, "reference: no OpenGL 3.3 context or font: %s\n", SDL_GetError());
            return std::unique_ptr<State>();
        }
        return st;
    }();
    return s.get();
}

}  // namespace

MinimalProgram* MinimalProgram::get() {
    static MinimalProgram program;
    return state() ? &program : nullptr;
}

void MinimalProgram::draw_frame(int quads, int labels, int frame) {
    State& s = *state();
    // Other benchmarks in the process may have made their own context current, and the GL calls
    // below go to whichever is.
    SDL_GL_MakeCurrent(s.window, s.context);
    if (labels != s.label_count) s.lay_out_labels(labels);
    s.vertices.clear();
    Glyph checker{0, 0, 0, 0, 0, 0, float(QuadSide) / AtlasSize, float(QuadSide) / AtlasSize, 0};
    for (int i = 0; i < quads; ++i) {
        // The quad's centre drifts 1 pixel right and 2 down a frame and wraps: quad 40 in frame 10
        // is at x = 1490 % 1408 = 82, y = 2140 % 792 = 556.
        float x = float((i * 37 + frame) % Width), y = float((i * 53 + frame * 2) % Height);
        // Cosine and sine are already scaled by 16, half of QuadSide, so turning the unit corners
        // below gives a square 32 pixels wide.
        float angle = 0.001f * float(i + frame), c = std::cos(angle) * 16, sn = std::sin(angle) * 16;
        float a = 0.5f + 0.5f * float(i % 2);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const float uvs[4][2] = {{checker.u0, checker.v0},
                                 {checker.u1, checker.v0},
                                 {checker.u1, checker.v1},
                                 {checker.u0, checker.v1}};
        for (int k = 0; k < 4; ++k)
            s.vertices.push_back({x + corners[k][0] * c - corners[k][1] * sn,
                                  y + corners[k][0] * sn + corners[k][1] * c, uvs[k][0], uvs[k][1], 1, 1, 1,
                                  a});
    }
    // Triangles are blended in index order and there is no depth test, so the labels, coming last,
    // lie over the quads.
    s.vertices.insert(s.vertices.end(), s.labels.begin(), s.labels.end());
    size_t quad_count = s.vertices.size() / 4;
    // Bound before the index upload because the element buffer binding belongs to the vertex
    // array.
    glBindVertexArray(s.vao);
    // The indices only grow. They depend on a quad's number alone (quad 1 is 4, 5, 6, 4, 6, 7), so
    // a smaller frame uses the front of the existing buffer.
    if (s.indices.size() < quad_count * 6) {
        s.indices.clear();
        for (uint32_t q = 0; q < quad_count; ++q)
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) s.indices.push_back(q * 4 + k);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(s.indices.size() * 4), s.indices.data(),
                     GL_STATIC_DRAW);
    }
    glViewport(0, 0, Width, Height);
    glClearColor(0.08f, 0.08f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.program);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    // The whole buffer is specified anew each frame, so its size follows the vertex count.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.vertices.size() * sizeof(Vertex)), s.vertices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(quad_count * 6), GL_UNSIGNED_INT, nullptr);
    SDL_GL_SwapWindow(s.window);
    // Waits until the GPU is done, so the frame's time includes the rendering and not just the
    // handing over of commands.
    glFinish();
}

}  // namespace reference
